// The connection commands over a fake session and window: connecting and disconnecting by the
// session state, the controls that follow, the floating windows, the completion callbacks and the
// messages that finish a job.
#include <gtest/gtest.h>

#include "ConnectionFakes.h"
#include "QStringPrinter.h"
#include "TovraDevicePanel.h"

namespace qorv {
namespace {

using namespace test;

// The controller keeps working with Window and Session, so both are declared before it and outlive
// it. Window is passed twice because the fake is also the prompter. Listening is the context
// object of the signal connections; being declared last it is destroyed first, which ends the
// connections before Leds goes away.
class ConnectionControllerTest : public ::testing::Test
{
protected:
    ConnectionControllerTest()
    {
        // Each LED signal leaves one word in Leds, so a test can check which signal came, how
        // often and in what order.
        QObject::connect(&Controller, &TConnectionController::LedsCleared, &Listening, [this] { Leds << "clear"; });
        QObject::connect(&Controller, &TConnectionController::LedsFromStatusBitsDue, &Listening,
                         [this] { Leds << "status bits"; });
        QObject::connect(&Controller, &TConnectionController::ConvStatusLedsDue, &Listening,
                         [this] { Leds << "conventional"; });
    }

    TFakeTovraSession Session;
    TFakeConnectionWindow Window;
    TConnectionController Controller{Window, Window, Session};
    QStringList Leds;
    QObject Listening;
};

TEST_F(ConnectionControllerTest, ToggleFollowsTheSessionState)
{
    // One row for each session state: the same command cancels, refuses with a message, connects
    // or disconnects. Only the disconnect of state 1 clears the LEDs.
    struct Case
    {
        int State;
        QStringList SessionCalls;
        QStringList WindowCalls;
        QStringList Leds;
    };
    const Case cases[] = {
        {0, {"cancel connect"}, {}, {}},
        {2, {}, {"message Trying to disconnect. Please Wait..."}, {}},
        {3, {"connect"}, {}, {}},
        {1, {"disconnect"}, {}, {"clear"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.State);
        // All rows share one controller, so the three records are emptied first and each row sees
        // only its own calls.
        Session.Calls.clear();
        Window.Calls.clear();
        Leds.clear();
        Session.CurrentState = c.State;
        Controller.ToggleConnection();
        EXPECT_EQ(Session.Calls, c.SessionCalls);
        // The fake window logs only its text calls here. Changes to the controls or to window
        // visibility leave no entry, so an empty list does not mean that the window was left
        // untouched.
        EXPECT_EQ(Window.Calls, c.WindowCalls);
        EXPECT_EQ(Leds, c.Leds);
    }
}

TEST_F(ConnectionControllerTest, ConnectShowsDisconnectAndTheAfterStepEnablesTheControls)
{
    // The fake starts idle, so this first toggle connects. The fake only stores the after step;
    // until the test runs it, the controller is in the middle of connecting.
    Controller.ToggleConnection();
    EXPECT_EQ(Window.Controls.ConnectCaption, "Disconnect");
    EXPECT_FALSE(Window.Controls.ConnectItem);
    EXPECT_TRUE(Window.Controls.DisconnectItem);
    // Disconnect can end the connection being made; no job starts meanwhile.
    EXPECT_TRUE(Window.Controls.ConnectEnabled);
    EXPECT_TRUE(Window.Controls.MenuEnabled);
    EXPECT_FALSE(Window.Controls.ReadWriteEnabled);

    // The fake does not change its own state, so the test sets connected before it runs the stored
    // step, the order a real connection would give.
    Session.CurrentState = ITovraSession::ssConnected;
    Session.AfterConnect();
    EXPECT_FALSE(Window.Visible[int(TFloating::CommStatus)]);
    EXPECT_TRUE(Window.Controls.ConnectEnabled);
    EXPECT_TRUE(Window.Controls.ReadWriteEnabled);
    EXPECT_EQ(Window.Controls.ConnectCaption, "Disconnect");

    // Now connected, the same command disconnects. The caption goes back to Connect at once, but
    // the button stays disabled until the after step has run, so no new connection can start
    // during the disconnect.
    Controller.ToggleConnection();
    EXPECT_EQ(Window.Controls.ConnectCaption, "Connect");
    EXPECT_TRUE(Window.Controls.ConnectItem);
    EXPECT_FALSE(Window.Controls.DisconnectItem);
    EXPECT_FALSE(Window.Controls.ConnectEnabled);
    Session.AfterDisconnect();
    EXPECT_TRUE(Window.Controls.ConnectEnabled);
}

// Both messages first ask for a disconnect and hand over their finishing work as its after step.
// That gives the order disconnect, finish read, disconnect, finish job in states 0 and 1, and no
// call at all in states 2 and 3.
TEST_F(ConnectionControllerTest, JobEndMessagesRunTheirStepOnlyOnAnOpenSession)
{
    struct Case
    {
        int State;
        bool Runs;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE(c.State);
        Session.CurrentState = c.State;
        Session.Calls.clear();
        Controller.WMTovraReadDone();
        // In states 2 and 3 no step is stored, so it has to be tested before it is called.
        if (Session.AfterDisconnect)
            Session.AfterDisconnect();
        // Emptied so that a message which stores no step runs nothing, instead of repeating the
        // step of the message before.
        Session.AfterDisconnect = nullptr;
        Controller.WMTovraOperationEnd();
        if (Session.AfterDisconnect)
            Session.AfterDisconnect();
        Session.AfterDisconnect = nullptr;
        const QStringList expected = c.Runs ? QStringList{"disconnect", "finish read", "disconnect", "finish job"}
                                            : QStringList{};
        EXPECT_EQ(Session.Calls, expected);
    }
}

TEST_F(ConnectionControllerTest, VisitorKeepsTheConnectButtonButNotTheMenu)
{
    Window.Visitor = true;
    // Even when asked to enable everything, a visitor gets neither the menu nor read and write;
    // connecting and diagnostics stay available.
    Controller.EnableCommControls(true);
    EXPECT_FALSE(Window.Controls.MenuEnabled);
    EXPECT_FALSE(Window.Controls.ReadWriteEnabled);
    EXPECT_TRUE(Window.Controls.ConnectEnabled);
    EXPECT_TRUE(Window.Controls.DiagnosticsEnabled);
}

TEST_F(ConnectionControllerTest, ResetToDisconnectedStopsPollingAndMakesAConnectingSessionIdle)
{
    // Showing the connecting controls first makes the final comparison test a reset, not controls
    // that nobody had touched.
    Controller.ShowConnecting();
    Session.CurrentState = ITovraSession::ssConnecting;
    Session.Polling = true;
    Controller.ResetToDisconnected();
    // Stopping the poll timer is the only logged call: the session is neither cancelled nor
    // disconnected. It becomes idle through SetState, which the fake does not log, so the state is
    // checked separately.
    EXPECT_EQ(Session.Calls, QStringList{"stop polling"});
    EXPECT_EQ(Session.CurrentState, ITovraSession::ssIdle);
    // A default TCommControls stands for the disconnected look, so changing its default values
    // changes what a reset shows.
    EXPECT_EQ(Window.Controls, TCommControls{});
}

TEST_F(ConnectionControllerTest, DisplayInfoGoesToStatusLogAndDiagnosticsAndShowsOnAlert)
{
    Controller.ToggleConnection();
    // Display is the callback the controller handed over with the connect call. Each text goes to
    // the status text, the log line and the diagnostics, in that order.
    Session.Display(QStringLiteral("Connecting..."), false);
    Session.Display(QStringLiteral("Wrong Password"), true);
    // The alert flag adds one "later" entry after the other three. It goes through TellLater, not
    // Information, which would have been logged as "message".
    EXPECT_EQ(Window.Calls, (QStringList{"status Connecting...", "line Connecting...", "diagnostics Connecting...",
                                         "status Wrong Password", "line Wrong Password", "diagnostics Wrong Password",
                                         "later Wrong Password"}));
}

TEST_F(ConnectionControllerTest, FloatingWindowsComeBackAsTheyWere)
{
    Controller.HideFloatingWindows();
    // The fake starts with windows 0 and 2 shown and 1 hidden. Restoring must bring back that
    // mixture, not simply show all three.
    EXPECT_FALSE(Window.Visible[0] || Window.Visible[1] || Window.Visible[2]);
    EXPECT_FALSE(Window.HelpPane);
    Controller.RestoreFloatingWindows();
    EXPECT_TRUE(Window.Visible[0]);
    EXPECT_FALSE(Window.Visible[1]);
    EXPECT_TRUE(Window.Visible[2]);
    EXPECT_TRUE(Window.HelpPane);
}

TEST_F(ConnectionControllerTest, ARestoreWithNothingHiddenLeavesTheWindowsAsTheyAre)
{
    // The user closes the status window of a connection that failed on its own.
    Controller.OnTovraConnectDeclined();
    EXPECT_TRUE(Window.Visible[0]);
    EXPECT_TRUE(Window.Visible[2]);

    // Hidden twice before the restore: what the first hide took away comes back too.
    Controller.HideFloatingWindows();
    // By now everything is hidden already. The second hide must not replace the remembered windows
    // with "none were visible", or the restore would bring nothing back.
    Controller.HideFloatingWindows();
    Controller.OnTovraConnectDeclined();
    // After a hide, the declined connection brings back window 0 but leaves window 2 closed. With
    // nothing hidden, the same call above left window 2 open.
    EXPECT_TRUE(Window.Visible[0]);
    EXPECT_FALSE(Window.Visible[2]); // the user closed it
    // The earlier restore used up what was remembered, so a window closed after it stays closed at
    // the next restore.
    Window.Visible[0] = false;
    Controller.RestoreFloatingWindows();
    EXPECT_FALSE(Window.Visible[0]);
}

// The method choice needs both the enable request and an idle session. Connect is enabled in all
// four states, so the two controls cannot share one rule.
TEST_F(ConnectionControllerTest, TheMethodChoiceIsOfferedOnlyWithoutASession)
{
    for (const int state : {ITovraSession::ssIdle, ITovraSession::ssConnecting, ITovraSession::ssConnected,
                            ITovraSession::ssDisconnecting}) {
        SCOPED_TRACE(state);
        Session.CurrentState = state;
        Controller.EnableCommControls(true);
        EXPECT_TRUE(Window.Controls.ConnectEnabled);
        EXPECT_EQ(Window.Controls.MethodChoiceEnabled, state == ITovraSession::ssIdle);
        Controller.EnableCommControls(false);
        EXPECT_FALSE(Window.Controls.MethodChoiceEnabled);
    }
}

TEST_F(ConnectionControllerTest, CompletionCallbacksWriteALineAndPost)
{
    // Three calls give two lines but three messages. The write that ended with an error posts 1055
    // without its closing line, and the read, with the error still set, writes its line and posts
    // 1054.
    Controller.OnTovraWriteComplete();
    Session.Error = true;
    Controller.OnTovraWriteComplete();
    Controller.OnTovraReadComplete();
    EXPECT_EQ(Window.Calls, (QStringList{"closing Write to panel complete", "closing Read from panel complete"}));
    EXPECT_EQ(Window.Posted, (QList<int>{1055, 1055, 1054}));
}

TEST_F(ConnectionControllerTest, StatusMessageLightsTheLedsOfTheCurrentFamily)
{
    // With no current panel the conventional LEDs are asked for; once a Tovra panel is current,
    // the LEDs come from the status bits.
    Controller.WMConvStatusDone();
    TTovraDevicePanel panel;
    Window.Current = &panel.Panel();
    Controller.WMConvStatusDone();
    EXPECT_EQ(Leds, (QStringList{"conventional", "status bits"}));
}

class WriteCompleteTest : public ConnectionControllerTest
{
protected:
    TTovraDevicePanel Panel;
};

TEST_F(WriteCompleteTest, TcpIpLinkOpenBeforeTheWriteIsConnectedAgainOnceIdle)
{
    Window.Current = &Panel.Panel();
    // Reconnecting needs all of these: a TCP/IP panel, a session that was connected when the write
    // began, and an idle session now. The second and third rows each break one of them.
    struct Case
    {
        TConnectionType Type;
        int StartState;
        bool Reconnects;
    };
    const Case cases[] = {
        {TConnectionType::ctTcpIp, ITovraSession::ssConnected, true},
        {TConnectionType::ctTcpIp, ITovraSession::ssIdle, false},
        {TConnectionType::ctComPort, ITovraSession::ssConnected, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Type) * 10 + c.StartState);
        Session.Calls.clear();
        // The outer Panel() is the panel itself, the inner one its property set, which holds the
        // connection type.
        Panel.Panel().Panel().SetConnection_Type(c.Type);
        // The state from before the write is kept in the controller, because by the time this
        // message arrives the session has gone idle and no longer tells.
        Controller.WriteStartState = c.StartState;
        Session.CurrentState = ITovraSession::ssIdle;
        Controller.WMTovraWriteComplete();
        EXPECT_EQ(Session.Calls, c.Reconnects ? QStringList{"connect"} : QStringList{});
    }
}

TEST_F(WriteCompleteTest, FailedWriteLeavesTheFloatingWindowsHidden)
{
    Window.Current = &Panel.Panel();
    Controller.HideFloatingWindows();
    Session.Error = true;
    // A failed write keeps the windows hidden and also keeps what was remembered, so the
    // successful end that follows can still restore them.
    Controller.WMTovraWriteComplete();
    EXPECT_FALSE(Window.Visible[0]);
    Session.Error = false;
    Controller.WMTovraWriteComplete();
    EXPECT_TRUE(Window.Visible[0]);
    EXPECT_TRUE(Window.Controls.MenuEnabled);
}

TEST_F(WriteCompleteTest, AnotherConnectionMethodWhileConnectedDisconnectsFirst)
{
    Window.Current = &Panel.Panel();
    Panel.Panel().Panel().SetConnection_Type(TConnectionType::ctComPort);
    Session.CurrentState = ITovraSession::ssConnected;
    // The type changes from the com port to 2, TCP/IP, on an open session. The read-done step is
    // cleared before the disconnect is asked for.
    Controller.ConnectionMethodChosen(2);
    EXPECT_EQ(Session.Calls, (QStringList{"clear read done", "disconnect"}));
    EXPECT_EQ(Window.Calls, (QStringList{"settings 2", "node 953"}));
    EXPECT_EQ(Panel.Panel().Connection_Type(), TConnectionType::ctTcpIp);

    Session.Calls.clear();
    Window.Calls.clear();
    // The fake session still says connected, but the type is already TCP/IP, so the session is
    // left alone. The settings and the node are shown even when nothing changes.
    Controller.ConnectionMethodChosen(2);
    EXPECT_EQ(Session.Calls, QStringList{});
    EXPECT_EQ(Window.Calls, (QStringList{"settings 2", "node 953"}));
}

} // namespace
} // namespace qorv
