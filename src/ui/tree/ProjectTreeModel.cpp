/*
 * Puts a project tree behind Qt's model interface. Both Reset overloads send their nodes, parents
 * first, through a TBuild, and Rebuild swaps the finished lists in between beginResetModel and
 * endResetModel. From then on an index carries only an id: NodeOf gives the place in FNodes,
 * PartOf the place in a shared panel subtree, or -1 for a node of the list itself. ChildrenOf
 * makes that choice for index and rowCount, while parent and data make it from the id. Ids and
 * node numbers hold only until the next Reset or Clear, so FItems and FSet, which are keyed by
 * them, are emptied together with the lists.
 */
#include "ui/tree/ProjectTreeModel.h"

#include "foundation/FreedMemory.h"
#include "projects/PropProject.h"
#include "projects/PropStorageItem.h"

#include <utility>

namespace qorv {

// Id shifts the part number left by 32 bits, which a narrower quintptr could not hold.
static_assert(sizeof(quintptr) >= 8, "a part node's id holds its panel and its place in two halves");

TProjectTreeModel::~TProjectTreeModel() = default;

namespace {

bool IsCaptionRole(int Role) { return Role == Qt::DisplayRole || Role == Qt::EditRole; }

} // namespace

// Takes the nodes as they are made, each after its parent, and gives them their rows; their lists
// of children are made at the end, in one go.
class TProjectTreeModel::TBuild : public TProjectNodeSink
{
public:
    TBuild(const TProjectTreeModel &Model, TProgress Progress, size_t Total)
        : FModel(Model), FProgress(std::move(Progress)), FTotal(Total)
    {
    }

    // The number returned is the node's place in Nodes. A child must be added after its parent,
    // because the parent's entry is read and changed here.
    int Add(int Parent, const QString &Caption, std::optional<int> Code, int Kind, const TStorePlace &Place) override
    {
        TNode &node = Nodes.emplace_back();
        node.Caption = Caption;
        node.Code = Code;
        node.Kind = Kind;
        node.Parent = Parent;
        // The parent's count so far is the new node's row: a third child finds 2, takes row 2 and
        // leaves 3.
        if (Parent >= 0)
            node.Row = Nodes[size_t(Parent)].ChildCount++;
        node.Place = Place;
        // Counted as a panel's parts now; a panel that turns out to have children of its own loses
        // them again in Finish.
        if (const TPanelParts *parts = FModel.PartsOf(Code, Kind))
            PartNodes += parts->Parts.size();
        // Part nodes are included because CountNodes includes them in the total. A tree of fewer
        // than 4096 listed nodes reports nothing.
        if (FProgress && FTotal && Nodes.size() % ProgressStep == 0)
            FProgress(Nodes.size() + PartNodes, FTotal);
        return int(Nodes.size()) - 1;
    }

    // Turns the child counts into stretches of Children. For a root with children A and B, where A
    // has a child A1, the nodes are root, A, A1, B with counts 2, 1, 0, 0; FirstChild becomes 0,
    // 2, 3, 3 and Children becomes 1, 3, 2.
    void Finish()
    {
        int next = 0;
        for (TNode &node : Nodes) {
            node.FirstChild = next;
            next += node.ChildCount;
            if (node.ChildCount > 0)
                if (const TPanelParts *parts = FModel.PartsOf(node.Code, node.Kind))
                    PartNodes -= parts->Parts.size();
        }
        Children.resize(size_t(next));
        // Node 0 is the top node and nobody's child, so it gets no slot; its Parent of -1 must not
        // be used as a subscript.
        for (size_t n = 1; n < Nodes.size(); ++n) {
            const TNode &node = Nodes[n];
            Children[size_t(Nodes[size_t(node.Parent)].FirstChild + node.Row)] = int(n);
        }
    }

    std::vector<TNode> Nodes;
    std::vector<int> Children;
    size_t PartNodes = 0;

private:
    const TProjectTreeModel &FModel;
    TProgress FProgress;
    size_t FTotal;
};

namespace {

// Tells a plain tree's nodes to Sink, Node first.
void AddTreeNode(TProjectNodeSink &Sink, const TTreeNode &Node, int Parent)
{
    const int at = Sink.Add(Parent, Node.Caption, Node.Code, Node.Kind, PlaceOf(Node.Item.get()));
    for (const TTreeNode &child : Node.Children)
        AddTreeNode(Sink, child, at);
}

} // namespace

void TProjectTreeModel::Reset(const TTreeNode &Root, const TProgress &Progress)
{
    // Counting walks the whole tree once more, so it is done only when somebody listens.
    const size_t total = Progress ? CountNodes(Root) : 0;
    Rebuild(
        [&](TBuild &Build) { AddTreeNode(Build, Root, -1); },
        0, Progress, total);
}

// For 64,000 regions room is made for 192,001 nodes; a larger tree still fits, as the list grows.
// Rebuild gets no Progress here, since TBuild would report nodes while the walk reports regions.
void TProjectTreeModel::Reset(const TPropProject &Project, const QString &Name, const TProgress &Progress)
{
    // Most projects hold a site and a panel in each region: room for them is made at once.
    Rebuild(
        [&](TBuild &Build) {
            const std::function<void(int, int)> regions = [&](int Done, int Total) { Progress(size_t(Done), size_t(Total)); };
            WalkProjectNodes(Project, Name, Build, Progress ? regions : nullptr);
        },
        1 + 3 * size_t(Project.RegionCount()), nullptr, 0);
}

void TProjectTreeModel::Rebuild(const std::function<void(TBuild &)> &Make, size_t Reserve, const TProgress &Progress,
                                size_t Total)
{
    // Made whole before the model holds it: the windows may paint while it is made (Progress), and
    // the view then still shows the tree it had.
    TBuild build(*this, Progress, Total);
    build.Nodes.reserve(Reserve);
    Make(build);
    build.Finish();
    beginResetModel();
    // After the swaps build holds the old tree, which is why its sizes are read below as what was
    // dropped.
    FNodes.swap(build.Nodes);
    FChildren.swap(build.Children);
    // The model lets go of its store items here, so a pointer got through NodeItemRole must not be
    // kept across a reset.
    FItems.clear();
    FSet = {};
    const size_t dropped = build.Nodes.size() + std::exchange(FPartNodes, build.PartNodes);
    const size_t shown = NodeCount();
    endResetModel();
    // Swapping with an empty vector frees the storage, which clear() would keep. It has to happen
    // before GiveBackFreedMemory, or the old lists would still be in use then.
    std::vector<TNode>().swap(build.Nodes);
    std::vector<int>().swap(build.Children);
    // Written as a sum because dropped - shown would wrap around when the new tree is the larger
    // one. With 30,000 dropped, 9,000 shown gives memory back and 10,000 does not.
    if (dropped > shown + LargeDrop)
        GiveBackFreedMemory();
}

size_t TProjectTreeModel::CountNodes(const TTreeNode &Root) const
{
    size_t count = 1;
    if (Root.Children.empty())
        if (const TPanelParts *parts = PartsOf(Root.Code, Root.Kind))
            count += parts->Parts.size();
    for (const TTreeNode &child : Root.Children)
        count += CountNodes(child);
    return count;
}

size_t TProjectTreeModel::CountNodes(const TPropProject &Project) const
{
    // Made and let go: asked only where the tree that was shown is small and nothing is being loaded.
    TBuild build(*this, nullptr, 0);
    WalkProjectNodes(Project, QString(), build);
    build.Finish();
    return build.Nodes.size() + build.PartNodes;
}

void TProjectTreeModel::Clear()
{
    beginResetModel();
    std::vector<TNode>().swap(FNodes);
    std::vector<int>().swap(FChildren);
    FItems.clear();
    FSet = {};
    FPartNodes = 0;
    endResetModel();
    GiveBackFreedMemory();
}

// Copies the nodes below Node, not Node itself, and numbers them depth first. Parent is a place in
// Parts.Parts, or -1 for the nodes directly below the panel.
void TProjectTreeModel::AddParts(TPanelParts &Parts, const TTreeNode &Node, int Parent)
{
    for (const TTreeNode &child : Node.Children) {
        const int at = int(Parts.Parts.size());
        // Taken before the part is added: adding moves the parts, and the siblings with them.
        std::vector<int> &siblings = Parent < 0 ? Parts.Top : Parts.Parts[size_t(Parent)].Children;
        const int row = int(siblings.size());
        siblings.push_back(at);
        Parts.Parts.push_back(TPart{child.Caption, child.Code.value_or(0), Parent, row, {}});
        AddParts(Parts, child, at);
    }
}

// A panel that was given children of its own shows those, so it gets no shared subtree.
const TProjectTreeModel::TPanelParts *TProjectTreeModel::PartsOf(const TNode &Node) const
{
    return Node.ChildCount == 0 ? PartsOf(Node.Code, Node.Kind) : nullptr;
}

// Builds the subtree of a digit on the first request and keeps it as long as the model lives, even
// through Clear. The pointer therefore stays good across resets, and const callers can cause the
// building.
const TProjectTreeModel::TPanelParts *TProjectTreeModel::PartsOf(std::optional<int> Code, int Kind) const
{
    // The range also keeps the subscript inside FParts, whose entries 0 to 2 stay unused.
    if (!IsPanelKind(Kind) || !Code || *Code < 3 || *Code > 9)
        return nullptr;
    std::unique_ptr<TPanelParts> &parts = FParts[size_t(*Code)];
    if (!parts) {
        TTreeNode panel;
        if (*Code == 9)
            BuildTovraPanelNodes(panel, *Code);
        else
            BuildConventionalPanelNodes(panel, *Code);
        parts = std::make_unique<TPanelParts>();
        AddParts(*parts, panel, -1);
    }
    return parts.get();
}

size_t TProjectTreeModel::NodeCount() const { return FNodes.size() + FPartNodes; }

QModelIndex TProjectTreeModel::FindPanel(const QString &Name) const
{
    for (size_t n = 0; n < FNodes.size(); ++n)
        if (IsPanelKind(FNodes[n].Kind) && FNodes[n].Caption == Name)
            return NodeIndex(int(n));
    return {};
}

// match reads captions through data, so a caption set on a single panel's part node is found too.
QModelIndexList TProjectTreeModel::FindNodes(const QString &Caption) const
{
    return match(index(0, 0), Qt::DisplayRole, Caption, -1, Qt::MatchExactly | Qt::MatchRecursive);
}

QModelIndex TProjectTreeModel::NodeIndex(int Node) const
{
    return createIndex(FNodes[size_t(Node)].Row, 0, Id(Node, -1));
}

// InParts tells the caller what the numbers mean: places in the panel's subtree when true, places
// in FNodes when false.
std::span<const int> TProjectTreeModel::ChildrenOf(const QModelIndex &Parent, bool &InParts) const
{
    // Static because the returned span points at it after the function has ended.
    static const int root = 0;
    InParts = false;
    if (!Parent.isValid())
        return FNodes.empty() ? std::span<const int>() : std::span<const int>(&root, 1);
    if (Parent.column() != 0)
        return {};
    const TNode &node = FNodes[size_t(NodeOf(Parent.internalId()))];
    const int part = PartOf(Parent.internalId());
    const TPanelParts *parts = PartsOf(node);
    // A childless node may have a FirstChild equal to the size of FChildren; subspan allows that
    // offset with a count of 0.
    if (!parts)
        return std::span<const int>(FChildren).subspan(size_t(node.FirstChild), size_t(node.ChildCount));
    InParts = true;
    return part < 0 ? parts->Top : parts->Parts[size_t(part)].Children;
}

QModelIndex TProjectTreeModel::index(int Row, int Column, const QModelIndex &Parent) const
{
    bool inParts = false;
    const std::span<const int> children = ChildrenOf(Parent, inParts);
    if (Column != 0 || Row < 0 || Row >= int(children.size()))
        return {};
    const int child = children[size_t(Row)];
    // A part keeps the node number of its panel. Part 2 of panel node 5 has 3 in the upper half of
    // its id and 5 in the lower; for the panel itself the upper half is 0.
    return inParts ? createIndex(Row, 0, Id(NodeOf(Parent.internalId()), child)) : createIndex(Row, 0, Id(child, -1));
}

QModelIndex TProjectTreeModel::parent(const QModelIndex &Child) const
{
    if (!Child.isValid())
        return {};
    const int node = NodeOf(Child.internalId());
    const int part = PartOf(Child.internalId());
    if (part < 0) {
        const int parent = FNodes[size_t(node)].Parent;
        return parent < 0 ? QModelIndex() : NodeIndex(parent);
    }
    const TPart &self = PartsOf(FNodes[size_t(node)])->Parts[size_t(part)];
    // A part at the top of the subtree hangs from the panel's own node, any other from a part of
    // the same panel.
    if (self.Parent < 0)
        return NodeIndex(node);
    return createIndex(PartsOf(FNodes[size_t(node)])->Parts[size_t(self.Parent)].Row, 0, Id(node, self.Parent));
}

int TProjectTreeModel::rowCount(const QModelIndex &Parent) const
{
    bool inParts = false;
    return int(ChildrenOf(Parent, inParts).size());
}

int TProjectTreeModel::columnCount(const QModelIndex &) const { return 1; }

bool TProjectTreeModel::hasChildren(const QModelIndex &Parent) const { return rowCount(Parent) > 0; }

QVariant TProjectTreeModel::data(const QModelIndex &Index, int Role) const
{
    if (!Index.isValid())
        return {};
    const quintptr id = Index.internalId();
    const TNode &node = FNodes[size_t(NodeOf(id))];
    const int part = PartOf(id);
    // Values that were set come before the built-in ones. Captions are looked up under DisplayRole
    // for both caption roles, the key setData stores them by.
    if (const auto set = FSet.constFind(id); set != FSet.cend())
        if (const auto value = set->constFind(IsCaptionRole(Role) ? int(Qt::DisplayRole) : Role); value != set->cend())
            return *value;
    if (part >= 0) {
        const TPart &self = PartsOf(node)->Parts[size_t(part)];
        switch (Role) {
        case Qt::DisplayRole: case Qt::EditRole: return self.Caption;
        case NodeCodeRole: return self.Code;
        case NodeKindRole: return int(nkPart);
        default: return {};
        }
    }
    switch (Role) {
    case Qt::DisplayRole: case Qt::EditRole: return node.Caption;
    case NodeCodeRole: return node.Code ? QVariant(*node.Code) : QVariant();
    case NodeKindRole: return node.Kind;
    case NodeItemRole: {
        if (node.Place.Level == 0)
            return {};
        // Kept after the first request, so later ones get the same pointer. The model stays the
        // owner, and the receiver must cast the void pointer back to TRegionItem first.
        std::shared_ptr<TRegionItem> &item = FItems[NodeOf(id)];
        if (!item)
            item = MakeStoreItem(node.Place);
        return QVariant::fromValue(static_cast<void *>(item.get()));
    }
    default: return {};
    }
}

bool TProjectTreeModel::setData(const QModelIndex &Index, const QVariant &Value, int Role)
{
    // These roles follow from the tree's structure and can't be overwritten.
    if (!Index.isValid() || Role == NodeCodeRole || Role == NodeKindRole || Role == NodeItemRole)
        return false;
    const quintptr id = Index.internalId();
    if (IsCaptionRole(Role) && PartOf(id) < 0) {
        FNodes[size_t(NodeOf(id))].Caption = Value.toString();
    } else {
        QMap<int, QVariant> &set = FSet[id];
        const int role = IsCaptionRole(Role) ? int(Qt::DisplayRole) : Role;
        // An invalid value takes a role back to its built-in answer, except for a caption, where
        // it is stored as an empty text.
        if (Value.isValid() || IsCaptionRole(Role))
            set.insert(role, IsCaptionRole(Role) ? QVariant(Value.toString()) : Value);
        else
            set.remove(role);
        // Drops the entry with its last value, so FSet holds only nodes that have something set.
        if (set.isEmpty())
            FSet.remove(id);
    }
    emit dataChanged(Index, Index, IsCaptionRole(Role) ? QList<int>{Qt::DisplayRole, Qt::EditRole} : QList<int>{Role});
    return true;
}

Qt::ItemFlags TProjectTreeModel::flags(const QModelIndex &Index) const
{
    // Without ItemIsEditable the views open no editor; captions change only when code calls
    // setData.
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace qorv
