#pragma once
// The project tree's nodes as items of an item model: the roles that carry a node's code, kind and
// store position, and the walks over them (the panel or container node of a node, find by code, the
// store indexes of a node).
#include <QAbstractItemModel>

#include <optional>

namespace qorv {

class TRegionItem;
struct TTreeNode;

enum TTreeRole : int {
    NodeCodeRole = Qt::UserRole + 1, // int; invalid for a panel of an unknown model
    NodeKindRole,                    // int: the image index (TNodeKindValue)
    NodeItemRole,                    // void *: the node's TRegionItem (region, site and panel nodes)
};

struct TNodeIndexes
{
    int Region = 0;
    int Site = 0;
    int Panel = 0;
    bool operator==(const TNodeIndexes &) const = default;
};

std::optional<int> NodeCode(const QModelIndex &Node);
int NodeKind(const QModelIndex &Node);
const TRegionItem *NodeItem(const QModelIndex &Node);

// The nearest node, Node first, whose code is between 3 and 11; invalid when there is none.
QModelIndex PanelNodeOf(const QModelIndex &Node);
// The nearest node, Node first, whose code is 2 or less: the project, a region or a site.
QModelIndex ContainerNodeOf(const QModelIndex &Node);
// Depth first from Start: Start, its descendants, then Start's following siblings with theirs. The
// first node with that code; invalid when none.
QModelIndex FindByCode(const QModelIndex &Start, int Code);
// The store positions of the panel a node belongs to, or of the region or site node itself.
TNodeIndexes NodeIndexes(const QModelIndex &Node);

} // namespace qorv
