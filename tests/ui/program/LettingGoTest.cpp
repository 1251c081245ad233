// Leaving a project in the assembled program while something still holds it: a floating window
// showing a panel's rows, a modal editor, a connection being made, a disconnection or a read from
// the panel still waiting for its answer. Whatever way the user leaves, nothing reaches a freed panel
// (the sanitizer build watches), no late step acts on the project opened next, and no file changes
// that the user did not change.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>

#include <optional>

#include "AddressableSession.h"
#include "MainWindowUser.h"
#include "TestFiles.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "projects/ProjectManager.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/relations/windows/FormZone.h"
#include "comm/windows/CommStatusForm.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/MainWindowLifeCycle.h"

namespace qorv {
namespace {

using namespace test;

class LettingGo : public TAddressableSession
{
protected:
    QString PanelFile(const char *Extension) { return StartedTovraFiles().PanelXmlPath("PANEL1").chopped(4) + Extension; }

    // Project > Close while connected, Yes to disconnecting: the close waits for the link.
    void CloseWhileConnected()
    {
        Harness.Prompter.Answers = {TPromptAnswer::Yes};
        Choose(QStringLiteral("mnuClose"));
        ASSERT_EQ(Manager().State(), TTovraSessionManager::ssDisconnecting);
        ASSERT_EQ(Root().data().toString(), QStringLiteral("Harbour"));
    }
    bool DisconnectionEnded()
    {
        return WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle && !Manager().Link()->Connected(); });
    }
};

TEST_F(LettingGo, AfterCloseNoCommandReachesTheClosedProject)
{
    const QString projects = ProjectsDir();
    Choose(QStringLiteral("mnuClose"));
    EXPECT_FALSE(Project().IsOpen());
    EXPECT_FALSE(View().Panels().CurrentPanel());
    const TFolderSnapshot files(projects);
    // Yes to every question: a command that still reached the closed project would delete.
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes, TPromptAnswer::Yes};
    Commands().mnuDeleteClick();
    if (QAction *remove = FindMenuItem(Window(), QStringLiteral("mnuDelete")))
        remove->trigger();
    Commands().mnuSaveClick();
    Window().close();
    EXPECT_EQ(files.Changed(), QStringList());
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

TEST_F(LettingGo, TheEventRowsGoWithTheirPanel)
{
    SelectCode(96, PanelNode(QStringLiteral("PANEL1")));
    TFormEventNotification *window = View().EventNotifications;
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    ASSERT_GT(window->Grid()->model()->rowCount(), 0);
    // Management > Project opens another project: the panels of this one are freed.
    ASSERT_NO_FATAL_FAILURE(NewProjectThroughTheManager(Window(), QStringLiteral("Quay")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Grid()->model()->rowCount(), 0);
    // Painting it again reads nothing of the freed panel.
    window->show();
    window->grab();
    window->hide();
}

TEST_F(LettingGo, OpeningIsRefusedWhileAConnectionIsBeingMade)
{
    // The panel takes the connection but never answers the session's opening.
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 134")));
    Choose(QStringLiteral("TovraConnect"));
    ASSERT_EQ(Manager().State(), TTovraSessionManager::ssConnecting);
    const TFolderSnapshot files(ProjectsDir());
    Commands().mnuOpenProjectClick();
    Commands().mnuManageProjectClick();
    Commands().mnuCloseClick();
    EXPECT_EQ(ShownTexts(), QStringList(3, QStringLiteral("Trying to connect. Please Wait...")));
    EXPECT_EQ(Root().data().toString(), QStringLiteral("Harbour"));
    EXPECT_TRUE(View().Panels().CurrentTovraPanel());
    EXPECT_EQ(Manager().State(), TTovraSessionManager::ssConnecting);
    EXPECT_EQ(files.Changed(), QStringList());
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
}

TEST_F(LettingGo, APendingCloseDoesNotCloseTheProjectOpenedMeanwhile)
{
    ASSERT_NO_FATAL_FAILURE(ConnectWithSilentDisconnect(1000));
    ASSERT_NO_FATAL_FAILURE(CloseWhileConnected());
    // The user opens another project before the panel has answered; the link finishes on its own.
    ASSERT_NO_FATAL_FAILURE(NewProjectThroughTheManager(Window(), QStringLiteral("Quay")));
    ASSERT_TRUE(DisconnectionEnded());
    QCoreApplication::processEvents();
    EXPECT_EQ(Root().data().toString(), QStringLiteral("Quay"));
    EXPECT_TRUE(Project().IsOpen());
    EXPECT_TRUE(Commands().ProjectShown());
}

TEST_F(LettingGo, AModalEditorClosesWhenThePendingCloseFreesItsPanel)
{
    // The editor must be open before the disconnection gives up waiting: a loaded machine can take
    // seconds to open it, so the wait is long enough for that and short enough for the test.
    ASSERT_NO_FATAL_FAILURE(ConnectWithSilentDisconnect(8000));
    ASSERT_NO_FATAL_FAILURE(CloseWhileConnected());
    // The zone editor is open when the disconnection ends and the close goes on.
    bool opened = false;
    bool closedByTheClose = false;
    OnModalOf<TFormZone>([&](TFormZone *Editor) {
        opened = true;
        closedByTheClose = WaitUntil([&] { return !Editor->isVisible(); }, 20000);
        if (!closedByTheClose)
            Editor->reject();
    });
    SelectCode(93, PanelNode(QStringLiteral("PANEL1")));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(closedByTheClose);
    ASSERT_TRUE(DisconnectionEnded());
    QCoreApplication::processEvents();
    EXPECT_FALSE(Project().IsOpen());
    EXPECT_FALSE(View().Panels().CurrentPanel());
}

TEST_F(LettingGo, AHalfReadCopyIsNeverSaved)
{
    ASSERT_TRUE(ConnectFromTheMenu());
    Commands().mnuSaveClick();
    const QString copy = PanelFile(".ACT");
    const QByteArray before = ReadBytes(copy);
    ASSERT_FALSE(before.isEmpty());
    Choose(QStringLiteral("TovraReadFromPanel"));
    ASSERT_TRUE(WaitUntil([&] { return View().Panels().ReadIncomplete(); }));
    // Leaving now, Yes to disconnecting: the read copy holds the panel image but none of the devices
    // yet.
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    ASSERT_NO_FATAL_FAILURE(NewProjectThroughTheManager(Window(), QStringLiteral("Quay")));
    ASSERT_TRUE(DisconnectionEnded());
    EXPECT_TRUE(ReadBytes(copy) == before);
    EXPECT_EQ(Root().data().toString(), QStringLiteral("Quay"));
}

// Exit ends the program whatever windows were opened on the way (the Event Notification and
// Communication Status windows), whether Project > Close hid them first or they are still on show:
// none is left on show to keep the event loop alive, and the end is told.
class ExitWithWindowsOpened : public LettingGo, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ExitWithWindowsOpened, EndsTheProgram)
{
    const bool closeFirst = GetParam();
    SelectCode(96, PanelNode(QStringLiteral("PANEL1")));
    ASSERT_TRUE(View().EventNotifications->isVisible());
    // A session with the panel; its status window on show, as a job shows it.
    ASSERT_TRUE(ConnectFromTheMenu());
    Choose(QStringLiteral("TovraDisconnect"));
    ASSERT_TRUE(DisconnectionEnded());
    GetCommStatusForm().show();
    if (closeFirst) {
        Choose(QStringLiteral("mnuClose"));
        ASSERT_FALSE(Project().IsOpen());
    }
    QSignalSpy ended(&Window().LifeCycle(), &TMainWindowLifeCycle::Ended);
    Choose(QStringLiteral("mnuExit"));
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(ended.count(), 1);
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className() << " " << window->windowTitle().toStdString();
}

INSTANTIATE_TEST_SUITE_P(ClosedFirstOrNot, ExitWithWindowsOpened, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &Info) {
                             return std::string(Info.param ? "AfterClose" : "WithTheProjectOpen");
                         });

// ---- Every way of leaving, with each holder attached ----

enum class TWay { Close, OpenAnother, Manage, DeleteOpenVersion, OtherPanel, Rename, Exit };
enum class THolder { EventRows, ZoneEditor, LoopDevices, Diagnostics, PendingDisconnect, Read };

std::string WalkName(const ::testing::TestParamInfo<std::tuple<TWay, THolder>> &Info)
{
    static const char *const ways[] = {"Close", "OpenAnother", "Manage", "DeleteOpenVersion", "OtherPanel", "Rename", "Exit"};
    static const char *const holders[] = {"EventRows", "ZoneEditor", "LoopDevices", "Diagnostics", "PendingDisconnect", "Read"};
    return std::string(ways[int(std::get<0>(Info.param))]) + "With" + holders[int(std::get<1>(Info.param))];
}

class LeavingWalk : public LettingGo, public ::testing::WithParamInterface<std::tuple<TWay, THolder>>
{
protected:
    void SetUp() override
    {
        LettingGo::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // A second panel to go to, and a second project to open.
        AddPanel(QStringLiteral("mnuAddTovraSmall"));
        SelectCode(90, PanelNode(QStringLiteral("PANEL1")));
        ASSERT_EQ(View().Panels().CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
        TProjectManager maker(*Window().Context().Users(), *Window().Context().Project(), ProjectsDir());
        maker.Dialogs.AskProjectName = [] { return std::optional<QString>(QStringLiteral("Quay")); };
        // Making it opens it in the store: the program's own project is opened again after.
        ASSERT_TRUE(maker.NewProject());
        ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
        SelectCode(90, PanelNode(QStringLiteral("PANEL1")));
        ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
    }

    void Leave(TWay Way)
    {
        // Yes to every question on the way (disconnecting, deleting).
        Harness.Prompter.Answers = QList<TPromptAnswer>(4, TPromptAnswer::Yes);
        switch (Way) {
        case TWay::Close: Commands().mnuCloseClick(); break;
        case TWay::OpenAnother: OpenThroughTheManager(QStringLiteral("Quay")); break;
        case TWay::Manage: NewProjectThroughTheManager(Window(), QStringLiteral("Pier")); break;
        case TWay::DeleteOpenVersion:
            OnModalOf<TFormProject>([](TFormProject *Manager) {
                const QList<QTreeWidgetItem *> found = Manager->lvProject->findItems("Harbour", Qt::MatchExactly);
                if (!found.isEmpty()) {
                    Manager->lvProject->setCurrentItem(found.first());
                    if (Manager->lvVersion->topLevelItemCount() > 0)
                        Manager->lvVersion->setCurrentItem(Manager->lvVersion->topLevelItem(0));
                    // "Are you sure to delete version ...?": Yes.
                    OnModalOf<QMessageBox>([](QMessageBox *Box) {
                        if (QAbstractButton *yes = Box->button(QMessageBox::Yes))
                            yes->click();
                        else
                            Box->accept();
                    });
                    Manager->DeleteVersionClick();
                }
                Manager->reject();
            });
            Commands().mnuManageProjectClick();
            break;
        case TWay::OtherPanel: SelectCode(90, PanelNode(QStringLiteral("PANEL2"))); break;
        case TWay::Rename:
            View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
            TypeOverPanelName(*Window().Inspector(), QStringLiteral("LOBBY"));
            break;
        case TWay::Exit: Window().close(); break;
        }
    }
};

TEST_P(LeavingWalk, NothingReachesWhatWasFreed)
{
    const auto [way, holder] = GetParam();
    // The diagnostics window writes its records as it closes; in a version deleted under it that
    // fails, and it says so in a box of its own. A user cannot get there (the window is modal).
    if (way == TWay::DeleteOpenVersion && holder == THolder::Diagnostics)
        GTEST_SKIP();
    // A rename keeps the panel object, so the loop device window over it rightly stays; a user
    // cannot type one while that window is open (it is modal over the inspector).
    if (way == TWay::Rename && holder == THolder::LoopDevices)
        GTEST_SKIP();
    // The files as they are when the user leaves, the holder attached.
    std::optional<TFolderSnapshot> before;
    const auto leave = [&] {
        before.emplace(ProjectsDir());
        Leave(way);
    };
    bool modalClosed = true;
    const auto leaveFromModal = [&](QDialog *Modal) {
        leave();
        modalClosed = WaitUntil([&] { return !Modal->isVisible(); }, 3000);
        if (!modalClosed)
            Modal->reject();
    };
    switch (holder) {
    case THolder::EventRows:
        SelectCode(96, PanelNode(QStringLiteral("PANEL1")));
        ASSERT_TRUE(View().EventNotifications->isVisible());
        leave();
        break;
    case THolder::ZoneEditor:
        OnModalOf<TFormZone>([&](TFormZone *Editor) { leaveFromModal(Editor); });
        SelectCode(93, PanelNode(QStringLiteral("PANEL1")));
        break;
    case THolder::LoopDevices:
        SelectCode(99, PanelNode(QStringLiteral("PANEL1")));
        OnModalOf<TFormConfig>([&](TFormConfig *Devices) { leaveFromModal(Devices); });
        Control<QAbstractButton>("fcBtnTovraDevicesConfigure")->click();
        break;
    case THolder::Diagnostics:
        OnModalOf<TFormDiagnostics>([&](TFormDiagnostics *Diagnostics) { leaveFromModal(Diagnostics); });
        Choose(QStringLiteral("mnuStatusDiagnostic"));
        break;
    case THolder::PendingDisconnect:
        ASSERT_NO_FATAL_FAILURE(ConnectWithSilentDisconnect(1000));
        Choose(QStringLiteral("TovraDisconnect"));
        ASSERT_EQ(Manager().State(), TTovraSessionManager::ssDisconnecting);
        leave();
        break;
    case THolder::Read:
        ASSERT_TRUE(ConnectFromTheMenu());
        Choose(QStringLiteral("TovraReadFromPanel"));
        ASSERT_TRUE(WaitUntil([&] { return View().Panels().ReadIncomplete(); }));
        leave();
        break;
    }
    // A window whose panel went has closed with it; the link ends on its own.
    const bool panelGone = !View().Panels().CurrentPanel() || View().Panels().CurrentPanel()->GetPanelName() != "PANEL1";
    if (panelGone) {
        EXPECT_TRUE(modalClosed);
        EXPECT_FALSE(View().EventNotifications && View().EventNotifications->isVisible());
    }
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    // (A rename keeps the panel, and with it an open session.)
    if (way != TWay::Rename) {
        EXPECT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }, 30000));
    }
    QCoreApplication::processEvents();
    // No file of the project left comes or goes (but for the ways that delete or rename), and a read
    // never lands in the read copy half-done. What the session learned of the panel (its versions)
    // and the diagnostics' own records may be written as the panels are saved.
    if (way == TWay::DeleteOpenVersion || way == TWay::Rename)
        return;
    ASSERT_TRUE(before);
    EXPECT_EQ(before->AddedOrRemoved().filter(QRegularExpression(QStringLiteral("^Harbour/"))), QStringList());
    if (holder == THolder::Read) {
        const QString copy = QStringLiteral("Harbour/01_00_00/PANEL1.ACT");
        EXPECT_TRUE(before->Bytes(copy) == TFolderSnapshot(ProjectsDir()).Bytes(copy));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWayEveryHolder, LeavingWalk,
                         ::testing::Combine(::testing::Values(TWay::Close, TWay::OpenAnother, TWay::Manage,
                                                              TWay::DeleteOpenVersion, TWay::OtherPanel, TWay::Rename,
                                                              TWay::Exit),
                                            ::testing::Values(THolder::EventRows, THolder::ZoneEditor,
                                                              THolder::LoopDevices, THolder::Diagnostics, THolder::PendingDisconnect,
                                                              THolder::Read)),
                         WalkName);

} // namespace
} // namespace qorv
