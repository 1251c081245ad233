// The logon windows offscreen: the last user's name, tries and Cancel, the password window and the
// first administrator.
#include "UsersFixture.h"
#include "ModalDriver.h"

#include "foundation/RegIniObj.h"
#include "foundation/StringCipher.h"
#include "projects/LogonSequence.h"
#include "projects/windows/FormChangePassword.h"
#include "projects/windows/FormLogon.h"
#include "projects/windows/FormNewUser.h"
#include "projects/windows/LogonWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qorv::test {
namespace {

// Runs the logon windows in two ways: alone, shown and clicked directly by a test, or through
// TLogonSequence, which opens them modally. A modal window blocks until it closes, so the user's
// steps must be queued in Driver before the sequence is run. Driver plays them in order, one for
// each window that opens. Results are read from the account store, the settings file and the
// messages collected in WindowTold.
class LogonWindowsTest : public UsersFixture
{
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        // Fixes the desktop account's name for the whole process, so the first administrator's
        // window proposes "alice" on any machine.
        qputenv("USER", "alice");
    }
    // A logon step: types the password and presses OK.
    static ModalDriver::Step Type(const QString &Password)
    {
        // The password is captured by value, because the step runs later, when its window opens.
        return [Password](QWidget *Modal) {
            auto *form = qobject_cast<TFormLogonBase *>(Modal);
            ASSERT_NE(form, nullptr);
            form->mePassword->setText(Password);
            form->btnOK->click();
        };
    }
    bool RunSequence(int Edition = 0)
    {
        TLogonWindows windows(Users, Settings, Edition, Temp.path(), QString());
        // Has to happen before Run(), which returns only after the windows have been opened and
        // answered.
        windows.LogonWindow()->SetPrompter(WindowTold);
        TLogonSequence sequence(Users, Commands, windows);
        return sequence.Run();
    }

    // Lies in the temporary folder, so each test starts without a remembered user until it writes
    // one.
    TRegIniObj Settings{Temp.filePath("Zelvane.ini")};
    ModalDriver Driver;
    // What the windows told.
    TCollectingPrompter WindowTold;
};

TEST_F(LogonWindowsTest, LastUserFillsTheNameAndFocusesThePassword)
{
    Settings.WriteLastUser("bob");
    TFormLogon form(Users, Settings, "alice");
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.meUserID->text(), "bob");
    // focusWidget() names the child that would get the focus within its window, so the check does
    // not depend on the offscreen window being active.
    EXPECT_EQ(form.focusWidget(), form.mePassword);
    EXPECT_EQ(form.mePassword->echoMode(), QLineEdit::Password);

    // Without a last user the name is the user's to type, not the desktop account's name.
    TRegIniObj fresh(Temp.filePath("other.ini"));
    // "alice" is passed in here too, yet the name box must stay empty and take the focus.
    TFormTovraLogon noLastUser(Users, fresh, "alice");
    noLastUser.show();
    QApplication::processEvents();
    EXPECT_EQ(noLastUser.meUserID->text(), QString());
    EXPECT_EQ(noLastUser.focusWidget(), noLastUser.meUserID);
}

TEST_F(LogonWindowsTest, ThreeWrongPasswordsFail)
{
    Add(TAuthority::Editor, "Ed", "pw");
    Settings.WriteLastUser("ed");
    // One step for each try. The logon window closes after a wrong password and is shown again,
    // which Driver counts as a new window.
    for (int i = 0; i < 3; ++i)
        Driver.Then(Type("wrong"));
    EXPECT_FALSE(RunSequence());
    // No step is left over, so the sequence really asked three times before it gave up.
    EXPECT_TRUE(Driver.Done());
    EXPECT_EQ(WindowTold.Told, QStringList(3, "Invalid Password"));
    EXPECT_FALSE(Users.IsLoggedOn());
}

TEST_F(LogonWindowsTest, CancelFailsAtOnce)
{
    Add(TAuthority::Editor, "Ed", "pw");
    Driver.Then([](QWidget *Modal) { qobject_cast<TFormLogonBase *>(Modal)->btnCancel->click(); });
    EXPECT_FALSE(RunSequence(4));
    // A single window title shows that Cancel uses up no further tries: the sequence ends there.
    EXPECT_EQ(Driver.Titles.size(), 1);
}

TEST_F(LogonWindowsTest, ChangePasswordWindowIsForced)
{
    const int ed = Add(TAuthority::Editor, "Ed", "pw");
    // This mark makes the sequence open the password window after the logon and before it can
    // succeed.
    Users.WriteUserValue(ed, "Change_Password", "Yes");
    Settings.WriteLastUser("ed");
    // "PW" is accepted for the stored "pw", so passwords are compared without regard to case.
    Driver.Then(Type("PW"));
    Driver.Then([this](QWidget *Modal) {
        auto *form = qobject_cast<TFormChangePassword *>(Modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "Change Password");
        // The sequence creates this window itself, so the step is the first place where the test
        // can set its prompter.
        form->SetPrompter(WindowTold);
        form->btnOK->click(); // empty: refused
        EXPECT_TRUE(form->isVisible());
        form->close(); // the title bar's close: refused
        EXPECT_TRUE(form->isVisible());
        // Typed twice: a second text that differs is refused and asked again.
        form->edNewPassword->setText("better");
        form->edConfirmPassword->setText("bettre");
        form->btnOK->click();
        EXPECT_TRUE(form->isVisible());
        // Only the confirmation is emptied and focused. The new password stays, so typing "better"
        // once more is enough for OK.
        EXPECT_EQ(form->edConfirmPassword->text(), QString());
        EXPECT_EQ(form->focusWidget(), form->edConfirmPassword);
        form->edConfirmPassword->setText("better");
        form->btnOK->click();
    });
    ASSERT_TRUE(RunSequence());
    EXPECT_EQ(WindowTold.Told, (QStringList{"Please enter new password", "The two passwords do not match"}));
    // The mark is taken back once the password is changed, so the next logon does not force the
    // window again.
    EXPECT_EQ(Value(ed, "Change_Password"), "No");
    EXPECT_TRUE(Users.Logon("ed", "better"));
    EXPECT_EQ(Settings.ReadLastUser(), "ed");
}

TEST_F(LogonWindowsTest, NewUserWindowRequiresNameAndPassword)
{
    TFormNewUser form("alice", "Tovra_");
    form.SetPrompter(WindowTold);
    const QStringList &shown = WindowTold.Told;
    EXPECT_EQ(form.windowTitle(), "Add Administrator");
    EXPECT_EQ(form.edUserName->text(), "alice");
    // The second argument is put in front of the topic's file name: "Tovra_" and "NewUser.HTM".
    EXPECT_EQ(form.HelpTopic(), "its:Tovra_NewUser.HTM");
    form.show();
    // Both boxes are empty now. The name is asked for first, and the password only once a name is
    // there; each refusal puts the focus on the box it is about.
    form.edUserName->clear();
    form.btnOK->click();
    EXPECT_EQ(form.focusWidget(), form.edUserName);
    form.edUserName->setText("alice");
    form.btnOK->click();
    EXPECT_EQ(shown, QStringList({"Please enter user name", "Please enter password"}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), form.edPassword);
    form.edPassword->setText("pw");
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(LogonWindowsTest, TextBeyondLatin1IsRefusedBeforeAnythingIsStored)
{
    // Cyrillic letters have no place in Latin-1, so this text cannot be encrypted for storing.
    const QString beyond = QString::fromUtf8("Пароль");
    const QStringList refused{NotEncryptableMessage};

    TFormNewUser newUser("alice");
    newUser.SetPrompter(WindowTold);
    QStringList &shown = WindowTold.Told;
    newUser.show();
    for (QLineEdit *box : {newUser.edUserName, newUser.edPassword, newUser.edFirstName, newUser.edLastName,
                           newUser.edPhone, newUser.edEMail}) {
        // Both required boxes are made valid on each pass, so the box under test is the only
        // reason for a refusal. Its text is saved after this, or the wrong value would be put
        // back.
        newUser.edUserName->setText("alice");
        newUser.edPassword->setText("pw");
        const QString before = box->text();
        box->setText(beyond);
        shown.clear();
        newUser.btnOK->click();
        EXPECT_EQ(shown, refused) << box->objectName().toStdString();
        EXPECT_TRUE(newUser.isVisible());
        EXPECT_EQ(newUser.focusWidget(), box);
        // Without this the optional boxes would keep the Cyrillic text, and the next pass could be
        // refused because of the wrong box.
        box->setText(before);
    }

    Add(TAuthority::Editor, "Ed", "pw");
    TFormLogon logon(Users, Settings, "alice");
    logon.SetPrompter(WindowTold);
    logon.show();
    // Name and password would fit Ed's account, so without the replaced text this logon would
    // succeed.
    for (QLineEdit *box : {logon.meUserID, logon.mePassword}) {
        logon.meUserID->setText("ed");
        logon.mePassword->setText("pw");
        box->setText(beyond);
        shown.clear();
        logon.btnOK->click();
        EXPECT_EQ(shown, refused);
        EXPECT_TRUE(logon.isVisible());
        EXPECT_FALSE(logon.LogonOK);
        EXPECT_EQ(logon.focusWidget(), box);
    }
    EXPECT_FALSE(Users.IsLoggedOn());

    TFormChangePassword change;
    change.SetPrompter(WindowTold);
    change.show();
    // The confirmation is still empty, yet the message is about the characters: that check comes
    // before the comparison of the two texts.
    change.edNewPassword->setText(beyond);
    shown.clear();
    change.btnOK->click();
    EXPECT_EQ(shown, refused);
    EXPECT_TRUE(change.isVisible());
    change.edNewPassword->setText("better");
    change.edConfirmPassword->setText("better");
    change.btnOK->click();
    EXPECT_EQ(change.result(), QDialog::Accepted);
}

TEST_F(LogonWindowsTest, FirstRunLogsTheAdministratorOnWithoutALogonWindow)
{
    // No account exists yet, so the sequence asks for an administrator instead of a logon.
    Driver.Then([](QWidget *Modal) {
        auto *form = qobject_cast<TFormNewUser *>(Modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->edUserName->text(), "alice");
        form->edPassword->setText("pw");
        form->edLastName->setText("Smith");
        form->btnOK->click();
    });
    TLogonWindows windows(Users, Settings, 0, Temp.path(), QString());
    TLogonSequence sequence(Users, Commands, windows);
    ASSERT_TRUE(sequence.Run());
    // Exactly one window was opened: the new administrator is logged on straight away, without
    // typing the password again.
    EXPECT_EQ(Driver.Titles, QStringList{"Add Administrator"});
    EXPECT_EQ(Value(0, "User_ID"), "1");
    EXPECT_EQ(Value(0, "User_Type"), "Administrator");
    EXPECT_EQ(Value(0, "Change_Password"), "No");
    EXPECT_EQ(Value(0, "Last_Name"), "Smith");
    EXPECT_EQ(Users.LoggedInUser().User_Name(), "alice");
}

// Each window shows the picture of its edition, or the first edition's where it has none of its own.
TEST_F(LogonWindowsTest, EveryEditionShowsItsPicture)
{
    for (int edition = 0; edition <= 6; ++edition) {
        TFormLogon logon(Users, Settings, "alice");
        logon.SetLogo(edition);
        // This window has pictures of its own for editions 0 to 2. Edition 4, for example, must
        // show picture 0. The pixmaps are compared as images, since QPixmap has no comparison by
        // content.
        EXPECT_EQ(logon.fcImageForm->pixmap().toImage(), LogonArtwork(edition <= 2 ? edition : 0).toImage()) << edition;
        TFormTovraLogon tovra(Users, Settings, "alice");
        // The folder holds no logo bitmap, so the window has to fall back on the built-in pictures
        // that the test expects.
        tovra.AppFolder = Temp.path();
        tovra.SetLogo(edition);
        EXPECT_EQ(tovra.fcImageForm->pixmap().toImage(),
                  LogonArtwork(UsesAddressableLogon(edition) ? edition : 0).toImage())
            << edition;
    }
}

TEST_F(LogonWindowsTest, AMissingLogoBitmapKeepsOurPicture)
{
    TFormTovraLogon form(Users, Settings, "alice");
    form.AppFolder = Temp.path();
    // No bitmap is in the folder at this point, so the built-in picture must be shown rather than
    // an empty one.
    form.SetLogo(4);
    EXPECT_FALSE(form.fcImageForm->pixmap().isNull());
    QPixmap red(20, 10);
    red.fill(Qt::red);
    // Saved under the file name that edition 4 looks for. The odd size of 20 by 10 tells it apart
    // from the built-in picture after the second SetLogo.
    ASSERT_TRUE(red.save(Temp.filePath("Ruvo_LOGON.bmp"), "BMP"));
    form.SetLogo(4);
    EXPECT_EQ(form.fcImageForm->pixmap().size(), QSize(20, 10));
    EXPECT_EQ(LogonLogoFileName(6), "Gavy_LOGON.bmp");
    // An edition without a logo bitmap of its own gets an empty file name.
    EXPECT_EQ(LogonLogoFileName(2), "");
}

} // namespace
} // namespace qorv::test
