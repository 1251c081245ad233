// The addressable connection in the real main window: the Communication page and its rights, and a
// whole write and read against the panel simulator on a socat pseudo-terminal.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include "ui/tree/ProjectTreeModel.h"
#include <QTextEdit>

#include "../../comm/PanelSim.h"
#include "LinkFixture.h"
#include "ProjectWindowFixture.h"
#include "QStringPrinter.h"
#include "ScopedSettings.h"
#include "comm/TovraSessionManager.h"
#include "comm/windows/CommStatusForm.h"
#include "diagnostics/PanelStatus.h"
#include "panels/TovraModels.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "projects/Users.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/connection/ConnectionController.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowConnection.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

using namespace test;

// Every test starts with a project of one RuvoA panel, that panel selected and its Communication
// page in front. The helpers look up the panel, the controls and the session anew at each call, so
// they follow whatever the window currently holds.
class MainWindowConnection : public TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT inside OpenProject only returns from OpenProject; the wrapper makes it
        // end SetUp as well, before the lines below use a project that did not open.
        ASSERT_NO_FATAL_FAILURE(OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}}));
        Select(QStringLiteral("PANEL1"));
        ASSERT_TRUE(View().Panels().CurrentTovraPanel());
        ASSERT_TRUE(Tovra()->ShowSheet(QStringLiteral("tsTovraCommunication")));
    }
    void TearDown() override { View().Panels().FreeAllPanels(); }

    TReplicaPageControl *Tovra() { return View().Replicas().Tovra(); }
    // The dereference relies on SetUp having asserted that the selection made an addressable panel
    // current. References taken from it must not be used after TearDown, which frees the panels.
    TTovraPanel &Panel() { return *View().Panels().CurrentTovraPanel(); }
    template <class W = QWidget>
    W *Control(const char *Name)
    {
        return View().Replicas().Find<W>(QLatin1String(Name));
    }
    QAbstractButton *Method(int Type)
    {
        // The button ids in the group are the numeric values of TConnectionType: 1 is ctComPort
        // and 2 is ctTcpIp. QButtonGroup::button returns null for an id that the group does not
        // have.
        return Control<QGroupBox>("rgTovraConnectionMethod")->findChild<QButtonGroup *>()->button(Type);
    }
    TConnectionController &Controller() { return Harness.Window().Connection().Controller(); }
    TTovraSessionManager &Manager() { return *Harness.Window().Context().SessionManager(); }
    QString StatusLog() { return GetCommStatusForm().EventLog()->toPlainText(); }
    QAction *Item(const char *Name) { return Harness.Window().findChild<QAction *>(QLatin1String(Name)); }
};

TEST_F(MainWindowConnection, CommunicationPageHasItsControlsAndHints)
{
    EXPECT_EQ(Control<QAbstractButton>("btnWriteToPanel")->text(), "Write to panel");
    EXPECT_EQ(Control<QAbstractButton>("btnReadFromPanel")->text(), "Read from panel");
    EXPECT_EQ(Control<QLabel>("lblTovraClickImage")->text(), "Click Image for Communications Settings");
    EXPECT_EQ(Control<QLabel>("lblTovraCommPassword")->text(),
              "Logon to the panel with a level 2 password before writing to panel");
    EXPECT_EQ(Control<QLabel>("lblTovraCommRS232Enable")->text(),
              "Set the \"RS232 QORV Enable\" option on the panel before communicating");
    EXPECT_EQ(Harness.Window().findChild<QMenu *>("mnuTovraCommunication")->title(), "C&ommunication");

    // The page shows the panel's method and its settings.
    EXPECT_TRUE(Method(int(Panel().Connection_Type()))->isChecked());

    // The event is delivered straight to a widget with sendEvent, which returns after the handlers
    // have run, so the checks need no wait and no real pointer. The same event serves for both
    // widgets, as its position is local to the receiver.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Control("btnWriteToPanel"), &move);
    // isVisibleTo asks whether the label would show if the page did, so the result does not depend
    // on the page being on screen.
    EXPECT_TRUE(Control("lblTovraCommPassword")->isVisibleTo(Tovra()));
    // Moving over the surrounding page takes the password hint away again.
    QCoreApplication::sendEvent(Control("pnlTovraCommunication"), &move);
    EXPECT_FALSE(Control("lblTovraCommPassword")->isVisibleTo(Tovra()));

    // One click has to reach four places: the panel's connection type, the tree selection (node
    // 953), the object in the inspector and the RS232 hint, which does not apply to TCP/IP.
    Method(2)->click();
    EXPECT_EQ(Panel().Connection_Type(), TConnectionType::ctTcpIp);
    EXPECT_EQ(NodeCode(View().SelectedNode()), 953);
    EXPECT_EQ(Harness.Window().Inspector()->CurrentObject(), &Panel().TCPIP());
    EXPECT_FALSE(Control("lblTovraCommRS232Enable")->isVisibleTo(Tovra()));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Pressing the COM port picture has the effect of choosing method 1, and it must undo
    // everything the TCP/IP choice changed, including the hidden RS232 hint.
    QCoreApplication::sendEvent(Control("ImgTovraComPort"), &press);
    EXPECT_TRUE(Method(1)->isChecked());
    EXPECT_EQ(Panel().Connection_Type(), TConnectionType::ctComPort);
    EXPECT_EQ(Harness.Window().Inspector()->CurrentObject(), &Panel().ComPort());
    EXPECT_TRUE(Control("lblTovraCommRS232Enable")->isVisibleTo(Tovra()));
}

TEST_F(MainWindowConnection, OperatorSeesComPortSettingsReadOnlyAndKeepsTheMethodChoice)
{
    // The level drops only after SetUp has opened the project, so the rights have to follow the
    // current level and not the one at opening. The settings of the port are locked, while the
    // choice between methods stays enabled.
    Level = TAuthority::Operator;
    Method(1)->click();
    EXPECT_EQ(Harness.Window().Inspector()->CurrentObject(), &Panel().ComPort());
    EXPECT_TRUE(Panel().ComPort().IsReadOnly(QStringLiteral("Baud")));
    EXPECT_TRUE(Control("rgTovraConnectionMethod")->isEnabled());
}

TEST_F(MainWindowConnection, TransferFirmwareOnlyWithTheFirmwareSetting)
{
    QMenu *menu = Harness.Window().findChild<QMenu *>("mnuTovraCommunication");
    for (const bool firmware : {false, true}) {
        // The setting lives for one pass of the loop, so the two values do not overlap.
        TScopedSettings settings({QStringLiteral("Firmware=%1").arg(firmware ? 1 : 0)});
        // The items' visibility is worked out when the menu is about to open. The signal is
        // emitted by hand because the menu is never shown here; without it the items would keep
        // their earlier state.
        emit menu->aboutToShow();
        EXPECT_EQ(Item("mnuTransferFirmware")->isVisible(), firmware);
        EXPECT_EQ(Item("mnuFirmwareSeparator")->isVisible(), firmware);
    }
}

// The simulator behind a socat pseudo-terminal pair whose other end is "ComPortDevice1".
class MainWindowSimulator : public MainWindowConnection
{
protected:
    void SetUp() override
    {
        // The base comes first because the password given to the simulator below is read from the
        // loaded panel.
        MainWindowConnection::SetUp();
        ASSERT_TRUE(Sim.Started());
        ASSERT_TRUE(Sim.Control(QStringLiteral("set brand 2")));
        // Both sides must hold the same password for the logon to succeed, so it is copied from
        // the panel rather than written out here.
        ASSERT_TRUE(Sim.Control(QStringLiteral("set password ") + Panel().Panel().Password()));
        ASSERT_TRUE(Sim.Control(QStringLiteral("load " QORV_TEST_FIXTURES "/sim/addressable/write-one-loop")));
        Device = PtyDir.filePath(QStringLiteral("ttyQORV"));
        ASSERT_TRUE(Pty.Start(Sim, Device));
        // The setting can be made only once the device path is known, hence the pointer; it also
        // lets TearDown end the setting at a chosen moment.
        Settings = std::make_unique<TScopedSettings>(QStringList{QStringLiteral("ComPortDevice1=") + Device});
        // What the tree's change handler does for an addressable panel: the loop-status history.
        TPanelStatus::Create().SetFileName(TovraFiles->PanelLoopStatusPath(QStringLiteral("PANEL1")));
    }
    void TearDown() override
    {
        // Disconnecting finishes later, in the event loop, so the wait for ssIdle lets the session
        // end before the base frees the panel it works with. A test that never connected skips
        // this.
        if (Manager().State() == ITovraSession::ssConnected) {
            Manager().DisconnectFromPanel({});
            WaitUntil([&] { return Manager().State() == ITovraSession::ssIdle; });
        }
        Settings.reset();
        MainWindowConnection::TearDown();
    }
    bool Connect()
    {
        Method(1)->click();
        // Port value 0 is the first port, the one that the setting ComPortDevice1 directs to the
        // pseudo-terminal.
        Panel().ComPort().SetCom_Port_Number(TComPort(0));
        Control<QAbstractButton>("btnConnect")->click();
        // The click only starts the connection. False means that ssConnected was not reached
        // before the wait ran out.
        return WaitUntil([&] { return Manager().State() == ITovraSession::ssConnected; });
    }

    // Members are destroyed in reverse order, so the terminal pair goes before the directory
    // holding its device path and before the simulator it is attached to.
    TPanelSim Sim{{QStringLiteral("--family"), QStringLiteral("addressable")}};
    QTemporaryDir PtyDir;
    QString Device;
    TSocatPty Pty;
    std::unique_ptr<TScopedSettings> Settings;
};

TEST_F(MainWindowSimulator, ConnectWriteAndReadOverTheComPort)
{
    ASSERT_TRUE(Connect()) << StatusLog().toStdString() << Harness.Prompter.Texts().join('|').toStdString()
                           << Sim.Log().join('|').toStdString();
    // The same button now offers the opposite action, and the two menu items swap their enabled
    // state with it.
    EXPECT_EQ(Control<QAbstractButton>("btnConnect")->text(), "Disconnect");
    EXPECT_FALSE(Item("TovraConnect")->isEnabled());
    EXPECT_TRUE(Item("TovraDisconnect")->isEnabled());

    // A new panel's correlations give validation warnings: write all the same.
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    Control<QAbstractButton>("btnWriteToPanel")->click();
    // The completion line in the status log marks the end of the write, which gets up to 30
    // seconds.
    ASSERT_TRUE(WaitUntil([&] { return StatusLog().contains("Write to panel complete"); }, 30000))
        << Harness.Prompter.Texts().join('|').toStdString() << Control("btnWriteToPanel")->isEnabled();
    EXPECT_FALSE(Manager().ErrorSeen());
    QTemporaryDir dump;
    // The simulator writes out what it has stored, so the image file shows that data arrived at
    // the far end and not just that the window reported success.
    ASSERT_TRUE(Sim.Control(QStringLiteral("dump ") + dump.path()));
    EXPECT_TRUE(QFile::exists(dump.filePath(QStringLiteral("image-0-0-0.bin"))));
    // The write began on an open session, which stays open.
    ASSERT_TRUE(WaitUntil([&] { return Control("btnReadFromPanel")->isEnabled(); }));
    EXPECT_EQ(Manager().State(), ITovraSession::ssConnected);

    // This Yes is for the overwrite question; it has to be in place before the click, since the
    // prompt appears while the test is waiting.
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    Control<QAbstractButton>("btnReadFromPanel")->click();
    ASSERT_TRUE(WaitUntil([&] { return Harness.Prompter.Texts().contains("Overwrite QORV data with panel data?"); }, 30000))
        << StatusLog().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Harness.Prompter.Texts().contains("Read from panel complete"); }));
    // A second panel object is loaded from the file, so the checks cover what the read saved and
    // not what the window holds in memory.
    auto reloaded = CreateTovraPanel(TPanelType::RuvoA);
    ASSERT_TRUE(reloaded->LoadFromFile(Folder + QStringLiteral("PANEL1.XML")));
    reloaded->CreateProperties();
    EXPECT_EQ(reloaded->Panel().Panel_Name(), "PANEL1");
    EXPECT_EQ(reloaded->Panel().Connection_Type(), TConnectionType::ctComPort);
    reloaded->Devices().ClearAllDevices();
    // The project file is opened separately for the same reason: the panel's status must have been
    // saved as "Read".
    TPropProject saved;
    ASSERT_TRUE(saved.OpenProjectFile(Folder + QStringLiteral("Project.XML")));
    EXPECT_EQ(saved.GetPanelProperty(0, 0, 0, QStringLiteral("Status")), "Read");
}

TEST_F(MainWindowSimulator, VisitorsWriteIsRefusedAndSendsNothing)
{
    Harness.Window().Context().Users()->LoggedInUser().SetUser_Type(TAuthority::Visitor);
    // The level is confirmed through the other accessor first; if the change had not taken effect,
    // the refusal below would prove nothing.
    ASSERT_EQ(Harness.Window().Context().Users()->LoggedOnUser().Authority(), TAuthority::Visitor);
    // The handler is called directly, so the refusal has to come from the handler itself and not
    // from a disabled button.
    Harness.Window().Connection().btnWriteToPanelClick();
    // Work queued by the handler gets its chance to run before the simulator's request list is
    // checked for being empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Sim.Requests().isEmpty());
    EXPECT_EQ(Manager().State(), ITovraSession::ssIdle);
}

} // namespace
} // namespace qorv
