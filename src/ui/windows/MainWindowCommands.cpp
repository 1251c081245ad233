/*
 * Carries out the project commands' requests on the main window. Menu commands run handlers of a
 * TProjectCommands object, which calls back through the view interface for the tree, pages,
 * inspector, menus and session. Requests for a modal window go on to FWindows, so that set can be
 * exchanged while the commands keep the same interface. The constructor makes the commands before
 * it connects the menus, because the menu handlers dereference FCommands. It also lends itself to
 * the view and, where the project has no prompter yet, the bus's teller to the project; the
 * destructor takes both back.
 */
#include "ui/windows/MainWindowCommands.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>
#include "ui/tree/ProjectTreeModel.h"
#include <QTreeView>

#include "comm/TovraSessionManager.h"
#include "comm/windows/CommStatusForm.h"
#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/PanelBase.h"
#include "projects/PropProject.h"
#include "projects/Users.h"
#include "projects/windows/FormPanel.h"
#include "projects/windows/FormProject.h"
#include "projects/windows/FormSaveAs.h"
#include "projects/windows/FormTransfer.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/MainMessageBus.h"
#include "ui/Prompter.h"
#include "ui/SeamRegistry.h"
#include "ui/startup/AppContext.h"
#include "ui/startup/MenuPolicy.h"
#include "ui/tree/PanelSet.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/MainMessageBus.h"
#include "ui/windows/MainWindowState.h"
#include "ui/windows/MainWindowConnection.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/PanelHistory.h"
#include "ui/windows/MainWindowTraining.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaDragging.h"

namespace qorv {

namespace {

QString ProjectsDir() { return StartedTovraFiles().ProjectsDir(); }

} // namespace

// ---- The real modal windows ----

std::optional<QString> TProjectDialogWindows::ProjectManager(const TProjectManagerRequest &Request)
{
    TAppContext &context = FContext;
    // Without owner, as the project manager may run again from inside itself.
    TFormProject form(*context.Users(), *context.Project(), ProjectsDir());
    // All settings go in before exec(), which runs the dialog's own event loop and returns when
    // the dialog is closed.
    form.SetMode(Request.Mode);
    form.ShowUserControls(Request.UserControls);
    form.SetCurrentProjectName(Request.CurrentProjectName);
    // A large project shows the loading notice from the click on; its tree ends it.
    TMainWindowProject &view = FView;
    // The direct connection runs ShowLoading inside the emission, while the manager is still at
    // work. The form is the context object, so the connection ends with it.
    QObject::connect(
        &form.Manager(), &TProjectManager::Progress, &form, [&view](int Percent) { view.ShowLoading(Percent); },
        Qt::DirectConnection);
    // The same notice, but with an answer: the result of ShowLoading goes back to the manager,
    // which a signal could not carry.
    form.Manager().Dialogs.StoppableProgress = [&view](int Percent) { return view.ShowLoading(Percent, true); };
    QObject::connect(
        &form.Manager(), &TProjectManager::ProgressEnded, &form, [&view] { view.EndLoading(); }, Qt::DirectConnection);
    // Events is optional. The pointer is copied into the lambdas, so the receiver has to live
    // until the form has closed.
    if (IProjectManagerEvents *events = Request.Events) {
        // What the commands raise is told here: it must not unwind through the signal's emission.
        QObject::connect(
            &form, &TFormProject::ManagementAsked, &form,
            [events] { guarded(QString(), [events] { events->ManagementAsked(); }); }, Qt::DirectConnection);
        // Direct as well, so the receiver has dealt with the deletion before the manager goes on
        // after its emission.
        QObject::connect(
            &form.Manager(), &TProjectManager::ProjectDeleted, &form,
            [events] { guarded(QString(), [events] { events->ProjectDeleted(); }); }, Qt::DirectConnection);
    }
    form.btnRename->setEnabled(Request.RenameEnabled);
    // Accepting with an empty name counts as a cancel. In both cases no project name is answered,
    // so no tree follows to end the loading notice and it has to be ended here.
    if (form.exec() != QDialog::Accepted || form.ProjectName().isEmpty()) {
        view.EndLoading();
        return std::nullopt;
    }
    return form.ProjectName();
}

// Answers the name and the new-version choice, or nothing on a cancel. The project and the user
// store are dereferenced without a test, so both have to exist before Save As is offered.
std::optional<TSaveAsAnswer> TProjectDialogWindows::SaveAs(const QString &ProjectName)
{
    TAppContext &context = FContext;
    TFormSaveAs form(*context.Project(), &context.Users()->LoggedOnUser(), ProjectsDir(), &FParent);
    form.SetProjectName(ProjectName);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return TSaveAsAnswer{form.GetProjectName(), form.NewVersion()};
}

// Mode sets up the form and also picks the answer: 0 answers SelectedTemplate(), 1 answers
// TemplateName(). Any other mode, say 2, still runs the form but answers nothing even when it was
// accepted, which a caller cannot tell from a cancel.
std::optional<QString> TProjectDialogWindows::Templates(int Mode)
{
    TFormPanel form(*FContext.Users(), StartedTovraFiles().TemplateDir(), &FParent);
    form.SetMode(Mode);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    if (Mode == 0)
        return form.SelectedTemplate();
    if (Mode == 1)
        return form.TemplateName();
    return std::nullopt;
}

void TProjectDialogWindows::Import(const QString &File)
{
    TFormImport form(*FContext.Users(), ProjectsDir(), &FParent);
    form.edImportFile->setText(File);
    // The form's rules are told the open project's name. With no project, or a closed one,
    // OpenProject keeps the value the form gave it.
    TPropProject *project = FContext.Project();
    if (project && project->IsOpen())
        form.Rules().OpenProject = project->Project_Name();
    form.exec();
}

void TProjectDialogWindows::Export()
{
    TFormExport form(*FContext.Users(), ProjectsDir(), DefaultExportFolder(), *FContext.Settings(),
                     &FParent);
    // The result of exec() is dropped, as in Import: the caller does not learn whether the user
    // went through with it.
    form.exec();
}

// ---- The glue ----

TMainWindowCommands::TMainWindowCommands(const TMainWindowCommandParts &Parts)
    : FParts(Parts), FWindows(std::make_unique<TProjectDialogWindows>(Parts.Window, Parts.View, Parts.Context))
{
    // FParts keeps references and plain pointers, so the window's parts have to outlive this
    // object.
    TMainWindowProject &view = FParts.View;
    TPropProject &project = *FParts.Context.Project();
    // A prompter that is already set is kept, and the destructor will then leave it alone too.
    if (!project.Prompter())
        Hand(FParts.Context.Seams(), QStringLiteral("project.Prompter"), project, &TPropProject::SetPrompter,
             &FParts.Bus.Teller());
    // The interfaces are private bases, so the conversion from this class is allowed here but not
    // inside make_unique. The references have to be made before the call.
    IProjectView &commandsView = *this;
    IProjectWindows &commandsWindows = *this;
    FCommands = std::make_unique<TProjectCommands>(project, *FParts.Context.Users(), view.Panels(), commandsView,
                                                   commandsWindows, FParts.Bus.Teller(), FParts.Context.Edition());
    Hand(FParts.Context.Seams(), QStringLiteral("view.Leaving"), view, &TMainWindowProject::SetLeaving,
         static_cast<IProjectLeaving *>(this));
    ConnectMenus();
}

// Each loan is taken back only if it is still this object's: a leaving handler or prompter set by
// someone else in the meantime stays. Without the first step the view would keep a pointer to a
// destroyed object. The project may be gone by this time, so it is tested first.
TMainWindowCommands::~TMainWindowCommands()
{
    if (FParts.View.Leaving() == this)
        FParts.View.SetLeaving(nullptr);
    if (TPropProject *project = FParts.Context.Project(); project && project->Prompter() == &FParts.Bus.Teller())
        project->SetPrompter(nullptr);
}

void TMainWindowCommands::SetWindows(std::unique_ptr<IProjectWindows> Windows)
{
    // FWindows is thus never null, and the forwarding methods below use it without a test. The
    // assignment destroys the old set, so do not exchange it while one of its windows is open.
    FWindows = Windows ? std::move(Windows) : std::make_unique<TProjectDialogWindows>(FParts.Window, FParts.View, FParts.Context);
}

void TMainWindowCommands::ConnectMenus()
{
    // The tree's pop-up items and New run these commands' handlers too (MainMenu.txt, "of=").
    TCommandActions &actions = TCommandActions::Of(FParts.Window);
    // Turns a command name and a handler of TProjectCommands into a connection. FCommands is read
    // when the command runs, not when it is connected.
    const auto on = [&](const char *Name, void (TProjectCommands::*Handler)()) {
        actions.On(QLatin1String(Name), *this, [this, Handler] { ((*FCommands).*Handler)(); });
    };
    using C = TProjectCommands;
    on("mnuManageProject", &C::mnuManageProjectClick);
    on("mnuOpenProject", &C::mnuOpenProjectClick);
    on("mnuDeleteProject", &C::mnuDeleteProjectClick);
    on("mnuSave", &C::mnuSaveClick);
    on("mnuSaveAs", &C::mnuSaveAsClick);
    on("mnuSaveAsTemplate", &C::mnuSaveAsTemplateClick);
    on("mnuCreateFromTemplate", &C::mnuCreateFromTemplateClick);
    on("mnuDeleteTemplate", &C::mnuDeleteTemplateClick);
    on("mnuImport", &C::mnuImportClick);
    on("mnuExport", &C::mnuExportClick);
    on("mnuClose", &C::mnuCloseClick);
    on("mnuAddRegion", &C::mnuAddRegionClick);
    on("MnuAddSite", &C::mnuAddSiteClick);
    on("mnuDelete", &C::mnuDeleteClick);
    // These eight items share one handler; the number delivered as Model tells it which panel to
    // add.
    for (const char *name : {"mnuAddKelmA", "mnuAddKelmB", "mnuAddKelmC", "mnuAddBromA", "mnuAddBromB", "mnuAddBromC",
                             "mnuAddTovraSmall", "mnuAddTovraLarge"})
        actions.OnTag(QLatin1String(name), *this, [this](int Model) { FCommands->mnuAddPanelClick(Model); });
}

// ---- IProjectView ----

QModelIndex TMainWindowCommands::SelectedNode() const { return FParts.View.SelectedNode(); }

void TMainWindowCommands::RebuildTree(const QString &Name) { FParts.View.BuildProjectTree(Name); }

void TMainWindowCommands::SetNodeCaption(const QModelIndex &Node, const QString &Caption)
{
    FParts.View.TreeModel()->setData(Node, Caption);
}

void TMainWindowCommands::ExpandNode(const QModelIndex &Node) { FParts.View.Tree()->expand(Node); }

void TMainWindowCommands::CollapseNode(const QModelIndex &Node) { FParts.View.Tree()->collapse(Node); }

void TMainWindowCommands::SelectNode(const QModelIndex &Node) { FParts.View.SelectNode(Node); }

void TMainWindowCommands::SelectPanelNode(int Code) { FParts.View.SelectPanelNode(Code, false); }

void TMainWindowCommands::ShowNodeView() { FParts.View.ShowNodeView(); }

// Puts the window into the state of a project just shown: nothing inspected, no page, the viewer's
// dock visible and the root selected. The root is selected last, so that whatever its selection
// brings up is not taken away again by HideAllPages.
void TMainWindowCommands::ShowProjectView()
{
    TMainWindowProject &view = FParts.View;
    ClearInspector();
    view.HideAllPages();
    if (auto *dock = FParts.Window.findChild<QDockWidget *>(QStringLiteral("dockProjViewer")))
        dock->show();
    view.Tree()->expand(view.SelectedNode());
    // The tree takes the viewer's full height until a help pane docks below it.
    if (auto *splitter = view.ProjViewer()->findChild<QSplitter *>(QStringLiteral("spProjHelp")))
        splitter->setSizes({view.ProjViewer()->height(), 0});
    // An empty tree has no valid index at row 0, and the selection is then left alone. A root that
    // is already selected is not selected a second time.
    const QModelIndex root = view.TreeModel()->index(0, 0);
    if (root.isValid() && view.SelectedNode() != root)
        view.SelectNode(root);
}

void TMainWindowCommands::ShowProjectHelp() { FParts.View.ShowHelpTopic(QStringLiteral("Project")); }

void TMainWindowCommands::CloseProjectView()
{
    TMainWindowProject &view = FParts.View;
    // The dock is hidden first, so the tree is emptied out of sight.
    if (auto *dock = FParts.Window.findChild<QDockWidget *>(QStringLiteral("dockProjViewer")))
        dock->hide();
    // The tree of the project let go goes with it: the next project, or another program, has its
    // memory, and the next open has nothing to clear.
    view.ReleaseTree();
    view.HideAllPages();
    // A timer left running would go on firing after the project's view has been closed.
    view.ModemLight().TimerModemLight.stop();
    FParts.Training.Controller().CloseTrainingWindows();
    // The panels' histories belong to the project left.
    if (TPanelHistory *history = TPanelHistory::Instance())
        history->ForgetPutAside();
}

void TMainWindowCommands::HideAllPages() { FParts.View.HideAllPages(); }

// Lets go of the inspected object and also hides the window; EmptyInspector does the first part
// alone. The inspector may be missing from the parts, so each use of it in this class is preceded
// by a null test.
void TMainWindowCommands::ClearInspector()
{
    EmptyInspector();
    if (TFormObjectInspector *inspector = FParts.Inspector)
        inspector->hide();
}

void TMainWindowCommands::EmptyInspector()
{
    if (TFormObjectInspector *inspector = FParts.Inspector)
        inspector->Inspect(nullptr);
}

void TMainWindowCommands::CommitInspectorEdits()
{
    if (TFormObjectInspector *inspector = FParts.Inspector)
        inspector->CommitEditors();
}

void TMainWindowCommands::InspectProject(bool ReadOnly)
{
    TFormObjectInspector *inspector = FParts.Inspector;
    TPropProject *project = FParts.View.Workspace().Project();
    if (!inspector || !project)
        return;
    // Set before Inspect, so the inspector meets properties that are already read-only. Passing
    // false does not open them again: the project's flags stay as they are.
    if (ReadOnly)
        project->SetAllReadOnly();
    inspector->Inspect(project);
    inspector->show();
    FParts.View.PlaceInspector();
}

void TMainWindowCommands::HideEventNotifications()
{
    if (TFormEventNotification *window = FParts.View.EventNotifications)
        window->hide();
}

void TMainWindowCommands::HideNarratorPicture()
{
    if (auto *narrator = FParts.Window.findChild<QLabel *>(QStringLiteral("imgNarrator")))
        narrator->hide();
}

// The inspector keeps its object here, unlike in ClearInspector, so showing it again is enough to
// bring the object back. The communication status window may stay up, by the rule in
// HideCommStatus.
void TMainWindowCommands::HideFloatingWindows()
{
    // The connection commands' version also remembers what was visible to restore it afterwards.
    if (TFormObjectInspector *inspector = FParts.Inspector)
        inspector->hide();
    HideEventNotifications();
    HideCommStatus();
}

void TMainWindowCommands::RefreshInspectorLater() { FParts.Bus.RefreshInspectorLater(); }

// A name without a menu item is skipped, so a list may hold items that this window's menu lacks.
void TMainWindowCommands::EnableItems(std::initializer_list<const char *> Names, bool Enabled)
{
    for (const char *name : Names)
        if (QAction *action = FindMenuItem(FParts.Window, QLatin1String(name)))
            action->setEnabled(Enabled);
}

void TMainWindowCommands::EnableProjectItems(bool Enabled)
{
    // The order matters where the steps touch the same item: the menu state is applied over these
    // direct settings, and the command states are updated last.
    EnableItems({"mnuReportSystemProject", "mnuSave", "mnuSaveAs"}, Enabled);
    ApplyMenuState(FParts.Window, ProjectMenuState(Enabled));
    FParts.State.UpdateCommandStates();
}

void TMainWindowCommands::EnablePanelItems(bool Enabled) { EnableItems({"mnuReportPanel", "mnuTool"}, Enabled); }

void TMainWindowCommands::EnableConfigureMenu(bool Enabled) { EnableItems({"MnuConfigure"}, Enabled); }

void TMainWindowCommands::UpdateMenusForPanel()
{
    FParts.State.UpdateMenusForPanel(FParts.View.Panels().CurrentPanel());
}

void TMainWindowCommands::UpdateMenusForSelection()
{
    TMainWindowProject &view = FParts.View;
    view.UpdateReportMenus();
    view.UpdateMenusForNode(view.SelectedNode());
}

bool TMainWindowCommands::SessionExists() const { return FParts.Context.SessionManager() != nullptr; }

bool TMainWindowCommands::SessionConnected() const
{
    const TTovraSessionManager *manager = FParts.Context.SessionManager();
    return manager && manager->State() == TTovraSessionManager::ssConnected;
}

// Without a manager there is no session, which counts as idle but neither as connected nor as
// connecting. Idle is not the opposite of connected either: in state ssConnecting both SessionIdle
// and SessionConnected answer false.
bool TMainWindowCommands::SessionIdle() const
{
    const TTovraSessionManager *manager = FParts.Context.SessionManager();
    return !manager || manager->State() == TTovraSessionManager::ssIdle;
}

// Asks the window's program state, not the session manager as its neighbours do.
bool TMainWindowCommands::PanelJobRunning() const { return FParts.State.ProgramState() == TProgramState::Job; }

bool TMainWindowCommands::SessionConnecting() const
{
    const TTovraSessionManager *manager = FParts.Context.SessionManager();
    return manager && manager->State() == TTovraSessionManager::ssConnecting;
}

bool TMainWindowCommands::LetGoOfJobPanel() { return FParts.State.LetGoOfJobPanel(); }

void TMainWindowCommands::StartDisconnect()
{
    // Tells of a cut-off write as well, and adds the controller's own follow-up; DisconnectThen
    // below takes the caller's step instead.
    FParts.Connection.DisconnectSession();
}

void TMainWindowCommands::DisconnectThen(std::function<void()> Step)
{
    // Close ends the session as leaving the panel does: a write it cuts off is said.
    FParts.Connection.SayWriteCutOff();
    // Comes after SayWriteCutOff, so that a write still running is abandoned and told before the
    // disconnect begins.
    FParts.Connection.Controller().DisconnectThen(std::move(Step));
}

void TMainWindowCommands::HideCommStatus()
{
    // A window that tells how its job ended stays until the user closes it, whatever the command
    // that leaves the panel or the project: the end of every job is seen.
    if (SessionExists() && !GetCommStatusForm().Finished())
        GetCommStatusForm().hide();
}

// ---- IProjectLeaving ----

bool TMainWindowCommands::SaveBeforeLeaving()
{
    // The program ends as Project > Close leaves the project: a session asks first, and the window
    // closes once it is down.
    QMainWindow &window = FParts.Window;
    // The chain stops at the first refusal: the job's panel, then the session, then unsaved work.
    // While the session holds the project, the save question is therefore not reached. The step
    // may run after this method has returned, which is sound because it captures the main window
    // itself and no local object.
    return LetGoOfJobPanel() && FCommands->SessionLetsGo([&window] { window.close(); })
           && FCommands->SaveBeforeLeaving();
}

// ---- IProjectWindows ----

std::optional<QString> TMainWindowCommands::ProjectManager(const TProjectManagerRequest &Request)
{
    // FWindows is read at each call, so a set given to SetWindows counts from the next window on.
    return FWindows->ProjectManager(Request);
}

std::optional<TSaveAsAnswer> TMainWindowCommands::SaveAs(const QString &ProjectName)
{
    return FWindows->SaveAs(ProjectName);
}

std::optional<QString> TMainWindowCommands::Templates(int Mode) { return FWindows->Templates(Mode); }

void TMainWindowCommands::Import(const QString &File) { FWindows->Import(File); }

void TMainWindowCommands::OfferImport(const QString &File)
{
    // The right to import is read off the menu item, so this way in obeys the same rule as the
    // menu. A missing item counts as a refusal.
    const QAction *action = FindMenuItem(FParts.Window, QStringLiteral("mnuImport"));
    if (!action || !action->isEnabled()) {
        // TellLater is used so that the start-up or caller is not held up by a message here. The
        // path is shown in the platform's form: on Windows C:/a/b becomes C:\\a\\b.
        FParts.Bus.Teller().TellLater(
            QStringLiteral("%1 was not imported: only an administrator may import projects.")
                .arg(QDir::toNativeSeparators(File)));
        return;
    }
    guarded(QString(), [&] { FCommands->OfferImport(File); });
}

void TMainWindowCommands::Export() { FWindows->Export(); }

} // namespace qorv

#include "moc_MainWindowCommands.cpp"
