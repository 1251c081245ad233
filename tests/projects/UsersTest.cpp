// The user store: new accounts, logon, project assignments, positions and the logged-on user, and the
// rights of the user commands.
#include "UsersFixture.h"

#include "foundation/StringCipher.h"
#include "projects/IUsers.h"
#include "projects/ProjectUser.h"
#include "projects/UserRights.h"

namespace qorv::test {
namespace {

using UsersTest = UsersFixture;

// The answer to "delete this user?".
bool ConfirmAnyDelete(const QString &)
{
    return true;
}

TEST_F(UsersTest, NewAccountIsNumberedAndStoredEnciphered)
{
    EXPECT_EQ(Users.AdministratorCount(), 0);
    ASSERT_TRUE(Users.AddUser(TAuthority::Operator));
    // The file is read through a separate document, which shows that AddUser saves by itself.
    const IUsers::IXMLUsers root = IUsers::LoadUsers(UsersXml());
    ASSERT_EQ(root.Count(), 1);
    const IUsers::IXMLUser user = root.item(0);
    // NextID holds the last number given, not the one to come: after the first account both it and
    // the account's id are 1.
    EXPECT_EQ(root.NextID(), "1");
    EXPECT_EQ(user.id(), "1");
    EXPECT_EQ(DecryptString(user.UserName()), "User 1");
    // An empty password is stored as an empty attribute, while the other defaults are enciphered
    // and must be deciphered to compare.
    EXPECT_EQ(user.Password(), "");
    EXPECT_EQ(DecryptString(user.ChangePassword()), "No");
    EXPECT_EQ(DecryptString(user.ResetPassword()), "No");
    EXPECT_EQ(DecryptString(user.Authority()), "Operator");
    // The order counts as well as the names, since the two lists are compared element by element.
    EXPECT_EQ(user.AttributeNames(), QStringList({"id", "UserName", "LastName", "FirstName", "Phone", "EMail",
                                                  "Password", "ResetPassword", "ChangePassword", "Authority"}));
    EXPECT_TRUE(Users.Logon("User 1", ""));
}

TEST_F(UsersTest, IdentifiersAreNeverGivenTwice)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Users.AddUser(TAuthority::Editor));
    // The argument is a position, so this removes the account with id 3. The next one gets 4
    // although the highest id left is 2, because numbering goes on from the stored counter. Its
    // default name takes the same number.
    ASSERT_TRUE(Users.DeleteUser(2));
    ASSERT_TRUE(Users.AddUser(TAuthority::Editor));
    EXPECT_EQ(Value(2, "User_ID"), "4");
    EXPECT_EQ(Value(2, "User_Name"), "User 4");
}

TEST_F(UsersTest, NoPlainTextInTheFile)
{
    const int position = Add(TAuthority::Administrator, "Zebulon", "Sesame42");
    Users.WriteUserValue(position, "Phone", "555-0199");
    ASSERT_TRUE(Users.AddProject(position, "Kestrel_Site"));
    const QByteArray bytes = FileBytes();
    // "User 1" is the name a new account starts with and "Administrator" is a level, so the search
    // covers default values as well as those written above.
    for (const char *plain : {"Zebulon", "Sesame42", "555-0199", "Kestrel_Site", "Administrator", "User 1"})
        EXPECT_FALSE(bytes.contains(plain)) << plain;
}

// One logon attempt with its expected outcome. The texts are UTF-8, and Error is empty for an
// accepted attempt because a successful logon clears the last error.
struct TLogonCase
{
    const char *Name;
    const char *Password;
    bool Accepted;
    const char *Error;
};

TEST_F(UsersTest, LogonTable)
{
    Add(TAuthority::Administrator, "Admin", "secret");
    Add(TAuthority::Editor, QString::fromUtf8("José"), QString::fromUtf8("café"));
    // Two accounts share a name on purpose. Logon goes by the first match, so "second" is refused
    // even though it is the other Twin's password.
    Add(TAuthority::Editor, "Twin", "first");
    Add(TAuthority::Editor, "Twin", "second");
    Add(TAuthority::Operator, "Fresh");
    // Position 4 is the fifth account, counted from 0. It was given no password, so an empty one
    // logs it on.
    Users.WriteUserValue(4, "User_Name", "User 1");
    // Letter case is ignored for A to Z only. "CAFé" matches "café" because the accented letter is
    // the same, while "CAFÉ" and "JOSÉ" differ in that letter and fail.
    const TLogonCase cases[] = {
        {"admin", "SECRET", true, ""},
        {"ADMIN", "secret", true, ""},
        {"Admin", "secret!", false, "Invalid Password"},
        {"josé", "CAFé", true, ""},
        {"josé", "CAFÉ", false, "Invalid Password"},
        {"JOSÉ", "café", false, "Invalid User Name!"},
        {"nobody", "x", false, "Invalid User Name!"},
        {"twin", "second", false, "Invalid Password"},
        {"twin", "first", true, ""},
        {"User 1", "", true, ""},
    };
    for (const TLogonCase &c : cases) {
        EXPECT_EQ(Users.Logon(QString::fromUtf8(c.Name), QString::fromUtf8(c.Password)), c.Accepted) << c.Name;
        EXPECT_EQ(Users.LastError(), c.Error) << c.Name;
    }
    // The last case in the table is an accepted one, so its account is the one left logged on.
    // Adding a case at the end changes what these two lines must expect.
    EXPECT_EQ(Users.LoggedInUser().User_Name(), "User 1");
    EXPECT_TRUE(Users.LoggedInUser().Password().isEmpty());
}

TEST_F(UsersTest, ProjectNamesAreComparedWithoutLetterCase)
{
    const int position = Add(TAuthority::Editor, "E");
    ASSERT_TRUE(Users.AddProject(position, "SITE_A"));
    const QByteArray before = FileBytes();
    // The name differs from the stored one in letter case only and counts as a duplicate. The
    // refused call must also leave the file's bytes as they were.
    EXPECT_FALSE(Users.AddProject(position, "Site_A"));
    EXPECT_EQ(Users.LastError(), "Duplicate project name");
    EXPECT_EQ(FileBytes(), before);

    // Removal from all accounts wants the exact spelling, so "site_a" does not touch "SITE_A".
    // Renaming, two lines below, does find it by that spelling.
    EXPECT_FALSE(Users.RemoveProjectFromAll("site_a"));
    EXPECT_EQ(Users.ProjectCount(position), 1);
    EXPECT_TRUE(Users.RenameProject("site_a", "B"));
    Users.LoadProjects(position);
    EXPECT_EQ(Users.GetProject(position, 0)->Project_Name(), "B");
    // UserHasProject takes the account's identifier, not its position, hence the conversion of
    // User_ID.
    EXPECT_TRUE(Users.UserHasProject(Value(position, "User_ID").toInt(), "b"));
    EXPECT_FALSE(Users.UserHasProject(99, "B"));
    EXPECT_TRUE(Users.RemoveProjectFromAll("B"));
    EXPECT_EQ(Users.ProjectCount(position), 0);

    ASSERT_TRUE(Users.AddProject(position, "X"));
    // With one project the valid index is 0, so 1 is out of range and must be refused without
    // removing anything.
    EXPECT_FALSE(Users.RemoveProject(position, 1));
    EXPECT_TRUE(Users.RemoveProject(position, 0));
}

TEST_F(UsersTest, AccountObjectsFollowPositions)
{
    for (const char *name : {"A", "B", "C"})
        Add(TAuthority::Editor, name);
    Users.Reload();
    // Deleting the first account moves the others down: B goes from position 1 to 0 and C from 2
    // to 1. Position 2 then has no object, and deleting there is refused.
    ASSERT_TRUE(Users.DeleteUser(0));
    ASSERT_NE(Users.GetUser(0), nullptr);
    EXPECT_EQ(Users.GetUser(0)->User_Name(), "B");
    EXPECT_EQ(Users.GetUser(2), nullptr);
    EXPECT_FALSE(Users.DeleteUser(2));
}

TEST_F(UsersTest, LoggedOnUserIsBoundByIdentifier)
{
    Add(TAuthority::Editor, "A");
    Add(TAuthority::Editor, "B");
    Add(TAuthority::Administrator, "Boss", "pw");
    ASSERT_TRUE(Users.Logon("boss", "PW"));
    // Boss has identifier 3 and moves from position 2 to 1. The logged-on user must still reach
    // the right account, which a remembered position would not.
    ASSERT_TRUE(Users.DeleteUser(0));
    TPropUser &me = Users.LoggedInUser();
    EXPECT_EQ(me.User_Name(), "Boss");
    EXPECT_EQ(me.User_Type(), TAuthority::Administrator);
    // Setting the value on the object writes it to the store, at the account's new position. The
    // neighbour at position 0 is checked to have stayed empty.
    me.SetPhone("555");
    EXPECT_EQ(Value(1, "Phone"), "555");
    EXPECT_EQ(Value(0, "Phone"), "");
    EXPECT_EQ(Value(1, "User_Name"), "Boss");

    // Its own account deleted: it keeps its values and writes nothing.
    ASSERT_TRUE(Users.DeleteUser(1));
    const QByteArray before = FileBytes();
    EXPECT_EQ(me.User_Name(), "Boss");
    // No account with this identifier is left, so the change goes nowhere; in particular it must
    // not reach the account that remains.
    me.SetPhone("777");
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(Value(0, "Phone"), "");
}

TEST_F(UsersTest, LoggedOnUserAnswersTheProjectStore)
{
    const int position = Add(TAuthority::Editor, "Ed", "pw");
    Users.AddProject(position, "Alpha");
    // The reference is taken before anyone logs on and serves for the whole test, so the object
    // behind it must change its answers with the logon.
    const IProjectUser &user = Users.LoggedOnUser();
    EXPECT_FALSE(MayChangeProject(&user)); // nobody logged on yet
    ASSERT_TRUE(Users.Logon("ed", "pw"));
    EXPECT_TRUE(MayChangeProject(&user));
    // An editor may change a project but not delete nodes, so the two rights need different
    // levels.
    EXPECT_FALSE(MayDeleteNodes(&user));
    EXPECT_TRUE(user.HasProject("ALPHA"));
    EXPECT_FALSE(user.HasProject("Beta"));
}

TEST_F(UsersTest, OnlyOperatorsAndStrongerMayCommunicate)
{
    Add(TAuthority::Visitor, "Vi", "pw");
    Add(TAuthority::Operator, "Op", "pw");
    const IProjectUser &user = Users.LoggedOnUser();
    EXPECT_FALSE(MayCommunicate(&user)); // nobody logged on yet
    // A null user has no rights, the same as when nobody is logged on.
    EXPECT_FALSE(MayCommunicate(nullptr));
    ASSERT_TRUE(Users.Logon("vi", "pw"));
    EXPECT_FALSE(MayCommunicate(&user));
    // A second logon replaces the first without a logoff in between, and the same reference now
    // answers for the operator.
    ASSERT_TRUE(Users.Logon("op", "pw"));
    EXPECT_TRUE(MayCommunicate(&user));
}

TEST(UserRightsTest, OneTableOfLevels)
{
    // Weakest level of each right: Administrator, Owner, Editor, Operator.
    const bool expected[5][4] = {
        {true, true, true, true},    // Administrator
        {false, true, true, true},   // Owner
        {false, false, true, true},  // Editor
        {false, false, false, true}, // Operator
        {false, false, false, false} // Visitor
    };
    const TRight rights[] = {TRight::rAdministration, TRight::rConfigure, TRight::rEdit, TRight::rCommunicate};
    for (int level = 0; level < 5; ++level)
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(HasRight(TAuthority(level), rights[r]), expected[level][r]) << level << " " << r;
    EXPECT_EQ(AuthorityFromName("Owner"), TAuthority::Owner);
    // Level names are matched with their exact letter case, unlike user and project names.
    EXPECT_EQ(AuthorityFromName("owner"), std::nullopt);
}

TEST_F(UsersTest, CommandsNeedAnAdministrator)
{
    Add(TAuthority::Operator, "Op", "pw");
    const int other = Add(TAuthority::Editor, "Other");
    ASSERT_TRUE(Users.Logon("op", "pw"));
    const QByteArray before = FileBytes();
    EXPECT_FALSE(Commands.AddUser(TAuthority::Editor));
    EXPECT_FALSE(Commands.DeleteUser(other, ConfirmAnyDelete));
    EXPECT_FALSE(Commands.SetUserValue(other, "User_Type", "Administrator"));
    // Position 0 is the operator's own account, so raising one's own level is refused as well.
    EXPECT_FALSE(Commands.SetUserValue(0, "User_Type", "Administrator"));
    EXPECT_FALSE(Commands.AssignProjects(other, {"P"}));
    EXPECT_FALSE(Commands.RemoveAllProjects(other));
    EXPECT_EQ(FileBytes(), before);
    // Each of the six refused commands shows one message, and none of them writes to the file or
    // to the activity log.
    EXPECT_EQ(Messages.size(), 6);
    EXPECT_EQ(Messages.value(0), "Insufficient privilege to change users");
    EXPECT_TRUE(Activities.isEmpty());

    // The own password needs no right.
    EXPECT_TRUE(Commands.SetUserValue(0, "Password", "new"));
    EXPECT_TRUE(Commands.ChangeOwnPassword("newer"));
    // The logon succeeds with the second password, which shows that ChangeOwnPassword reached the
    // store after SetUserValue. Its capitals do not matter.
    EXPECT_TRUE(Users.Logon("op", "NEWER"));
}

TEST_F(UsersTest, AdministratorCommandsAndTheLastAdministrator)
{
    Add(TAuthority::Administrator, "Boss", "pw");
    ASSERT_TRUE(Users.Logon("boss", "pw"));
    ASSERT_TRUE(Commands.AddUser(TAuthority::Editor));
    // Boss took number 1, so the new account is User 2 in the log.
    EXPECT_EQ(Activities.value(0), "Added User: User 2");
    EXPECT_TRUE(Commands.SetUserValue(1, "User_Type", "Owner"));
    EXPECT_EQ(Value(1, "User_Type"), "Owner");

    QStringList asked;
    // Builds a confirmation callback that gives a fixed answer and records the name it was asked
    // about. The record shows whether the question was put at all.
    const auto answer = [&asked](bool Yes) {
        return [&asked, Yes](const QString &Name) {
            asked.append(Name);
            return Yes;
        };
    };
    EXPECT_FALSE(Commands.DeleteUser(0, answer(true)));
    EXPECT_EQ(Messages, QStringList({"Cannot delete last administrator"}));
    EXPECT_TRUE(asked.isEmpty()) << "a refused delete asks nothing";
    ASSERT_TRUE(Commands.AddUser(TAuthority::Administrator));
    // With a second administrator present the delete is allowed, so now the question is asked.
    // Answering No keeps the account and adds nothing to the log.
    EXPECT_FALSE(Commands.DeleteUser(2, answer(false)));
    EXPECT_EQ(asked, QStringList{"User 3"});
    EXPECT_EQ(Users.UserCount(), 3);
    EXPECT_EQ(Activities.last(), "Added User: User 3");
    EXPECT_TRUE(Commands.DeleteUser(2, answer(true)));
    EXPECT_EQ(Activities.last(), "User Deleted: User 3");
    ASSERT_TRUE(Commands.AddUser(TAuthority::Administrator));
    // Position 0 is Boss, the account logged on. It may be deleted because the administrator added
    // just before remains.
    EXPECT_TRUE(Commands.DeleteUser(0, ConfirmAnyDelete)); // either administrator may go
    EXPECT_EQ(Users.AdministratorCount(), 1);
}

TEST_F(UsersTest, AssigningAndRemovingProjectsIsLogged)
{
    Add(TAuthority::Administrator, "Boss", "pw");
    const int user = Add(TAuthority::Editor, "Ed");
    ASSERT_TRUE(Users.Logon("boss", "pw"));
    // This assignment goes straight to the store and is not logged; only what goes through
    // Commands appears in Activities.
    ASSERT_TRUE(Users.AddProject(user, "B"));
    ASSERT_TRUE(Commands.AssignProjects(user, {"A", "B", "C"}));
    EXPECT_EQ(Users.ProjectCount(user), 3);
    // B was assigned already, yet the command succeeds and logs it like the others. The count of 3
    // shows that it was not added twice.
    EXPECT_EQ(Activities, QStringList({"Ed assigned to project A", "Ed assigned to project B", "Ed assigned to project C"}));
    Activities.clear();
    // Index 0 is B and not A, since projects keep the order in which they were assigned and B came
    // first.
    ASSERT_TRUE(Commands.RemoveProject(user, 0));
    EXPECT_EQ(Activities, QStringList({"Ed unassigned from project B"}));
    ASSERT_TRUE(Commands.RemoveAllProjects(user));
    EXPECT_EQ(Activities.last(), "Ed unassigned from all projects");
    EXPECT_EQ(Users.ProjectCount(user), 0);
}

// The projects an earlier version's data brought are the logged-on user's, whatever their level,
// but for those an account has already (the earlier store came along with them).
TEST_F(UsersTest, BroughtProjectsGoToTheLoggedOnUserUnlessSomeoneHasThem)
{
    const int boss = Add(TAuthority::Administrator, "Boss", "pw");
    const int op = Add(TAuthority::Operator, "Op", "pw");
    ASSERT_TRUE(Users.AddProject(boss, "Kept"));
    ASSERT_TRUE(Users.Logon("op", "pw"));
    // "kept" matches Boss's "Kept" without regard to letter case and is passed over without an
    // error. Only Lighthouse is assigned and logged, although an operator could not use
    // AssignProjects.
    ASSERT_TRUE(Commands.ClaimBroughtProjects({"Lighthouse", "kept"}));
    EXPECT_EQ(Activities, QStringList{"Op assigned to project Lighthouse"});
    EXPECT_EQ(Users.ProjectCount(op), 1);
    EXPECT_EQ(Users.ProjectCount(boss), 1);
    EXPECT_TRUE(Users.AnyoneHasProject("LIGHTHOUSE"));
    EXPECT_FALSE(Users.AnyoneHasProject("Harbour"));
}

TEST_F(UsersTest, DuplicateUserNameIsRefusedAndTheOldNameRestored)
{
    Add(TAuthority::Administrator, "Boss", "pw");
    const int user = Add(TAuthority::Editor, "Ed");
    ASSERT_TRUE(Users.Logon("boss", "pw"));
    Commands.BindForEditing(*Users.GetUser(user));
    // The new name is set on the object before it is checked. CheckUserName therefore receives the
    // old name too, and writes it back when the new one, compared without letter case, is taken.
    Users.GetUser(user)->SetUser_Name("BOSS");
    EXPECT_FALSE(Commands.CheckUserName(user, "Ed", "BOSS"));
    EXPECT_EQ(Messages, QStringList({"Duplicate user name"}));
    EXPECT_EQ(Value(user, "User_Name"), "Ed");
    EXPECT_TRUE(Commands.CheckUserName(user, "Ed", "Edward"));
}

TEST_F(UsersTest, EditedAccountsNeverShowThePassword)
{
    Add(TAuthority::Administrator, "Boss", "pw");
    const int user = Add(TAuthority::Editor, "Ed", "hidden");
    ASSERT_TRUE(Users.Logon("boss", "pw"));
    TPropUser &object = *Users.GetUser(user);
    Commands.BindForEditing(object);
    // Once bound for editing, the object shows an empty password by either way of reading it,
    // while the store keeps the real one.
    EXPECT_EQ(object.Password(), "");
    EXPECT_EQ(object.GetPropText("Password"), "");
    object.SetPassword(""); // leaving the editor empty changes nothing
    EXPECT_EQ(Value(user, "Password"), "hidden");
    object.SetPassword("fresh");
    EXPECT_EQ(Value(user, "Password"), "fresh");
    // A password just set is not shown either, although the store holds it.
    EXPECT_EQ(object.Password(), "");
}

TEST_F(UsersTest, MalformedFilesFailToLoad)
{
    // The third input is well-formed XML and fails only because its root element is not Users.
    const QByteArray inputs[] = {"", "<Users", "<?xml version=\"1.0\"?><Other/>", "\x00\x01\x02"};
    for (const QByteArray &bytes : inputs) {
        WriteBytes(UsersXml(), bytes);
        TUsers users;
        EXPECT_THROW(users.LoadFromFile(UsersXml()), std::exception) << bytes.toHex().constData();
    }
    // A value that does not decipher reads empty; a bad id reads as written.
    WriteBytes(UsersXml(), "<Users NextID=\"x\"><User id=\"7\" UserName=\"garbage\" Password=\"@@\"/></Users>");
    Open();
    EXPECT_EQ(Value(0, "User_Name"), "");
    // Neither the name nor the password deciphers, so both read empty and an empty logon matches
    // this account.
    EXPECT_TRUE(Users.Logon("", ""));
    EXPECT_TRUE(Users.AddUser(TAuthority::Visitor)); // NextID "x" counts as 0
    // Counting resumes from 0, so the new account gets 1. The other account's id of 7 plays no
    // part in the numbering.
    EXPECT_EQ(Value(1, "User_ID"), "1");
}

TEST_F(UsersTest, MissingFileStartsANewDocumentThatSavesToIt)
{
    const QString other = Temp.filePath("New.XML");
    TUsers users;
    ASSERT_TRUE(users.LoadFromFile(other));
    EXPECT_EQ(users.UserCount(), 0);
    // Loading a missing file succeeds but does not create it. The first change does, and it goes
    // to the path given to LoadFromFile.
    EXPECT_FALSE(QFileInfo::exists(other));
    ASSERT_TRUE(users.AddUser(TAuthority::Administrator));
    EXPECT_EQ(IUsers::LoadUsers(other).Count(), 1);
}

} // namespace
} // namespace qorv::test

namespace qorv::test {
namespace {

TEST_F(UsersTest, AFailedAddLeavesNothingBehind)
{
    Add(TAuthority::Administrator, "Boss");
    const QByteArray before = FileBytes();
    // A folder where the file was: the save fails.
    ASSERT_TRUE(QFile::remove(UsersXml()));
    ASSERT_TRUE(QDir().mkdir(UsersXml()));
    EXPECT_FALSE(Users.AddUser(TAuthority::Editor));
    // The folder is removed again so that the Save below can succeed and show what memory holds
    // after the failed add.
    ASSERT_TRUE(QDir().rmdir(UsersXml()));
    EXPECT_EQ(Users.LastError(), "Cannot add user");
    EXPECT_EQ(Users.UserCount(), 1);
    EXPECT_TRUE(Users.Save());
    // The counter is back at 1 as well, so a failed add uses up no number.
    EXPECT_EQ(IUsers::LoadUsers(UsersXml()).NextID(), "1");
    EXPECT_EQ(FileBytes().size(), before.size());
}

} // namespace
} // namespace qorv::test

namespace qorv::test {
namespace {

TEST_F(UsersTest, AnUnreadableLevelGrantsNoRight)
{
    Add(TAuthority::Administrator, "Boss", "pw");
    const int odd = Add(TAuthority::Administrator, "Odd", "pw");
    // Each case is a stored level that cannot be read as one. They must end as Visitor, the level
    // without rights, and not as the Administrator the account was created with.
    const struct
    {
        const char *What;
        std::optional<QString> Stored; // none: no attribute
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", QString()},
        {"not cipher text", QStringLiteral("Administrator")},
        {"no level name", EncryptString(QStringLiteral("Chief"))},
        {"a level name in other letter case", EncryptString(QStringLiteral("administrator"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // The attribute is changed in the document itself, because the store would encipher a
        // level written through it. Saving must come before Open, which reads the file afresh.
        const IUsers::IXMLUsers root = IUsers::LoadUsers(UsersXml());
        if (c.Stored)
            root.item(odd).SetAuthority(*c.Stored);
        else
            root.item(odd).DeleteAttribute(QStringLiteral("Authority"));
        root.OwnerDocument()->SaveToFile();
        Open();
        ASSERT_TRUE(Users.Logon("odd", "pw"));
        EXPECT_EQ(Users.LoggedInUser().User_Type(), TAuthority::Visitor);
        EXPECT_EQ(Users.LoggedOnUser().Authority(), TAuthority::Visitor);
        EXPECT_EQ(Users.GetUser(odd)->User_Type(), TAuthority::Visitor);
        EXPECT_EQ(Value(odd, "User_Type"), "Visitor");
        EXPECT_FALSE(Commands.MayManageUsers());
        EXPECT_FALSE(Commands.AddUser(TAuthority::Administrator));
        EXPECT_EQ(Users.UserCount(), 2);
        // Only Boss counts, so the account with the unreadable level does not help to keep the
        // last administrator from being deleted.
        EXPECT_EQ(Users.AdministratorCount(), 1);
    }
}

TEST_F(UsersTest, APasswordBeyondLatin1IsRefusedAndNothingChanges)
{
    const int ed = Add(TAuthority::Editor, "Ed", "old");
    // The mark is set beforehand so that a half-done change would show: the refused password must
    // leave it at Yes, both in the file and on the logged-on user.
    Users.WriteUserValue(ed, "Change_Password", "Yes");
    ASSERT_TRUE(Users.Logon("ed", "old"));
    const QByteArray before = FileBytes();
    // These letters have no place in Latin-1, so the password cannot be enciphered and is refused
    // before anything is written.
    EXPECT_FALSE(Commands.ChangeOwnPassword(QString::fromUtf8("Пароль")));
    EXPECT_EQ(Messages, QStringList({NotEncryptableMessage}));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(Value(ed, "Password"), "old");
    EXPECT_EQ(Value(ed, "Change_Password"), "Yes");
    EXPECT_EQ(Users.LoggedInUser().Change_Password(), TNoYes::Yes);
}

TEST_F(UsersTest, AFailedSaveIsReportedAndMemoryStaysAsTheFile)
{
    Add(TAuthority::Administrator, "Boss", "pw");
    const int ed = Add(TAuthority::Editor, "Ed", "pw");
    ASSERT_TRUE(Users.Logon("boss", "pw"));
    ASSERT_TRUE(Users.LastError().isEmpty());
    // A folder where the file was: the save fails.
    ASSERT_TRUE(QFile::remove(UsersXml()));
    ASSERT_TRUE(QDir().mkdir(UsersXml()));
    EXPECT_FALSE(Users.WriteUserValue(ed, "Phone", "555"));
    EXPECT_FALSE(Users.LastError().isEmpty());
    // The value is taken back in memory when the save fails. Otherwise a later successful save
    // would write a change that the user was told had failed.
    EXPECT_EQ(Value(ed, "Phone"), "");
    EXPECT_FALSE(Users.AddProject(ed, "Alpha"));
    EXPECT_EQ(Users.ProjectCount(ed), 0);
    // The commands show the reason and log nothing.
    EXPECT_FALSE(Commands.SetUserValue(ed, "Phone", "555"));
    EXPECT_FALSE(Commands.AssignProjects(ed, {"Alpha"}));
    EXPECT_FALSE(Commands.DeleteUser(ed, ConfirmAnyDelete));
    // Three commands failed, so the list holds the store's own error text three times; the
    // commands pass that reason on unaltered.
    EXPECT_EQ(Messages, QStringList(3, Users.LastError()));
    EXPECT_TRUE(Activities.isEmpty());
    // The account is still there after the failed delete.
    EXPECT_EQ(Users.UserCount(), 2);
    EXPECT_FALSE(Users.Save());
    ASSERT_TRUE(QDir().rmdir(UsersXml()));
    // Once the folder is gone, the store is saved and read back. The empty phone and the missing
    // project show that no failed change was waiting in memory.
    ASSERT_TRUE(Users.Save());
    Open();
    EXPECT_EQ(Value(ed, "Phone"), "");
    EXPECT_EQ(Users.ProjectCount(ed), 0);
}

} // namespace
} // namespace qorv::test

namespace qorv::test {
namespace {

// Two stores over one file stand for the window and a command (or another user's window): each
// change goes into the store as the file holds it then, so neither erases the other's.
TEST_F(UsersTest, EachChangeIsMadeToTheStoreAsTheFileHoldsItNow)
{
    const int admin = Add(TAuthority::Administrator, "admin", "pw");
    const int editor = Add(TAuthority::Editor, "ed", "pw");
    TUsers other;
    other.LoadFromFile(UsersXml());
    // The second store builds its account objects now, before either side makes a change, so each
    // starts from the same state.
    other.Reload();
    int toldOfChange = 0;
    QObject::connect(&Users, &TUsers::ChangedOnDisk, [&] { ++toldOfChange; });

    ASSERT_TRUE(other.AddProject(admin, "H4"));                    // an import's assignment
    ASSERT_TRUE(Users.WriteUserValue(admin, "First_Name", "Ann")); // the window's edit after it
    // Users finds the file changed by the other store, takes that in before applying its own edit,
    // and signals it once.
    EXPECT_EQ(toldOfChange, 1);
    ASSERT_TRUE(other.AddUser(TAuthority::Visitor));               // an account made elsewhere
    // In the file, the visitor added just before now follows the editor. Deleting must remove the
    // editor and leave that new account in place.
    ASSERT_TRUE(Users.DeleteUser(editor));                         // found by its identifier
    ASSERT_TRUE(other.AddProject(admin, "H5"));

    TUsers read;
    read.LoadFromFile(UsersXml());
    read.Reload();
    ASSERT_EQ(read.UserCount(), 2);
    EXPECT_EQ(read.GetUser(0)->First_Name(), "Ann");
    // Position 1 was the editor's and is now the visitor's, so the right account went and the
    // other store's addition survived.
    EXPECT_EQ(read.GetUser(1)->User_Type(), TAuthority::Visitor);
    EXPECT_TRUE(read.UserHasProject(1, "H4"));
    EXPECT_TRUE(read.UserHasProject(1, "H5"));
    // The window sees what others did once it looks again.
    EXPECT_TRUE(Users.Refresh());
    EXPECT_TRUE(Users.UserHasProject(1, "H5"));
    EXPECT_FALSE(Users.Refresh());
}

// An account another deleted is not brought back or mistaken for the one now at its place.
TEST_F(UsersTest, AChangeOfAnAccountDeletedMeanwhileChangesNothing)
{
    Add(TAuthority::Administrator, "admin", "pw");
    const int editor = Add(TAuthority::Editor, "ed", "pw");
    Add(TAuthority::Operator, "op", "pw");
    TUsers other;
    other.LoadFromFile(UsersXml());
    other.Reload();
    // In the file the operator moves up to position 1, the place the editor still has in the
    // memory of Users. A write by position alone would give the operator the phone number.
    ASSERT_TRUE(other.DeleteUser(editor));
    const QByteArray before = FileBytes();
    EXPECT_FALSE(Users.WriteUserValue(editor, "Phone", "555"));
    // The failure is also kept by the store, so a caller can ask for it after the call.
    EXPECT_TRUE(Users.LastChangeFailed());
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(Users.UserCount(), 2); // memory holds what the file holds
}

TEST_F(UsersTest, ARefusedLogonIsTold)
{
    Add(TAuthority::Administrator, "admin", "pw");
    QStringList refused;
    // The signal carries the name as typed and the reason. The list ends with two entries after
    // three attempts, since an accepted logon does not emit it.
    QObject::connect(&Users, &TUsers::LogonRefused,
                     [&](const QString &Name, const QString &Reason) { refused << Name + ": " + Reason; });
    EXPECT_FALSE(Users.Logon("admin", "wrong"));
    EXPECT_FALSE(Users.Logon("nobody", "pw"));
    EXPECT_TRUE(Users.Logon("admin", "pw"));
    EXPECT_EQ(refused, QStringList({"admin: Invalid Password", "nobody: Invalid User Name!"}));
}

} // namespace
} // namespace qorv::test
