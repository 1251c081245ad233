#pragma once
// What the start-up runs before the main window: a logon with at most three tries and a forced
// password change, or on the first run the creation of the first administrator. The windows are
// reached through ILogonWindows, so the sequence is tested without a screen.
#include <QString>

#include <optional>

namespace qorv {

class TUsers;
class TUserCommands;

struct TNewUserValues
{
    QString UserName;
    QString Password;
    QString FirstName;
    QString LastName;
    QString Phone;
    QString EMail;
};

class ILogonWindows
{
public:
    virtual ~ILogonWindows() = default;
    // The logon window with an empty password box: none on Cancel, else whether the store accepted
    // the logon (the window has shown the refusal itself).
    virtual std::optional<bool> ShowLogon() = 0;
    // The password window: none on Cancel, else the new password (never empty).
    virtual std::optional<QString> ShowChangePassword() = 0;
    // The first-administrator window: none on Cancel.
    virtual std::optional<TNewUserValues> ShowNewUser() = 0;
};

// The logon window of an edition: the addressable editions (3 to 6) have their own, with the logo
// bitmap of that name in the application folder replacing the built-in picture.
bool UsesAddressableLogon(int Edition);
// "Tarn_LOGON.bmp" .. "Gavy_LOGON.bmp" for editions 3 to 6; empty for any other.
QString LogonLogoFileName(int Edition);

class TLogonSequence
{
public:
    static constexpr int MaxTries = 3;

    TLogonSequence(TUsers &Users, TUserCommands &Commands, ILogonWindows &Windows)
        : FUsers(Users), FCommands(Commands), FWindows(Windows)
    {
    }
    // True when a user is logged on at the end; false ends the application.
    bool Run();

    // The logged-on user must choose a new password: Change_Password is Yes, or no password is
    // stored (new accounts start with none).
    static bool MustChangePassword(TUsers &Users);

private:
    bool LogonWithTries();
    bool CreateFirstAdministrator();

    TUsers &FUsers;
    TUserCommands &FCommands;
    ILogonWindows &FWindows;
};

} // namespace qorv
