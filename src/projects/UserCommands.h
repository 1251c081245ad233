#pragma once
// The user-management commands that every window calls. Each asks the logged-on user's rights first:
// changing accounts and their project assignments needs an Administrator, whatever the menus show.
// Open to every logged-on user: changing the own password. Each change is written to the activity
// log under the logged-on user's name.
#include "foundation/IPrompter.h"
#include "projects/Users.h"

#include <QObject>
#include <QString>

#include <functional>

namespace qorv {

class TPropProject;

class TUserCommands : public QObject
{
    Q_OBJECT
public:
    explicit TUserCommands(TUsers &Users) : FUsers(Users) {}

    // Writes each Activity to the project's activity log under the logged-on user's name.
    void LogTo(TPropProject &Project);
    // Where a refusal is told ("Cannot delete last administrator"), under the caption of the window
    // the prompter belongs to; none: nothing is said.
    void SetPrompter(IPrompter *Prompter) { FPrompter = Prompter; }
    IPrompter *Prompter() const { return FPrompter; }

    TUsers &Users() const { return FUsers; }
    bool MayManageUsers() const;

    // Adds an account; logs "Added User: <name>".
    bool AddUser(TAuthority Level);
    // Refuses the last administrator, then asks Confirm with the account's name: a delete always
    // asks first. Logs "User Deleted: <name>".
    bool DeleteUser(int Position, const std::function<bool(const QString &UserName)> &Confirm);
    // One property of an account, as the inspector writes it. The own password needs no right.
    bool SetUserValue(int Position, const QString &Name, const QString &Text);
    // Makes the account object write through SetUserValue (for the objects a window edits), and
    // keeps its stored password off the screen.
    void BindForEditing(TPropUser &User);

    // Each assignment logs "<user> assigned to project <project>", also for one the user had.
    bool AssignProjects(int Position, const QStringList &ProjectNames);
    // The projects that came with the user's earlier data at this start: each one that no account
    // has (the earlier user store stayed behind, or never had it) goes to the logged-on user, whatever
    // their level, since the data was theirs; logs "<user> assigned to project <project>" for each.
    // False when the store could not be written.
    bool ClaimBroughtProjects(const QStringList &ProjectNames);
    // Logs "<user> unassigned from project <project>".
    bool RemoveProject(int Position, int Project);
    // Logs "<user> unassigned from all projects".
    bool RemoveAllProjects(int Position);

    // A name that another account (not the one at Position) has, a to z compared as capitals.
    bool UserNameTaken(int Position, const QString &Name) const;
    // The name editor's check of a renamed account: a taken name shows "Duplicate user name", puts
    // the old name back into the file and refuses.
    bool CheckUserName(int Position, const QString &OldName, const QString &NewName);

    // The logged-on user's own password change (also the forced one at logon): sets the password
    // and Change_Password No in one save. A password beyond ISO-8859-1 is refused with the cipher's
    // message and nothing changes.
    bool ChangeOwnPassword(const QString &NewPassword);

    // Tells Text through the prompter.
    void ShowMessage(const QString &Text) const;

    static QString RefusedText(); // "Insufficient privilege to change users"

signals:
    // A change was made: its text for the activity log ("Added User: <name>").
    void Activity(const QString &Action);

private:
    bool Refused();
    // Done, after showing the store's reason when a change could not be made.
    bool Written(bool Done) const;
    QString LoggedOnName() const;
    QString UserName(int Position) const;

    TUsers &FUsers;
    IPrompter *FPrompter = nullptr;
};

} // namespace qorv
