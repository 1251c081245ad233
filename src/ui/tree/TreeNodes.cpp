/*
 * Answers questions about a tree node from the data its model stores under three roles, so callers
 * need no node class. Upward questions climb the parent chain until a code or an item fits, while
 * the search by code goes down through the children. Nothing is cached: each call reads the model
 * afresh.
 */
#include "ui/tree/TreeNodes.h"

#include "projects/PropStorageItem.h"

namespace qorv {

std::optional<int> NodeCode(const QModelIndex &Node)
{
    const QVariant code = Node.data(NodeCodeRole);
    if (!Node.isValid() || !code.isValid())
        return std::nullopt;
    return code.toInt();
}

int NodeKind(const QModelIndex &Node)
{
    const QVariant kind = Node.data(NodeKindRole);
    return kind.isValid() ? kind.toInt() : -1;
}

const TRegionItem *NodeItem(const QModelIndex &Node)
{
    // The model must store the pointer as a TRegionItem pointer before it becomes void, since the
    // cast back adjusts nothing for a derived class. A node without the role gives null.
    return static_cast<const TRegionItem *>(Node.data(NodeItemRole).value<void *>());
}

namespace {

template <class Wanted>
QModelIndex Nearest(QModelIndex Node, Wanted IsWanted)
{
    for (; Node.isValid(); Node = Node.parent()) {
        // A node without a code is passed over, not taken as the end, so the climb goes on to its
        // parent.
        const std::optional<int> code = NodeCode(Node);
        if (code && IsWanted(*code))
            return Node;
    }
    return {};
}

QModelIndex Search(const QModelIndex &Node, int Code)
{
    // An empty code equals no number, yet the children of such a node are still searched.
    if (NodeCode(Node) == Code)
        return Node;
    const QAbstractItemModel *model = Node.model();
    for (int row = 0; row < model->rowCount(Node); ++row)
        if (const QModelIndex found = Search(model->index(row, 0, Node), Code); found.isValid())
            return found;
    return {};
}

} // namespace

QModelIndex PanelNodeOf(const QModelIndex &Node)
{
    return Nearest(Node, [](int Code) { return Code >= 3 && Code <= 11; });
}

QModelIndex ContainerNodeOf(const QModelIndex &Node)
{
    return Nearest(Node, [](int Code) { return Code <= 2; });
}

QModelIndex FindByCode(const QModelIndex &Start, int Code)
{
    if (!Start.isValid())
        return {};
    const QAbstractItemModel *model = Start.model();
    const QModelIndex parent = Start.parent();
    // With Start at row 2 of 5, rows 2, 3 and 4 are searched; rows 0 and 1 are not.
    for (int row = Start.row(); row < model->rowCount(parent); ++row)
        if (const QModelIndex found = Search(model->index(row, 0, parent), Code); found.isValid())
            return found;
    return {};
}

TNodeIndexes NodeIndexes(const QModelIndex &Node)
{
    // The positions live on the region, site and panel nodes: hidden levels and unshown unnamed
    // regions make sibling indexes differ from store positions.
    for (QModelIndex node = Node; node.isValid(); node = node.parent()) {
        const TRegionItem *item = NodeItem(node);
        if (!item)
            continue;
        TNodeIndexes result{item->Region(), 0, 0};
        if (const auto *site = dynamic_cast<const TSiteItem *>(item))
            result.Site = site->Site();
        if (const auto *panel = dynamic_cast<const TPanelItem *>(item))
            result.Panel = panel->Panel();
        return result;
    }
    return {};
}

} // namespace qorv
