#pragma once
// The project tree as an item model. The project, its regions, sites and panels are one flat list of
// nodes; the nodes below a panel are not made for each panel at all: they are the same for every
// panel of a family, so each family's subtree is made once and every panel's part nodes are indexes
// into it (a part node's id names its panel and its place in that subtree). A project of 64,000
// regions thus costs three small nodes a region, not some forty items a panel. A node's children are
// a stretch of one list of numbers, and its store item is made only when asked for: making a node
// allocates nothing but its caption.
//
// What the program sets on a node (a caption, a colour, a tip) is kept beside it; a part node's
// caption set so (the Restore node of a panel) belongs to that panel's node alone.
#include "ui/tree/ProjectTreeBuilder.h"
#include "ui/tree/TreeNodes.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QMap>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace qorv {

class TProjectTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;
    ~TProjectTreeModel() override;

    // Progress hears, now and then, how much of the work was done, of how much.
    using TProgress = std::function<void(size_t Done, size_t Total)>;
    // Shows Root and everything below it. Panel nodes need no children: the subtree of a panel's
    // code is given to it here (a panel node that has children keeps them). Progress counts nodes.
    void Reset(const TTreeNode &Root, const TProgress &Progress = nullptr);
    // Shows the open project store's tree (BuildProjectNodes) as its document is walked, without
    // making the plain tree first. Progress counts the project's regions.
    void Reset(const TPropProject &Project, const QString &Name, const TProgress &Progress = nullptr);
    // The nodes Root, or the project's tree, would show.
    size_t CountNodes(const TTreeNode &Root) const;
    size_t CountNodes(const TPropProject &Project) const;
    // No node at all; the memory of the last tree is given back.
    void Clear();
    // The nodes shown: the project, regions, sites and panels, and each panel's parts.
    size_t NodeCount() const;
    // The first panel node captioned Name; invalid when there is none.
    QModelIndex FindPanel(const QString &Name) const;
    // Every node captioned Caption, depth first.
    QModelIndexList FindNodes(const QString &Caption) const;

    QModelIndex index(int Row, int Column, const QModelIndex &Parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &Child) const override;
    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &Index, const QVariant &Value, int Role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;

private:
    // A node of the project: the project, a region, a site or a panel (or, in a hand-made tree, a
    // node below a panel given with it).
    struct TNode
    {
        QString Caption;
        std::optional<int> Code;
        int Kind = nkPart;
        int Parent = -1;
        int Row = 0;
        // Its children: ChildCount numbers in FChildren from FirstChild on.
        int FirstChild = 0;
        int ChildCount = 0;
        TStorePlace Place;
    };
    // A node of a family's panel subtree.
    struct TPart
    {
        QString Caption;
        int Code = 0;
        int Parent = -1; // -1: the panel itself
        int Row = 0;
        std::vector<int> Children;
    };
    struct TPanelParts
    {
        std::vector<TPart> Parts;
        std::vector<int> Top;
    };

    class TBuild;
    // Makes the nodes through Make, then shows them.
    void Rebuild(const std::function<void(TBuild &)> &Make, size_t Reserve, const TProgress &Progress, size_t Total);
    static void AddParts(TPanelParts &Parts, const TTreeNode &Node, int Parent);
    // The subtree below a panel node, or none (a panel of an unknown model, any other node).
    const TPanelParts *PartsOf(const TNode &Node) const;
    const TPanelParts *PartsOf(std::optional<int> Code, int Kind) const;
    std::span<const int> ChildrenOf(const QModelIndex &Parent, bool &InParts) const;
    QModelIndex NodeIndex(int Node) const;

    static quintptr Id(int Node, int Part) { return (quintptr(Part + 1) << 32) | quintptr(unsigned(Node)); }
    static int NodeOf(quintptr Id) { return int(Id & 0xffffffffU); }
    static int PartOf(quintptr Id) { return int(Id >> 32) - 1; }

    std::vector<TNode> FNodes;
    std::vector<int> FChildren;
    // The store items asked for (NodeItemRole), by node.
    mutable std::unordered_map<int, std::shared_ptr<TRegionItem>> FItems;
    // By panel digit (3 to 9), made when the first panel of that digit is shown.
    mutable std::array<std::unique_ptr<TPanelParts>, 10> FParts;
    // What was set on a node beyond its caption, and the captions set on part nodes.
    QHash<quintptr, QMap<int, QVariant>> FSet;
    size_t FPartNodes = 0;
    // Progress is heard every so many nodes of the project (a panel's parts cost nothing to make).
    static constexpr size_t ProgressStep = 4096;
    // A tree let go that was larger by this many nodes gives its memory back to the system.
    static constexpr size_t LargeDrop = 20000;
};

} // namespace qorv
