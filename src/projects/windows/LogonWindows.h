#pragma once
// The logon sequence's windows, shown modally: the edition's logon window, the password window and
// the first-administrator window.
#include "projects/LogonSequence.h"

#include <QString>

#include <memory>

class QWidget;

namespace qorv {

class TFormLogonBase;
class TRegIniObj;
class TUsers;

class TLogonWindows : public ILogonWindows
{
public:
    TLogonWindows(TUsers &Users, TRegIniObj &Settings, int Edition, const QString &AppFolder,
                  const QString &HelpPrefix, QWidget *Parent = nullptr);
    ~TLogonWindows() override;

    std::optional<bool> ShowLogon() override;
    std::optional<QString> ShowChangePassword() override;
    std::optional<TNewUserValues> ShowNewUser() override;

    // The logon window, made at its first showing (for tests and the start-up).
    TFormLogonBase *LogonWindow();

private:
    TUsers &FUsers;
    TRegIniObj &FSettings;
    int FEdition;
    QString FAppFolder;
    QString FHelpPrefix;
    QWidget *FParent;
    std::unique_ptr<TFormLogonBase> FLogon;
};

} // namespace qorv
