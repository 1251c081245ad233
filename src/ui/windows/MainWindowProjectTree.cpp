#include "ui/windows/MainWindowProject.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QMainWindow>
#include <QMenu>
#include <QTreeView>

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "projects/PropProject.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/tree/ProjectTreeModel.h"
#include "ui/tree/TreeMenuRules.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormWaiting.h"
#include "ui/windows/MenuStateApply.h"

namespace qorv {

bool TMainWindowProject::ShowLoading(int Percent, bool Stop) { return FLoadingNotice.Show(Percent, Stop); }

void TMainWindowProject::EndLoading() { FLoadingNotice.End(); }

void TMainWindowProject::ReleaseTree()
{
    const QString name = FModel->index(0, 0).data().toString();
    FBuilding = true;
    // A large tree gives its memory back as it goes (TProjectTreeModel::Reset).
    FModel->Reset(TTreeNode{name, 0, nkProject, nullptr, {}});
    FBuilding = false;
    FWorkspace.FollowProject();
}

void TMainWindowProject::BuildProjectTree(const QString &Name)
{
    if (FLeaving)
        FLeaving->LeaveOpenPanels();
    FBuilding = true;
    const bool open = FWorkspace.ProjectOpen();
    // A large tree (or letting one go) takes more than a moment: the loading notice says how far it
    // got, going on from the reading of the project when that showed it. A small one shows none.
    const int from = FLoadingNotice.Up() ? 70 : 0;
    // The windows paint while the notice is up (PaintHoldingJobs): a job's message or reply waits
    // until the tree is whole, as behind a question.
    if (FLoadingNotice.Up() || FModel->NodeCount() >= WaitingTreeNodes || (open && FModel->CountNodes(*Project()) >= WaitingTreeNodes))
        ShowLoading(from);
    const TProjectTreeModel::TProgress progress = [&](size_t Done, size_t Total) {
        ShowLoading(from + int((100 - from) * Done / std::max<size_t>(Total, 1)));
    };
    if (open)
        FModel->Reset(*Project(), Name, FLoadingNotice.Up() ? progress : nullptr);
    else
        FModel->Reset(TTreeNode{Name, 0, nkProject, nullptr, {}}, FLoadingNotice.Up() ? progress : nullptr);
    const QModelIndex topIndex = FModel->index(0, 0);
    FTree->collapseAll();
    FTree->expand(topIndex);
    FTree->selectionModel()->setCurrentIndex(topIndex, QItemSelectionModel::ClearAndSelect);
    UpdateMenusForNode(topIndex);
    EndLoading();
    FBuilding = false;
    FWorkspace.FollowProject();
}

QModelIndex TMainWindowProject::SelectedNode() const { return FTree->currentIndex(); }

void TMainWindowProject::SelectNode(const QModelIndex &Node)
{
    FTree->selectionModel()->setCurrentIndex(Node, QItemSelectionModel::ClearAndSelect);
}

void TMainWindowProject::NodeChanged()
{
    if (!FBuilding && !FDispatching)
        ShowNodeView();
}

void TMainWindowProject::SelectPanelNode(int Code, bool Add)
{
    const QModelIndex panel = PanelNodeOf(SelectedNode());
    if (!panel.isValid())
        return;
    const QModelIndex remembered = SelectedNode();
    const QModelIndex found = FindByCode(panel, Code);
    if (!found.isValid())
        return;
    const auto depth = [](QModelIndex Node) {
        int level = 0;
        for (; Node.parent().isValid(); Node = Node.parent())
            ++level;
        return level;
    };
    QItemSelectionModel *selection = FTree->selectionModel();
    FBuilding = true;
    if (!Add || depth(remembered) != depth(found))
        selection->clearSelection();
    selection->setCurrentIndex(found, QItemSelectionModel::Select);
    FBuilding = false;
    ShowNodeView();
}

void TMainWindowProject::RefreshPanelCaptions()
{
    if (!FWorkspace.ProjectOpen())
        return;
    // Every panel's name from one walk of the document, looked up by the node's store position: a
    // walk to each position would start from the first region again. A node whose position the
    // document no longer holds keeps its caption until the tree is built again.
    const std::vector<TProjectRegionEntry> outline = Project()->Outline();
    const auto nameAt = [&outline](const TNodeIndexes &At) -> const QString * {
        if (At.Region < 0 || size_t(At.Region) >= outline.size())
            return nullptr;
        const std::vector<TProjectSiteEntry> &sites = outline[size_t(At.Region)].Sites;
        if (At.Site < 0 || size_t(At.Site) >= sites.size())
            return nullptr;
        const std::vector<TProjectPanelEntry> &panels = sites[size_t(At.Site)].Panels;
        if (At.Panel < 0 || size_t(At.Panel) >= panels.size())
            return nullptr;
        return &panels[size_t(At.Panel)].Name;
    };
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &Node) {
        for (int row = 0; row < FModel->rowCount(Node); ++row) {
            const QModelIndex child = FModel->index(row, 0, Node);
            // No panel lies below a panel's node.
            if (!IsPanelKind(NodeKind(child)))
                walk(child);
            else if (const QString *name = nameAt(NodeIndexes(child)); name && child.data().toString() != *name)
                FModel->setData(child, *name);
        }
    };
    walk(QModelIndex());
}

void TMainWindowProject::UpdateMenusForNode(const QModelIndex &Node)
{
    ApplyMenuState(FWindow, ConfigureMenuFor(Node.isValid() ? std::optional<int>(NodeKind(Node)) : std::nullopt,
                                             CurrentAuthority()));
}

void TMainWindowProject::fcTVProjectClick()
{
    const QModelIndex node = SelectedNode();
    // A click on the node that was already selected brings back what a command took from the
    // inspector.
    const bool inspectorEmpty = FInspector && (!FInspector->isVisible() || !FInspector->CurrentObject());
    const bool again = std::exchange(FPressedOnSelected, false) && inspectorEmpty;
    if (node.isValid() && !FormWaiting && (FModel->rowCount(node) == 0 || again))
        ShowNodeView();
}

void TMainWindowProject::fcTVProjectMouseUp(const QPoint &Pos)
{
    guarded(QString(), [&] {
        const QModelIndex node = FTree->indexAt(Pos);
        // The press of a click has chosen its node already, asking whatever leaving the node shown
        // asks. Where the user stayed, the click is over: no second question, and no menu, which
        // would be the node's that stayed and not the one clicked.
        const bool refused = std::exchange(FRefusedNode, QPersistentModelIndex()) == node;
        if (node.isValid()) {
            if (refused && FTree->currentIndex() != node)
                return;
            SelectNode(node);
            if (FTree->currentIndex() != node)
                return;
        }
        ApplyMenuState(FWindow, PopupMenuFor(node.isValid() ? std::optional<int>(NodeKind(node)) : std::nullopt,
                                             CurrentAuthority(), FPanels.CurrentAddressable()));
        if (!node.isValid())
            return;
        if (PanelNodeOf(node).isValid() && FPanels.CurrentPanel()) {
            if (dynamic_cast<TConvPanel *>(FPanels.CurrentPanel()))
                HelpTopicFolder = QStringLiteral("Kelm_CONV\\");
            else if (dynamic_cast<TBromPanel *>(FPanels.CurrentPanel()))
                HelpTopicFolder = QStringLiteral("Kelm_PLUS\\");
        }
        if (auto *popup = FWindow.findChild<QMenu *>(QStringLiteral("PopupMenuAdd")))
            popup->popup(FTree->viewport()->mapToGlobal(Pos));
    });
}

} // namespace qorv
