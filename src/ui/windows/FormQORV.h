#pragma once
// The main window. Its creation runs the start-up (StartupSequence.h) over the process-wide objects
// (AppContext.h) and its own controls: menus, inspector, communication status window, logon.
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "foundation/TovraFiles.h"
#include "ui/commands/CommandStates.h"
#include "ui/startup/StartupSequence.h"
#include "ui/windows/MainWindowState.h"
#include "ui/SeamRegistry.h"

class QMenu;

namespace qorv {

class IClock;
class ILogonWindows;
class IMainSession;
class MainMessageBus;
class TInspectorRenames;
class TMainWindowCommands;
class TMainWindowLifeCycle;
class TMainWindowReports;
class TPanelWindowLauncher;
class TProjectTreeControls;
class TMainWindowConvComm;
class TMainWindowConvPages;
class TMainWindowNotice;
class TMainWindowProject;
class TAppContext;
class TCommandGate;
class TFormObjectInspector;
class TMainWindowTraining;
class TMainWindowTovraPages;
class TPanelBase;
class TRegIniObj;
class TMainWindowConnection;
class TMainWindowUndo;
class TUsers;
class TWorkspace;

// Makes the logon windows of the start-up; none: the edition's real windows.
using TLogonWindowsFactory =
    std::function<std::unique_ptr<ILogonWindows>(TUsers &Users, TRegIniObj &Settings, quint8 Edition)>;

struct TFormQORVOptions
{
    // The edition code; none takes it from the name the program was started under.
    std::optional<quint8> Edition;
    TLogonWindowsFactory LogonWindows;
    // Sees each start-up step as it begins.
    IStartupObserver *Observer = nullptr;
    // The timers of the conventional link and its log window; none: the system's.
    IClock *ConvClock = nullptr;
    // Runs before the start measures its first text, the logon window's.
    std::function<void()> BeforeFirstText{};
    // The projects an earlier version's data brought at this start: the user who logs on gets
    // those nobody has.
    QStringList BroughtProjects{};
};

class TFormQORV : public QMainWindow, public IMainWindowState, private IStartupSteps
{
    Q_OBJECT
public:
    // Runs the start-up; expects the catalogue (CreateTovraFiles). Whether a user is logged on at
    // the end is StartResult(): anything else ends the program.
    explicit TFormQORV(std::optional<quint8> Edition = std::nullopt, QWidget *parent = nullptr);
    explicit TFormQORV(TFormQORVOptions Options, QWidget *parent = nullptr);
    ~TFormQORV() override;

    TStartupResult StartResult() const { return FStartResult; }
    quint8 Edition() const { return FEdition; }
    TAppContext &Context() const { return *FContext; }

    // The window's messages and deferred texts.
    MainMessageBus &Bus() const { return *FBus; }
    // Every hook the window and its assembly fill, as each was published.
    TSeamRegistry &Seams() { return FSeams; }
    TFormObjectInspector *Inspector() const { return FInspector; }
    // The open project and its panels; its signals say what changed.
    TWorkspace &Workspace() const { return *FWorkspace; }
    // Training: the hidden Help menu items, the training controller, the front handlers.
    TMainWindowTraining &Training() const { return *FTraining; }
    // The project tree, node views, panel activation and the panel front replicas.
    TMainWindowProject &ProjectView() const { return *FProjectView; }
    // The Project and Configure commands (none when the start-up ended before the stores were made).
    TMainWindowCommands *Commands() const { return FCommands.get(); }
    // Activation, F1, closing.
    TMainWindowLifeCycle &LifeCycle() const { return *FLifeCycle; }
    // The project tree's and the help pane's buttons.
    TProjectTreeControls &TreeControls() const { return *FTreeControls; }
    // The inspector's renames and the help pane's shortcut links.
    TInspectorRenames &Renames() const { return *FRenames; }
    // The editors and windows on the current addressable panel.
    TPanelWindowLauncher &PanelWindows() const { return *FPanelWindows; }
    // The report operations.
    TMainWindowReports &Reports() const { return *FReports; }
    // The addressable panel pages and the status LEDs of the fronts.
    TMainWindowTovraPages &TovraPages() const { return *FTovraPages; }
    // The conventional Communication menu, the modem picture's pop-up and the Reports menu.
    TMainWindowConvComm &ConvComm() const { return *FConvComm; }
    // The addressable connection commands, the session manager's host.
    TMainWindowConnection &Connection() const { return *FConnection; }
    // Edit > Undo and Redo over the open panels' histories (none when the start-up ended before).
    TMainWindowUndo *Undo() const { return FUndo; }
    // The project tree's popup menu ("PopupMenuAdd").
    QMenu *TreePopup() const { return FTreePopup; }

    // ---- Menus by edition, panel class and authority ----
    void SetAddPanelMenu();
    void SetAddPanelPopup();
    // Also whenever the current panel changes and after a project is created or opened.
    void UpdateMenusForPanel(const TPanelBase *CurrentPanel) override;
    void SetMenusByAuthority();

    // ---- The program's state and the commands it allows ----
    // The one place the state is taken from the window's pieces.
    TProgramState ProgramState() const override;
    // Withholds the commands the state does not allow (none when the start-up ended before).
    TCommandGate *CommandGate() const { return FCommandGate.get(); }
    // The state may have changed: the commands follow it at once.
    void UpdateCommandStates() override;
    // Before whatever would free or replace the current panel (a click on another node, Close, Open,
    // the project manager, closing the window): a conventional job running on it ends once the user
    // agrees, and says so in its log. False: the user keeps the job, and the panel stays.
    bool LetGoOfJobPanel() override;

    // The inspector shows its object's values again once the running edit has ended.
    void RefreshInspectorLater();

    // ---- State set at creation ----
    // The rest lives with its owner: the drag states and the modem light with the fronts
    // (ProjectView()), the training speed and the macro recording with the training
    // (Training().Controller()), the current panel's name with the panel set.
    // On when the first administrator was made during this start (the first activation reads it).
    bool FirstRun = false;

private:
    void CreateWindowBasics();
    void RunStartup(IStartupObserver *Observer);
    // IStartupSteps
    void RunStep(TStartupStep Step) override;
    bool Logon(TWhileWaiting &Waiting) override;
    void ShowStartupError(const QString &Text) override;

    void HideEditionMenus();
    void CreateInspector();
    void CreateProjectView();
    void CreateCommStatusWindow();
    void CreateSessionManager();
    void LoadPanelPictures();
    void ShowEditionFrontTab();
    void AfterLogon();
    void AfterGoodLogon();
    void OnTovraConnectDeclined();
    void CreateTraining();
    void CreateCommandGate();
    // The window's parts that work on the project view: renames, tree buttons, panel windows, life cycle.
    void CreateViewParts();
    // Plugs the controllers into each other where one uses what another builds.
    void ConnectControllers();
    // Withdraws the process-wide pointers to what this window owns.
    void Unpublish();

    quint8 FEdition = 0;
    TLogonWindowsFactory FLogonWindows;
    std::function<void()> FBeforeFirstText;
    QStringList FBroughtProjects;
    TStartupResult FStartResult = TStartupResult::Failed;
    // Before every part that publishes into it, so that it outlives them.
    TSeamRegistry FSeams;
    MainMessageBus *FBus;
    std::unique_ptr<TAppContext> FContext;
    std::unique_ptr<IMainSession> FMainSession;
    // It reads the pieces below: the destructor ends it before any of them goes.
    std::unique_ptr<TCommandGate> FCommandGate;
    QMenu *FTreePopup = nullptr;
    QList<QMenu *> FBarMenus; // on the menu bar once a user has logged on
    TFormObjectInspector *FInspector = nullptr;
    std::unique_ptr<TMainWindowTraining> FTraining;
    // Before the parts that listen to it, so that it outlives them.
    std::unique_ptr<TMainWindowNotice> FPanelNotice;
    std::unique_ptr<TWorkspace> FWorkspace;
    std::unique_ptr<TMainWindowProject> FProjectView;
    TMainWindowConvPages *FConvPages = nullptr; // owned by the project view
    std::unique_ptr<TMainWindowCommands> FCommands;
    std::unique_ptr<TInspectorRenames> FRenames;
    std::unique_ptr<TProjectTreeControls> FTreeControls;
    std::unique_ptr<TPanelWindowLauncher> FPanelWindows;
    std::unique_ptr<TMainWindowLifeCycle> FLifeCycle;
    std::unique_ptr<TMainWindowReports> FReports;
    std::unique_ptr<TMainWindowTovraPages> FTovraPages;
    std::unique_ptr<TMainWindowConvComm> FConvComm;
    std::unique_ptr<TMainWindowConnection> FConnection;
    TMainWindowUndo *FUndo = nullptr; // a child of the window
};

} // namespace qorv
