#pragma once
// The start-up's logon windows as a script: each showing takes the next answer, and every showing
// is recorded ("Logon", "ChangePassword", "NewUser"). A logon answer is checked by the user store,
// as the real window does; none is Cancel, as is running out of answers.
#include "projects/LogonSequence.h"
#include "projects/Users.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <optional>

namespace qorv::test {

class TScriptedLogonWindows : public ILogonWindows
{
public:
    using TLogon = std::optional<QPair<QString, QString>>; // user name, password

    // Record: where the showings are written (the windows go at the end of the logon); none keeps them
    // in Shown only.
    explicit TScriptedLogonWindows(TUsers &Users, QStringList *Record = nullptr)
        : Shown(Record ? *Record : FOwnRecord), FUsers(Users)
    {
    }

    std::optional<bool> ShowLogon() override
    {
        Shown.append(QStringLiteral("Logon"));
        const TLogon answer = Logons.isEmpty() ? std::nullopt : Logons.takeFirst();
        if (!answer)
            return std::nullopt;
        return FUsers.Logon(answer->first, answer->second);
    }
    std::optional<QString> ShowChangePassword() override
    {
        Shown.append(QStringLiteral("ChangePassword"));
        return NewPasswords.isEmpty() ? std::nullopt : NewPasswords.takeFirst();
    }
    std::optional<TNewUserValues> ShowNewUser() override
    {
        Shown.append(QStringLiteral("NewUser"));
        return NewUser;
    }

    QList<TLogon> Logons;
    QList<std::optional<QString>> NewPasswords;
    std::optional<TNewUserValues> NewUser;
private:
    QStringList FOwnRecord;

public:
    QStringList &Shown;

private:
    TUsers &FUsers;
};

} // namespace qorv::test
