/*
 * Runs the main window's side of a panel session. Menu commands, page controls and queued messages
 * arrive here and go on to the controller, the write gate or the read merge. CreateSessionManager
 * makes these objects and has to run before the forwarding methods are used; the page is connected
 * separately, once its replicas are built. The way back is ApplyControls: the controller hands
 * over flags, which are combined with the user's rights and the current panel before they reach
 * commands and buttons. The destructor withdraws this object from the view and the message bus.
 */
#include "ui/windows/MainWindowConnection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include "comm/Communication.h"
#include "comm/TovraSessionManager.h"
#include "comm/windows/BusyForm.h"
#include "comm/windows/CommStatusForm.h"
#include "comm/windows/FormTFTPServer.h"
#include "foundation/Common.h"
#include "foundation/RegIniObj.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "projects/UserRights.h"
#include "projects/Users.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/MainMessageBus.h"
#include "ui/Prompter.h"
#include "ui/SeamRegistry.h"
#include "ui/connection/ReadMerge.h"
#include "ui/connection/TovraSession.h"
#include "ui/connection/WriteGate.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {

namespace {

// The place in this array is the connection type. The event filter uses it as the radio button's
// id and passes it to ConnectionMethodChosen, so the order has to match the ids of the button
// group. For example ImgTovraComPort stands at 1, the type for which ShowConnectionSettings puts
// up the RS232 hint.
constexpr const char *ConnectionImages[3] = {"ImgTovraDialer", "ImgTovraComPort", "ImgTovraTCPIP"};

// The Communication page's help context.
constexpr int CommunicationHelpContext = 4;

} // namespace

// Stores the parts and no more. The session objects are made in CreateSessionManager, which is why
// SessionConnected and DisconnectSession test for them first.
TMainWindowConnection::TMainWindowConnection(QMainWindow &Window, TMainWindowProject &View, TAppContext &Context,
                                             MainMessageBus &Bus, TFormObjectInspector *Inspector)
    : FWindow(Window), FView(View), FContext(Context), FBus(Bus), FInspector(Inspector)
{
}

// The bus's handlers capture this object, so they are emptied before it goes. The list has to name
// the same messages as ConnectMessages: one added there and forgotten here would leave a handler
// that calls into a destroyed object. The view's session is cleared only if it is still this one.
TMainWindowConnection::~TMainWindowConnection()
{
    if (FView.Session() == this)
        FView.SetSession(nullptr);
    for (const MainMsg msg : {MainMsg::TovraReadDone, MainMsg::TovraOperationEnd, MainMsg::ConvStatusDone,
                              MainMsg::TovraReadComplete, MainMsg::TovraWriteComplete, MainMsg::TovraReadForDifference})
        FBus.SetHandler(msg, {});
}

void TMainWindowConnection::CreateSessionManager()
{
    TCommStatusForm &status = GetCommStatusForm();
    // The lambda holds the status form by reference, so that form has to outlive the busy form.
    FBusyForm = std::make_unique<TBusyForm>([&status](const QString &Line) { status.AddCommStatusLine(Line); });
    FContext.CreateSessionManager(*this, status, *FBusyForm);
    TTovraSessionManager &manager = *FContext.SessionManager();
    // From here each object is built on an earlier one: the session on the manager, the controller
    // on the session, the gate and the read merge on the controller. The order cannot be changed.
    FSession = std::make_unique<TTovraSession>(manager, FView.Panels());
    FController = std::make_unique<TConnectionController>(*this, FBus.Teller(TTextSlot::Info), *FSession);
    FGate = std::make_unique<TWriteGate>(*FController, FContext.Seams());
    FReads = std::make_unique<TReadMerge>(*FController);
    // The save may fail: said here, the read's end goes on with its question and merge.
    connect(FReads.get(), &TReadMerge::MarkPanelRead, this,
            [this] { guarded(QString(), [this] { MarkPanelRead(); }); }, Qt::DirectConnection);
    connect(FReads.get(), &TReadMerge::ShowBanner, this, [this] { ShowBanner(); }, Qt::DirectConnection);
    // Qt keeps override cursors on a stack, so each call with true needs one with false. A missing
    // one would leave the wait cursor over the whole program.
    connect(FReads.get(), &TReadMerge::BusyCursor, this, [](bool On) {
        if (On)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }, Qt::DirectConnection);
    connect(&manager, &TTovraSessionManager::ConnectDeclined, this,
            [this] { guarded(QString(), [this] { FController->OnTovraConnectDeclined(); }); }, Qt::DirectConnection);
    // The manager's two messages reach the window's message queue.
    connect(&manager, &TTovraSessionManager::DisconnectRequested, this, [this] { FBus.Post(MainMsg::TovraOperationEnd); });
    // Posted, not called: WMTovraReadDone runs from the message queue after the manager has
    // returned from its emission, and not in the middle of the manager's work.
    connect(&manager, &TTovraSessionManager::ReadEndRequested, this, [this] { FBus.Post(MainMsg::TovraReadDone); });

    // Not connected from the start: Disconnect is offered only once there is something to end.
    FController->ShowControls();
    Hand(FContext.Seams(), QStringLiteral("view.Session"), FView, &TMainWindowProject::SetSession,
         static_cast<ISessionControl *>(this));
    // The page may not exist yet, so its controls are connected when the replicas report that they
    // are built.
    FView.Replicas().WhenBuilt(this, [this] { ConnectPage(); });
    // A node of the page chooses as its radio button does (a check mark alone would leave the panel's
    // connection as it was). While the choice is closed (a session up, a job running) the buttons
    // keep showing the one in use.
    connect(&FView, &TMainWindowProject::ConnectionMethodPicked, this, [this](int Type) {
        // FMethods is found in ConnectPage. Until then a pick in the tree is ignored, as is a type
        // that has no button.
        QAbstractButton *button = FMethods ? FMethods->button(Type) : nullptr;
        if (!button || !button->isEnabled())
            return;
        // setChecked does not raise idClicked, which comes from a click. The handler made in
        // ConnectPage therefore stays silent, and the controller has to be told of the choice
        // here.
        button->setChecked(true);
        guarded(QString(), [&] { FController->ConnectionMethodChosen(Type); });
    });
    ConnectMenus();
    ConnectMessages();
}

// Before CreateSessionManager there is no session object, and the answer is false, as it is for
// SessionDisconnecting.
bool TMainWindowConnection::SessionConnected() const
{
    return FSession && FSession->State() == ITovraSession::ssConnected;
}

bool TMainWindowConnection::SessionDisconnecting() const
{
    return FSession && FSession->State() == ITovraSession::ssDisconnecting;
}

// Ends the session with the controller's own follow-up as the step. Before the controller exists
// there is nothing to end and the call does nothing.
void TMainWindowConnection::DisconnectSession()
{
    if (!FController)
        return;
    SayWriteCutOff();
    FController->DisconnectThen([this] { FController->OnTovraDisconnected(); });
}

// Gives up a running write and brings up the status form, so the user sees that it was cut off. If
// AbandonWrite answers false, no window is touched.
void TMainWindowConnection::SayWriteCutOff()
{
    TTovraSessionManager *manager = FContext.SessionManager();
    if (!manager || !manager->AbandonWrite())
        return;
    // The controller remembers which floating windows were visible. Marking this one as visible
    // keeps a later restore from hiding the message again.
    FController->SetRemembered(TFloating::CommStatus, true);
    TCommStatusForm &status = GetCommStatusForm();
    status.show();
    status.raise();
}

// Finds a control of the page by name. The callers here test the answer for null, directly or
// through qobject_cast, which passes a null on.
QWidget *TMainWindowConnection::Control(const char *Name) const
{
    return FView.Replicas().Control(QLatin1String(Name));
}

void TMainWindowConnection::ConnectPage()
{
    // The page's buttons are the Communication menu's commands (Connect follows ApplyControls).
    TCommandActions &actions = TCommandActions::Of(FWindow);
    for (const auto &[name, command] : {std::pair{"btnWriteToPanel", "TovraWriteToPanel"},
                                        std::pair{"btnReadFromPanel", "TovraReadFromPanel"}})
        if (auto *button = qobject_cast<QAbstractButton *>(Control(name)))
            actions.Bind(*button, QLatin1String(command));
    if (auto *help = qobject_cast<QAbstractButton *>(Control("BitBtnHelp")))
        connect(help, &QAbstractButton::clicked, this, [] { OpenHelpContext(CommunicationHelpContext); });
    // The group's button ids serve as connection types throughout: idClicked hands the id straight
    // to the controller.
    if (QWidget *methods = Control("rgTovraConnectionMethod")) {
        FMethods = methods->findChild<QButtonGroup *>();
        if (FMethods)
            connect(FMethods, &QButtonGroup::idClicked, this,
                    [this](int Id) { guarded(QString(), [&] { FController->ConnectionMethodChosen(Id); }); });
    }
    for (const char *name : ConnectionImages)
        if (QWidget *image = Control(name)) {
            // A press may land on the picture or on the frame around it, so both are watched. For
            // the frame, the event filter finds out which picture is meant by looking for it among
            // the frame's direct children.
            image->installEventFilter(this);
            if (image->parentWidget())
                image->parentWidget()->installEventFilter(this);
        }
    // These two work as a pair for the password hint: the button puts it up and the panel around
    // it takes it down.
    for (const char *name : {"btnWriteToPanel", "pnlTovraCommunication"})
        if (QWidget *widget = Control(name))
            widget->installEventFilter(this);
    // The sheet is watched for its Show event, which brings the radio buttons and settings up to
    // date with the current panel.
    if (QWidget *sheet = FView.Replicas().Tovra()->Sheet(QStringLiteral("tsTovraCommunication")))
        sheet->installEventFilter(this);
    FController->ShowControls();
}

void TMainWindowConnection::ConnectMenus()
{
    TCommandActions &actions = TCommandActions::Of(FWindow);
    // The handlers dereference the controller, gate and read merge when they run, so this method
    // has to come after those objects are made.
    const auto on = [&](const char *Name, std::function<void()> Handler) {
        actions.On(QLatin1String(Name), *this, std::move(Handler));
    };
    // One button on the page both connects and disconnects, as the two commands do.
    on("TovraConnect", [this] { btnConnectClick(); });
    on("TovraDisconnect", [this] { btnConnectClick(); });
    on("TovraWriteToPanel", [this] { btnWriteToPanelClick(); });
    on("TovraReadFromPanel", [this] { btnReadFromPanelClick(); });
    on("mnuTransferFirmware", [this] { mnuTransferFirmwareClick(); });
    // Goes straight to ConnectThen with the controller's own follow-up, where TovraConnect goes
    // through the toggle.
    on("ConnectToSelectedTovraPanel1", [this] { FController->ConnectThen([this] { FController->OnTovraConnected(); }); });
    on("ConfigUpload1", [this] { FReads->ConfigUpload(); });
    // The write that skipped every check writes with all of them.
    on("ConfgiDownload1", [this] { FGate->WriteToPanel(); });
    on("mnuValidateProject", [this] { FGate->ValidateProjectCommand(); });
    // aboutToShow comes before the menu appears, so the firmware items are decided afresh at each
    // opening.
    if (auto *menu = FWindow.findChild<QMenu *>(QStringLiteral("mnuTovraCommunication")))
        connect(menu, &QMenu::aboutToShow, this, &TMainWindowConnection::mnuTovraCommunicationClick);
}

void TMainWindowConnection::ConnectMessages()
{
    FBus.SetHandler(MainMsg::TovraReadDone, [this] { FController->WMTovraReadDone(); });
    FBus.SetHandler(MainMsg::TovraOperationEnd, [this] { FController->WMTovraOperationEnd(); });
    FBus.SetHandler(MainMsg::ConvStatusDone, [this] { FController->WMConvStatusDone(); });
    FBus.SetHandler(MainMsg::TovraReadComplete, [this] { FReads->WMTovraReadComplete(); });
    FBus.SetHandler(MainMsg::TovraWriteComplete, [this] { FController->WMTovraWriteComplete(); });
    FBus.SetHandler(MainMsg::TovraReadForDifference, [this] { FReads->WMTovraReadForDifference(); });
}

// ---- Handlers ----

void TMainWindowConnection::btnConnectClick()
{
    guarded(QString(), [this] { FController->ToggleConnection(); });
}

void TMainWindowConnection::btnWriteToPanelClick() { FGate->WriteToPanel(); }

void TMainWindowConnection::btnReadFromPanelClick() { FReads->ReadFromPanel(); }

// Brings the page in line with the current panel each time it is shown. With type 1, for instance,
// button 1 is checked and ShowConnectionSettings(1) puts that type's settings into the inspector.
// Checking the button does not raise idClicked, so showing the page is not taken for a new choice
// by the user.
void TMainWindowConnection::tsTovraCommunicationShow()
{
    TTovraPanel *panel = CurrentTovraPanel();
    if (!panel)
        return;
    const int type = int(panel->Connection_Type());
    if (FMethods)
        if (QAbstractButton *button = FMethods->button(type))
            button->setChecked(true);
    ShowConnectionSettings(type);
}

void TMainWindowConnection::mnuTovraCommunicationClick()
{
    // Without the settings object the items are hidden. The separator follows the item, or it
    // would stand in the menu with nothing to separate.
    const bool firmware = RegIniObj && RegIniObj->ReadFirmwareSetting();
    for (const char *name : {"mnuTransferFirmware", "mnuFirmwareSeparator"})
        if (QAction *item = FindMenuItem(FWindow, QLatin1String(name)))
            item->setVisible(firmware);
}

void TMainWindowConnection::mnuTransferFirmwareClick()
{
    // The window lives for the length of exec() and is destroyed on return, so nothing may keep a
    // pointer to it.
    TFormTFTPServer window(&FWindow);
    window.exec();
}

// A label that is not found is passed over, so callers may set hints without first asking whether
// the page is built.
void TMainWindowConnection::SetHint(const char *Name, bool Visible)
{
    if (QWidget *label = Control(Name))
        label->setVisible(Visible);
}

void TMainWindowConnection::ShowConnectionSettings(int Type)
{
    // Both hints go first, so that none is left from the type shown before, even when the method
    // ends early for lack of a panel or of settings for Type.
    SetHint("lblTovraCommPassword", false);
    SetHint("lblTovraCommRS232Enable", false);
    TTovraPanel *panel = CurrentTovraPanel();
    TPropBase *settings = panel ? ConnectionSettingsObject(*panel, Type) : nullptr;
    if (!settings)
        return;
    // Through the inspector's one door: Operators and Visitors see the settings read-only.
    FView.InspectObject(false, nullptr, settings);
    // Reached only if the panel has settings for this type, so the hint does not appear over an
    // empty inspector.
    if (Type == 1)
        SetHint("lblTovraCommRS232Enable", true);
    if (FInspector)
        FInspector->show();
}

// Handles the page's mouse and show events by the watched object's name. Answering true consumes
// the event; whatever is not consumed goes to the base class, and the watched widget then gets it
// as usual.
bool TMainWindowConnection::eventFilter(QObject *Watched, QEvent *Event)
{
    const QString name = Watched->objectName();
    if (Event->type() == QEvent::MouseButtonPress) {
        // Tries the types in order and takes the first that fits. A press on ImgTovraComPort fails
        // for type 0 and fits type 1, so button 1 is checked and type 1 is chosen. As the first
        // match ends the search, each frame is expected to hold one picture.
        for (int type = 0; type < 3; ++type) {
            const QString image = QLatin1String(ConnectionImages[type]);
            QObject *child = Watched->findChild<QObject *>(image, Qt::FindDirectChildrenOnly);
            if (name == image || child) {
                // Exceptions must not leave an event filter, because Qt's event delivery does not
                // carry them.
                guarded(QString(), [&] {
                    if (FMethods)
                        if (QAbstractButton *button = FMethods->button(type))
                            button->setChecked(true);
                    FController->ConnectionMethodChosen(type);
                });
                // Consumed, so that a press on a picture does not travel on to its frame and
                // choose the same type again.
                return true;
            }
        }
    } else if (Event->type() == QEvent::MouseMove || Event->type() == QEvent::Enter) {
        if (name == QLatin1String("btnWriteToPanel")) {
            SetHint("lblTovraCommPassword", true);
            // Not passed on to the page panel, which would hide the hint again.
            return true;
        }
        if (name == QLatin1String("pnlTovraCommunication"))
            SetHint("lblTovraCommPassword", false);
    } else if (Event->type() == QEvent::Show && name == QLatin1String("tsTovraCommunication")) {
        // The event is not consumed afterwards: the sheet still has to receive it.
        guarded(QString(), [this] { tsTovraCommunicationShow(); });
    }
    return QObject::eventFilter(Watched, Event);
}

// Records in the project that the panel has been read. The panel is found through the tree's
// selection, not through the panel object, so the selection still has to be at the panel that was
// read. Without a project or a panel node nothing is written.
void TMainWindowConnection::MarkPanelRead()
{
    TPropProject *project = FView.Workspace().Project();
    const QModelIndex panel = PanelNodeOf(FView.SelectedNode());
    if (!project || !panel.isValid())
        return;
    // The project addresses a panel by its region, site and panel numbers, which are taken from
    // the node.
    const TNodeIndexes at = NodeIndexes(panel);
    // Saved only when the property was set; a refused change leaves the project unsaved.
    if (project->SetPanelProperty(at.Region, at.Site, at.Panel, QStringLiteral("Status"), QStringLiteral("Read")))
        project->Save();
}

// Shows the current panel's two banner lines. Each label is tested by itself, so one may be
// missing without losing the other line.
void TMainWindowConnection::ShowBanner()
{
    TTovraPanel *panel = CurrentTovraPanel();
    if (!panel)
        return;
    if (FView.DisplayLine1Label)
        FView.DisplayLine1Label->setText(panel->Banner().Line_1());
    if (FView.DisplayLine2Label)
        FView.DisplayLine2Label->setText(panel->Banner().Line_2());
}

// ---- ITovraSessionHost ----

bool TMainWindowConnection::MayCommunicate()
{
    TUsers *users = FContext.Users();
    // The rights are asked only for a user who is logged on; with no one logged on the answer is
    // false. The qualified name is needed because the member of the same name hides the free
    // function.
    return users && users->IsLoggedOn() && qorv::MayCommunicate(&users->LoggedOnUser());
}

void TMainWindowConnection::ShowConnectHint() { SetHint("lblTovraCommRS232Enable", true); }

void TMainWindowConnection::ConnectThen(std::function<void()> Step) { FController->ConnectThen(std::move(Step)); }
// Unlike DisconnectSession, this neither tells of a cut-off write nor adds a follow-up: the
// caller's step is passed on as it is.
void TMainWindowConnection::DisconnectThen(std::function<void()> Step) { FController->DisconnectThen(std::move(Step)); }
void TMainWindowConnection::ToggleConnection() { FController->ToggleConnection(); }
void TMainWindowConnection::ResetToDisconnected() { FController->ResetToDisconnected(); }
void TMainWindowConnection::EnableCommControls(bool Enable) { FController->EnableCommControls(Enable); }

void TMainWindowConnection::EnableConnectionChoice(bool)
{
    // The session's state has just changed: the choice follows it with the other controls.
    FController->ShowControls();
}

// Takes down the other kind of link if one is up. It hangs up first and closes the port after
// that, while a link that is not up is left untouched, its port included.
void TMainWindowConnection::ReleaseConventionalLink()
{
    TCommunication *link = FContext.Communication();
    if (link && link->IsLinkUp()) {
        link->HangUp();
        link->ClosePort();
    }
}

// ---- IConnectionWindow ----

void TMainWindowConnection::ApplyControls(const TCommControls &Controls)
{
    // Raised before anything changes, so that a listener still finds the old state of the
    // commands; DiagnosticsControlsChanged follows when all are set.
    emit SessionControlsChanging();
    TCommandActions &actions = TCommandActions::Of(FWindow);
    const auto enable = [&](const char *Name, bool Enabled) { actions.Action(QLatin1String(Name)).setEnabled(Enabled); };
    // The menus by panel and rights have their say too: no command is offered that cannot work.
    const bool mayCommunicate = !IsVisitor();
    // Three conditions have to agree. With a logged-on user who is no Visitor but no current
    // panel, the menu flag is false and so are reading and writing below, while Connect can still
    // be enabled because it does not depend on the panel.
    const bool menu = Controls.MenuEnabled && mayCommunicate && HasCurrentPanel();
    if (QAction *item = FindMenuItem(FWindow, QStringLiteral("mnuTovraCommunication")))
        item->setEnabled(menu);
    // The page's buttons are these commands (ConnectPage): each is offered where its button was, and
    // the command state table has its say on top (CommandGate.h).
    enable("TovraConnect", Controls.ConnectItem && Controls.ConnectEnabled && mayCommunicate);
    // ConnectEnabled closes both commands at once; ConnectItem and DisconnectItem decide which of
    // the two is offered when it is open.
    enable("TovraDisconnect", Controls.DisconnectItem && Controls.ConnectEnabled && mayCommunicate);
    enable("TovraReadFromPanel", Controls.ReadWriteEnabled && menu);
    enable("TovraWriteToPanel", Controls.ReadWriteEnabled && menu);
    // The page's controls once the fronts exist (they are not built for this: ConnectPage applies
    // the controls when they are).
    if (FView.Replicas().IsBuilt()) {
        // A Visitor changes nothing, also not the way the panel is reached.
        if (QWidget *methods = Control("rgTovraConnectionMethod"))
            methods->setEnabled(Controls.MethodChoiceEnabled && mayCommunicate);
        if (auto *connect = qobject_cast<QAbstractButton *>(Control("btnConnect"))) {
            // One button stands for two commands and is bound anew each time the controls are
            // applied. The caption is set after the binding, so the controller's text is the one
            // that stays.
            actions.Bind(*connect, Controls.ConnectItem ? QStringLiteral("TovraConnect") : QStringLiteral("TovraDisconnect"));
            connect->setText(Controls.ConnectCaption);
        }
    }
    emit DiagnosticsControlsChanged(Controls.DiagnosticsEnabled, Controls.ConnectCaption);
}

// Having no user store or no one logged on counts as a Visitor, so the controls stay closed until
// a user with more rights is known.
bool TMainWindowConnection::IsVisitor()
{
    TUsers *users = FContext.Users();
    return !users || !users->IsLoggedOn() || users->LoggedOnUser().Authority() == TAuthority::Visitor;
}

// The inspector and the event window may be missing and then count as hidden. The last return is
// reached only for a value outside the three named ones.
bool TMainWindowConnection::FloatingVisible(TFloating Window)
{
    switch (Window) {
    case TFloating::Inspector: return FInspector && FInspector->isVisible();
    case TFloating::EventNotification: return FView.EventNotifications && FView.EventNotifications->isVisible();
    case TFloating::CommStatus: return GetCommStatusForm().isVisible();
    }
    return false;
}

// The counterpart of FloatingVisible: a window that does not exist is skipped, so a remembered
// state can be put back without asking which windows there are.
void TMainWindowConnection::SetFloatingVisible(TFloating Window, bool Visible)
{
    QWidget *widget = nullptr;
    switch (Window) {
    case TFloating::Inspector: widget = FInspector; break;
    case TFloating::EventNotification: widget = FView.EventNotifications; break;
    case TFloating::CommStatus: widget = &GetCommStatusForm(); break;
    }
    if (widget)
        widget->setVisible(Visible);
}

// A docked pane is left as it is, since it is not a floating window of its own.
void TMainWindowConnection::SetUndockedHelpPaneVisible(bool Visible)
{
    TFormWebHelp *pane = FInspector ? FInspector->HelpPane() : nullptr;
    if (pane && !pane->Docked())
        pane->setVisible(Visible);
}

// Shown without a time limit, so the text stays until another message replaces it or it is
// cleared.
void TMainWindowConnection::SetStatusText(const QString &Text) { FWindow.statusBar()->showMessage(Text); }
void TMainWindowConnection::AddCommStatusLine(const QString &Text) { GetCommStatusForm().AddCommStatusLine(Text); }
void TMainWindowConnection::FinishCommStatus(const QString &Text) { GetCommStatusForm().Finish(Text); }

void TMainWindowConnection::ShowDiagnosticsCommStatus(const QString &Text) { emit DiagnosticsCommStatusChanged(Text); }

// Goes to the same queue that ConnectMessages serves, so the matching handler runs later and not
// within this call.
void TMainWindowConnection::Post(MainMsg Msg) { FBus.Post(Msg); }
// The panel is asked of the view at each call and not kept, so the answer follows a change of
// panel.
TTovraPanel *TMainWindowConnection::CurrentTovraPanel() { return FView.Panels().CurrentTovraPanel(); }
TTovraPanel *TMainWindowConnection::ReadPanel() { return FView.Panels().ReadPanel(); }
TTovraPanel *TMainWindowConnection::MappingPanel() { return FView.Panels().MappingPanel(); }
bool TMainWindowConnection::HasCurrentPanel() { return FView.Panels().CurrentPanel() != nullptr; }
void TMainWindowConnection::SelectPanelNode(int Code) { FView.SelectPanelNode(Code, false); }

} // namespace qorv

#include "moc_MainWindowConnection.cpp"
