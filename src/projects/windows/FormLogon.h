#pragma once
// The logon windows: TFormLogon for the conventional editions, TFormTovraLogon for the addressable
// ones. The name box starts with the last user's name (else the account's login name); OK asks the
// user store and shows its refusal; the window closes with the OK result either way and LogonOK
// tells whether the logon was accepted. A name or password beyond ISO-8859-1, which no account can
// hold, is refused with the cipher's message and the window stays open.
#include "foundation/controls/MessageBoxPrompter.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qorv {

class TRegIniObj;
class TUsers;

// The login name of the account the program runs under; empty when unknown.
QString CurrentAccountName();

class TFormLogonBase : public QDialog
{
    Q_OBJECT
public:
    TFormLogonBase(TUsers &Users, TRegIniObj &Settings, const QString &AccountName, QWidget *Parent = nullptr);

    // The fields as a new window has them: the last user who logged on (else the account's name) and
    // no password. A window shown again starts so, not with what the previous attempt typed.
    void StartAfresh();

    // The edition's logo (our own artwork, or the edition's bitmap in AppFolder when there is one).
    // Set before the window shows: a new window has none, so that no picture is drawn in vain.
    virtual void SetLogo(int Edition) = 0;

    bool LogonOK = false;
    // Where its refusals are told (as warnings); boxes over the window unless another is handed in
    // (tests).
    void SetPrompter(IPrompter &Prompter) { FPrompt.Use(Prompter); }

    QLabel *fcImageForm = nullptr;
    QLineEdit *meUserID = nullptr;
    QLineEdit *mePassword = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void OkClick();

    TUsers &FUsers;
    TRegIniObj &FSettings;
    QString FAccountName;
    TWindowPrompter FPrompt{*this};
};

class TFormLogon : public TFormLogonBase
{
    Q_OBJECT
public:
    using TFormLogonBase::TFormLogonBase;
    // Editions 0, 1 and 2 have their own pictures; any other code keeps the picture.
    void SetLogo(int Edition) override;
};

class TFormTovraLogon : public TFormLogonBase
{
    Q_OBJECT
public:
    using TFormLogonBase::TFormLogonBase;
    // Editions 3 to 6: the bitmap of the edition's name in AppFolder when it loads, else our picture.
    void SetLogo(int Edition) override;
    QString AppFolder;
};

// Our own logo artwork for an edition: the product name on a band of the edition's colour.
QPixmap LogonArtwork(int Edition);

} // namespace qorv
