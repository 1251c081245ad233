// The user manager offscreen with a recording inspector: the level filter, adding, assigning and
// removing projects, the name check and the Delete key.
#include "UsersFixture.h"

#include "projects/windows/FormUserMgr.h"
#include "projects/windows/UserDialogs.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace qorv::test {
namespace {

// Records what the user manager asks of its inspector.
class TRecordingInspector : public IUserInspector
{
public:
    QWidget *Widget() override { return &FWidget; }
    void Inspect(TPropBase *Object) override { Inspected = Object; }
    void Refresh() override { ++Refreshes; }
    void HideHeader() override { HeaderHidden = true; }
    void SetNavigation() override {}
    void SetFocusQuery(std::function<bool()> Query) override { FocusQuery = std::move(Query); }
    void SetHelpPaneEnabled(bool Enabled) override { HelpPane = Enabled; }
    void EditProperty(const QString &Name) override { Edited = Name; }
    // Kept so that a test can call the check itself, in the way an inspector would after a name
    // was edited.
    void SetNameCheck(std::function<bool(const QString &, const QString &)> Check) override
    {
        NameCheck = std::move(Check);
    }

    TPropBase *Inspected = nullptr;
    int Refreshes = 0;
    // This flag and HelpPane start at the opposite of what the form must set, so a call that was
    // never made shows up in the test.
    bool HeaderHidden = false;
    bool HelpPane = true;
    QString Edited;
    std::function<bool()> FocusQuery;
    std::function<bool(const QString &, const QString &)> NameCheck;

private:
    QWidget FWidget;
};

// Opens the user manager on three accounts with Boss, the administrator, logged on. The form's
// questions go to Questions and get Answer as reply, and its messages are collected by the
// fixture's prompter, so no test waits for a window. Tests act on the form's widgets and then
// compare the list, the stored accounts and the logged activities.
class FormUserMgrTest : public UsersFixture
{
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        // The order of these calls fixes the positions the tests use as row numbers: Boss 0, Ed 1,
        // Op 2.
        Add(TAuthority::Administrator, "Boss", "pw");
        Ed = Add(TAuthority::Editor, "Ed");
        Add(TAuthority::Operator, "Op");
        ASSERT_TRUE(Users.Logon("boss", "pw"));
        auto inspector = std::make_unique<TRecordingInspector>();
        // Taken before the move below, which leaves the local pointer empty. The form owns the
        // inspector from then on, so this pointer must not be used after Form is gone.
        Inspector = inspector.get();
        Form = std::make_unique<TFormUserMgr>(Commands, std::move(inspector), Temp.path());
        Form->SetPrompter(Told);
        // Takes the place of the question window: it records the text and replies with what Answer
        // holds at that moment, so a test can change its reply between two deletes.
        Form->OnConfirm = [this](const QString &Text) {
            Questions.append(Text);
            return Answer;
        };
        Form->show();
        QApplication::processEvents();
    }
    QStringList UserNames() const
    {
        QStringList names;
        for (int i = 0; i < Form->lvUsers->topLevelItemCount(); ++i)
            names.append(Form->lvUsers->topLevelItem(i)->text(0));
        return names;
    }
    // Sets the current row as a click would. Row equals account position only while no level is
    // filtered out.
    void SelectUser(int Row) { Form->lvUsers->setCurrentItem(Form->lvUsers->topLevelItem(Row)); }

    int Ed = 0;
    TRecordingInspector *Inspector = nullptr;
    std::unique_ptr<TFormUserMgr> Form;
    QStringList Questions;
    bool Answer = true; // to every question
};

TEST_F(FormUserMgrTest, ShowsTheAccountsAndWiresItsInspector)
{
    EXPECT_EQ(UserNames(), QStringList({"Boss", "Ed", "Op"}));
    EXPECT_EQ(Form->windowTitle(), "User Manager");
    EXPECT_TRUE(Inspector->HeaderHidden);
    EXPECT_FALSE(Inspector->HelpPane);
    ASSERT_TRUE(Inspector->FocusQuery);
    EXPECT_TRUE(Inspector->FocusQuery());
    EXPECT_EQ(Inspector->Inspected, Users.GetUser(0));
    EXPECT_EQ(Form->lvUserType->item(3)->text(), "Operator");
    // The inspected account never shows its password.
    EXPECT_EQ(Users.GetUser(0)->Password(), "");
}

TEST_F(FormUserMgrTest, HiddenOperatorsAreStillAddedAndLogged)
{
    // The filter hides rows, not accounts. The operator added next is stored as the fourth
    // account, "User 4", and logged, but the list stays at two rows.
    Form->ViewLevelItems[int(TAuthority::Operator)]->setChecked(false);
    EXPECT_EQ(UserNames(), QStringList({"Boss", "Ed"}));
    Form->AddUserItems[int(TAuthority::Operator)]->trigger();
    EXPECT_EQ(Users.UserCount(), 4);
    EXPECT_EQ(Activities, QStringList{"Added User: User 4"});
    EXPECT_EQ(UserNames(), QStringList({"Boss", "Ed"}));
}

TEST_F(FormUserMgrTest, AssigningThreeProjectsOfWhichOneIsHeld)
{
    Users.AddProject(Ed, "B");
    // Replaces the project selection window and returns what the user would have picked there.
    Form->OnChooseProjects = [] { return std::optional(QStringList{"A", "B", "C"}); };
    SelectUser(1);
    Form->btnAssignProject->click();
    // Ed already held B, so the result is three projects and not four. The log still names all
    // three, B included.
    EXPECT_EQ(Users.ProjectCount(Ed), 3);
    EXPECT_EQ(Activities, QStringList({"Ed assigned to project A", "Ed assigned to project B", "Ed assigned to project C"}));
    EXPECT_EQ(Form->lvProjects->topLevelItemCount(), 3);
}

TEST_F(FormUserMgrTest, RemovingTheFirstOfTwoProjectsLogsItsName)
{
    Users.AddProject(Ed, "First");
    Users.AddProject(Ed, "Second");
    SelectUser(1);
    Form->lvProjects->setCurrentItem(Form->lvProjects->topLevelItem(0));
    Form->btnRemoveProject->click();
    EXPECT_EQ(Questions, QStringList{"Are you sure to remove project \"First\"?"});
    // The logged name has to be that of the removed project. Once the row is gone, "Second" stands
    // at position 0, so a name read too late would be the wrong one.
    EXPECT_EQ(Activities, QStringList{"Ed unassigned from project First"});
    EXPECT_EQ(Users.ProjectCount(Ed), 1);
    EXPECT_EQ(Form->lvProjects->topLevelItem(0)->text(0), "Second");
}

TEST_F(FormUserMgrTest, ADuplicateNameIsRefusedAndTheOldNameComesBack)
{
    SelectUser(1);
    ASSERT_TRUE(Inspector->NameCheck);
    // The new name is already in the account when the check runs, so a refusal has to write the
    // old one back. "boss" collides with "Boss" because names are compared without regard to case.
    Users.GetUser(Ed)->SetUser_Name("boss"); // what the name editor writes
    EXPECT_FALSE(Inspector->NameCheck("Ed", "boss"));
    EXPECT_EQ(Messages, QStringList{"Duplicate user name"});
    EXPECT_EQ(Value(Ed, "User_Name"), "Ed");
    EXPECT_EQ(Form->lvUsers->topLevelItem(1)->text(0), "Ed");
    // The inspector must be refreshed too, or it would go on showing the refused name.
    EXPECT_GE(Inspector->Refreshes, 1);

    Users.GetUser(Ed)->SetUser_Name("Edward");
    EXPECT_TRUE(Inspector->NameCheck("Ed", "Edward"));
    EXPECT_EQ(Form->lvUsers->topLevelItem(1)->text(0), "Edward");
}

TEST_F(FormUserMgrTest, ADeleteAlwaysAsksFirst)
{
    SelectUser(2);
    Form->lvUsers->setFocus();
    // The first round answers No: the question is asked, but list, log and current row stay as
    // they were.
    Answer = false;
    QTest::keyClick(Form->lvUsers, Qt::Key_Delete);
    EXPECT_EQ(Questions, QStringList{"Are you sure to delete user \"Op\"?"});
    EXPECT_EQ(UserNames(), QStringList({"Boss", "Ed", "Op"}));
    EXPECT_TRUE(Activities.isEmpty());
    EXPECT_EQ(Form->lvUsers->currentItem(), Form->lvUsers->topLevelItem(2)) << "No keeps the row";

    Answer = true;
    QTest::keyClick(Form->lvUsers, Qt::Key_Delete);
    EXPECT_EQ(UserNames(), QStringList({"Boss", "Ed"}));
    EXPECT_EQ(Activities, QStringList{"User Deleted: Op"});
    // The deleted row was the last one, so the selection moves up from row 2 to the new last row,
    // 1.
    EXPECT_EQ(Form->lvUsers->currentItem(), Form->lvUsers->topLevelItem(1));

    Questions.clear();
    // Boss is the one administrator left. The refusal comes before the question, so Questions must
    // stay empty.
    SelectUser(0);
    Form->btnDeleteUser->click();
    EXPECT_EQ(Messages, QStringList{"Cannot delete last administrator"});
    EXPECT_TRUE(Questions.isEmpty()) << "a refused delete asks nothing";
    EXPECT_EQ(Users.UserCount(), 2);
}

TEST_F(FormUserMgrTest, AnOperatorIsRefusedWhateverTheWindowOffers)
{
    // Makes a fourth account at position 3, gives it a password and logs it on in place of Boss.
    // The window was opened under Boss, so the privilege has to be tested against whoever is
    // logged on when an action runs.
    ASSERT_TRUE(Users.AddUser(TAuthority::Operator));
    Users.WriteUserValue(3, "Password", "op");
    Users.Reload();
    ASSERT_TRUE(Users.Logon("user 4", "op"));
    // Comparing the whole file shows that neither the add nor the delete changed anything stored.
    const QByteArray before = FileBytes();
    Form->AddUserItems[0]->trigger();
    SelectUser(1);
    Form->btnDeleteUser->click();
    EXPECT_EQ(FileBytes(), before);
    // value(0) gives an empty string when no message was told, so the check fails cleanly instead
    // of reading past the end.
    EXPECT_EQ(Messages.value(0), "Insufficient privilege to change users");
}

TEST(UserDialogsTest, AddUserTypeStartsOnThePointedLevelAndNeverOnTheHighest)
{
    TFormAddUserType form;
    EXPECT_EQ(form.windowTitle(), "Add User Type");
    EXPECT_EQ(form.lvUserType->currentRow(), int(TAuthority::Visitor));
    // Rows follow the numbers of TAuthority, so row 2 is Editor.
    form.lvUserType->setCurrentRow(2);
    form.accept();
    EXPECT_EQ(form.UserType(), TAuthority::Editor);
    TFormAddUserType pointed(TAuthority::Operator);
    EXPECT_EQ(pointed.lvUserType->currentRow(), int(TAuthority::Operator));
    // Clearing the selection leaves the current row in place. The level is taken from that row, so
    // OK still yields Operator.
    pointed.lvUserType->clearSelection();
    pointed.accept();
    EXPECT_EQ(pointed.UserType(), TAuthority::Operator);
}

TEST_F(FormUserMgrTest, AssignProjectsListsTheProjectFolders)
{
    // Created out of alphabetical order, so that Alpha in the first row proves the list is sorted.
    for (const char *name : {"Zulu", "Alpha", "Mike"})
        ASSERT_TRUE(QDir(Temp.path()).mkdir(name));
    TFormUserProj form(Temp.path());
    ASSERT_EQ(form.lvProject->topLevelItemCount(), 3);
    EXPECT_EQ(form.lvProject->topLevelItem(0)->text(0), "Alpha");
    EXPECT_EQ(form.SelectedProjects(), QStringList{"Alpha"}) << "the highlighted row is the one OK assigns";
    form.lvProject->selectAll();
    EXPECT_EQ(form.SelectedProjects(), QStringList({"Alpha", "Mike", "Zulu"}));

    TFormUser users(Users);
    EXPECT_EQ(users.lvUser->topLevelItemCount(), 3);
    // Rows are in account order here, so selecting row 2 gives position 2, which is Op.
    users.lvUser->topLevelItem(2)->setSelected(true);
    EXPECT_EQ(users.SelectedPositions(), QList<int>{2});
}

} // namespace
} // namespace qorv::test
