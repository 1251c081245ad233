#include "projects/LogonSequence.h"

#include "projects/UserCommands.h"
#include "projects/Users.h"

namespace qorv {

bool UsesAddressableLogon(int Edition)
{
    return Edition >= 3 && Edition <= 6;
}

QString LogonLogoFileName(int Edition)
{
    static const char *const Names[] = {"Tarn_LOGON.bmp", "Ruvo_LOGON.bmp", "Lorn_LOGON.bmp", "Gavy_LOGON.bmp"};
    return UsesAddressableLogon(Edition) ? QLatin1String(Names[Edition - 3]) : QString();
}

bool TLogonSequence::Run()
{
    return FUsers.UserCount() > 0 ? LogonWithTries() : CreateFirstAdministrator();
}

bool TLogonSequence::MustChangePassword(TUsers &Users)
{
    TPropUser &user = Users.LoggedInUser();
    return user.Change_Password() == TNoYes::Yes || user.Password().isEmpty();
}

bool TLogonSequence::LogonWithTries()
{
    for (int attempt = 0; attempt < MaxTries; ++attempt) {
        const std::optional<bool> accepted = FWindows.ShowLogon();
        if (!accepted)
            return false;
        if (!*accepted)
            continue;
        if (!MustChangePassword(FUsers))
            return true;
        const std::optional<QString> password = FWindows.ShowChangePassword();
        return password && FCommands.ChangeOwnPassword(*password);
    }
    return false;
}

bool TLogonSequence::CreateFirstAdministrator()
{
    const std::optional<TNewUserValues> values = FWindows.ShowNewUser();
    if (!values || !FUsers.AddUser(TAuthority::Administrator))
        return false;
    FUsers.Reload();
    // Nobody is logged on yet: the first run writes the account straight into the store.
    const int first = 0;
    FUsers.WriteUserValue(first, QStringLiteral("User_Name"), values->UserName);
    FUsers.WriteUserValue(first, QStringLiteral("Last_Name"), values->LastName);
    FUsers.WriteUserValue(first, QStringLiteral("First_Name"), values->FirstName);
    FUsers.WriteUserValue(first, QStringLiteral("Password"), values->Password);
    FUsers.WriteUserValue(first, QStringLiteral("Phone"), values->Phone);
    FUsers.WriteUserValue(first, QStringLiteral("E_Mail"), values->EMail);
    return FUsers.Logon(values->UserName, values->Password);
}

} // namespace qorv
