/*
 * Drives the main window's life cycle and the tools around the project tree: activation, keys,
 * closing, expanding and collapsing, the help pane's height, renames from the inspector and the
 * opening of editors. Window and tree input arrives through one event filter, which commits the
 * inspector's pending edit before the tree acts and offers a save before a close goes through.
 * Much of the work is reached through function members such as RenamePanel or OpenLoopMap, which
 * are tested before use because they may be unset. On closing, FormDestroy runs once and before
 * EndProgram, and FSavedBeforeClosing tells it whether the documents were already dealt with.
 */
#include "ui/windows/MainWindowEvents.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyle>
#include "ui/tree/ProjectTreeModel.h"
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <iostream>

#include "comm/windows/CommStatusForm.h"
#include "diagnostics/PanelStatus.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "foundation/controls/FormPlacement.h"
#include "panels/DataCompatibility.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "properties/TextFormat.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/MainMessageBus.h"
#include "ui/Prompter.h"
#include "ui/SeamRegistry.h"
#include "ui/commands/ReportCommands.h"
#include "ui/commands/WindowEventRules.h"
#include "ui/connection/TovraSession.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/FormWaiting.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/MainWindowConvComm.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/PanelHistory.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {

namespace {

// The workspace's project comes first and the context's is the fallback; the result is null when
// neither has one, so callers have to test it.
TPropProject *ProjectOf(TFormQORV &Window)
{
    TPropProject *shown = Window.Workspace().Project();
    return shown ? shown : Window.Context().Project();
}

// Empty when there is no project or it is not open.
QString ProjectName(TFormQORV &Window)
{
    TPropProject *project = ProjectOf(Window);
    return project && project->IsOpen() ? project->GetProjectProperty(QStringLiteral("ItemName")) : QString();
}

// Without a prompter the text is dropped silently, unlike in ReportSaveFailure, which falls back
// to the error stream.
void Inform(const QString &Text)
{
    if (IPrompter *prompter = Prompter())
        prompter->Information(MessageCaption(), Text);
}

// Depth first in control order; names compare without letter case.
QWidget *FindControl(QWidget *Parent, const QString &Name)
{
    // A child is tested before its own descendants, but those come before the next sibling. With
    // equal names, one deep inside the first child therefore wins over the second child itself.
    // Children that are not widgets, such as layouts, are skipped. Parent's own name is not
    // tested.
    for (QObject *child : Parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget)
            continue;
        if (widget->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return widget;
        if (QWidget *found = FindControl(widget, Name))
            return found;
    }
    return nullptr;
}

// The loop-status history (made on first use) takes the panel's ".DLS": the status answers of the
// panel's session are kept there.
void PointLoopStatusAt(TTovraPanel &Panel)
{
    TPanelStatus::Create().SetFileName(StartedTovraFiles().PanelLoopStatusPath(Panel.GetPanelName()));
}

} // namespace

// ---- The report operations' view of the window ----

class TMainWindowReportHost : public IReportCommandsHost
{
public:
    // Keeps references only. TMainWindowEvents owns this host and is itself a child of the window,
    // so both outlast it.
    TMainWindowReportHost(TFormQORV &Window, TMainWindowEvents &Events) : FWindow(Window), FEvents(Events) {}

    TPanelBase *CurrentPanel() override { return View().Panels().CurrentPanel(); }
    TTovraPanel *ReadPanel() override { return View().Panels().ReadPanel(); }
    // Without a panel node the index is invalid, its data is an empty value, and the caption comes
    // out as an empty string.
    QString PanelNodeCaption() override { return PanelNodeOf(View().SelectedNode()).data().toString(); }
    QString OpenProjectName() override { return FEvents.ProjectNames().first; }
    QString ProjectObjectName() override { return FEvents.ProjectNames().second; }
    QString ProjectDataFile() override
    {
        TPropProject *project = ProjectOf(FWindow);
        return project ? StartedTovraFiles().ProjectXmlPath(ProjectName(FWindow), project->GetProjectProperty(QStringLiteral("Version")))
                       : QString();
    }
    void SaveProject() override
    {
        TPropProject *project = ProjectOf(FWindow);
        if (project && project->IsOpen())
            project->Save();
    }
    void AddActivity(const QString &Text) override
    {
        FWindow.Context().AddActivity(FWindow.Context().LoggedOnName(), Text);
    }
    bool PanelWasRead() override { return FWindow.ConvComm().ShownPanelWasRead(); }
    void SetDifferenceInputs(TTovraPanel *Actual, TTovraPanel *Expected) override
    {
        // NotAvailable has to leave by an exception, here and at the other places that use this
        // pattern: the line after it calls the function that was just found unset.
        if (!FEvents.SetDifferenceInputs)
            NotAvailable("The difference report");
        FEvents.SetDifferenceInputs(Actual, Expected);
    }
private:
    TMainWindowProject &View() { return FWindow.ProjectView(); }

    TFormQORV &FWindow;
    TMainWindowEvents &FEvents;
};

// ---- Construction ----

TMainWindowEvents::TMainWindowEvents(TFormQORV &Window) : QObject(&Window), FWindow(Window)
{
    // The window is filtered first and the tree in ConnectTree; eventFilter tells the two apart by
    // the watched object.
    FWindow.installEventFilter(this);
    BuildButtons();
    ConnectTree();
    ConnectMenus();
    // The inspector's name editor: the project's name or the current panel's.
    if (TFormObjectInspector *inspector = FWindow.Inspector())
        Publish(FWindow.Seams(), QStringLiteral("inspector.OnRename"), inspector->OnRename,
                [this, inspector](QString &OldName, QString &NewName) {
                    // Stays false when the work inside guarded fails, so the inspector is told
                    // that the old name still holds. The type of the inspected object decides
                    // between the project's and the panel's rename.
                    bool renamed = false;
                    guarded(QString(), [&] {
                        renamed = dynamic_cast<TPropProject *>(inspector->CurrentObject())
                            ? RenameProjectFromInspector(OldName, NewName)
                            : RenamePanelFromInspector(OldName, NewName);
                    });
                    return renamed;
                });
    // The help pane's shortcut links lead to the node they name under the current panel.
    if (TFormWebHelp *pane = FWindow.Inspector() ? FWindow.Inspector()->HelpPane() : nullptr)
        Publish(FWindow.Seams(), QStringLiteral("help.OnShortcut"), pane->OnShortcut,
                [this](int Code) { guarded(QString(), [&] { SelectNodeFromInspector(Code); }); });
}

TMainWindowEvents::~TMainWindowEvents()
{
    FWindow.removeEventFilter(this);
    if (TFormObjectInspector *inspector = FWindow.Inspector())
        inspector->OnRename = nullptr;
}

void TMainWindowEvents::BuildButtons()
{
    TMainWindowProject &view = FWindow.ProjectView();
    // Makes one button, wires its click through guarded and appends it to Parent's layout. That
    // layout must exist before the first call, and the order of the calls is the order on the bar.
    const auto button = [this](QWidget *Parent, const char *Name, const char *Hint, QStyle::StandardPixmap Icon,
                               void (TMainWindowEvents::*Click)()) {
        auto *made = new QToolButton(Parent);
        made->setObjectName(QLatin1String(Name));
        made->setToolTip(TranslateText(QLatin1String(Hint)));
        // A picture only: assistive tools read what it does.
        made->setAccessibleName(made->toolTip());
        made->setIcon(Parent->style()->standardIcon(Icon));
        made->setAutoRaise(true);
        connect(made, &QToolButton::clicked, this, [this, Click] { guarded(QString(), [&] { (this->*Click)(); }); });
        Parent->layout()->addWidget(made);
        return made;
    };

    auto *treeBar = new QWidget;
    treeBar->setObjectName(QStringLiteral("pnlTreeButtons"));
    auto *row = new QHBoxLayout(treeBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    button(treeBar, "sbFullExpand", "Expand All", QStyle::SP_ArrowDown, &TMainWindowEvents::sbFullExpandClick);
    button(treeBar, "sbFullCollapse", "Collapse All", QStyle::SP_ArrowUp, &TMainWindowEvents::sbFullCollapseClick);
    button(treeBar, "sbBranchExpand", "Expand Branch", QStyle::SP_ArrowRight, &TMainWindowEvents::sbBranchExpandClick);
    button(treeBar, "sbBranchCollapse", "Collapse Branch", QStyle::SP_ArrowLeft, &TMainWindowEvents::sbBranchCollapseClick);
    // The stretch after the buttons packs them to the left; on the help title it is added before
    // them and pushes them to the right.
    row->addStretch(1);
    // Position 1 puts the bar below the viewer's first entry. Inserting it also gives it a parent,
    // which then owns it.
    if (auto *viewer = qobject_cast<QBoxLayout *>(view.ProjViewer()->layout()))
        viewer->insertWidget(1, treeBar);

    // The help pane's two buttons sit on its title bar. Minimized, the pane is its title bar only:
    // nothing below the title asks for room of its own.
    QLabel *title = view.HelpDescription();
    // The pane is found as the parent of its title label. SetHelpPaneHeight takes the same way, so
    // the title must stay a direct child of the pane.
    QWidget *pane = title->parentWidget();
    pane->layout()->setSpacing(0);
    if (auto *dock = pane->findChild<QWidget *>(QStringLiteral("pnlDock"), Qt::FindDirectChildrenOnly)) {
        // Ignored makes the splitter disregard the dock's preferred height, and the missing layout
        // constraint keeps its contents from forcing a minimum. Either one left in place could
        // stop the pane from shrinking to its title.
        dock->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        dock->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    }
    auto *bar = new QHBoxLayout(title);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(1);
    bar->addStretch(1);
    button(title, "sbMinimize", "Minimize", QStyle::SP_TitleBarMinButton, &TMainWindowEvents::sbMinimizeClick);
    button(title, "sbMaxRestore", "Maximize", QStyle::SP_TitleBarMaxButton, &TMainWindowEvents::sbMaxRestoreClick);
}

void TMainWindowEvents::ConnectTree()
{
    QTreeView *tree = FWindow.ProjectView().Tree();
    tree->installEventFilter(this);
    // Mouse presses reach an item view through its viewport and key presses through the view
    // itself, so both need the filter.
    tree->viewport()->installEventFilter(this);
    // The connection belongs to the selection model the tree has now. Giving the tree another
    // model replaces that object, and the change handler would no longer be called.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { guarded(QString(), [this] { fcTVProjectChange(); }); });
    connect(tree, &QTreeView::expanded, this, &TMainWindowEvents::fcTVProjectExpandingCollapsing);
    connect(tree, &QTreeView::collapsed, this, &TMainWindowEvents::fcTVProjectExpandingCollapsing);
}

void TMainWindowEvents::ConnectMenus()
{
    TCommandActions &actions = TCommandActions::Of(FWindow);
    // One shortcut for the whole window: F1 reaches it from every control.
    actions.Action(QStringLiteral("mnuHelpTopic")).setShortcutContext(Qt::WindowShortcut);
    actions.On(QStringLiteral("mnuHelpTopic"), *this, [this] { OpenHelp(); });
    actions.On(QStringLiteral("mnuStatusDiagnostic"), *this, [this] { mnuStatusDiagnosticClick(); });
}

bool TMainWindowEvents::eventFilter(QObject *Watched, QEvent *Event)
{
    // Returns true only to stop an event: a close that was refused, or a key that FormKeyDown
    // used. An accepted close still returns false, so the window's own close handling follows
    // after everything was freed here.
    if (Watched == &FWindow) {
        if (Event->type() == QEvent::WindowActivate)
            guarded(QString(), [this] { FormActivate(); });
        else if (Event->type() == QEvent::Close) {
            // A save that failed keeps the user in the project, with nothing freed, unless they
            // chose to leave without saving.
            bool saved = true;
            // Once FormDestroy has run there is nothing left to save, so a second close event
            // skips the question.
            const bool saving = !FDestroyed && SaveBeforeLeaving;
            // A save that fails inside guarded counts like one that answered false: the window
            // stays open.
            if (saving && !guarded(QString(), [&] { saved = SaveBeforeLeaving(); }))
                saved = false;
            if (!saved) {
                Event->ignore();
                return true;
            }
            // Once set it stays set. FormDestroy reads it and writes neither the project nor the
            // panels again.
            FSavedBeforeClosing = FSavedBeforeClosing || saving;
            // The order matters: EndProgram announces the end, so all saving and freeing has to be
            // over by then.
            FormDestroy();
            EndProgram();
        }
        else if (Event->type() == QEvent::KeyPress)
            return FormKeyDown(*static_cast<QKeyEvent *>(Event));
        return false;
    }
    QTreeView *tree = FWindow.ProjectView().Tree();
    // The filter sees the input before the tree does, so the edit is committed while the old node
    // is still selected. The event itself is passed on.
    const bool treeInput = (Watched == tree->viewport() && Event->type() == QEvent::MouseButtonPress)
                           || (Watched == tree && Event->type() == QEvent::KeyPress);
    if (treeInput)
        fcTVProjectChanging();
    return false;
}

// ---- Life cycle ----

void TMainWindowEvents::FormActivate()
{
    // Until the project commands plug in their Management > "&Project...", the first start simply
    // shows the empty window and keeps its mark.
    if (FWindow.FirstRun && ManageProjects) {
        // Cleared before the timer is started: closing the modal project manager activates the
        // window again, and that must not open it a second time.
        FWindow.FirstRun = false;
        // After the activation has finished: the project manager is modal.
        QTimer::singleShot(0, this, [this] {
            // Tested again because the function may have been withdrawn before the timer fires.
            if (ManageProjects)
                guarded(QString(), [this] { ManageProjects(); });
        });
    }
    BringPreviewToFront();
    // The tree follows the project viewer's height, which follows the window's: it needs no
    // maximum of its own.
}

void TMainWindowEvents::OpenHelp() { OpenHelpContents(); }

bool TMainWindowEvents::FormKeyDown(const QKeyEvent &Event)
{
    // F1 is taken before the inspector is looked at, so help also opens with the inspector hidden
    // or missing.
    if (Event.key() == Qt::Key_F1) {
        guarded(QString(), [this] { OpenHelp(); });
        return true;
    }
    TFormObjectInspector *inspector = FWindow.Inspector();
    if (!inspector || !inspector->isVisible())
        return false;
    QWidget *focus = QApplication::focusWidget();
    // Keys typed inside the inspector or in an item view, the project tree among them, belong to
    // that widget. With the focus anywhere else, or nowhere, the inspector gets the key first and
    // its answer decides whether the event ends here.
    if (focus && (inspector->isAncestorOf(focus) || qobject_cast<QAbstractItemView *>(focus)))
        return false;
    return inspector->KeyDown(Event);
}

bool TMainWindowEvents::BringPreviewToFront()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The dialog is recognised by its full class name, namespace included, so this file needs
        // no header for it. Renaming or moving that class would break the match without a compile
        // error.
        if (window->isVisible() && qstrcmp(window->metaObject()->className(), "qorv::ReportPreviewDialog") == 0) {
            window->raise();
            window->activateWindow();
            return true;
        }
    }
    return false;
}

// The namespace is spelled out because the bare name would find this method again and recurse
// without end.
void TMainWindowEvents::CloseWaitingWindow() { qorv::CloseWaitingWindow(); }

void TMainWindowEvents::ReportSaveFailure(const QString &Text)
{
    // Nothing is lost silently: the window still shows, so the user sees it in a box.
    if (IPrompter *prompter = Prompter())
        prompter->Error(MessageCaption(), Text);
    else
        std::cerr << Text.toStdString() << std::endl;
}

void TMainWindowEvents::SaveOpenPanelsHere()
{
    TPanelSet &panels = FWindow.ProjectView().Panels();
    for (TPanelBase *panel : panels.PanelsToSave()) {
        bool saved = false;
        // A panel that throws is treated like one that returns false: its failure is reported by
        // name and the loop goes on to the next panel.
        try {
            saved = panel->Save();
        } catch (const std::exception &) {
            saved = false;
        }
        if (!saved)
            ReportSaveFailure(TranslateText(QStringLiteral("Cannot save panel ")) + panel->GetPanelName());
    }
}

void TMainWindowEvents::FormDestroy()
{
    if (FDestroyed)
        return;
    // Set before any work, so that a close arriving while the steps below show their messages does
    // not start the whole sequence again.
    FDestroyed = true;
    SaveFormPlacement(&FWindow, 0);
    TAppContext &context = FWindow.Context();
    // Logged while the context still has its project; without one, no exit is recorded.
    if (context.Project())
        context.AddActivity(context.LoggedOnName(), QStringLiteral("Exiting Application"));
    TMainWindowProject &view = FWindow.ProjectView();
    // Each step goes on when the one before failed, so that everything is freed; each failure is said.
    const auto step = [this](const std::function<void()> &Work) {
        try {
            Work();
        } catch (const std::exception &e) {
            ReportSaveFailure(QString::fromUtf8(e.what()));
        }
    };
    // What is still being typed is kept like every other edit.
    step([&] {
        if (TFormObjectInspector *inspector = FWindow.Inspector())
            inspector->CommitEditors();
    });
    // Emptied only after the editors were committed, because a rename committed there still reads
    // and restores captions in the tree.
    view.TreeModel()->Clear();
    // A user who may not change the project changed nothing: nothing is written, nothing said.
    TPropProject *project = ProjectOf(FWindow);
    // Also false when there is no project at all. The save step relies on this: it tests maySave
    // before it uses the pointer.
    const bool maySave = project && project->MaySave();
    // The close saved the project document with the panels (or the user left it unsaved): it is
    // not written again.
    step([&] {
        // Each condition ends the step without a message: already handled by the close, nothing
        // that may be written, project not open, or saved successfully. Only a Save that answers
        // false gets to the report.
        if (FSavedBeforeClosing || !maySave || !project->IsOpen() || project->Save())
            return;
        // The reason goes on a line of its own below the project's name, and is left out when the
        // project gives none.
        const QString reason = project->SaveError();
        ReportSaveFailure(TranslateText(QStringLiteral("Cannot save project ")) + ProjectName(FWindow)
                          + (reason.isEmpty() ? QString() : u'\n' + reason));
    });
    step([&] {
        if (FSavedBeforeClosing) {
            // The close saved the panels (or the user left them unsaved): they are not written
            // again. The inspector may show their objects: it lets them go first.
            if (TFormObjectInspector *inspector = FWindow.Inspector())
                inspector->Inspect(nullptr);
        } else if (LeaveOpenPanels) {
            // When this function is set it takes over the panels whatever maySave says; the plain
            // save below is the fallback for when it is unset.
            LeaveOpenPanels();
        } else if (maySave) {
            SaveOpenPanelsHere();
        }
    });
    // Comes after the step that saves or leaves the panels, since their unsaved edits are gone
    // once they are freed.
    step([&] { view.Panels().FreeAllPanels(); });
    step([&] {
        if (view.CloseProjectViewCommand)
            view.CloseProjectViewCommand();
    });
    step([&] {
        if (TFormObjectInspector *inspector = FWindow.Inspector()) {
            inspector->Inspect(nullptr);
            inspector->hide();
        }
    });
}

void TMainWindowEvents::EndProgram()
{
    // A window left on show would keep the event loop alive once the main window has gone; hidden
    // ones do not count, and main quits the loop on Ended whatever is left.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != &FWindow && window->isVisible())
            window->close();
    // Emitted last, when no other window is left on show to hold the user up.
    emit Ended();
}

// ---- The project tree and the help pane ----

void TMainWindowEvents::ExpandAll(const QModelIndex &Node, bool Expand)
{
    // An invalid Node stands for the whole tree. A valid one limits the work to that node and
    // everything below it.
    QTreeView *tree = FWindow.ProjectView().Tree();
    // The buttons' expansions leave the selection where it is.
    const QScopedValueRollback<bool> bulk(FBulkExpansion, true);
    // Held back so that the tree repaints once at the end and not for every node that opens or
    // closes.
    tree->setUpdatesEnabled(false);
    if (!Node.isValid()) {
        Expand ? tree->expandAll() : tree->collapseAll();
    } else if (Expand) {
        tree->expandRecursively(Node);
    } else {
        // Children are collapsed before their parent, so opening the branch again later shows its
        // children closed. Collapsing only the top node would hide the expanded ones but keep them
        // expanded. A std::function is used because the lambda has to call itself.
        std::function<void(const QModelIndex &)> collapse = [&](const QModelIndex &At) {
            for (int row = 0; row < tree->model()->rowCount(At); ++row)
                collapse(tree->model()->index(row, 0, At));
            tree->collapse(At);
        };
        collapse(Node);
    }
    tree->setUpdatesEnabled(true);
}

void TMainWindowEvents::sbFullExpandClick() { ExpandAll(QModelIndex(), true); }
void TMainWindowEvents::sbFullCollapseClick() { ExpandAll(QModelIndex(), false); }

void TMainWindowEvents::sbBranchExpandClick()
{
    const QModelIndex node = FWindow.ProjectView().SelectedNode();
    // Without this test an invalid selection would expand the whole tree, as ExpandAll takes an
    // invalid index to mean just that. The collapse button has the same guard.
    if (node.isValid())
        ExpandAll(node, true);
}

void TMainWindowEvents::sbBranchCollapseClick()
{
    const QModelIndex node = FWindow.ProjectView().SelectedNode();
    if (node.isValid())
        ExpandAll(node, false);
}

void TMainWindowEvents::SetHelpPaneHeight(int Height)
{
    QWidget *pane = FWindow.ProjectView().HelpDescription()->parentWidget();
    auto *splitter = qobject_cast<QSplitter *>(pane->parentWidget());
    // A hidden pane or one outside a splitter has no sizes to share out, so the request is
    // ignored.
    if (!pane->isVisible() || !splitter)
        return;
    const QList<int> sizes = splitter->sizes();
    int total = 0;
    for (int size : sizes)
        total += size;
    const int index = splitter->indexOf(pane);
    QList<int> wanted = sizes;
    wanted[index] = Height;
    // What the pane gains or gives up goes to its neighbour, so the sum stays the same. With sizes
    // 600 and 200, the pane second and Height 50, the splitter gets 750 and 50. The sum works out
    // like this for a splitter of two parts.
    wanted[index == 0 ? 1 : 0] = total - Height;
    splitter->setSizes(wanted);
}

void TMainWindowEvents::sbMinimizeClick()
{
    SetHelpPaneHeight(MinimizedHelpHeight(FWindow.ProjectView().HelpDescription()->height()));
}

void TMainWindowEvents::sbMaxRestoreClick()
{
    SetHelpPaneHeight(MaximizedHelpHeight(FWindow.ProjectView().ProjViewer()->height()));
}

void TMainWindowEvents::fcTVProjectChanging()
{
    // Runs on every press or key in the tree, also when the selection ends up unchanged.
    if (TFormObjectInspector *inspector = FWindow.Inspector())
        inspector->CommitEditors();
}

void TMainWindowEvents::fcTVProjectChange()
{
    // The node view and the report menus follow the tree's own change handler; the loop-status
    // history follows the addressable panel here.
    if (FormWaiting)
        return;
    TPanelSet &panels = FWindow.ProjectView().Panels();
    if (TTovraPanel *panel = panels.CurrentTovraPanel())
        PointLoopStatusAt(*panel);
}

void TMainWindowEvents::fcTVProjectExpandingCollapsing(const QModelIndex &Node)
{
    TMainWindowProject &view = FWindow.ProjectView();
    // Three conditions guard the selection: no bulk expansion is running, the selected node's code
    // is one that follows expansion, and the node is not selected already. The same handler serves
    // expanding and collapsing.
    if (!FBulkExpansion && ExpansionSelectsNode(NodeCode(view.SelectedNode())) && Node != view.SelectedNode())
        view.SelectNode(Node);
}

// ---- Inspector callbacks ----

void TMainWindowEvents::RestoreRenamedCaption(const QString &OldName, const QString &NewName)
{
    TMainWindowProject &view = FWindow.ProjectView();
    const QModelIndex node = PanelNodeOf(view.SelectedNode());
    // The old name is put back only where the refused one is on show. A caption that reads
    // anything else was not set by this edit and stays.
    if (node.isValid() && node.data().toString() == NewName)
        view.TreeModel()->setData(node, OldName);
}

bool TMainWindowEvents::RenamePanelFromInspector(const QString &OldName, const QString &NewName)
{
    // Cleared first, so every way out except a successful rename leaves it false. ReloadIfRenamed
    // later acts on it.
    RenameFlag = false;
    if (!FWindow.ProjectView().Panels().CurrentPanel())
        return false;
    bool renamed = false;
    // CheckPanelNameUnique answers true when the name is taken, hence the negation. It is skipped
    // when only the letter case differs, as from "Main" to "MAIN", because the document it would
    // find could be the panel's own.
    if (InspectorNameAcceptable(NewName)
        && (NewName.compare(OldName, Qt::CaseInsensitive) == 0 || !CheckPanelNameUnique(NewName))) {
        if (!RenamePanel)
            NotAvailable("Renaming a panel");
        renamed = RenamePanel(OldName, NewName);
    }
    RenameFlag = renamed;
    if (renamed) {
        FWindow.ProjectView().ShowPanelStatus(NewName);
        // The history may not exist. The panel is fetched again after the rename and not kept from
        // the test at the top.
        if (TPanelHistory *history = TPanelHistory::Instance())
            if (TPanelBase *panel = FWindow.ProjectView().Panels().CurrentPanel())
                history->PanelRenamed(*panel, OldName, NewName);
    } else
        RestoreRenamedCaption(OldName, NewName);
    return renamed;
}

bool TMainWindowEvents::RenameProjectFromInspector(const QString &OldName, const QString &NewName)
{
    bool renamed = false;
    // Unlike a panel's name, the new name gets no check for duplicates here; RenameProject alone
    // decides.
    if (InspectorNameAcceptable(NewName)) {
        if (!RenameProject)
            NotAvailable("Renaming a project");
        renamed = RenameProject(OldName, NewName);
    }
    if (!renamed) {
        TMainWindowProject &view = FWindow.ProjectView();
        // The project's caption is looked for on the selected node itself, without the climb to a
        // panel node that RestoreRenamedCaption makes.
        const QModelIndex node = view.SelectedNode();
        if (node.isValid() && node.data().toString() == NewName)
            view.TreeModel()->setData(node, OldName);
    }
    return renamed;
}

void TMainWindowEvents::SelectNodeFromInspector(int Code)
{
    // A link's code counts for the replica on show. The first visible page settles it, and with
    // none visible the link does nothing.
    for (TReplicaPageControl *page : FWindow.ProjectView().Replicas().Pages())
        if (page->isVisible()) {
            FWindow.ProjectView().SelectPanelNode(Code, false);
            return;
        }
}

// ---- Editors and tools ----

void TMainWindowEvents::ShowRelationEditor(TRelationEditor Editor, const char *What)
{
    // Shared by the three editors below. A missing panel is an ordinary case answered with a
    // message box, while an editor that is not plugged in ends in NotAvailable, with What as its
    // name.
    TTovraPanel *panel = FWindow.ProjectView().Panels().CurrentTovraPanel();
    if (!panel) {
        Inform(TranslateText(QStringLiteral("No Panel Selected or Selected Panel is not a Tovra Panel")));
        return;
    }
    if (!OpenRelationEditor)
        NotAvailable(What);
    OpenRelationEditor(Editor, *panel);
}

void TMainWindowEvents::ShowZoneEditor() { ShowRelationEditor(TRelationEditor::Zones, "The zone editor"); }

void TMainWindowEvents::ShowCorrelationEditor()
{
    ShowRelationEditor(TRelationEditor::Correlations, "The correlation editor");
}

void TMainWindowEvents::ShowUserKeyEditor() { ShowRelationEditor(TRelationEditor::UserKeys, "The user-key editor"); }

void TMainWindowEvents::ReloadRenamedPnl()
{
    TMainWindowProject &view = FWindow.ProjectView();
    // A persistent index, so it still points to the same node if selecting the first one moves
    // rows about.
    const QPersistentModelIndex previous = view.SelectedNode();
    // Selecting the node that is already current would change nothing. Going to the first node and
    // back makes the tree's change handlers run again for the renamed panel.
    view.SelectNode(view.TreeModel()->index(0, 0));
    view.SelectNode(previous);
}

void TMainWindowEvents::ReloadIfRenamed()
{
    if (RenameFlag)
        ReloadRenamedPnl();
    // Reset in any case, so one rename causes at most one reload.
    RenameFlag = false;
}

void TMainWindowEvents::ShowDeviceConfigurationForm()
{
    guarded(TranslateText(QStringLiteral("ShowDeviceConfigurationForm ")), [this] {
        // Comes before the panel is fetched: the reload changes the selection twice, and a pointer
        // taken earlier might no longer be the current panel.
        ReloadIfRenamed();
        TTovraPanel *panel = FWindow.ProjectView().Panels().CurrentTovraPanel();
        // Thrown inside guarded, which deals with it, so the caller sees no exception.
        if (!panel)
            throw Exception(TranslateText(QStringLiteral("No Panel Selected or Selected Panel is not a Tovra Panel")));
        if (!OpenLoopDeviceWindow)
            NotAvailable("The loop device window");
        OpenLoopDeviceWindow(*panel);
    });
}

void TMainWindowEvents::ShowLoopMap()
{
    TPanelSet &panels = FWindow.ProjectView().Panels();
    TTovraPanel *panel = panels.CurrentTovraPanel();
    if (!panel)
        return;
    if (!OpenLoopMap)
        NotAvailable("The loop map");
    // The map's mapping upload keeps the panel's status: the history must be this panel's before the
    // map's modal loop runs (the tree's change handler comes only after it).
    PointLoopStatusAt(*panel);
    // The map shows the loops of the mapping copy before any upload has filled it.
    TTovraPanel *mapping = panels.MappingPanel();
    // The mapping copy may be missing; the map then opens with a null pointer in its place.
    if (mapping)
        mapping->EnsureProperties();
    // The hourglass until the map window is on show (its modal loop runs the timer), the arrow after.
    auto restored = std::make_shared<bool>(false);
    // Two callers share this: the timer, which normally fires inside the map's modal loop, and the
    // scope guard, which covers an early return or an exception. The flag lets only the first one
    // take the cursor off, since a second call would remove an override that someone else had set.
    // It lives in a shared pointer because the timer may fire after this method has returned.
    const auto restore = [restored] {
        if (!*restored) {
            *restored = true;
            QApplication::restoreOverrideCursor();
        }
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(0, this, restore);
    const auto back = qScopeGuard(restore);
    OpenLoopMap(*panel, mapping);
}

void TMainWindowEvents::mnuStatusDiagnosticClick()
{
    // Without an open project there is nothing to show (the menu withholds it too).
    if (FWindow.ProgramState() == TProgramState::NoProject)
        return;
    // Hidden even when no diagnostics window follows.
    GetCommStatusForm().hide();
    TPanelSet &panels = FWindow.ProjectView().Panels();
    // Both are needed, a current Tovra panel and the panel that carries the diagnostics. With
    // either one missing only the node view is shown again.
    if (panels.CurrentTovraPanel() && panels.DiagnosticsPanel()) {
        if (!OpenDiagnostics)
            NotAvailable("The diagnostics window");
        OpenDiagnostics(*panels.DiagnosticsPanel());
    }
    FWindow.ProjectView().ShowNodeView();
}

// ---- Other operations ----

bool TMainWindowEvents::CheckPanelNameUnique(const QString &Name)
{
    // The answer is the reverse of what the name suggests: true means a document of that name
    // already exists in the project's folder, and the user is told so. Without a project it is
    // false, as there is nothing to clash with.
    TPropProject *project = ProjectOf(FWindow);
    if (!project || !PanelDocumentExists(project->Folder(), Name))
        return false;
    FWindow.Bus().Teller().TellLater(TranslateText(QStringLiteral("Panel name must be unique")));
    return true;
}

QWidget *TMainWindowEvents::FindReplicaControl(const QString &Name) const
{
    for (TReplicaPageControl *page : FWindow.ProjectView().Replicas().Pages()) {
        if (!page->isVisible())
            continue;
        // Sheets are searched in tab order, hidden ones too, and the first match wins.
        for (int i = 0; i < page->count(); ++i)
            if (QWidget *found = FindControl(page->widget(i), Name))
                return found;
        // Only the first visible page is searched. A control of the same name on another replica
        // is not returned in its place.
        return nullptr;
    }
    return nullptr;
}

void TMainWindowEvents::UpgradeTovraPanelData(const QString &Folder, const QString &PanelName)
{
    UpgradePanelData(Folder, PanelName);
}

std::pair<QString, QString> TMainWindowEvents::ProjectNames()
{
    const QString own = ProjectName(FWindow);
    // The first name is the one OpenProjectName supplies, or the project's own name when that
    // function is unset; the second is always the project's own.
    return {OpenProjectName ? OpenProjectName() : own, own};
}

IReportCommands &TMainWindowEvents::Reports()
{
    // Built on the first call and kept from then on, so the file paths are those that held at that
    // moment. The host is made first because the commands are given a reference to it.
    if (!FReports) {
        FReportHost = std::make_unique<TMainWindowReportHost>(FWindow, *this);
        FReports = std::make_unique<TReportCommands>(*FReportHost, FWindow.Bus().Teller(), WaitingNotice(),
                                                     StartedTovraFiles().UsersXmlPath(),
                                                     StartedTovraFiles().ActivityXmlPath());
    }
    return *FReports;
}

} // namespace qorv

#include "moc_MainWindowEvents.cpp"
