#pragma once
// The main window's glue of the addressable connection: it is the session manager's host, the
// connection commands' window over the Communication page, the Communication menu, the status
// bar, the floating windows and the Communication Status window, and it hands the messages that
// finish a job (1035, 1036, 1043, 1054, 1055, 1060) to the connection commands.
#include <QObject>

#include <functional>
#include <memory>

#include "comm/TovraSessionServices.h"
#include "ui/connection/ConnectionController.h"
#include "ui/windows/ProjectViewRequests.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QMainWindow;

namespace qorv {

class MainMessageBus;
class TAppContext;
class TBusyForm;
class TFormObjectInspector;
class TMainWindowProject;
class TReadMerge;
class TTovraSession;
class TWriteGate;

class TMainWindowConnection : public QObject, public ITovraSessionHost, public IConnectionWindow, public ISessionControl
{
    Q_OBJECT
public:
    TMainWindowConnection(QMainWindow &Window, TMainWindowProject &View, TAppContext &Context, MainMessageBus &Bus,
                          TFormObjectInspector *Inspector);
    ~TMainWindowConnection() override;

    // Creates the session manager with this as its host, the Communication Status window and the
    // busy window, then the connection commands over it.
    void CreateSessionManager();

    TConnectionController &Controller() const { return *FController; }
    TWriteGate &Gate() const { return *FGate; }
    TReadMerge &Reads() const { return *FReads; }

    // Before the session is ended for the user's leaving (another node, Close, Open, the project
    // manager): a write it cuts off is said, and the Communication Status window stays to show it.
    void SayWriteCutOff();

signals:
    // What the diagnostics window follows: its page control, Connect button (caption) and Refresh
    // buttons follow the communication controls, and its status line the session's texts.
    void DiagnosticsControlsChanged(bool Enabled, const QString &ConnectCaption);
    void DiagnosticsCommStatusChanged(const QString &Text);
    // The session's controls are about to follow a change of the session: the program's state, which
    // withholds their commands, is taken again first.
    void SessionControlsChanging();

public:
    // ---- Handlers ----
    void btnConnectClick();
    void btnWriteToPanelClick();
    void btnReadFromPanelClick();
    void tsTovraCommunicationShow();
    void mnuTovraCommunicationClick();
    void mnuTransferFirmwareClick();
    void ShowConnectionSettings(int Type) override;

    // ---- ISessionControl (before the session manager is made: no session) ----
    bool SessionConnected() const override;
    bool SessionDisconnecting() const override;
    void DisconnectSession() override;

    // ---- ITovraSessionHost ----
    bool MayCommunicate() override;
    void ShowConnectHint() override;
    void ConnectThen(std::function<void()> Step) override;
    void DisconnectThen(std::function<void()> Step) override;
    void ToggleConnection() override;
    void ResetToDisconnected() override;
    void EnableCommControls(bool Enable) override;
    void EnableConnectionChoice(bool Enable) override;
    void ReleaseConventionalLink() override;

    // ---- IConnectionWindow ----
    void ApplyControls(const TCommControls &Controls) override;
    bool IsVisitor() override;
    bool FloatingVisible(TFloating Window) override;
    void SetFloatingVisible(TFloating Window, bool Visible) override;
    void SetUndockedHelpPaneVisible(bool Visible) override;
    void SetStatusText(const QString &Text) override;
    void AddCommStatusLine(const QString &Text) override;
    void FinishCommStatus(const QString &Text) override;
    void ShowDiagnosticsCommStatus(const QString &Text) override;
    void Post(MainMsg Msg) override;
    TTovraPanel *CurrentTovraPanel() override;
    TTovraPanel *ReadPanel() override;
    TTovraPanel *MappingPanel() override;
    bool HasCurrentPanel() override;
    void SelectPanelNode(int Code) override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ConnectPage();
    void ConnectMenus();
    void ConnectMessages();
    void MarkPanelRead();
    void ShowBanner();
    void SetHint(const char *Name, bool Visible);
    QWidget *Control(const char *Name) const;

    QMainWindow &FWindow;
    TMainWindowProject &FView;
    TAppContext &FContext;
    MainMessageBus &FBus;
    TFormObjectInspector *FInspector;
    std::unique_ptr<TBusyForm> FBusyForm;
    std::unique_ptr<TTovraSession> FSession;
    std::unique_ptr<TConnectionController> FController;
    std::unique_ptr<TWriteGate> FGate;
    std::unique_ptr<TReadMerge> FReads;
    QButtonGroup *FMethods = nullptr;
};

} // namespace qorv
