// The commands of the assembled program against its states: every command of the main menus, the
// project tree's pop-up menu and the modem picture's pop-up is enabled exactly where the command
// state table (data/ui/CommandStates.txt) and the other menu rules allow it, and choosing one that
// is withheld changes no file. The connection states are reached with the panel simulator over TCP
// on 127.0.0.1, kept in them by a request it leaves unanswered.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "PanelSimProgram.h"
#include "TestFiles.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/CommandGate.h"
#include "ui/windows/MainWindowCommands.h"
#include "ui/windows/PanelWindowLauncher.h"

namespace qorv {
namespace {

using namespace test;
using S = TProgramState;

// Every command of the main menus, the tree's pop-up menu and the modem picture's pop-up by its name
// (a sub-menu by its menu's).
std::vector<std::pair<QString, QAction *>> Commands(QMainWindow &Window)
{
    std::vector<std::pair<QString, QAction *>> found;
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &Actions) {
        for (QAction *action : Actions) {
            if (action->isSeparator())
                continue;
            QMenu *menu = action->menu();
            found.emplace_back(menu ? menu->objectName() : action->objectName(), action);
            if (menu)
                walk(menu->actions());
        }
    };
    walk(Window.menuBar()->actions());
    for (const char *popup : {"PopupMenuAdd", "PopupMenuCommnuication"}) {
        QMenu *menu = Window.findChild<QMenu *>(QLatin1String(popup));
        EXPECT_TRUE(menu) << popup;
        if (menu)
            walk(menu->actions());
    }
    return found;
}

class CommandStates : public TProgramFixture
{
protected:
    TCommandGate &Gate() { return *Window().CommandGate(); }
};

// While it lives, a window that a withheld command opens is a failure; it is closed, so that the
// test goes on.
class TNoWindowOpens
{
public:
    explicit TNoWindowOpens(const char *When)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [When] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << When << ": " << modal->metaObject()->className() << " opened";
                modal->close();
            }
        });
        FTimer.start(10);
    }

private:
    QTimer FTimer;
};

TEST_F(CommandStates, EveryCommandIsInTheTableOrFreeOnPurpose)
{
    ASSERT_TRUE(Window().CommandGate());
    EXPECT_TRUE(Gate().Missing().isEmpty()) << Gate().Missing().join(' ').toStdString();
    // Offered whatever the state: leaving the program, help, the user manager and the reports that
    // need no project, and the menus that hold them.
    const QStringList free = {"mnuProject", "mnuExit", "mnuReport", "mnuReportSystem", "mnuReportSystemUser",
                              "mnuReportSystemActivity", "mnuManagement", "mnuUsers", "mnuHelp", "mnuHelpTopic",
                              "mnuAbout", "PopUpChangePanelToKelmF", "PopUpChangePanelToKelmE"};
    const QStringList listed = TCommandStateTable::Builtin().Commands();
    for (const auto &[name, action] : Commands(Window())) {
        EXPECT_FALSE(name.isEmpty()) << action->text().toStdString();
        EXPECT_NE(listed.contains(name), free.contains(name)) << name.toStdString();
    }
}

// Every command of the menus and pop-ups is the window's one action of its name, each runs one handler, and the Communication page's buttons
// are the commands they do. Left without a handler only what is never shown.
TEST_F(CommandStates, EveryCommandIsOneActionWithOneHandler)
{
    const TCommandActions &actions = TCommandActions::Of(Window());
    for (const auto &[name, action] : Commands(Window()))
        if (!action->menu()) {
            ASSERT_TRUE(actions.Declares(name)) << name.toStdString();
            EXPECT_EQ(&actions.Action(name), action) << name.toStdString();
        }
    const QStringList inert = {"mnuMakeConnection", "mnuTrainingDemo", "PopUpChangePanelToKelmF",
                               "PopUpChangePanelToKelmE"};
    EXPECT_EQ(actions.Unconnected(), inert) << actions.Unconnected().join(' ').toStdString();
    for (const QString &name : inert)
        EXPECT_FALSE(actions.Action(name).isVisible()) << name.toStdString();
    EXPECT_TRUE(actions.ConnectedTwice().isEmpty()) << actions.ConnectedTwice().join(' ').toStdString();

    ASSERT_NO_FATAL_FAILURE(OpenProjectWithDetector());
    ASSERT_TRUE(View().Replicas().IsBuilt());
    for (const auto &[button, command] : {std::pair{"btnConnect", "TovraConnect"},
                                          std::pair{"btnReadFromPanel", "TovraReadFromPanel"},
                                          std::pair{"btnWriteToPanel", "TovraWriteToPanel"}}) {
        auto *control = View().Replicas().Find<QAbstractButton>(QLatin1String(button));
        ASSERT_TRUE(control) << button;
        EXPECT_EQ(actions.BoundTo(*control), QLatin1String(command)) << button;
        EXPECT_EQ(control->isEnabled(), actions.Action(QLatin1String(command)).isEnabled()) << button;
    }
}

// Defect: after Project > Close, Configure > Delete (menu and pop-up) asked about the panel
// selected before and deleted its files from the closed project.
TEST_F(CommandStates, AfterCloseNoCommandReachesTheClosedProject)
{
    ASSERT_NO_FATAL_FAILURE(OpenProjectWithDetector());
    ASSERT_EQ(PanelNodeOf(View().SelectedNode()), PanelNode(QStringLiteral("PANEL1")));
    Choose(QStringLiteral("mnuClose"));
    const TFolderSnapshot files(ProjectsDir());
    const TNoWindowOpens noWindow("after Close");
    for (const char *name : {"mnuDelete", "PopupDelete", "mnuAddRegion", "PopupAddRegion", "MnuAddSite",
                             "PopupAddSite", "mnuAddTovraSmall", "PopUpTovraSmall"}) {
        QAction *command = FindMenuItem(Window(), QLatin1String(name));
        ASSERT_TRUE(command) << name;
        EXPECT_FALSE(command->isEnabled()) << name;
        Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
        command->trigger();
    }
    // Nor do their handlers, reached some other way.
    TProjectCommands &commands = Window().Commands()->Commands();
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
    commands.mnuDeleteClick();
    commands.mnuAddRegionClick();
    commands.mnuAddSiteClick();
    commands.mnuAddPanelClick(9);
    commands.mnuCreateFromTemplateClick();
    Window().PanelWindows().mnuStatusDiagnosticClick();
    EXPECT_EQ(Window().Inspector()->CurrentObject(), nullptr);
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(files.Changed().isEmpty()) << files.Changed().join(' ').toStdString();
}

// Defect: with no project open, Tools > Status/Diagnostic showed an empty project, and Validate
// Project and the pop-up's Add Region and Add Panel were enabled but did nothing.
TEST_F(CommandStates, WithNoProjectNothingThatNeedsOneIsOffered)
{
    const auto check = [&](const char *When) {
        const TFolderSnapshot files(ProjectsDir());
        const TNoWindowOpens noWindow(When);
        for (const char *name : {"mnuStatusDiagnostic", "mnuValidateProject", "mnuTool", "PopupAddRegion",
                                 "PopupAddPanel", "PopUpTovraSmall", "mnuAddRegion", "mnuAddPanel", "mnuSave",
                                 "mnuClose", "mnuDelete", "PopupDelete", "mnuReportSystemProject"}) {
            EXPECT_FALSE(Offered(QLatin1String(name))) << When << ' ' << name;
            FindMenuItem(Window(), QLatin1String(name))->trigger();
        }
        EXPECT_TRUE(ShownTexts().isEmpty()) << When << ' ' << ShownTexts().join('|').toStdString();
        EXPECT_EQ(Window().Inspector()->CurrentObject(), nullptr) << When;
        EXPECT_TRUE(files.Changed().isEmpty()) << When << ' ' << files.Changed().join(' ').toStdString();
    };
    EXPECT_EQ(Window().ProgramState(), S::NoProject);
    check("after logon");
    ASSERT_NO_FATAL_FAILURE(OpenProjectWithDetector());
    EXPECT_EQ(Window().ProgramState(), S::Panel);
    Choose(QStringLiteral("mnuClose"));
    EXPECT_EQ(Window().ProgramState(), S::NoProject);
    check("after Close");
}

// ---- The table walked through the program's states ----

class CommandStateWalk : public TPanelSimProgram, public ::testing::WithParamInterface<S>
{
protected:
    void SetUp() override
    {
        TPanelSimProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
    }
    void TearDown() override
    {
        Sim.Control(QStringLiteral("clear"));
        // The unanswered Terminate Communications ends with its time-out.
        if (GetParam() == S::Disconnecting && Manager().Link()) {
            EXPECT_TRUE(WaitUntil([&] { return !Manager().Link()->Connected(); }, 20000));
        }
        TPanelSimProgram::TearDown();
    }

    TCommandGate &Gate() { return *Window().CommandGate(); }

    // Puts the program in State as a user does.
    void Reach(S State)
    {
        const auto silent = [&](int Command) {
            ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd %1").arg(Command)));
        };
        switch (State) {
        case S::NoProject: Choose(QStringLiteral("mnuClose")); break;
        case S::Project: View().SelectNode(Root()); break;
        case S::Panel: break;
        case S::Connecting:
            ASSERT_NO_FATAL_FAILURE(silent(cmdInitiateSession));
            Choose(QStringLiteral("TovraConnect"));
            break;
        case S::Connected: ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString(); break;
        case S::Disconnecting:
            ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
            ASSERT_NO_FATAL_FAILURE(silent(cmdTerminateCommunications));
            Choose(QStringLiteral("TovraDisconnect"));
            break;
        case S::Reading:
            ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
            ASSERT_NO_FATAL_FAILURE(silent(cmdConfigurationUpload));
            Choose(QStringLiteral("TovraReadFromPanel"));
            break;
        // A job of the conventional link: its walk is beside the conventional jobs.
        case S::Job: FAIL() << "reached on a conventional panel"; break;
        }
        ASSERT_TRUE(WaitUntil([&] { return Gate().State() == State; })) << EnumName(Gate().State()).toStdString();
    }
};

TEST_P(CommandStateWalk, EachCommandIsEnabledExactlyWhereItMayWork)
{
    const S state = GetParam();
    ASSERT_NO_FATAL_FAILURE(Reach(state));
    const TCommandStateTable &table = TCommandStateTable::Builtin();
    const auto commands = Commands(Window());
    std::map<QString, bool> byRules;
    Gate().WithoutMask([&] {
        for (const auto &[name, action] : commands)
            byRules[name] = action->isEnabled();
    });
    for (const auto &[name, action] : commands)
        EXPECT_EQ(action->isEnabled(), byRules[name] && table.Allows(name, state)) << name.toStdString();
    // What the state withholds says why, in its tool tip and its status tip.
    const QString reason = WithheldReason(state);
    EXPECT_FALSE(reason.isEmpty());
    for (const auto &[name, action] : commands) {
        if (table.Commands().contains(name) && !table.Allows(name, state)) {
            EXPECT_EQ(action->toolTip(), reason) << name.toStdString();
            EXPECT_EQ(action->statusTip(), reason) << name.toStdString();
        } else {
            EXPECT_NE(action->toolTip(), reason) << name.toStdString();
        }
    }

    const QStringList shown = ShownTexts();
    const TFolderSnapshot files(ProjectsDir());
    for (const auto &[name, action] : commands)
        if (!table.Allows(name, state))
            action->trigger();
    EXPECT_EQ(ShownTexts(), shown);
    EXPECT_TRUE(files.Changed().isEmpty()) << files.Changed().join(' ').toStdString();
    EXPECT_EQ(Window().ProgramState(), state);
}

INSTANTIATE_TEST_SUITE_P(States, CommandStateWalk,
                         ::testing::Values(S::NoProject, S::Project, S::Panel, S::Connecting, S::Connected,
                                           S::Disconnecting, S::Reading),
                         [](const ::testing::TestParamInfo<S> &Info) { return EnumName(Info.param).toStdString(); });

// ---- Every addressable job is the state Job ----

// A report upload, chosen from the Report menu, held by the simulator on its first page.
struct TUploadJob
{
    const char *Name;
    const char *Menu;
    int Command;
};

void PrintTo(const TUploadJob &Job, std::ostream *Out) { *Out << Job.Name; }

class AddressableUploadState : public TPanelSimProgram, public ::testing::WithParamInterface<TUploadJob>
{
protected:
    void SetUp() override
    {
        TPanelSimProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
    }
    void TearDown() override
    {
        Sim.Control(QStringLiteral("clear"));
        if (Manager().State() != TTovraSessionManager::ssIdle) {
            Manager().DisconnectFromPanel({});
            WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }, 20000);
        }
        TPanelSimProgram::TearDown();
    }
    TCommandGate &Gate() { return *Window().CommandGate(); }
};

// Defect: with a history upload held by the panel the state was Connected, and Write to Panel, Read
// from Panel and the other uploads were all offered on the session the upload was using.
TEST_P(AddressableUploadState, IsAJobAndOffersExactlyWhatTheTableAllows)
{
    const TUploadJob &job = GetParam();
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd %1").arg(job.Command)));
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
    Choose(QLatin1String(job.Menu));
    const QString asked = QStringLiteral(" cmd %1 ").arg(job.Command);
    ASSERT_TRUE(WaitUntil([&] { return !Sim.Requests().filter(asked).isEmpty(); })) << StatusLog().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Gate().State() == S::Job; })) << EnumName(Gate().State()).toStdString();
    EXPECT_TRUE(Manager().UploadRunning());

    const TCommandStateTable &table = TCommandStateTable::Builtin();
    const auto commands = Commands(Window());
    std::map<QString, bool> byRules;
    Gate().WithoutMask([&] {
        for (const auto &[name, action] : commands)
            byRules[name] = action->isEnabled();
    });
    for (const auto &[name, action] : commands)
        EXPECT_EQ(action->isEnabled(), byRules[name] && table.Allows(name, S::Job)) << name.toStdString();
    for (const char *name : {"TovraWriteToPanel", "TovraReadFromPanel", "ConfigUpload1", "ConfgiDownload1",
                             "mnuReportPanelHistory", "mnuReportPanelWalkTest", "mnuReportDeviceSensitivity",
                             "mnuReportPanelDeviceStatus", "mnuStatusDiagnostic"})
        EXPECT_FALSE(Offered(QLatin1String(name))) << name;
    EXPECT_TRUE(Offered(QStringLiteral("TovraDisconnect")));

    // Disconnect ends the upload, and the state follows.
    Choose(QStringLiteral("TovraDisconnect"));
    ASSERT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }, 20000));
    EXPECT_FALSE(Manager().UploadRunning());
    EXPECT_EQ(Gate().State(), S::Panel);
}

INSTANTIATE_TEST_SUITE_P(
    EveryUpload, AddressableUploadState,
    ::testing::Values(TUploadJob{"History", "mnuReportPanelHistory", cmdEventHistoryReport},
                      TUploadJob{"WalkTest", "mnuReportPanelWalkTest", cmdWalkTestReport},
                      TUploadJob{"DeviceStatus", "mnuReportPanelDeviceStatus", cmdDeviceStatusReport},
                      TUploadJob{"Sensitivity", "mnuReportDeviceSensitivity", cmdDeviceSensitivityReport}),
    [](const ::testing::TestParamInfo<TUploadJob> &Info) { return std::string(Info.param.Name); });

// The pointer on a command that a connection withholds shows why in the status bar.
class WithheldCommandSaysWhy : public TPanelSimProgram
{
};

TEST_F(WithheldCommandSaysWhy, SaveAsWhileConnected)
{
    ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Window().CommandGate()->State() == S::Connected; }));
    QAction *saveAs = FindMenuItem(Window(), QStringLiteral("mnuSaveAs"));
    ASSERT_TRUE(saveAs);
    ASSERT_FALSE(saveAs->isEnabled());
    QMenuBar *bar = Window().menuBar();
    QMenu *project = nullptr;
    for (QAction *top : bar->actions())
        if (top->menu() && top->menu()->actions().contains(saveAs))
            project = top->menu();
    ASSERT_TRUE(project);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(project->menuAction()).center());
    ASSERT_TRUE(WaitUntil([&] { return project->isVisible(); }));
    QTest::mouseMove(project, project->actionGeometry(saveAs).center());
    const QString reason = WithheldReason(S::Connected);
    EXPECT_TRUE(WaitUntil([&] { return Window().statusBar()->currentMessage() == reason; }))
        << Window().statusBar()->currentMessage().toStdString();
    QTest::keyClick(project, Qt::Key_Escape);
    if (project->isVisible())
        project->hide();
}

} // namespace
} // namespace qorv
