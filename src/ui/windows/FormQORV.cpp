#include "ui/windows/FormQORV.h"
#include "ui/windows/WindowStacking.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QMessageBox>

#include "comm/TovraSessionManager.h"
#include "comm/windows/CommStatusForm.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/controls/FormPlacement.h"
#include "foundation/RegIniObj.h"
#include "foundation/ResStrings.h"
#include "foundation/StringCipher.h"
#include "panels/PanelBase.h"
#include "projects/LogonSequence.h"
#include "projects/PropProject.h"
#include "projects/PropStorageItem.h"
#include "projects/UserCommands.h"
#include "projects/Users.h"
#include "projects/windows/LogonWindows.h"
#include "properties/inspector/FormObjectInspector.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "ui/MainMessageBus.h"
#include "ui/Prompter.h"
#include "ui/commands/IReportCommands.h"
#include "ui/commands/ProjectCommands.h"
#include "ui/connection/ConnectionController.h"
#include "ui/connection/ReadMerge.h"
#include "ui/startup/AppContext.h"
#include "ui/startup/MenuPolicy.h"
#include "ui/startup/WhileWaiting.h"
#include "ui/tree/Workspace.h"
#include "ui/windows/CommandGate.h"
#include "ui/windows/FormWaiting.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/MainWindowCommands.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/InspectorRenames.h"
#include "ui/windows/MainWindowLifeCycle.h"
#include "ui/windows/MainWindowReports.h"
#include "ui/windows/PanelWindowLauncher.h"
#include "ui/windows/ProjectTreeControls.h"
#include "ui/windows/MainWindowConvComm.h"
#include "ui/windows/MainWindowConvPages.h"
#include "ui/windows/MainWindowConnection.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MainMenuBar.h"
#include "ui/windows/MainWindowTovraPages.h"
#include "ui/windows/MainWindowTraining.h"
#include "ui/windows/MainWindowUndo.h"
#include "ui/windows/PanelHistory.h"
#include "projects/UserRights.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaDragging.h"
#include "ui/windows/replicas/ReplicaPictures.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {

namespace {

// The bus reaches the addressable link through the session manager.
class TManagerSession : public IMainSession
{
public:
    explicit TManagerSession(TTovraSessionManager &Manager) : FManager(Manager) {}
    TTovraBaseCommunication *CurrentLink() override { return FManager.Link(); }

private:
    TTovraSessionManager &FManager;
};

} // namespace

TFormQORV::TFormQORV(std::optional<quint8> Edition, QWidget *parent)
    : TFormQORV(TFormQORVOptions{Edition, {}, nullptr}, parent)
{
}

TFormQORV::TFormQORV(TFormQORVOptions Options, QWidget *parent)
    : QMainWindow(parent), FLogonWindows(std::move(Options.LogonWindows)),
      FBeforeFirstText(std::move(Options.BeforeFirstText)), FBroughtProjects(std::move(Options.BroughtProjects)),
      FBus(new MainMessageBus(this))
{
    FEdition = Options.Edition ? *Options.Edition : EditionFromProgramName(QCoreApplication::arguments().value(0));
    FBus->RecordSeams(&FSeams);
    FPanelNotice = std::make_unique<TMainWindowNotice>(*this);
    FWorkspace = std::make_unique<TWorkspace>(UserPrompter(), *FPanelNotice);
    // The commands follow what is open once the work that changed it has ended.
    connect(FWorkspace.get(), &TWorkspace::StateChanged, this, &TFormQORV::UpdateCommandStates, Qt::QueuedConnection);
    FContext = std::make_unique<TAppContext>(FEdition, *FBus, FSeams,
                                             Options.ConvClock ? *Options.ConvClock : SystemClock());
    try {
        // The menus and the start-up's hooks are in place before the start-up runs.
        CreateWindowBasics();
        RunStartup(Options.Observer);
        // A start that ended at the logon ends the program: the rest of the window is never used.
        if (FStartResult != TStartupResult::LoggedOn)
            return;
        CreateTraining();
        if (FContext->Project() && FContext->Users()) {
            FWorkspace->SetProject(FContext->Project());
            FCommands = std::make_unique<TMainWindowCommands>(TMainWindowCommandParts{
                *this, *FProjectView, *FContext, *FBus, FInspector, *FTraining, *FConnection, *this});
        }
        if (FProjectView)
            CreateViewParts();
        if (FProjectView)
            FTovraPages = std::make_unique<TMainWindowTovraPages>(*this, *FProjectView, *FContext, FInspector);
        if (FProjectView)
            FConvComm = std::make_unique<TMainWindowConvComm>(*this, *FProjectView, *FContext, *FBus, FInspector);
        if (FConvComm)
            FReports = std::make_unique<TMainWindowReports>(*FProjectView, *FContext, *FBus, *FConvComm);
        ConnectControllers();
        CreateCommandGate();
        // The window comes back as it was left at Exit: maximised, or where it stood.
        RestoreFormPlacement(this, 0);
    } catch (...) {
        Unpublish();
        throw;
    }
}

void TFormQORV::CreateWindowBasics()
{
    setWindowTitle(QStringLiteral("Quorvane Configuration Utility"));
    resize(1024, 720);
    new TWindowStacking(*this);
    // The bar itself waits for the logon: the logon window comes sooner without it.
    TMainMenus menus = BuildMenusOffBar(*this);
    FTreePopup = menus.TreePopup;
    FBarMenus = std::move(menus.BarMenus);
}

void TFormQORV::RunStartup(IStartupObserver *Observer)
{
    TStartupSequence sequence(*this, Observer);
    FStartResult = sequence.Run();
}

void TFormQORV::RunStep(TStartupStep Step)
{
    TAppContext &context = *FContext;
    switch (Step) {
    // The training controller, the panel set and the fronts own their state, and each starts with
    // the first step's values. The device tables are read meanwhile, for the step that needs them.
    case TStartupStep::InitFields:
        if (IsAddressableEdition(FEdition))
            context.BeginDeviceDatabase();
        break;
    case TStartupStep::Edition: context.PublishEdition(); HideEditionMenus(); break;
    case TStartupStep::Settings: context.CreateSettings(); break;
    case TStartupStep::Inspector:
        CreateInspector();
        CreateProjectView();
        break;
    case TStartupStep::ProcessTexts: context.SetProcessTexts(); break;
    case TStartupStep::AddPanelMenus: SetAddPanelMenu(); SetAddPanelPopup(); break;
    case TStartupStep::PanelPictures:
        LoadPanelPictures();
        if (IsAddressableEdition(FEdition))
            ShowEditionFrontTab();
        break;
    // The LED renderer reads its control table on first use: nothing is left to do at start.
    case TStartupStep::ControlTables: break;
    case TStartupStep::DataFolders: context.CreateDataFolders(); break;
    // The built-in files are read where the program is installed, or from its resources: none is written.
    case TStartupStep::ReportTransforms: break;
    case TStartupStep::ProjectRoots: context.CreateProjectRoots(); break;
    case TStartupStep::ActivityLog: context.OpenActivityLog(); break;
    case TStartupStep::UserStore: context.OpenUserStore(); break;
    case TStartupStep::CommStatusWindow: CreateCommStatusWindow(); break;
    case TStartupStep::SessionManager: CreateSessionManager(); break;
    // A device table that cannot be read ends the start before the logon window shows.
    case TStartupStep::AddressableData:
        if (IsAddressableEdition(FEdition))
            context.CreateDeviceDatabase();
        break;
    case TStartupStep::ApplicationStarted: context.AddStartActivity(); break;
    case TStartupStep::Logon: break; // Logon()
    case TStartupStep::TreeNodeList: break; // the tree builder makes its node list with the tree
    }
}

void TFormQORV::HideEditionMenus()
{
    ApplyMenuState(*this, EditionMenuState(FEdition));
}

void TFormQORV::CreateInspector()
{
    // The inspector fills the client area; its messages wait until its edit has ended.
    FInspector = new TFormObjectInspector(RegIniObj->ReadHelpLinks(), this);
    setCentralWidget(FInspector);
    FInspector->SetPrompter(FBus->Teller());
    connect(FBus, &MainMessageBus::InspectorRefreshDue, FInspector, [this] { FInspector->Refresh(); });
    // Whatever frees the current panel, the inspector lets go of its objects while they are whole;
    // the project's own items (project, region, site) stay.
    connect(FWorkspace.get(), &TWorkspace::PanelReleasing, FInspector, [this](TPanelBase &Panel) {
        if (&Panel == FWorkspace->Panels().CurrentPanel() && FInspector->CurrentObject()
            && !dynamic_cast<TPropStorageItem *>(FInspector->CurrentObject()))
            guarded(QString(), [this] { FInspector->Inspect(nullptr); });
    });
    InstallHelpViewer(FSeams);
}

void TFormQORV::CreateViewParts()
{
    TCommandActions &actions = TCommandActions::Of(*this);
    TProjectCommands *commands = FCommands ? &FCommands->Commands() : nullptr;
    FRenames = std::make_unique<TInspectorRenames>(*FProjectView, FInspector, *FBus, FSeams, this, commands);
    FTreeControls = std::make_unique<TProjectTreeControls>(*FProjectView, FInspector, actions, this);
    FPanelWindows = std::make_unique<TPanelWindowLauncher>(*FProjectView, *FRenames, actions, FSeams, this);
    FLifeCycle = std::make_unique<TMainWindowLifeCycle>(*this, *FProjectView, FInspector, *FContext, actions, FirstRun);
    if (commands)
        connect(FLifeCycle.get(), &TMainWindowLifeCycle::FirstRunActivated, FCommands.get(),
                [commands] { commands->mnuManageProjectClick(); });
}

void TFormQORV::ConnectControllers()
{
    if (FReports && FCommands) {
        TProjectCommands &commands = FCommands->Commands();
        Publish(FSeams, QStringLiteral("reports.OpenProjectName"), FReports->OpenProjectName,
                [&commands] { return commands.OpenProjectName(); });
    }
    // A report that fails is said, and the floating windows come back.
    if (FConnection && FReports)
        connect(&FConnection->Reads(), &TReadMerge::DifferenceReportDue, this,
                [this] { guarded(QString(), [this] { FReports->Reports().ReportDifference(); }); }, Qt::DirectConnection);
    if (FConnection && FRenames)
        connect(&FConnection->Reads(), &TReadMerge::ReadStarting, FRenames.get(),
                [this] { guarded(QString(), [this] { FRenames->ReloadIfRenamed(); }); }, Qt::DirectConnection);
    if (FConnection && FTovraPages) {
        // What the LEDs cannot show is said; the disconnection and the status's end go on.
        TConnectionController &connection = FConnection->Controller();
        TMainWindowTovraPages *pages = FTovraPages.get();
        const auto follow = [&connection, pages](void (TConnectionController::*Said)(),
                                                 void (TMainWindowTovraPages::*Show)()) {
            connect(&connection, Said, pages, [pages, Show] { guarded(QString(), [pages, Show] { (pages->*Show)(); }); },
                    Qt::DirectConnection);
        };
        follow(&TConnectionController::LedsFromStatusBitsDue, &TMainWindowTovraPages::ShowLedsFromStatusBits);
        follow(&TConnectionController::ConvStatusLedsDue, &TMainWindowTovraPages::ShowConvStatusLeds);
        follow(&TConnectionController::LedsCleared, &TMainWindowTovraPages::ClearLeds);
    }
    if (FConvComm) {
        Hand(FSeams, QStringLiteral("convComm.ReportCommands"), *FConvComm, &TMainWindowConvComm::SetReportCommands,
             &FReports->Reports());
        if (FCommands)
            Hand(FSeams, QStringLiteral("convComm.OpenPanels"), *FConvComm, &TMainWindowConvComm::SetOpenPanels,
                 &FCommands->Commands());
        if (FConnection) {
            TMainWindowConvComm *conv = FConvComm.get();
            TConnectionController &connection = FConnection->Controller();
            connect(conv, &TMainWindowConvComm::HideFloatingWindowsRequested, FConnection.get(),
                    [&connection] { connection.HideFloatingWindows(); });
            connect(conv, &TMainWindowConvComm::RestoreFloatingWindowsRequested, FConnection.get(),
                    [&connection] { connection.RestoreFloatingWindows(); });
            // The read may fail to start: said as the report's command says its failures.
            TReadMerge &reads = FConnection->Reads();
            connect(conv, &TMainWindowConvComm::ReadForDifferenceRequested, FConnection.get(), [&reads] {
                guarded(QStringLiteral("mnuReportDifferenceClick "), [&reads] { reads.ReadForDifference(); });
            });
        }
        if (FConvPages)
            connect(FConvComm.get(), &TMainWindowConvComm::RefreshReplicaRequested, FConvPages,
                    &TMainWindowConvPages::RefreshReplica);
    }
    if (FTraining && FProjectView) {
        // The training mode runs on the window's own project store, commands and fronts.
        TMainWindowTraining &training = *FTraining;
        if (FCommands) {
            Publish(FSeams, QStringLiteral("training.Project"), training.Project, FContext->Project());
            Publish(FSeams, QStringLiteral("training.Commands"), training.Commands, &FCommands->Commands());
        }
        if (FPanelWindows)
            connect(&training.FrontHandlers(), &TFrontHandlers::DeviceMapRequested, FPanelWindows.get(),
                    [this] { guarded(QString(), [this] { FPanelWindows->ShowLoopMap(); }); }, Qt::DirectConnection);
        Hand(FSeams, QStringLiteral("view.Recorder"), *FProjectView, &TMainWindowProject::SetRecorder,
             static_cast<IMacroRecorder *>(&training));
    }
}

void TFormQORV::CreateCommandGate()
{
    FCommandGate = std::make_unique<TCommandGate>(
        *this, TCommandStateTable::Builtin(), [this] { return ProgramState(); }, nullptr, [this] {
            return FWorkspace->ProjectOpen() ? FWorkspace->Project()->ReadOnlyReason() : QString();
        });
    if (FConnection)
        connect(FConnection.get(), &TMainWindowConnection::SessionControlsChanging, this, &TFormQORV::UpdateCommandStates);
    FUndo = new TMainWindowUndo(*this, FBus->Teller(), [this] {
        const TProgramState state = FCommandGate ? FCommandGate->State() : ProgramState();
        TUsers *users = FContext->Users();
        const bool mayEdit = users && users->IsLoggedOn() && MayChangeProject(&users->LoggedOnUser());
        return UndoWithheldReason(state == TProgramState::Reading || state == TProgramState::Job, mayEdit);
    });
    TMainWindowUndo &undo = *FUndo;
    TMainWindowConnection *connection = FConnection.get();
    // The Communication page's buttons do what the Communication menu's commands do; the undo
    // commands say why they wait.
    connect(FCommandGate.get(), &TCommandGate::StateChanged, this, [connection, &undo] {
        guarded(QString(), [connection, &undo] {
            if (connection)
                connection->Controller().ShowControls();
            undo.Update();
        });
    });
    if (connection)
        connection->Controller().ShowControls();
    TPanelHistory &history = undo.History();
    // A rename undone or redone goes the way of the user's own, with its checks and messages.
    if (FRenames)
        Publish(FSeams, QStringLiteral("history.RenamePanel"), history.RenamePanel,
                [this](const QString &From, const QString &To) { return FRenames->RenamePanelFromInspector(From, To); });
    // The panel's undo history begins with the documents as loaded, once its other listeners have
    // bound their rules.
    connect(FWorkspace.get(), &TWorkspace::PanelLoaded, &history, &TPanelHistory::Open);
    connect(&history, &TPanelHistory::Restored, this, [this, &undo] {
        FInspector->ReadValuesAgain();
        UpdateMenusForPanel(FWorkspace->Panels().CurrentPanel());
        undo.Update();
    });
}

TProgramState TFormQORV::ProgramState() const
{
    TProgramStateInputs inputs;
    // The project the window shows: its document is closed when the project is left.
    inputs.ProjectOpen = FWorkspace->ProjectOpen();
    inputs.PanelCurrent = FWorkspace->Panels().CurrentPanel() != nullptr;
    // The session stays disconnecting until the panel has answered Terminate Communications.
    const TTovraSessionManager *manager = FContext->SessionManager();
    if (manager)
        inputs.SessionState = manager->State();
    inputs.Reading = FConnection && FConnection->Controller().Reading();
    // A job of either family: a conventional job, or the addressable session writing its panel or
    // uploading from it (diagnostics, mapping, history, walk test, device status, sensitivity).
    inputs.JobRunning = (FConvComm && FConvComm->Link().JobRunning())
                        || (manager && (manager->WriteRunning() || manager->UploadRunning()));
    return ProgramStateOf(inputs);
}

bool TFormQORV::LetGoOfJobPanel()
{
    return !FConvComm || FConvComm->Commands().EndJobFirst();
}

void TFormQORV::UpdateCommandStates()
{
    if (FCommandGate)
        FCommandGate->Refresh();
}

void TFormQORV::CreateProjectView()
{
    // The tree and the panel fronts take the client area around the inspector; they exist before
    // the start-up's later steps pick the edition's front.
    FProjectView = std::make_unique<TMainWindowProject>(*this, *FWorkspace, FInspector, FSeams);
    TMainWindowProject &view = *FProjectView;
    Hand(FSeams, QStringLiteral("view.Authority"), view, &TMainWindowProject::SetAuthority,
         static_cast<const IUserAuthority *>(FContext.get()));
    connect(&view, &TMainWindowProject::NodeViewShown, this,
            [this] { UpdateMenusForPanel(FWorkspace->Panels().CurrentPanel()); });
    connect(&view, &TMainWindowProject::PanelMessage, this, [this](const QString &Text) { FBus->Teller().TellLater(Text); });
    FConvPages = new TMainWindowConvPages(view, FInspector);
    connect(FConvPages, &TMainWindowConvPages::InspectorRefreshDue, this, &TFormQORV::RefreshInspectorLater);
}

void TFormQORV::CreateCommStatusWindow()
{
    GetCommStatusForm();
}

void TFormQORV::CreateSessionManager()
{
    FConnection = std::make_unique<TMainWindowConnection>(*this, *FProjectView, *FContext, *FBus, FInspector);
    FConnection->CreateSessionManager();
    TTovraSessionManager &manager = *FContext->SessionManager();
    TCommStatusForm &status = GetCommStatusForm();
    Hand(FSeams, QStringLiteral("statusWindow.Owner"), status, &TCommStatusForm::SetOwnerWindow, this);
    Hand(FSeams, QStringLiteral("statusWindow.Manager"), status, &TCommStatusForm::SetManager, &manager);
    FMainSession = std::make_unique<TManagerSession>(manager);
    Publish(FSeams, QStringLiteral("bus.Session"), FBus->Session, FMainSession.get());
    TMainWindowProject &view = *FProjectView;
    connect(FBus, &MainMessageBus::LinkHungUp, &view, [&view] { view.ModemLight().TimerModemLight.start(); });
}

void TFormQORV::OnTovraConnectDeclined()
{
    FConnection->Controller().OnTovraConnectDeclined();
}

void TFormQORV::LoadPanelPictures()
{
    // The fronts are built after the logon; they take the pictures of the language of this start.
    const int language = ResStrings ? int(ResStrings->Language()) : 0;
    TReplicaRegistry &replicas = FProjectView->Replicas();
    replicas.WhenBuilt(this, [&replicas, language] { qorv::LoadPanelPictures(replicas, language); });
}

void TFormQORV::ShowEditionFrontTab()
{
    // Only the edition's own front stays among the addressable fronts, once the fronts exist.
    FProjectView->Replicas().WhenBuilt(this, [this] { ApplyTabVisibility(*this, FrontTabVisibility(FEdition)); });
}

bool TFormQORV::Logon(TWhileWaiting &Waiting)
{
    // The logon window shows the program's first text.
    if (FBeforeFirstText)
        FBeforeFirstText();
    TUsers &users = *FContext->Users();
    std::unique_ptr<ILogonWindows> windows =
        FLogonWindows ? FLogonWindows(users, *FContext->Settings(), FEdition)
                      : std::make_unique<TLogonWindows>(users, *FContext->Settings(), FEdition, AppFolder,
                                                        TovraFiles ? TovraFiles->EmbeddedHelpPrefix() : QString());
    // What only the main window needs is made while the user types: the start-up's later steps, then
    // the fronts its first paint would otherwise wait for, a page a turn.
    Waiting.Add([this] { return FProjectView && FProjectView->Replicas().BuildNextPage(); });
    // Then the report fonts, which only a report needs: its first preview would load them.
    Waiting.Add([] {
        PrepareReportPreview();
        return false;
    });
    // And the cipher, which the logon's password check would load.
    Waiting.Add([] {
        PrepareStringCipher();
        return false;
    });
    Waiting.Start();
    if (!FContext->Logon(*windows))
        return false;
    Waiting.Finish();
    FirstRun = FContext->FirstRun();
    // A store that cannot take them says so; the projects stay for an administrator to assign.
    if (!FBroughtProjects.isEmpty())
        FContext->UserCommands()->ClaimBroughtProjects(FBroughtProjects);
    // The menu bar was left out of the start so that the logon window came sooner.
    PutOnMenuBar(*this, FBarMenus);
    AfterLogon();
    AfterGoodLogon();
    return true;
}

void TFormQORV::AfterLogon()
{
    FContext->AddActivity(FContext->LoggedOnName(), QStringLiteral("User Logon"));
    ApplyMenuState(*this, LogonHiddenMenuState());
    UpdateMenusForPanel(nullptr);
    FContext->CreateStatus();
    SetMenusByAuthority();
    FContext->CreateConventionalLink();
}

void TFormQORV::AfterGoodLogon()
{
    // The fronts' drag states start off and their modem light at its first frame.
    // The Kelm page controls draw their own tabs from the moment they are built.
    ApplyMenuState(*this, LogonReportMenuState(FContext->Users()->LoggedOnUser().Authority()));
}

void TFormQORV::ShowStartupError(const QString &Text)
{
    QMessageBox::critical(this, windowTitle(), Text);
}

void TFormQORV::SetAddPanelMenu()
{
    ApplyMenuState(*this, AddPanelMenuState(FEdition, false));
}

void TFormQORV::SetAddPanelPopup()
{
    ApplyMenuState(*this, AddPanelMenuState(FEdition, true));
}

void TFormQORV::UpdateMenusForPanel(const TPanelBase *CurrentPanel)
{
    if (!FContext->Users() || !FContext->Users()->IsLoggedOn())
        return;
    ApplyMenuState(*this, PanelMenuState(MenuPanelClassOf(CurrentPanel), FContext->Users()->LoggedOnUser().Authority()));
    ApplyMenuState(*this, ProjectMenuState(FCommands && FCommands->Commands().ProjectShown()));
    // A running job keeps the communication commands it disabled.
    if (FConnection)
        FConnection->Controller().ShowControls();
    UpdateCommandStates();
}

void TFormQORV::SetMenusByAuthority()
{
    if (FContext->Users() && FContext->Users()->IsLoggedOn())
        ApplyMenuState(*this, AuthorityMenuState(FContext->Users()->LoggedOnUser().Authority()));
}

void TFormQORV::CreateTraining()
{
    FTraining = std::make_unique<TMainWindowTraining>(*this, FProjectView.get(), FInspector);
}

void TFormQORV::RefreshInspectorLater() { FBus->RefreshInspectorLater(); }

TFormQORV::~TFormQORV()
{
    FCommandGate.reset();
    Unpublish();
}

void TFormQORV::Unpublish()
{
    // The parts that go after the window take their bus handlers back unrecorded.
    FBus->RecordSeams(nullptr);
    if (FBus->Session == FMainSession.get())
        FBus->Session = nullptr;
    if (FContext && FContext->SessionManager()) {
        GetCommStatusForm().SetManager(nullptr);
        if (GetCommStatusForm().parentWidget() == this)
            GetCommStatusForm().SetOwnerWindow(nullptr);
    }
}

} // namespace qorv

#include "moc_FormQORV.cpp"
