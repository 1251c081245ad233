/*
 * Runs changes to accounts and project assignments on the shared user store, with the checks and
 * messages around them. The administrative commands test the logged-on user's right first, then
 * call the store, and those that log emit Activity after the store has answered. Written turns a
 * failed save into a message, while a plain refusal by the store stays silent. Positions refer to
 * the store as it is held now, so a name needed for the log is read before its entry is removed.
 */
#include "projects/UserCommands.h"

#include "foundation/Common.h"
#include "foundation/StringCipher.h"
#include "projects/Formatted.h"
#include "projects/PropProject.h"
#include "projects/UserRights.h"

namespace qorv {

void TUserCommands::LogTo(TPropProject &Project)
{
    // The direct connection writes the entry before emit returns, under the name of whoever is
    // logged on at that moment. Project is captured by reference and must outlive the connection.
    // Each further call adds another connection, so calling twice with one project logs every
    // activity twice.
    connect(
        this, &TUserCommands::Activity, this,
        [this, &Project](const QString &Action) { Project.AddActivity(LoggedOnName(), Action); }, Qt::DirectConnection);
}

bool TUserCommands::MayManageUsers() const
{
    return FUsers.IsLoggedOn() && HasRight(FUsers.LoggedOnUser().Authority(), TRight::rAdministration);
}

bool TUserCommands::Refused()
{
    // True means that the caller must stop; the user has then already been told why.
    if (MayManageUsers())
        return false;
    ShowMessage(TranslateText(RefusedText()));
    return true;
}

void TUserCommands::ShowMessage(const QString &Text) const
{
    if (FPrompter)
        FPrompter->Information(QString(), Text);
}

bool TUserCommands::Written(bool Done) const
{
    // A false Done without LastChangeFailed(), such as a position out of range, is passed on
    // without a message.
    if (!Done && FUsers.LastChangeFailed())
        ShowMessage(TranslateText(FUsers.LastError()));
    return Done;
}

QString TUserCommands::LoggedOnName() const
{
    return FUsers.LoggedInUser().User_Name();
}

QString TUserCommands::UserName(int Position) const
{
    QString name;
    FUsers.ReadUserValue(Position, QStringLiteral("User_Name"), name);
    return name;
}

bool TUserCommands::AddUser(TAuthority Level)
{
    if (Refused() || !FUsers.AddUser(Level))
        return false;
    // The new account is read from the last position: with 4 accounts after the add, that is
    // position 3.
    emit Activity(TranslateText(QStringLiteral("Added User: ")) + UserName(FUsers.UserCount() - 1));
    return true;
}

bool TUserCommands::DeleteUser(int Position, const std::function<bool(const QString &UserName)> &Confirm)
{
    if (Refused())
        return false;
    QString level;
    if (!FUsers.ReadUserValue(Position, QStringLiteral("User_Type"), level))
        return false;
    // Tested before the question is asked: managing users needs an Administrator, so deleting the
    // last one would lock everybody out of these commands.
    if (AuthorityFromName(level) == TAuthority::Administrator && FUsers.AdministratorCount() == 1) {
        ShowMessage(TranslateText(QStringLiteral("Cannot delete last administrator")));
        return false;
    }
    // Read before the delete, because afterwards this position names another account or none.
    const QString name = UserName(Position);
    if (!Confirm(name))
        return false;
    if (!Written(FUsers.DeleteUser(Position)))
        return false;
    emit Activity(TranslateText(QStringLiteral("User Deleted: ")) + name);
    return true;
}

bool TUserCommands::SetUserValue(int Position, const QString &Name, const QString &Text)
{
    // With nobody logged on the position is an empty optional, which equals no number, so the
    // rights test below applies.
    const bool ownPassword = Name == QLatin1String("Password") && FUsers.LoggedInPosition() == Position;
    if (!ownPassword && Refused())
        return false;
    if (Position < 0 || Position >= FUsers.UserCount())
        return false;
    return Written(FUsers.WriteUserValue(Position, Name, Text));
}

void TUserCommands::BindForEditing(TPropUser &User)
{
    // The callbacks bound here replace the object's earlier ones and capture this, so the object
    // must not be used after these commands are gone. The result of SetUserValue is dropped; a
    // refusal reaches the user as a message only.
    User.SetPasswordMasked(true);
    User.Bind([this](int Position, const QString &Name, QString &Text) { return FUsers.ReadUserValue(Position, Name, Text); },
              [this](int Position, const QString &Name, const QString &Text) { SetUserValue(Position, Name, Text); });
}

bool TUserCommands::AssignProjects(int Position, const QStringList &ProjectNames)
{
    if (Refused() || Position < 0 || Position >= FUsers.UserCount())
        return false;
    const QString user = UserName(Position);
    for (const QString &project : ProjectNames) {
        // False without a failure means, for example, that the user already has the project, and
        // the loop goes on. A failed save ends it, but the projects handled before stay assigned,
        // since each one is saved by itself.
        if (!FUsers.AddProject(Position, project) && FUsers.LastChangeFailed())
            return Written(false);
        emit Activity(Formatted(QStringLiteral("%s assigned to project %s"), {user, project}));
    }
    return true;
}

bool TUserCommands::ClaimBroughtProjects(const QStringList &ProjectNames)
{
    const std::optional<int> position = FUsers.LoggedInPosition();
    if (!position)
        return false;
    // Takes in what others have saved, so that a project assigned elsewhere meanwhile is not
    // claimed as well.
    FUsers.Refresh();
    const QString user = LoggedOnName();
    for (const QString &project : ProjectNames) {
        if (FUsers.AnyoneHasProject(project))
            continue;
        if (!FUsers.AddProject(*position, project) && FUsers.LastChangeFailed())
            return Written(false);
        emit Activity(Formatted(QStringLiteral("%s assigned to project %s"), {user, project}));
    }
    return true;
}

bool TUserCommands::RemoveProject(int Position, int Project)
{
    if (Refused())
        return false;
    // GetProject serves the account that was loaded last, so this account's projects have to be
    // loaded first.
    FUsers.LoadProjects(Position);
    TPropUserProj *object = FUsers.GetProject(Position, Project);
    if (!object)
        return false;
    const QString project = object->Project_Name();
    if (!Written(FUsers.RemoveProject(Position, Project)))
        return false;
    emit Activity(Formatted(QStringLiteral("%s unassigned from project %s"), {UserName(Position), project}));
    return true;
}

bool TUserCommands::RemoveAllProjects(int Position)
{
    if (Refused() || Position < 0 || Position >= FUsers.UserCount())
        return false;
    if (!Written(FUsers.RemoveAllProjects(Position)))
        return false;
    emit Activity(Formatted(QStringLiteral("%s unassigned from all projects"), UserName(Position)));
    return true;
}

bool TUserCommands::UserNameTaken(int Position, const QString &Name) const
{
    for (int i = 0; i < FUsers.UserCount(); ++i)
        if (i != Position && SameTextAZ(UserName(i), Name))
            return true;
    return false;
}

bool TUserCommands::CheckUserName(int Position, const QString &OldName, const QString &NewName)
{
    if (!UserNameTaken(Position, NewName))
        return true;
    ShowMessage(TranslateText(QStringLiteral("Duplicate user name")));
    // Goes through SetUserValue, so the right is tested again and a failed save is reported.
    SetUserValue(Position, QStringLiteral("User_Name"), OldName);
    return false;
}

bool TUserCommands::ChangeOwnPassword(const QString &NewPassword)
{
    // Needs no administration right, as it reaches only the logged-on user's own account. Without
    // a logon, or once that account is deleted, the answer is false with no message.
    const std::optional<int> position = FUsers.IsLoggedOn() ? FUsers.LoggedInPosition() : std::nullopt;
    if (!position)
        return false;
    if (!IsEncryptable(NewPassword)) {
        ShowMessage(TranslateText(QLatin1String(NotEncryptableMessage)));
        return false;
    }
    // Both or neither: a password that was not stored must still be asked for at the next logon.
    return Written(FUsers.WriteUserValues(*position, {{QStringLiteral("Password"), NewPassword},
                                                      {QStringLiteral("Change_Password"), NoYesToStr(TNoYes::No)}}));
}

QString TUserCommands::RefusedText()
{
    return QStringLiteral("Insufficient privilege to change users");
}

} // namespace qorv

#include "moc_UserCommands.cpp"
