// Management > "&User..." in the assembled program opens the user manager over the logged-on store;
// a user drives it with keys and clicks: Return, Escape and Tab in a field of the account change that
// field only, no key deletes an account without a question, Add User starts on the level pointed
// at, and an account without a password shows none and says what its logon does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>

#include "../windows/MainWindowHarness.h"
#include "ModalDriver.h"
#include "KeyboardUser.h"
#include "ProgramFixture.h"
#include "projects/Users.h"
#include "projects/windows/FormUserMgr.h"
#include "projects/windows/UserDialogs.h"
#include "properties/inspector/InspectorCells.h"
#include "properties/inspector/InspectorModel.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/windows/MainWindowProject.h"

namespace qorv {
namespace {

TEST(UserManagerInProgram, TheMenuOpensTheUserManagerOnTheStore)
{
    test::TMainWindowHarness harness;
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    QStringList names;
    test::OnModalOf<TFormUserMgr>([&](TFormUserMgr *Manager) {
        for (int i = 0; i < Manager->lvUsers->topLevelItemCount(); ++i)
            names << Manager->lvUsers->topLevelItem(i)->text(0);
        Manager->reject();
    });
    harness.Window().ProjectView().mnuUsersClick();
    EXPECT_EQ(names, QStringList{"admin"});
    EXPECT_TRUE(harness.Prompter.Texts().isEmpty()) << harness.Prompter.Texts().join('|').toStdString();
}

using test::ClickInspectorValue;
using test::ClickListRow;
using test::PressOnFocus;
using test::TypeOnFocus;

// The scripted administrator "admin" and the editor "ed" in the program's user store.
class UserManagerKeys : public test::TProgramFixture
{
protected:
    void SetUp() override
    {
        test::TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Users().AddUser(TAuthority::Editor));
        Ed = Users().UserCount() - 1;
        for (const auto &[name, value] : EdValues)
            ASSERT_TRUE(Users().WriteUserValue(Ed, QLatin1String(name), QLatin1String(value)));
    }

    TUsers &Users() { return *Window().Context().Users(); }
    QString Value(const char *Name)
    {
        QString text;
        EXPECT_TRUE(Users().ReadUserValue(Ed, QLatin1String(Name), text)) << Name;
        return text;
    }
    // Management > "&User...": Drive runs in the open user manager, which "Close" then closes.
    void WithUserManager(const std::function<void(TFormUserMgr &, TFormObjectInspector &)> &Drive)
    {
        bool opened = false;
        test::OnModalOf<TFormUserMgr>([&](TFormUserMgr *Manager) {
            opened = true;
            auto *inspector = qobject_cast<TFormObjectInspector *>(Manager->Inspector().Widget());
            EXPECT_TRUE(inspector);
            const bool active = test::WaitUntilActive(*Manager);
            EXPECT_TRUE(active);
            if (inspector && active)
                Drive(*Manager, *inspector);
            QTest::mouseClick(Manager->btnClose, Qt::LeftButton);
        });
        Choose(QStringLiteral("mnuUsers"));
        EXPECT_TRUE(opened);
    }

    static constexpr std::pair<const char *, const char *> EdValues[] = {
        {"User_Name", "ed"}, {"First_Name", "Ed"}, {"Last_Name", "Stone"}, {"Phone", "555-0100"},
        {"E_Mail", "ed@example.org"}, {"Password", "pw"}};
    int Ed = 0;
};

TEST_F(UserManagerKeys, ReturnEscapeAndTabInAFieldChangeThatFieldOnly)
{
    WithUserManager([this](TFormUserMgr &Manager, TFormObjectInspector &Inspector) {
        ClickListRow(*Manager.lvUsers, QStringLiteral("ed"));
        ASSERT_EQ(Inspector.CurrentObject(), Users().GetUser(Ed));

        // Return commits the field and does nothing else: no button of the window is pressed.
        ClickInspectorValue(Inspector, QStringLiteral("First_Name"));
        TypeOnFocus(QStringLiteral("Edwin"));
        PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(Users().UserCount(), 2);
        EXPECT_EQ(Value("First_Name"), "Edwin");
        EXPECT_EQ(Manager.lvUsers->currentItem()->text(1), "Edwin");
        EXPECT_EQ(QApplication::activeModalWidget(), &Manager);

        // Escape takes back what was typed since, and leaves the window open.
        TypeOnFocus(QStringLiteral("XYZ"));
        EXPECT_EQ(Value("First_Name"), "EdwinXYZ");
        PressOnFocus(Qt::Key_Escape);
        EXPECT_EQ(Value("First_Name"), "Edwin");
        EXPECT_TRUE(Manager.isVisible());

        // Tab leaves the field with what was typed.
        ClickInspectorValue(Inspector, QStringLiteral("Last_Name"));
        TypeOnFocus(QStringLiteral("Rock"));
        PressOnFocus(Qt::Key_Tab);
        EXPECT_EQ(Value("Last_Name"), "Rock");

        // Return with nothing typed changes nothing; then a new name, committed with Return.
        ClickInspectorValue(Inspector, QStringLiteral("User_Name"));
        PressOnFocus(Qt::Key_Return);
        PressOnFocus(Qt::Key_A, Qt::ControlModifier);
        TypeOnFocus(QStringLiteral("eddie"));
        PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(Value("User_Name"), "eddie");
        EXPECT_EQ(Manager.lvUsers->currentItem()->text(0), "eddie");

        // Return in the list of accounts presses no button either.
        Manager.lvUsers->setFocus();
        PressOnFocus(Qt::Key_Return);
        PressOnFocus(Qt::Key_Enter);
        EXPECT_EQ(Users().UserCount(), 2);
        EXPECT_EQ(QApplication::activeModalWidget(), &Manager);
    });
    EXPECT_EQ(Users().UserCount(), 2);
    EXPECT_EQ(Value("User_Name"), "eddie");
    EXPECT_EQ(Value("First_Name"), "Edwin");
    EXPECT_EQ(Value("Last_Name"), "Rock");
    EXPECT_EQ(Value("Phone"), "555-0100");
    EXPECT_EQ(Value("E_Mail"), "ed@example.org");
    EXPECT_EQ(Value("Password"), "pw");
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

TEST_F(UserManagerKeys, NoButtonOfTheWindowIsTheDefault)
{
    WithUserManager([](TFormUserMgr &Manager, TFormObjectInspector &) {
        for (QPushButton *button : Manager.findChildren<QPushButton *>())
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
    });
}

TEST_F(UserManagerKeys, ADeleteAsksFirst)
{
    WithUserManager([this](TFormUserMgr &Manager, TFormObjectInspector &) {
        // Kept by the waiting answer too, which outlives the test when no question comes.
        const auto question = std::make_shared<QString>();
        const auto answer = [question](QMessageBox::StandardButton Button) {
            test::OnModalOf<QMessageBox>([question, Button](QMessageBox *Box) {
                *question = Box->text();
                QTest::mouseClick(Box->button(Button), Qt::LeftButton);
            }, QDeadlineTimer(2000));
        };
        ClickListRow(*Manager.lvUsers, QStringLiteral("ed"));
        answer(QMessageBox::No);
        QTest::keyClick(Manager.lvUsers, Qt::Key_Delete);
        EXPECT_EQ(*question, "Are you sure to delete user \"ed\"?");
        EXPECT_EQ(Users().UserCount(), 2);

        question->clear();
        answer(QMessageBox::Yes);
        QTest::mouseClick(Manager.btnDeleteUser, Qt::LeftButton);
        EXPECT_EQ(*question, "Are you sure to delete user \"ed\"?");
        EXPECT_EQ(Users().UserCount(), 1);
    });
}

TEST_F(UserManagerKeys, ThePasswordIsTypedUnseen)
{
    WithUserManager([this](TFormUserMgr &Manager, TFormObjectInspector &Inspector) {
        ClickListRow(*Manager.lvUsers, QStringLiteral("ed"));
        ClickInspectorValue(Inspector, QStringLiteral("Password"));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        TypeOnFocus(QStringLiteral("s3cret"));
        EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(editor->displayText().contains(QStringLiteral("s3cret")));
        PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(Value("Password"), "s3cret");
        // Another row's editor shows its text again.
        ClickInspectorValue(Inspector, QStringLiteral("Phone"));
        EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget())->echoMode(), QLineEdit::Normal);
    });
}

TEST_F(UserManagerKeys, EscapeInAFieldWithNothingTypedClosesTheWindow)
{
    bool closed = false;
    WithUserManager([&](TFormUserMgr &Manager, TFormObjectInspector &Inspector) {
        ClickListRow(*Manager.lvUsers, QStringLiteral("ed"));
        ClickInspectorValue(Inspector, QStringLiteral("First_Name"));
        PressOnFocus(Qt::Key_Escape);
        closed = !Manager.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Value("First_Name"), "Ed");
}

TEST_F(UserManagerKeys, AddUserStartsOnTheLevelPointedAtAndTheNewUserShowsNoPassword)
{
    WithUserManager([this](TFormUserMgr &Manager, TFormObjectInspector &Inspector) {
        QListWidget &levels = *Manager.lvUserType;
        const QRect operatorIcon = levels.visualItemRect(levels.item(int(TAuthority::Operator)));
        QTest::mouseClick(levels.viewport(), Qt::LeftButton, {}, operatorIcon.center());
        bool asked = false;
        test::OnModalOf<TFormAddUserType>([&](TFormAddUserType *Dialog) {
            asked = test::WaitUntilActive(*Dialog);
            PressOnFocus(Qt::Key_Return);
        });
        QTest::mouseClick(Manager.btnAddUser, Qt::LeftButton);
        EXPECT_TRUE(asked);
        ASSERT_EQ(Users().UserCount(), 3);
        const int added = 2;
        QString level;
        ASSERT_TRUE(Users().ReadUserValue(added, QStringLiteral("User_Type"), level));
        EXPECT_EQ(level, "Operator");
        // The new account is named first: its name takes the keys.
        Manager.activateWindow();
        ASSERT_TRUE(test::WaitUntilActive(Manager));
        EXPECT_EQ(Inspector.Model()->PropertyName(Inspector.CurrentRow()), "User_Name");
        EXPECT_TRUE(Inspector.OpenEditor() && QApplication::focusWidget() == Inspector.OpenEditor());

        // Its password is empty, shown so, and the window says what its logon does.
        ASSERT_EQ(Inspector.CurrentObject(), Users().GetUser(added));
        const int row = test::InspectorRow(Inspector, QStringLiteral("Password"));
        EXPECT_EQ(Inspector.Model()->index(row, TInspectorModel::ValueColumn).data().toString(), QString());
        EXPECT_TRUE(Manager.lblNoPassword->isVisible());
        // The closed dialog hands the activation back as the window manager sees fit.
        Manager.activateWindow();
        ASSERT_TRUE(test::WaitUntilActive(Manager));
        ClickInspectorValue(Inspector, QStringLiteral("Password"));
        TypeOnFocus(QStringLiteral("pw"));
        PressOnFocus(Qt::Key_Return);
        EXPECT_FALSE(Manager.lblNoPassword->isVisible());
        // A user with a password shows it masked.
        ClickListRow(*Manager.lvUsers, QStringLiteral("ed"));
        EXPECT_EQ(Inspector.Model()->index(row, TInspectorModel::ValueColumn).data().toString(),
                  QString::fromUtf16(SecretCellText));
        EXPECT_FALSE(Manager.lblNoPassword->isVisible());
    });
}

TEST_F(UserManagerKeys, OkInAssignProjectsAssignsTheHighlightedRow)
{
    OpenNewProject(QStringLiteral("Harbour"));
    ASSERT_FALSE(HasFatalFailure());
    WithUserManager([this](TFormUserMgr &Manager, TFormObjectInspector &) {
        ClickListRow(*Manager.lvUsers, QStringLiteral("ed"));
        QStringList highlighted;
        test::OnModalOf<TFormUserProj>([&highlighted](TFormUserProj *Picker) {
            EXPECT_TRUE(test::WaitUntilActive(*Picker));
            QTreeWidgetItem *current = Picker->lvProject->currentItem();
            if (current)
                highlighted << current->text(0);
            // What is highlighted is what OK assigns.
            for (int i = 0; i < Picker->lvProject->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = Picker->lvProject->topLevelItem(i);
                EXPECT_EQ(item->isSelected(), item == current) << item->text(0).toStdString();
            }
            PressOnFocus(Qt::Key_Return);
        });
        QTest::mouseClick(Manager.btnAssignProject, Qt::LeftButton);
        EXPECT_EQ(highlighted, QStringList{"Harbour"});
        ASSERT_EQ(Manager.lvProjects->topLevelItemCount(), 1);
        EXPECT_EQ(Manager.lvProjects->topLevelItem(0)->text(0), "Harbour");
    });
    EXPECT_EQ(Users().ProjectCount(Ed), 1);
}

TEST_F(UserManagerKeys, TheLevelCaptionsDoNotOverlap)
{
    WithUserManager([](TFormUserMgr &Manager, TFormObjectInspector &) {
        QListWidget &levels = *Manager.lvUserType;
        ASSERT_EQ(levels.count(), 5);
        const QFontMetrics metrics = levels.fontMetrics();
        for (int i = 0; i + 1 < levels.count(); ++i) {
            QListWidgetItem *left = levels.item(i);
            QListWidgetItem *right = levels.item(i + 1);
            // A narrow window wraps the legend: only neighbours on one line can overlap.
            if (levels.visualItemRect(left).top() != levels.visualItemRect(right).top())
                continue;
            // Each caption is centred under its icon: the two halves must fit between the centres.
            const int room = levels.visualItemRect(right).center().x() - levels.visualItemRect(left).center().x();
            const int needed = (metrics.horizontalAdvance(left->text()) + metrics.horizontalAdvance(right->text())) / 2;
            EXPECT_GT(room, needed) << left->text().toStdString() << " | " << right->text().toStdString();
        }
    });
}

} // namespace
} // namespace qorv
