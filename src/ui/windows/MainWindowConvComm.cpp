/*
 * Joins the conventional panel link, the log window and the two menu controllers to the main
 * window. A menu action runs a controller handler; the controller acts on the link adapter, which
 * goes either to the log window or straight to the communication object, and the results come back
 * as the adapter's signals. TMainWindowConvComm also answers what the controllers ask of the
 * window, such as saving panels, rebuilding the tree and starting uploads. Link, controllers and
 * log window depend on each other, so they are built in one order and taken down in the reverse.
 */
#include "ui/windows/MainWindowConvComm.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include "ui/tree/ProjectTreeModel.h"
#include <QTreeView>

#include "comm/Communication.h"
#include "foundation/ProgramFolders.h"
#include "panels/ConvFamilyPanel.h"
#include "comm/TovraSessionManager.h"
#include "comm/links/SerialPortList.h"
#include "comm/windows/CommStatusForm.h"
#include "comm/windows/FormComport.h"
#include "foundation/Common.h"
#include "foundation/RegIniObj.h"
#include "foundation/TovraFiles.h"
#include "panels/PanelBase.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/MainMessageBus.h"
#include "ui/Prompter.h"
#include "ui/conventional/ConvCommMenus.h"
#include "ui/SeamRegistry.h"
#include "ui/commands/IOpenPanels.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/ShownProject.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaDragging.h"

namespace qorv {

// ---- TConvCommLinkAdapter ----

TConvCommLinkAdapter::TConvCommLinkAdapter(TCommunication *Comm, TFormCommunication &Form, TPropComPort &ComPort,
                                           TSeamRegistry &Seams)
    : FComm(Comm), FForm(Form), FComPort(ComPort), FLogSide(Comm, *this)
{
    // The form gets FLogSide even when there is no communication object; the methods of FLogSide
    // test for that themselves, so the form needs no case of its own.
    Hand(Seams, QStringLiteral("convComm.Log.Communication"), FForm, &TFormCommunication::SetCommunication, &FLogSide);
    if (!FComm)
        return;
    using TCommSignal = void (TCommunication::*)();
    using TLinkSignal = void (IConvCommLink::*)();
    // Each pair joins a signal of the communication object to the adapter's signal of the same
    // meaning. Errors are missing here because TLogWindowLink passes them on after the log has had
    // them.
    const std::pair<TCommSignal, TLinkSignal> forwarded[] = {
        {&TCommunication::CallbackRequested, &IConvCommLink::CallbackRequested},
        {&TCommunication::Terminated, &IConvCommLink::Terminated},
        {&TCommunication::CallEnded, &IConvCommLink::CallEnded},
        {&TCommunication::JobEnded, &IConvCommLink::JobEnded},
        {&TCommunication::ReadCompleted, &IConvCommLink::ReadCompleted},
        {&TCommunication::ReportCompleted, &IConvCommLink::ReportCompleted},
        {&TCommunication::WriteCompleted, &IConvCommLink::WriteCompleted},
    };
    // Signal is tied to signal, and directly: the controller has dealt with the event before the
    // emitting call in the communication object goes on.
    for (const auto &[said, told] : forwarded)
        connect(FComm, said, this, told, Qt::DirectConnection);
}

// FLogSide is a member and dies right after this body, so the form must drop its pointer to it
// first. The form therefore has to outlive the adapter.
TConvCommLinkAdapter::~TConvCommLinkAdapter() { FForm.SetCommunication(nullptr); }

void TConvCommLinkAdapter::SetPanel(TPanelBase *Panel) { FForm.SetPanel(Panel); }

bool TConvCommLinkAdapter::HasDialerPhoneNumber() const { return FComm && FComm->HasDialerPhoneNumber(); }

bool TConvCommLinkAdapter::UseComPort() const
{
    // Before the logon the stored port settings answer instead. TLogWindowLink::UseComport asks
    // here too, so the log window and the controller get the same answer.
    return FComm ? FComm->UseComport() : FComPort.UseComPort() == TNoYes::Yes;
}

void TConvCommLinkAdapter::SetModemOnly(bool ModemOnly)
{
    // Without a communication object the choice is lost, not kept for later: FComm is set once, in
    // the constructor.
    if (FComm)
        FComm->SetModemOnly(ModemOnly);
}

void TConvCommLinkAdapter::SetPendingOperation(int Code) { FForm.SetPendingOperation(Code); }

void TConvCommLinkAdapter::ShowLog() { FForm.show(); }

void TConvCommLinkAdapter::HideLog() { FForm.hide(); }

void TConvCommLinkAdapter::LogLine(const QString &Text) { FForm.Log().AddLine(Text); }

void TConvCommLinkAdapter::ClearLogAndConnect() { FForm.ClearLogAndConnect(); }

// Goes past the window to the communication object, whereas EndSession runs the log's own hang-up
// handler.
void TConvCommLinkAdapter::TerminateSession() { FLogSide.TerminateSession(); }

void TConvCommLinkAdapter::EndSession() { FForm.Log().HangUpClick(); }

bool TConvCommLinkAdapter::CallUnderWay() const { return FComm && FComm->CallUnderWay(); }

void TConvCommLinkAdapter::HangUp() { FLogSide.HangUp(); }

void TConvCommLinkAdapter::HangUpForCallback()
{
    if (FComm)
        FComm->HangUpForCallback();
}

bool TConvCommLinkAdapter::JobRunning() const { return FComm && FComm->JobRunning(); }

void TConvCommLinkAdapter::CancelJob()
{
    if (FComm)
        FComm->CancelJob();
}

// Null has two meanings here, no communication object or none of its panels in work;
// LetGoOfJobPanel treats both alike.
TPanelBase *TConvCommLinkAdapter::JobPanel() const { return FComm ? FComm->Panel() : nullptr; }

std::unique_ptr<TPanelBase> TConvCommLinkAdapter::TakeReadCopy()
{
    // The caller owns the copy from here on, and must expect null.
    return FComm ? FComm->TakeReadCopy() : nullptr;
}

// ---- TLogWindowLink ----

TLogWindowLink::TLogWindowLink(TCommunication *Comm, IConvCommLink &Owner) : FComm(Comm), FOwner(Owner)
{
    if (!FComm)
        return;
    connect(FComm, &IConvCommunication::Display, this, &IConvCommunication::Display, Qt::DirectConnection);
    connect(FComm, &IConvCommunication::Packet, this, &IConvCommunication::Packet, Qt::DirectConnection);
    // One handler emits both signals so that their order is fixed: the log gets the full error
    // first, then the controller gets the code alone.
    connect(FComm, &IConvCommunication::Error, this, [this](int Code, bool AsMessage, const QString &Text) {
        emit Error(Code, AsMessage, Text);
        emit FOwner.ErrorReported(Code);
    }, Qt::DirectConnection);
}

void TLogWindowLink::SetPanel(TPanelBase *Panel)
{
    if (FComm)
        FComm->SetPanel(Panel);
}

void TLogWindowLink::SetOperation(int Code)
{
    if (FComm)
        FComm->SetOperation(Code);
}

void TLogWindowLink::Connect()
{
    if (FComm)
        FComm->Connect();
}

void TLogWindowLink::TerminateSession()
{
    if (FComm)
        FComm->TerminateSession();
}

void TLogWindowLink::HangUp()
{
    if (FComm)
        FComm->HangUp();
}

// ---- TMainWindowConvComm ----

TMainWindowConvComm::TMainWindowConvComm(QMainWindow &Window, TMainWindowProject &View, TAppContext &Context,
                                         MainMessageBus &Bus, TFormObjectInspector *Inspector)
    : QObject(&Window), FWindow(Window), FView(View), FContext(Context), FInspector(Inspector),
      FComPort(UserSettingsFolder()), FLogWindow(new TFormCommunication(Bus.Teller(), &Window, Context.ConvClock()))
{
    // The link comes first because the controller built below holds a reference to it.
    FLink = std::make_unique<TConvCommLinkAdapter>(Context.Communication(), *FLogWindow, FComPort, Context.Seams());
    // The host interfaces are private bases, so the conversion is only allowed inside this class.
    // It is done here by name, since make_unique could not do it from the object itself; the
    // static_cast for the job guard has the same reason.
    IConvCommHost &host = *this;
    IPanelReportUploads &uploads = *this;
    FCommands = std::make_unique<TConvCommController>(*FLink, host, Bus, this);
    FReportMenus = std::make_unique<TReportMenuController>(host, uploads, Bus);
    Hand(Context.Seams(), QStringLiteral("view.JobGuard"), View, &TMainWindowProject::SetJobGuard,
         static_cast<IJobPanelGuard *>(this));

    TCommunicationLog &log = FLogWindow->Log();
    connect(&log, &TCommunicationLog::ModemLightOff, this, [this] { ModemLight(false); }, Qt::DirectConnection);
    // Exit, the close box and Escape end the window's showing; the main window's own hiding does not.
    connect(FLogWindow, &QDialog::finished, FLink.get(), &IConvCommLink::LogClosed);
    // The controller hears of the new panel before the report data panels are let go.
    connect(&View.Workspace(), &TWorkspace::CurrentPanelChanged, this, [this](TPanelBase *Panel) {
        FCommands->PanelLoaded(Panel);
        ForgetReportDataPanels(Panel);
    });
    ConnectMenus();
    ConnectModemPicture();
}

TMainWindowConvComm::~TMainWindowConvComm()
{
    // Another guard may have been set since; only this object's own entry is removed, so that the
    // view is not left with a pointer to a dead guard.
    if (FView.JobGuard() == this)
        FView.SetJobGuard(nullptr);
    ForgetReportDataPanels(nullptr);
    // Users go before what they use: the controllers before the link, and the link before the log
    // window, which its destructor still calls.
    FReportMenus.reset();
    FCommands.reset();
    FLink.reset();
    // The log window is also a child of the main window. Deleting it here takes it off that
    // parent's list, and the QPointer reads null if the parent was quicker, which makes the delete
    // harmless.
    delete FLogWindow.data();
}

bool TMainWindowConvComm::LetGoOfJobPanel(const QString &PanelName)
{
    // With a job on panel A, a request naming A is granted at once and the job runs on. A request
    // naming B, or one made with no job panel, is decided by EndJobFirst.
    TPanelBase *job = FLink->JobPanel();
    return (job && job->GetPanelName() == PanelName) || FCommands->EndJobFirst();
}

void TMainWindowConvComm::ConnectMenus()
{
    // The modem picture's pop-up items run these commands' handlers too (MainMenu.txt, "of=").
    TCommandActions &actions = TCommandActions::Of(FWindow);
    const auto on = [&](const char *Name, std::function<void()> Handler) {
        actions.On(QLatin1String(Name), *this, std::move(Handler));
    };
    // The handlers capture the controller itself by reference, not this local name. It must stay
    // the same object as long as the actions can fire, so FCommands may not be replaced after
    // this.
    TConvCommController &c = *FCommands;
    on("mnuReadPanelDialer", [&c] { c.mnuReadPanelDialerClick(); });
    on("mnuWritePanelDialer", [&c] { c.mnuWritePanelDialerClick(); });
    on("mnuReadPanelStatus", [&c] { c.mnuReadPanelStatusClick(); });
    on("mnuReadAddrAnalogSystemStatus", [&c] { c.mnuReadAddrAnalogSystemStatusClick(); });
    on("mnuReadPanelHistory", [&c] { c.mnuReadPanelHistoryClick(); });
    // These items share one handler; the tag of the chosen item tells it which selection is meant.
    for (const char *item : {"mnuSensitivityAll", "mnuSensitivityDirty20", "mnuSensitivityDirty80"})
        actions.OnTag(QLatin1String(item), *this, [&c](int Tag) { c.mnuSensitivityDirtyClick(Tag); });
    for (const char *item : {"mnuDeviceStatusAll", "mnuDeviceStatusActive", "mnuDeviceStatusAlarm",
                             "mnuDeviceStatusSupervisory", "mnuDeviceStatusTrouble", "mnuDeviceStatusDisabled",
                             "mnuDeviceStatusOther"})
        actions.OnTag(QLatin1String(item), *this, [&c](int Tag) { c.mnuDeviceStatusClick(Tag); });
    on("mnuReadWalkTest", [&c] { c.mnuReadWalkTestClick(); });
    on("mnuChangeAccessCode", [&c] { c.mnuChangeAccessCodeClick(); });
    on("mnuComPort", [&c] { c.mnuComPortClick(); });
    on("mnuHangUp", [&c] { c.mnuHangUpClick(); });

    TReportMenuController &r = *FReportMenus;
    on("mnuReportPanelHistory", [&r] { r.mnuReportPanelHistoryClick(); });
    on("mnuReportPanelWalkTest", [&r] { r.mnuReportPanelWalkTestClick(); });
    on("mnuReportDeviceSensitivity", [&r] { r.mnuReportDeviceSensitivityClick(); });
    on("mnuReportPanelDeviceStatus", [&r] { r.mnuReportPanelDeviceStatusClick(); });
    on("mnuPanelConfiguration", [&r] { r.mnuPanelConfigurationClick(); });
    on("mnuDialerReport", [&r] { r.mnuDialerReportClick(); });
    on("mnuReportPanelStatus", [&r] { r.mnuReportPanelStatusClick(); });
    on("mnuReportDifference", [&r] { r.mnuReportDifferenceClick(); });
    on("mnuReportREL", [&r] { r.mnuReportRELClick(); });
    on("mnuReportSystemProject", [&r] { r.mnuReportSystemProjectClick(); });
    on("mnuReportSystemUser", [&r] { r.mnuReportSystemUserClick(); });
    on("mnuReportSystemActivity", [&r] { r.mnuReportSystemActivityClick(); });
}

void TMainWindowConvComm::ConnectModemPicture()
{
    // Looked up by object name, so the pop-up must already exist when this object is constructed.
    // Otherwise FModemPopup stays null and the picture gets no menu.
    FModemPopup = FWindow.findChild<QMenu *>(QLatin1String(ModemPopupName));
    if (!FModemPopup)
        return;
    // The items are brought up to date at each opening, so nothing has to follow the menu bar's
    // changes in between.
    connect(FModemPopup, &QMenu::aboutToShow, this, &TMainWindowConvComm::UpdateModemPopup);
    auto *modem = FView.Client()->findChild<QLabel *>(QStringLiteral("imgModem"));
    if (!modem)
        return;
    // Qt emits customContextMenuRequested only under this policy. The position arrives in the
    // label's coordinates, hence the mapping to the screen before the pop-up is shown.
    modem->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(modem, &QWidget::customContextMenuRequested, this,
            [this, modem](const QPoint &Pos) { FModemPopup->popup(modem->mapToGlobal(Pos)); });
}

void TMainWindowConvComm::UpdateModemPopup()
{
    // The callback is asked by item name and copies the state of the menu item so named; a name
    // without an action keeps the defaults of TMenuItemState.
    ApplyMenuState(FWindow, ModemPopupState([this](const QString &Name) {
        TMenuItemState state;
        if (const QAction *action = FindMenuItem(FWindow, Name)) {
            state.Visible = action->isVisible();
            state.Enabled = action->isEnabled();
        }
        return state;
    }));
}

TPropProject *TMainWindowConvComm::Project() const
{
    return ShownProject(FView, FContext);
}

// ---- IConvCommHost ----

TPanelBase *TMainWindowConvComm::CurrentPanel() { return FView.Panels().CurrentPanel(); }

void TMainWindowConvComm::HideInspector()
{
    if (TFormObjectInspector *inspector = FInspector)
        inspector->hide();
}

void TMainWindowConvComm::ModemLight(bool On)
{
    // Only the timer is switched. Starting it while it runs begins its interval anew.
    QTimer &timer = FView.ModemLight().TimerModemLight;
    if (On)
        timer.start();
    else
        timer.stop();
}

bool TMainWindowConvComm::SaveOpenPanels(bool Close)
{
    // Once the project commands are plugged in they do the whole job, the freeing included, and
    // nothing below runs.
    if (FOpenPanels)
        return FOpenPanels->SaveOpenPanels(Close);
    TPanelSet &panels = FView.Panels();
    bool saved = true;
    // Save stands before the && on purpose: if the second of three panels fails, the third is
    // still saved and the result stays false. The other way round, the first failure would skip
    // the rest.
    for (TPanelBase *panel : panels.PanelsToSave())
        saved = panel->Save() && saved;
    // After a failed save all panels stay loaded, so no unsaved change is thrown away.
    if (Close && saved)
        panels.FreeAllPanels();
    return saved;
}

void TMainWindowConvComm::SaveProject()
{
    if (TPropProject *project = Project(); project && project->IsOpen())
        project->Save();
}

void TMainWindowConvComm::ReloadProjectView()
{
    TMainWindowProject &view = FView;
    TProjectTreeModel &model = *view.TreeModel();
    const QModelIndex panelNode = PanelNodeOf(view.SelectedNode());
    // Kept as plain region, site and panel numbers, because model indexes do not survive the
    // rebuilding of the tree.
    const std::optional<TNodeIndexes> selected =
        panelNode.isValid() ? std::optional<TNodeIndexes>(NodeIndexes(panelNode)) : std::nullopt;
    // The text of the root node is read from the old tree and handed on as the title of the new
    // one.
    view.BuildProjectTree(model.index(0, 0).data().toString());
    if (!selected)
        return;
    // Selecting the panel's node again loads the panel and shows its page.
    const std::function<QModelIndex(const QModelIndex &)> find = [&](const QModelIndex &Parent) -> QModelIndex {
        // Depth first from the invisible root, in row order; the first panel node with the
        // remembered numbers wins.
        for (int row = 0; row < model.rowCount(Parent); ++row) {
            const QModelIndex node = model.index(row, 0, Parent);
            // No panel lies below a panel's node.
            if (PanelNodeOf(node) == node) {
                if (NodeIndexes(node) == *selected)
                    return node;
                continue;
            }
            if (const QModelIndex below = find(node); below.isValid())
                return below;
        }
        return {};
    };
    // If the panel is no longer in the project, nothing is selected again.
    if (const QModelIndex node = find(QModelIndex()); node.isValid())
        view.SelectNode(node);
}

void TMainWindowConvComm::RefreshReplica(TPanelBase &Panel) { emit RefreshReplicaRequested(Panel); }

void TMainWindowConvComm::ReshowMainWindow()
{
    // The window comes back to the front at the size the user gave it (a minimised one as it was
    // before), without being hidden and shown again: a window manager gives a window that was
    // hidden its normal size when it maps it anew.
    FWindow.setWindowState(FWindow.windowState() & ~Qt::WindowMinimized);
    FWindow.raise();
    FWindow.activateWindow();
    // The job hid the inspector: it shows the selected node's object again.
    FView.ShowNodeView();
}

void TMainWindowConvComm::HideFloatingWindows() { emit HideFloatingWindowsRequested(); }

void TMainWindowConvComm::RestoreFloatingWindows() { emit RestoreFloatingWindowsRequested(); }

void TMainWindowConvComm::HideCommStatusWindow() { GetCommStatusForm().hide(); }

void TMainWindowConvComm::BusyCursor(bool On)
{
    // Qt stacks override cursors, so each call with On needs exactly one matching call without it,
    // or the wait cursor stays.
    if (On)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TMainWindowConvComm::ShowComPortSettings()
{
    TRegIniObj *settings = FContext.Settings();
    if (!settings)
        return;
    // The dialog works on the same FComPort that the link adapter reads, and the list of serial
    // ports is taken anew at each opening.
    TFormComport dialog(FComPort, *settings, MachineSerialPorts(), &FWindow);
    dialog.exec();
}

bool TMainWindowConvComm::CurrentPanelWasRead()
{
    TPropProject *project = Project();
    // The selected node decides, not the loaded panel: any node below a panel leads to that
    // panel's entry in the project. Without an open project or a panel node the answer is no.
    const QModelIndex panelNode = PanelNodeOf(FView.SelectedNode());
    if (!project || !project->IsOpen() || !panelNode.isValid())
        return false;
    const TNodeIndexes at = NodeIndexes(panelNode);
    return project->GetPanelProperty(at.Region, at.Site, at.Panel, QStringLiteral("Status")) == QLatin1String("Read");
}

// ---- IPanelReportUploads ----

void TMainWindowConvComm::OpenReportData(TReportUpload Report)
{
    // Having no current panel and having one of another family end the same way: the cast gives
    // null and nothing is opened.
    if (auto *panel = dynamic_cast<TTovraPanel *>(CurrentPanel()))
        OpenPanelReportData(Report, *panel);
}

void TMainWindowConvComm::Upload(TReportUpload Report, int Selector, std::function<void()> Done)
{
    TTovraSessionManager *manager = FContext.SessionManager();
    // Without a session manager Done is dropped uncalled, so a caller may not count on it to
    // finish its own work.
    if (!manager)
        return;
    // Selector matters only to the sensitivity and device status reads. It is cut to eight bits
    // there, so it must lie in 0 to 255; 300 would arrive as 44.
    switch (Report) {
    case TReportUpload::History: manager->ReadEventHistory(std::move(Done)); break;
    case TReportUpload::WalkTest: manager->ReadWalkTest(std::move(Done)); break;
    case TReportUpload::Sensitivity: manager->ReadDeviceSensitivity(quint8(Selector), std::move(Done)); break;
    case TReportUpload::DeviceStatus: manager->ReadDeviceStatus(quint8(Selector), std::move(Done)); break;
    }
}

void TMainWindowConvComm::ReadForDifference() { emit ReadForDifferenceRequested(); }

} // namespace qorv

#include "moc_MainWindowConvComm.cpp"
