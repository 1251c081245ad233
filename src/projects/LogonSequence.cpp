/*
 * Runs the logon before the main window and reports whether a user is logged on. With accounts in
 * the store it asks for a logon and, where needed, for a new password; with none it has the first
 * administrator entered, stored and logged on. Input comes through FWindows, accounts through
 * FUsers, and a cancelled window ends the sequence with false.
 */
#include "projects/LogonSequence.h"

#include "foundation/Common.h"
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
    // The check keeps the index within the table: edition 3 reads entry 0, edition 6 entry 3.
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
        // Only a refusal uses up a try; after the third the loop ends with false.
        if (!*accepted)
            continue;
        if (!MustChangePassword(FUsers))
            return true;
        const std::optional<QString> password = FWindows.ShowChangePassword();
        // The logon alone is not enough here: cancelling, or a change that fails, gives false.
        return password && FCommands.ChangeOwnPassword(*password);
    }
    return false;
}

bool TLogonSequence::CreateFirstAdministrator()
{
    const std::optional<TNewUserValues> values = FWindows.ShowNewUser();
    if (!values)
        return false;
    // Nobody is logged on yet: the first run writes the account straight into the store, with all
    // its values in one save, so that no administrator is ever stored without its password.
    const TUsers::TUserValues accountValues{
        {QStringLiteral("User_Name"), values->UserName}, {QStringLiteral("Last_Name"), values->LastName},
        {QStringLiteral("First_Name"), values->FirstName}, {QStringLiteral("Password"), values->Password},
        {QStringLiteral("Phone"), values->Phone},         {QStringLiteral("E_Mail"), values->EMail},
    };
    if (!FUsers.AddUser(TAuthority::Administrator, accountValues)) {
        FCommands.ShowMessage(TranslateText(FUsers.LastError()));
        return false;
    }
    return FUsers.Logon(values->UserName, values->Password);
}

} // namespace qorv
