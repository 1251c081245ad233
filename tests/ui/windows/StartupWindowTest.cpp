// The main window's start-up: the order of its steps, the logon windows by edition, the first
// administrator, logon scripts, the menus after the logon, the fronts kept by edition, and a damaged
// activity log.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "MainWindowHarness.h"
#include "StartupStepNames.h"
#include "TestFiles.h"
#include "foundation/Common.h"
#include "panels/DefaultDevices.h"
#include "projects/IActivities.h"
#include "projects/UserCommands.h"
#include "projects/Users.h"
#include "projects/windows/FormLogon.h"
#include "projects/windows/FormNewUser.h"
#include "projects/windows/LogonWindows.h"
#include "ui/startup/AppContext.h"
#include "ui/startup/MenuPolicy.h"
#include "ui/windows/CommandGate.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaDragging.h"

using namespace qorv;
using namespace qorv::test;

namespace {

// Starts the real main window through TMainWindowHarness and checks what the start leaves behind.
// A test first fills a THarnessSetup with hooks and queues any script for a modal window.
// Constructing the harness then performs the whole start, logon included, so everything must be in
// place before that line. Afterwards the test reads the start result, the menus, the prompts and
// the files of the application folder. StepRecorder keeps the names of the steps in the order they
// are reported, while the helpers below seed accounts, read the activity log back and type into
// the logon window.
class StepRecorder : public IStartupObserver
{
public:
    void StepStarted(TStartupStep Step) override { Steps << StartupStepName(Step); }
    QStringList Steps;
};

// Users.XML in the folder with the accounts (name, password, authority, Change_Password).
struct TAccount
{
    // The fields are written as text under the file's own value names, so ChangePassword is "Yes"
    // or "No" and not a bool.
    const char *Name;
    const char *Password;
    TAuthority Level;
    const char *ChangePassword;
};
void WriteUsers(const QString &AppFolder, std::initializer_list<TAccount> Accounts)
{
    // This list is local, so the accounts reach the started program only through the file in
    // AppFolder. The folder name must end in a slash, because the file name is appended to it
    // directly.
    TUsers users;
    users.LoadFromFile(AppFolder + "Users.XML");
    for (const TAccount &account : Accounts) {
        // A failed assertion leaves only this helper, not the calling test, which would go on with
        // the accounts written so far.
        ASSERT_TRUE(users.AddUser(account.Level));
        // The new user is expected at the end of the list: with one account present, adding a
        // second gives position 1.
        const int position = users.UserCount() - 1;
        users.WriteUserValue(position, "User_Name", account.Name);
        users.WriteUserValue(position, "Password", account.Password);
        users.WriteUserValue(position, "Change_Password", account.ChangePassword);
    }
}

// The activity log, oldest first, as "user|action".
QStringList Activities(const QString &AppFolder)
{
    const IActivities::IXMLActivities root = IActivities::LoadActivities(AppFolder + "Activity.XML");
    QStringList entries;
    // The file holds the newest entry first, so the walk runs from the last index down to 0. Of
    // two entries, index 1 is listed first and index 0 second. An entry without a user begins with
    // the bar, as "|Application Started" does.
    for (int i = root.Count() - 1; i >= 0; --i)
        entries << root.item(i).UserName() + u'|' + root.item(i).Action();
    return entries;
}

TLogonWindowsFactory RealWindows()
{
    // The lambda captures nothing, so AppFolder is the program's global, read when the start calls
    // the factory and not when the setup is filled.
    return [](TUsers &Users, TRegIniObj &Settings, quint8 Edition) -> std::unique_ptr<ILogonWindows> {
        return std::make_unique<TLogonWindows>(Users, Settings, Edition, AppFolder, QString());
    };
}

// Fills the logon window and presses Return; records the window's class.
void LogOnLater(const QString &Name, const QString &Password, QString *WindowClass = nullptr)
{
    // The logon window is modal inside the harness constructor, so this must be queued before the
    // harness is made. Name and Password are copied into the lambda because it runs after this
    // function has returned. WindowClass is copied as a pointer only, so the string behind it must
    // live until the logon is over.
    OnModalOf<TFormLogonBase>([=](TFormLogonBase *form) {
        if (WindowClass)
            *WindowClass = QLatin1String(form->metaObject()->className());
        // Typed keys are added to whatever the field holds, so a name already filled in would
        // otherwise become part of the new one.
        form->meUserID->clear();
        QTest::keyClicks(form->meUserID, Name);
        QTest::keyClicks(form->mePassword, Password);
        QTest::keyClick(form->mePassword, Qt::Key_Return);
    });
}

// An item that is not found counts as not visible, so a false result does not show that the item
// exists.
bool Visible(TFormQORV &Window, const char *Name)
{
    QAction *item = FindMenuItem(Window, QLatin1String(Name));
    return item && item->isVisible();
}
// What the menu rules by rights decide; with no project open the program's state withholds more.
bool Enabled(TFormQORV &Window, const char *Name)
{
    bool enabled = false;
    // The mask of the program's state is lifted only while the lambda runs, so the answer must be
    // read inside it. With no project open, MnuConfigure gives true here for an Administrator
    // while its own isEnabled() gives false.
    Window.CommandGate()->WithoutMask([&] {
        QAction *item = FindMenuItem(Window, QLatin1String(Name));
        enabled = item && item->isEnabled();
    });
    return enabled;
}

} // namespace

// Runs the same logon in two editions, so that each difference found comes from the edition alone:
// the logon window's class, the device database and the report item.
TEST(StartupWindow, StepsInOrderAndTheEditionsLogonWindow)
{
    const struct
    {
        quint8 Edition;
        const char *LogonWindow;
        bool DeviceDatabase;
        bool ReleasingReport;
    } cases[] = {
        {0, "qorv::TFormLogon", false, true},
        {3, "qorv::TFormTovraLogon", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Edition));
        // The harness keeps a pointer to the recorder, which is therefore declared first and
        // destroyed last.
        StepRecorder recorder;
        QString logonWindow;
        LogOnLater("alice", "pw", &logonWindow);
        THarnessSetup setup;
        setup.Edition = c.Edition;
        setup.Prepare = [](const QString &Folder) {
            WriteUsers(Folder, {{"alice", "pw", TAuthority::Administrator, "No"}});
        };
        setup.LogonWindows = RealWindows();
        setup.Observer = &recorder;
        // The program waits for its font read here: the step of the first text, and only there.
        QStringList firstText;
        // last() needs a step to be recorded already, so this hook may run only after the first
        // StepStarted.
        setup.BeforeFirstText = [&] { firstText << recorder.Steps.last(); };
        TMainWindowHarness harness(setup);
        ASSERT_EQ(harness.Window().StartResult(), TStartupResult::LoggedOn);

        EXPECT_EQ(recorder.Steps, test::AllStartupStepNames());
        // Comparing with a list of one entry proves two things: the hook ran once, and it ran in
        // the Logon step.
        EXPECT_EQ(firstText, QStringList{StartupStepName(TStartupStep::Logon)});
        EXPECT_EQ(logonWindow.toStdString(), c.LogonWindow);
        // The start is logged before anyone has logged on, hence the empty user in the first
        // entry.
        EXPECT_EQ(Activities(harness.AppFolder()), QStringList({"|Application Started", "alice|User Logon"}));
        EXPECT_EQ(harness.Window().Context().DeviceDatabase() != nullptr, c.DeviceDatabase);
        // The global must agree with the context: set in edition 3, null in edition 0.
        EXPECT_EQ(DefaultDevices != nullptr, c.DeviceDatabase);
        EXPECT_EQ(Visible(harness.Window(), "mnuReportREL"), c.ReleasingReport);
        EXPECT_FALSE(harness.Window().FirstRun);
        EXPECT_EQ(harness.Window().ProjectView().ModemLight().ModemLightFrame, 1);
    }
}

// No Prepare hook writes accounts here, so the start finds no user and asks for the first
// administrator instead of a logon.
TEST(StartupWindow, FirstRunMakesTheAdministrator)
{
    const struct
    {
        bool Ok;
        TStartupResult Result;
        QStringList Log;
    } cases[] = {
        {true, TStartupResult::LoggedOn, {"|Application Started", "boss|User Logon"}},
        {false, TStartupResult::LogonRefused, {"|Application Started"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Ok);
        THarnessSetup setup;
        // Without NewUser the scripted window hands back no administrator, and the start ends as a
        // refused logon with only its first log entry.
        setup.LogonWindows = [&](TUsers &Users, TRegIniObj &, quint8) -> std::unique_ptr<ILogonWindows> {
            auto windows = std::make_unique<TScriptedLogonWindows>(Users);
            if (c.Ok)
                windows->NewUser = TNewUserValues{"boss", "secret", "Bo", "Ss", "555", "b@x"};
            return windows;
        };
        TMainWindowHarness harness(setup);
        EXPECT_EQ(harness.Window().StartResult(), c.Result);
        EXPECT_EQ(Activities(harness.AppFolder()), c.Log);
        EXPECT_EQ(harness.Window().FirstRun, c.Ok);
        EXPECT_TRUE(harness.Prompter.Prompts.isEmpty());
        if (c.Ok) {
            // A separate TUsers reads the account from disk, so the check does not rest on what
            // the window still holds in memory.
            TUsers saved;
            saved.LoadFromFile(harness.AppFolder() + "Users.XML");
            saved.Reload();
            EXPECT_TRUE(saved.Logon("boss", "secret"));
            EXPECT_EQ(saved.LoggedInUser().User_Type(), TAuthority::Administrator);
        }
    }
}

// Plays a list of scripted answers against the start and compares the exact sequence of windows
// shown, so a window too many or too few fails the case as well.
TEST(StartupWindow, LogonScripts)
{
    using TLogon = TScriptedLogonWindows::TLogon;
    const TLogon good = QPair<QString, QString>("alice", "pw");
    const TLogon bad = QPair<QString, QString>("alice", "wrong");
    // The password is right, but bob's account is written with Change_Password "Yes", so the logon
    // leads on to the ChangePassword window.
    const TLogon mustChange = QPair<QString, QString>("bob", "pw");
    // An empty optional stands for a cancelled window. The case "three refused" has a good logon
    // in fourth place: it must stay unused, since the third refusal ends the start. With two
    // refusals the third try still counts.
    const struct
    {
        const char *Name;
        QList<TLogon> Logons;
        QList<std::optional<QString>> NewPasswords;
        TStartupResult Result;
        const char *Shown;
    } cases[] = {
        {"two refused then good", {bad, bad, good}, {}, TStartupResult::LoggedOn, "Logon Logon Logon"},
        {"three refused", {bad, bad, bad, good}, {}, TStartupResult::LogonRefused, "Logon Logon Logon"},
        {"cancel", {std::nullopt}, {}, TStartupResult::LogonRefused, "Logon"},
        {"change password", {mustChange}, {QString("fresh")}, TStartupResult::LoggedOn, "Logon ChangePassword"},
        {"change password cancelled", {mustChange}, {std::nullopt}, TStartupResult::LogonRefused,
         "Logon ChangePassword"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList shown;
        THarnessSetup setup;
        setup.Prepare = [](const QString &Folder) {
            WriteUsers(Folder, {{"alice", "pw", TAuthority::Editor, "No"}, {"bob", "pw", TAuthority::Owner, "Yes"}});
        };
        setup.LogonWindows = [&](TUsers &Users, TRegIniObj &, quint8) -> std::unique_ptr<ILogonWindows> {
            auto windows = std::make_unique<TScriptedLogonWindows>(Users, &shown);
            windows->Logons = c.Logons;
            windows->NewPasswords = c.NewPasswords;
            return windows;
        };
        TMainWindowHarness harness(setup);
        EXPECT_EQ(harness.Window().StartResult(), c.Result);
        EXPECT_EQ(shown.join(' ').toStdString(), c.Shown);
        // A refused or cancelled logon ends without a message of its own.
        EXPECT_TRUE(harness.Prompter.Prompts.isEmpty());
        // The new password must work from the file, and the flag must have gone back to No, or bob
        // would be asked again at his next logon.
        if (QString(c.Name) == "change password") {
            TUsers saved;
            saved.LoadFromFile(harness.AppFolder() + "Users.XML");
            saved.Reload();
            ASSERT_TRUE(saved.Logon("bob", "fresh"));
            EXPECT_EQ(saved.LoggedInUser().Change_Password(), TNoYes::No);
        }
    }
}

// Two starts share one folder: the first creates the administrator and an Operator, the second
// logs that Operator on. Only the files carry anything from one to the other.
TEST(StartupWindow, AdministratorThenOperatorEndToEnd)
{
    QTemporaryDir folder;
    // The slash is part of the name, because file names are appended to it as they are.
    const QString appFolder = folder.path() + u'/';
    THarnessSetup setup;
    setup.AppFolder = appFolder;
    setup.LogonWindows = RealWindows();
    {
        // An empty folder: "Add Administrator" first.
        OnModalOf<TFormNewUser>([](TFormNewUser *form) {
            QTest::keyClicks(form->edUserName, "boss");
            QTest::keyClicks(form->edPassword, "secret");
            QTest::keyClick(form->edPassword, Qt::Key_Return);
        });
        // The harness lives in this inner block, so the first window is destroyed before the
        // second start opens the same folder.
        TMainWindowHarness harness(setup);
        ASSERT_EQ(harness.Window().StartResult(), TStartupResult::LoggedOn);
        TFormQORV &window = harness.Window();
        EXPECT_TRUE(window.FirstRun);
        EXPECT_TRUE(Enabled(window, "MnuConfigure"));
        // Until a project is open there is nothing to configure.
        EXPECT_FALSE(FindMenuItem(window, "MnuConfigure")->isEnabled());
        EXPECT_TRUE(Visible(window, "mnuManagement"));
        // Saving waits for a project (ProjectMenuState); the Administrator's right to save does not.
        EXPECT_FALSE(Enabled(window, "mnuSave"));
        EXPECT_TRUE(Enabled(window, "mnuReportSystem"));
        EXPECT_FALSE(Visible(window, "mnuCommunication"));
        EXPECT_FALSE(Visible(window, "mnuTovraCommunication"));
        EXPECT_FALSE(Visible(window, "mnuDelete"));
        EXPECT_EQ(FindMenuItem(window, "mnuAddTovraSmall")->text(), "&RuvoA");
        EXPECT_EQ(FindMenuItem(window, "PopUpTovraLarge")->text(), "Ru&voB");

        // The user manager's work: an Operator.
        TUserCommands &commands = *window.Context().UserCommands();
        ASSERT_TRUE(commands.AddUser(TAuthority::Operator));
        // The added user is the last one, as in WriteUsers. Its name, password and flag are then
        // set one at a time through the commands.
        const int operatorAt = window.Context().Users()->UserCount() - 1;
        ASSERT_TRUE(commands.SetUserValue(operatorAt, "User_Name", "olga"));
        ASSERT_TRUE(commands.SetUserValue(operatorAt, "Password", "op"));
        ASSERT_TRUE(commands.SetUserValue(operatorAt, "Change_Password", "No"));
    }
    {
        // Started again in that folder: the logon window, and the Operator's menus.
        QString logonWindow;
        LogOnLater("olga", "op", &logonWindow);
        TMainWindowHarness harness(setup);
        ASSERT_EQ(harness.Window().StartResult(), TStartupResult::LoggedOn);
        TFormQORV &window = harness.Window();
        EXPECT_EQ(logonWindow, "qorv::TFormTovraLogon");
        EXPECT_FALSE(window.FirstRun);
        // Enabled lifts the mask of the program's state, so a false here comes from the Operator's
        // rights and not from the missing project.
        EXPECT_FALSE(Enabled(window, "MnuConfigure"));
        EXPECT_FALSE(Visible(window, "mnuManagement"));
        for (const char *item : {"mnuAddRegion", "MnuAddSite", "mnuAddPanel", "PopupAddRegion", "PopupAddSite",
                                 "PopupAddPanel", "mnuSave", "mnuSaveAs", "mnuReportSystem", "mnuReportSystemUser"})
            EXPECT_FALSE(Enabled(window, item)) << item;
    }
    // Only the first two and the last two entries are compared; what the first session logged in
    // between is left open.
    const QStringList log = Activities(appFolder);
    EXPECT_EQ(log.mid(0, 2), QStringList({"|Application Started", "boss|User Logon"}));
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({"|Application Started", "olga|User Logon"}));
}

// Uses a bare QTabWidget with pages named like the fronts, so the rule is checked without starting
// a window.
TEST(StartupWindow, OnlyTheEditionsOwnFrontStays)
{
    QTabWidget fronts;
    for (const char *name : {"tsTarnPanel", "tsOrvelPanel", "tsPaskPanel", "tsHobePanel"}) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        // addTab makes the tab widget the parent of the page, which is deleted with it.
        fronts.addTab(page, QLatin1String(name));
    }
    // For edition 3 tab 0, tsTarnPanel, stays and tabs 1 to 3 are hidden.
    ApplyTabVisibility(fronts, FrontTabVisibility(3));
    EXPECT_TRUE(fronts.isTabVisible(0));
    for (int tab = 1; tab < 4; ++tab)
        EXPECT_FALSE(fronts.isTabVisible(tab)) << tab;
}

TEST(StartupWindow, DamagedActivityLogIsSaidOnceAndNeverWritten)
{
    // The text breaks off inside an attribute, so no XML reader can take it as a whole document.
    const QByteArray damaged = "<?xml version=\"1.0\"?>\r\n<Activities>\r\n<Activity Action=";
    THarnessSetup setup;
    setup.Prepare = [&damaged](const QString &Folder) { WriteBytes(Folder + "Activity.XML", damaged); };
    TMainWindowHarness harness(setup);
    // A log that cannot be read must not stop the logon.
    ASSERT_EQ(harness.Window().StartResult(), TStartupResult::LoggedOn);
    const QString log = harness.AppFolder() + "Activity.XML";
    ASSERT_EQ(harness.Prompter.Prompts.size(), 1);
    EXPECT_EQ(harness.Prompter.Prompts[0].Kind, TPromptKind::Warning);
    // Only the beginning is compared, as the text after the blank line is not fixed here.
    EXPECT_TRUE(harness.Prompter.Prompts[0].Text.startsWith("Activity logging is off: the activity log " + log +
                                                            " cannot be read. It is left as it is.\n\n"))
        << harness.Prompter.Prompts[0].Text.toStdString();
    // The session goes on unlogged: the first administrator's logon, then Exit.
    harness.Window().close();
    // Still one prompt: neither the logon nor the closing repeats the warning.
    EXPECT_EQ(harness.Prompter.Prompts.size(), 1);
    // The file must be equal byte for byte, so even a rewrite with repaired contents would fail.
    EXPECT_EQ(ReadBytes(log), damaged);
}
