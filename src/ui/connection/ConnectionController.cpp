#include "ui/connection/ConnectionController.h"

#include "foundation/Common.h"
#include "panels/TovraPanel.h"

namespace qorv {

int ConnectionNodeCode(int Type) { return 951 + Type; }

TPropBase *ConnectionSettingsObject(TTovraPanel &Panel, int Type)
{
    switch (Type) {
    case 0: return &Panel.Modem();
    case 1: return &Panel.ComPort();
    case 2: return &Panel.TCPIP();
    default: return nullptr;
    }
}

TConnectionController::TConnectionController(IConnectionWindow &Window, IPrompter &Prompter, ITovraSession &Session)
    : FWindow(Window), FPrompter(Prompter), FSession(Session)
{
}

// ---- Controls ----

void TConnectionController::Apply()
{
    // Not while a connection is shown as being made either (the session is not connecting yet while
    // its start is shown).
    FControls.MethodChoiceEnabled =
        FControls.ConnectEnabled && FControls.ConnectItem && FSession.State() == ITovraSession::ssIdle;
    FWindow.ApplyControls(FControls);
}

void TConnectionController::EnableCommControls(bool Enable)
{
    if (Enable && FReading) {
        FReading = false;
        // A read that failed or was cancelled gives back the windows it hid; a completed one goes on
        // to its merge first.
        if (!FReadCompleted)
            RestoreFloatingWindows();
    }
    FControls.MenuEnabled = Enable && !FWindow.IsVisitor();
    FControls.ConnectEnabled = Enable;
    FControls.ReadWriteEnabled = FControls.MenuEnabled;
    FControls.DiagnosticsEnabled = Enable;
    Apply();
}

void TConnectionController::ShowConnecting()
{
    EnableCommControls(false);
    // Disconnect ends the connection being made: it stays within reach, the jobs do not.
    FControls.MenuEnabled = !FWindow.IsVisitor();
    FControls.ConnectEnabled = true;
    FControls.ConnectItem = false;
    FControls.DisconnectItem = true;
    FControls.ConnectCaption = Tx("Disconnect");
    Apply();
}

void TConnectionController::ShowDisconnected()
{
    EnableCommControls(false);
    FControls.ConnectCaption = Tx("Connect");
    FControls.ConnectItem = true;
    FControls.DisconnectItem = false;
    Apply();
}

// ---- Connection ----

void TConnectionController::ConnectThen(ITovraSession::TStep AfterConnect)
{
    if (FSession.State() != ITovraSession::ssIdle)
        return;
    ShowConnecting();
    try {
        FSession.ConnectToPanel(std::move(AfterConnect),
                                [this](const QString &Text, bool Show) { TovraCommunicationDisplayInfo(Text, Show); });
    } catch (...) {
        // A connection that could not even start leaves no control showing it.
        ResetToDisconnected();
        throw;
    }
}

void TConnectionController::DisconnectThen(ITovraSession::TStep AfterDisconnect)
{
    const int state = FSession.State();
    if (state == ITovraSession::ssDisconnecting || state == ITovraSession::ssIdle)
        return;
    ShowDisconnected();
    emit LedsCleared();
    FSession.DisconnectFromPanel(std::move(AfterDisconnect));
}

void TConnectionController::ToggleConnection()
{
    switch (FSession.State()) {
    // The user may end a connection still being made (a dead address, the wrong panel dialled).
    case ITovraSession::ssConnecting: FSession.CancelConnect(); break;
    case ITovraSession::ssConnected: DisconnectThen([this] { OnTovraDisconnected(); }); break;
    case ITovraSession::ssDisconnecting: FPrompter.Tell(Tx("Trying to disconnect. Please Wait...")); break;
    case ITovraSession::ssIdle: ConnectThen([this] { OnTovraConnected(); }); break;
    default: break;
    }
}

void TConnectionController::OnTovraConnected()
{
    FWindow.SetFloatingVisible(TFloating::CommStatus, false);
    EnableCommControls(true);
}

void TConnectionController::OnTovraDisconnected() { EnableCommControls(true); }

void TConnectionController::ResetToDisconnected()
{
    if (FSession.PollTimerActive())
        FSession.StopPollTimer();
    if (FSession.State() == ITovraSession::ssConnecting)
        FSession.SetState(ITovraSession::ssIdle);
    FControls.ConnectItem = true;
    FControls.DisconnectItem = false;
    FControls.ConnectCaption = Tx("Connect");
    EnableCommControls(true);
}

void TConnectionController::OnTovraConnectDeclined()
{
    // Raised when the user declines to connect and when the user closes the Communication Status
    // window: either way the user is done with that window, so restoring the others never opens it
    // again.
    FRemembered[int(TFloating::CommStatus)] = false;
    // A read that waited for the connection the user declined never starts.
    if (FSession.State() == ITovraSession::ssIdle)
        FReading = false;
    RestoreFloatingWindows();
}

void TConnectionController::TovraCommunicationDisplayInfo(const QString &Text, bool Show)
{
    FWindow.SetStatusText(Text);
    FWindow.AddCommStatusLine(Text);
    FWindow.ShowDiagnosticsCommStatus(Text);
    if (Show)
        FPrompter.TellLater(Text);
}

void TConnectionController::ConnectionMethodChosen(int New)
{
    TTovraPanel *panel = FWindow.CurrentTovraPanel();
    if (!panel)
        return;
    const int old = int(panel->Connection_Type());
    FWindow.ShowConnectionSettings(New);
    if (New != old && FSession.State() == ITovraSession::ssConnected) {
        FSession.ClearReadDone();
        DisconnectThen([this] { FSession.FinishRead(); });
    }
    if (TTovraPanel *current = FWindow.CurrentTovraPanel(); current && New >= 0 && New <= 2) {
        current->Panel().SetConnection_Type(TConnectionType(New));
        FWindow.SelectPanelNode(ConnectionNodeCode(New));
    }
}

// ---- Floating windows ----

void TConnectionController::HideFloatingWindows()
{
    // Hidden again before the restore: what either hide took away comes back.
    for (const TFloating window : {TFloating::Inspector, TFloating::EventNotification, TFloating::CommStatus}) {
        const bool visible = FWindow.FloatingVisible(window);
        FRemembered[int(window)] = (FHidden && FRemembered[int(window)]) || visible;
        FWindow.SetFloatingVisible(window, false);
    }
    FWindow.SetUndockedHelpPaneVisible(false);
    FHidden = true;
}

void TConnectionController::RestoreFloatingWindows()
{
    // Only what a hide took away is given back: a restore with nothing hidden (a connection that
    // failed on its own, its status window closed) leaves the windows as the user has them.
    if (!FHidden)
        return;
    FHidden = false;
    FWindow.SetUndockedHelpPaneVisible(true);
    // Nothing is hidden here: a window shown since (the status window telling how a job ended) stays.
    for (const TFloating window : {TFloating::Inspector, TFloating::EventNotification, TFloating::CommStatus})
        if (FRemembered[int(window)])
            FWindow.SetFloatingVisible(window, true);
}

void TConnectionController::SetRemembered(TFloating Window, bool Visible) { FRemembered[int(Window)] = Visible; }

// ---- Completion callbacks ----

void TConnectionController::OnTovraWriteComplete()
{
    if (!FSession.ErrorSeen())
        FWindow.FinishCommStatus(Tx("Write to panel complete"));
    FWindow.Post(MainMsg::TovraWriteComplete);
}

void TConnectionController::OnTovraReadComplete()
{
    FReadCompleted = true;
    FWindow.FinishCommStatus(Tx("Read from panel complete"));
    FWindow.Post(MainMsg::TovraReadComplete);
}

void TConnectionController::OnTovraReadForDifference()
{
    FReadCompleted = true;
    FWindow.FinishCommStatus(Tx("Read from panel complete"));
    if (TTovraPanel *panel = FWindow.CurrentTovraPanel())
        panel->Save();
    FWindow.Post(MainMsg::TovraReadForDifference);
}

// ---- Messages ----

void TConnectionController::WMTovraReadDone()
{
    DisconnectThen([this] { FSession.FinishRead(); });
}

void TConnectionController::WMTovraOperationEnd()
{
    DisconnectThen([this] { FSession.FinishJob(); });
}

void TConnectionController::WMTovraWriteComplete()
{
    EnableCommControls(true);
    TTovraPanel *panel = FWindow.CurrentTovraPanel();
    if (WriteStartState == ITovraSession::ssConnected && panel
        && panel->Connection_Type() == TConnectionType::ctTcpIp)
        ConnectThen([this] { OnTovraConnected(); });
    if (!FSession.ErrorSeen())
        RestoreFloatingWindows();
}

void TConnectionController::WMConvStatusDone()
{
    if (FWindow.CurrentTovraPanel())
        emit LedsFromStatusBitsDue();
    else
        emit ConvStatusLedsDue();
}

} // namespace qorv

#include "moc_ConnectionController.cpp"
