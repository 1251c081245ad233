/*
 * Wires the buttons that expand and collapse the project tree and those that resize the help pane,
 * and adds the tree's own reactions to input. The constructor builds each button around a command
 * action, so a button click and the command run the same member function. The expand and collapse
 * clicks meet in ExpandAll, the help pane's clicks in SetHelpPaneHeight. While ExpandAll works it
 * holds FBulkExpansion, which keeps fcTVProjectExpandingCollapsing from moving the selection. The
 * view is held by reference and must outlive this object.
 */
#include "ui/windows/ProjectTreeControls.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include <functional>

#include "properties/inspector/FormObjectInspector.h"
#include "ui/commands/WindowEventRules.h"
#include "ui/tree/ProjectTreeModel.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/MainWindowProject.h"

namespace qorv {

// Inspector may be null: it is checked before each use, and clicks in the tree then have no edit
// to end.
TProjectTreeControls::TProjectTreeControls(TMainWindowProject &View, TFormObjectInspector *Inspector,
                                           TCommandActions &Actions, QObject *Parent)
    : QObject(Parent), FView(View), FInspector(Inspector)
{
    BuildButtons(Actions);
    QTreeView *tree = View.Tree();
    // Both objects are watched because a scroll area gets its mouse events on the viewport, while
    // keys go to the tree widget itself.
    tree->installEventFilter(this);
    tree->viewport()->installEventFilter(this);
    connect(tree, &QTreeView::expanded, this, &TProjectTreeControls::fcTVProjectExpandingCollapsing);
    connect(tree, &QTreeView::collapsed, this, &TProjectTreeControls::fcTVProjectExpandingCollapsing);
}

void TProjectTreeControls::BuildButtons(TCommandActions &Actions)
{
    // Makes one button: takes the named action, gives it an icon, ties the command to the member
    // function Click and shows the action through a tool button. Parent must already have a
    // layout, since the button is added to it at the end.
    const auto button = [this, &Actions](QWidget *Parent, const char *Name, QStyle::StandardPixmap Icon,
                                         void (TProjectTreeControls::*Click)()) {
        QAction &action = Actions.Action(QLatin1String(Name));
        action.setIcon(Parent->style()->standardIcon(Icon));
        Actions.On(action.objectName(), *this, [this, Click] { (this->*Click)(); });
        auto *made = new QToolButton(Parent);
        made->setObjectName(action.objectName());
        made->setDefaultAction(&action);
        // A picture only: assistive tools read what it does.
        made->setAccessibleName(action.toolTip());
        made->setAutoRaise(true);
        Parent->layout()->addWidget(made);
    };

    auto *treeBar = new QWidget;
    treeBar->setObjectName(QStringLiteral("pnlTreeButtons"));
    auto *row = new QHBoxLayout(treeBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    button(treeBar, "sbFullExpand", QStyle::SP_ArrowDown, &TProjectTreeControls::sbFullExpandClick);
    button(treeBar, "sbFullCollapse", QStyle::SP_ArrowUp, &TProjectTreeControls::sbFullCollapseClick);
    button(treeBar, "sbBranchExpand", QStyle::SP_ArrowRight, &TProjectTreeControls::sbBranchExpandClick);
    button(treeBar, "sbBranchCollapse", QStyle::SP_ArrowLeft, &TProjectTreeControls::sbBranchCollapseClick);
    row->addStretch(1);
    // The viewer's box layout takes the bar in second place, after its first item, and becomes
    // responsible for its parent.
    if (auto *viewer = qobject_cast<QBoxLayout *>(FView.ProjViewer()->layout()))
        viewer->insertWidget(1, treeBar);

    // The help pane's two buttons sit on its title bar. Minimized, the pane is its title bar only:
    // nothing below the title asks for room of its own.
    QLabel *title = FView.HelpDescription();
    QWidget *pane = title->parentWidget();
    pane->layout()->setSpacing(0);
    // An ignored vertical policy drops the dock's size hint and the lifted constraint drops its
    // layout's minimum, so the splitter can shrink the pane down to the title.
    if (auto *dock = pane->findChild<QWidget *>(QStringLiteral("pnlDock"), Qt::FindDirectChildrenOnly)) {
        dock->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        dock->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    }
    // The layout goes onto the label itself; the stretch before the buttons pushes them to the
    // right, clear of the title's text.
    auto *bar = new QHBoxLayout(title);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(1);
    bar->addStretch(1);
    button(title, "sbMinimize", QStyle::SP_TitleBarMinButton, &TProjectTreeControls::sbMinimizeClick);
    button(title, "sbMaxRestore", QStyle::SP_TitleBarMaxButton, &TProjectTreeControls::sbMaxRestoreClick);
}

bool TProjectTreeControls::eventFilter(QObject *Watched, QEvent *Event)
{
    QTreeView *tree = FView.Tree();
    const bool treeInput = (Watched == tree->viewport() && Event->type() == QEvent::MouseButtonPress)
                           || (Watched == tree && Event->type() == QEvent::KeyPress);
    // The edit ends before the tree moves on: its value belongs to the node that is still shown.
    if (treeInput && FInspector)
        FInspector->CommitEditors();
    // The event is watched and not consumed, so the tree still handles the click or key after the
    // edit has been committed.
    return false;
}

// An invalid Node stands for the whole tree, a valid one for itself and what lies below it.
void TProjectTreeControls::ExpandAll(const QModelIndex &Node, bool Expand)
{
    QTreeView *tree = FView.Tree();
    // The buttons' expansions leave the selection where it is.
    const QScopedValueRollback<bool> bulk(FBulkExpansion, true);
    // Painting is held back so that a large branch is redrawn once at the end and not after each
    // node.
    tree->setUpdatesEnabled(false);
    if (!Node.isValid()) {
        Expand ? tree->expandAll() : tree->collapseAll();
    } else if (Expand) {
        tree->expandRecursively(Node);
    } else {
        // A std::function, because the lambda has to call itself. Children are collapsed before
        // their parent, so a node opened again later shows its branches closed.
        std::function<void(const QModelIndex &)> collapse = [&](const QModelIndex &At) {
            for (int row = 0; row < tree->model()->rowCount(At); ++row)
                collapse(tree->model()->index(row, 0, At));
            tree->collapse(At);
        };
        collapse(Node);
    }
    tree->setUpdatesEnabled(true);
}

void TProjectTreeControls::sbFullExpandClick() { ExpandAll(QModelIndex(), true); }
void TProjectTreeControls::sbFullCollapseClick() { ExpandAll(QModelIndex(), false); }

void TProjectTreeControls::sbBranchExpandClick()
{
    const QModelIndex node = FView.SelectedNode();
    // The check matters: passed on, an invalid index would make ExpandAll open the whole tree.
    if (node.isValid())
        ExpandAll(node, true);
}

void TProjectTreeControls::sbBranchCollapseClick()
{
    // As for expanding, no selection means nothing to do; an invalid index would collapse the
    // whole tree.
    const QModelIndex node = FView.SelectedNode();
    if (node.isValid())
        ExpandAll(node, false);
}

// Gives the help pane Height and its neighbour in the splitter the rest. Nothing happens while the
// pane is hidden or does not sit directly in a splitter.
void TProjectTreeControls::SetHelpPaneHeight(int Height)
{
    QWidget *pane = FView.HelpDescription()->parentWidget();
    auto *splitter = qobject_cast<QSplitter *>(pane->parentWidget());
    if (!pane->isVisible() || !splitter)
        return;
    const QList<int> sizes = splitter->sizes();
    int total = 0;
    for (int size : sizes)
        total += size;
    const int index = splitter->indexOf(pane);
    QList<int> wanted = sizes;
    wanted[index] = Height;
    // The sum stays the same: with sizes 300 and 200, the pane at index 1 and Height 40, the
    // splitter is asked for 460 and 40.
    wanted[index == 0 ? 1 : 0] = total - Height;
    splitter->setSizes(wanted);
}

void TProjectTreeControls::sbMinimizeClick()
{
    SetHelpPaneHeight(MinimizedHelpHeight(FView.HelpDescription()->height()));
}

void TProjectTreeControls::sbMaxRestoreClick()
{
    SetHelpPaneHeight(MaximizedHelpHeight(FView.ProjViewer()->height()));
}

// Handles both signals. A node the user opens or closes becomes the selected one if the kind of
// the node selected until now asks for it; the last test spares selecting the same node again.
void TProjectTreeControls::fcTVProjectExpandingCollapsing(const QModelIndex &Node)
{
    if (!FBulkExpansion && ExpansionSelectsNode(NodeCode(FView.SelectedNode())) && Node != FView.SelectedNode())
        FView.SelectNode(Node);
}

} // namespace qorv

#include "moc_ProjectTreeControls.cpp"
