#pragma once
// The main window's side of the addressable connection: Connect and Disconnect by the session
// state, the communication controls that follow it, the floating windows hidden around a job, the
// session's display callback and the completion callbacks with the messages that finish a job
// (1035, 1036, 1054, 1055, 1060) and the status LEDs (1043).
//
// The window is reached through IConnectionWindow (the glue implements it over the widgets; tests
// give a fake); the session through ITovraSession.
#include <QObject>
#include <QString>

#include <functional>

#include "foundation/IPrompter.h"
#include "properties/PropertyType.h"
#include "ui/MainMessageBus.h"
#include "ui/connection/TovraSession.h"

namespace qorv {

class TPropBase;
class TTovraPanel;

// What the communication controls show.
struct TCommControls
{
    bool MenuEnabled = true;      // mnuTovraCommunication
    bool ConnectEnabled = true;   // btnConnect
    // rgTovraConnectionMethod: as btnConnect, and never while a session is open (its method is the
    // one in use).
    bool MethodChoiceEnabled = true;
    bool ReadWriteEnabled = true; // btnReadFromPanel and btnWriteToPanel follow the menu
    bool DiagnosticsEnabled = true; // the diagnostics window's page control, Connect and Refresh buttons
    QString ConnectCaption = QStringLiteral("Connect"); // btnConnect and the diagnostics' Connect
    bool ConnectItem = true;      // TovraConnect
    bool DisconnectItem = false;  // TovraDisconnect
    bool operator==(const TCommControls &) const = default;
};

// The three windows hidden around communication and reports.
enum class TFloating { Inspector, EventNotification, CommStatus };

class IConnectionWindow
{
public:
    virtual ~IConnectionWindow() = default;
    virtual void ApplyControls(const TCommControls &Controls) = 0;
    virtual bool IsVisitor() = 0;
    virtual bool FloatingVisible(TFloating Window) = 0;
    virtual void SetFloatingVisible(TFloating Window, bool Visible) = 0;
    // The inspector's help pane, when it is not docked below the tree.
    virtual void SetUndockedHelpPaneVisible(bool Visible) = 0;
    virtual void SetStatusText(const QString &Text) = 0;
    virtual void AddCommStatusLine(const QString &Text) = 0;
    // The Communication Status window's closing line.
    virtual void FinishCommStatus(const QString &Text) = 0;
    virtual void ShowDiagnosticsCommStatus(const QString &Text) = 0;
    virtual void Post(MainMsg Msg) = 0;
    // The current panel: the addressable one, or none; whether any panel is current.
    virtual TTovraPanel *CurrentTovraPanel() = 0;
    virtual TTovraPanel *ReadPanel() = 0;
    virtual TTovraPanel *MappingPanel() = 0;
    virtual bool HasCurrentPanel() = 0;
    // The Communication page's settings display and the project tree's node under the current panel.
    virtual void ShowConnectionSettings(int Type) = 0;
    virtual void SelectPanelNode(int Code) = 0;
};

class TConnectionController : public QObject
{
    Q_OBJECT

public:
    // Prompter: where the connection's messages are said.
    TConnectionController(IConnectionWindow &Window, IPrompter &Prompter, ITovraSession &Session);

    const TCommControls &Controls() const { return FControls; }
    ITovraSession &Session() const { return FSession; }
    IConnectionWindow &Window() const { return FWindow; }
    IPrompter &Prompter() const { return FPrompter; }

    // ---- Controls ----
    // Puts the controls as they stand on the window again (after the window changed them by other
    // rules, or built them).
    void ShowControls() { Apply(); }
    void EnableCommControls(bool Enable);
    void ShowConnecting();
    void ShowDisconnected();

    // ---- Connection ----
    void ConnectThen(ITovraSession::TStep AfterConnect);
    void DisconnectThen(ITovraSession::TStep AfterDisconnect);
    void ToggleConnection();
    void OnTovraConnected();
    void OnTovraDisconnected();
    void ResetToDisconnected();
    void OnTovraConnectDeclined();
    void TovraCommunicationDisplayInfo(const QString &Text, bool Show);
    // The connection-method radio group chose New (also by a click on the method's picture).
    void ConnectionMethodChosen(int New);

    // ---- Floating windows ----
    // Hides the inspector, the event-notification window and the Communication Status window,
    // remembering which were shown; the restore shows those again (and nothing when nothing was
    // hidden).
    void HideFloatingWindows();
    void RestoreFloatingWindows();
    void SetRemembered(TFloating Window, bool Visible);
    bool Remembered(TFloating Window) const { return FRemembered[int(Window)]; }

    // ---- Completion callbacks (a line, then a posted message) ----
    void OnTovraWriteComplete();
    void OnTovraReadComplete();
    // Saving the current panel is the caller's, before the message.
    void OnTovraReadForDifference();

    // ---- Messages ----
    void WMTovraReadDone();      // 1035
    void WMTovraOperationEnd();  // 1036
    void WMTovraWriteComplete(); // 1055
    void WMConvStatusDone();     // 1043

    // The session state when Write To Panel handed over its job.
    int WriteStartState = ITovraSession::ssIdle;

    // A read from the panel runs: from its start until the controls are given back (its end, its
    // failure or a disconnection) or the user declines to connect for it.
    bool Reading() const { return FReading; }
    void ReadStarted()
    {
        FReading = true;
        FReadCompleted = false;
    }

signals:
    // The status LEDs of the front replicas follow: the addressable panel's last status answer, the
    // conventional panel's status, or all off as the session is ended.
    void LedsFromStatusBitsDue();
    void ConvStatusLedsDue();
    void LedsCleared();

private:
    void Apply();

    IConnectionWindow &FWindow;
    IPrompter &FPrompter;
    ITovraSession &FSession;
    TCommControls FControls;
    bool FRemembered[3] = {false, false, false};
    bool FHidden = false; // a hide waits for its restore
    bool FReading = false;
    // The running read has delivered the panel's configuration (what follows is the merge).
    bool FReadCompleted = false;
};

// The settings object the inspector shows for a connection type (0 modem dialer, 1 COM port,
// 2 TCP/IP); none for another type.
TPropBase *ConnectionSettingsObject(TTovraPanel &Panel, int Type);

// The project-tree node of a connection type under the panel: 951 modem, 952 COM port, 953 TCP/IP.
int ConnectionNodeCode(int Type);

} // namespace qorv
