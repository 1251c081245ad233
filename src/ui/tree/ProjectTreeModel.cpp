#include "ui/tree/ProjectTreeModel.h"

#include "foundation/FreedMemory.h"
#include "projects/PropStorageItem.h"

#include <utility>

namespace qorv {

static_assert(sizeof(quintptr) >= 8, "a part node's id holds its panel and its place in two halves");

TProjectTreeModel::~TProjectTreeModel() = default;

namespace {

bool IsCaptionRole(int Role) { return Role == Qt::DisplayRole || Role == Qt::EditRole; }

} // namespace

void TProjectTreeModel::Reset(TTreeNode Root, const std::function<void(size_t Made)> &Progress)
{
    // Made whole before the model holds it: the windows may paint while it is made (Progress), and
    // the view then still shows the tree it had.
    TBuild build{{}, 0, Progress};
    Add(build, std::move(Root), -1, 0);
    beginResetModel();
    FNodes.swap(build.Nodes);
    FSet = {};
    const size_t dropped = build.Nodes.size() + std::exchange(FPartNodes, build.PartNodes);
    const size_t shown = NodeCount();
    endResetModel();
    std::vector<TNode>().swap(build.Nodes);
    if (dropped > shown + LargeDrop)
        GiveBackFreedMemory();
}

size_t TProjectTreeModel::CountNodes(const TTreeNode &Root) const
{
    size_t count = 1;
    TNode panel;
    panel.Code = Root.Code;
    panel.Kind = Root.Kind;
    if (Root.Children.empty())
        if (const TPanelParts *parts = PartsOf(panel))
            count += parts->Parts.size();
    for (const TTreeNode &child : Root.Children)
        count += CountNodes(child);
    return count;
}

void TProjectTreeModel::Clear()
{
    beginResetModel();
    std::vector<TNode>().swap(FNodes);
    FSet = {};
    FPartNodes = 0;
    endResetModel();
    GiveBackFreedMemory();
}

int TProjectTreeModel::Add(TBuild &Build, TTreeNode &&Node, int Parent, int Row) const
{
    const int at = int(Build.Nodes.size());
    {
        TNode &node = Build.Nodes.emplace_back();
        node.Caption = std::move(Node.Caption);
        node.Item = std::move(Node.Item);
        node.Code = Node.Code;
        node.Kind = Node.Kind;
        node.Parent = Parent;
        node.Row = Row;
        node.Children.reserve(Node.Children.size());
    }
    if (Node.Children.empty())
        if (const TPanelParts *parts = PartsOf(Build.Nodes[size_t(at)]))
            Build.PartNodes += parts->Parts.size();
    const size_t made = Build.Nodes.size() + Build.PartNodes;
    if (Build.Progress && Build.Nodes.size() % ProgressStep == 0)
        Build.Progress(made);
    for (size_t row = 0; row < Node.Children.size(); ++row) {
        const int child = Add(Build, std::move(Node.Children[row]), at, int(row));
        Build.Nodes[size_t(at)].Children.push_back(child);
    }
    return at;
}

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

const TProjectTreeModel::TPanelParts *TProjectTreeModel::PartsOf(const TNode &Node) const
{
    if (!IsPanelKind(Node.Kind) || !Node.Children.empty() || !Node.Code || *Node.Code < 3 || *Node.Code > 9)
        return nullptr;
    std::unique_ptr<TPanelParts> &parts = FParts[size_t(*Node.Code)];
    if (!parts) {
        TTreeNode panel;
        if (*Node.Code == 9)
            BuildTovraPanelNodes(panel, *Node.Code);
        else
            BuildConventionalPanelNodes(panel, *Node.Code);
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

QModelIndexList TProjectTreeModel::FindNodes(const QString &Caption) const
{
    return match(index(0, 0), Qt::DisplayRole, Caption, -1, Qt::MatchExactly | Qt::MatchRecursive);
}

QModelIndex TProjectTreeModel::NodeIndex(int Node) const
{
    return createIndex(FNodes[size_t(Node)].Row, 0, Id(Node, -1));
}

const std::vector<int> &TProjectTreeModel::ChildrenOf(const QModelIndex &Parent, bool &InParts) const
{
    static const std::vector<int> none;
    static const std::vector<int> root{0};
    InParts = false;
    if (!Parent.isValid())
        return FNodes.empty() ? none : root;
    if (Parent.column() != 0)
        return none;
    const TNode &node = FNodes[size_t(NodeOf(Parent.internalId()))];
    const int part = PartOf(Parent.internalId());
    const TPanelParts *parts = PartsOf(node);
    if (!parts)
        return node.Children;
    InParts = true;
    return part < 0 ? parts->Top : parts->Parts[size_t(part)].Children;
}

QModelIndex TProjectTreeModel::index(int Row, int Column, const QModelIndex &Parent) const
{
    bool inParts = false;
    const std::vector<int> &children = ChildrenOf(Parent, inParts);
    if (Column != 0 || Row < 0 || Row >= int(children.size()))
        return {};
    const int child = children[size_t(Row)];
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
    case NodeItemRole: return node.Item ? QVariant::fromValue(static_cast<void *>(node.Item.get())) : QVariant();
    default: return {};
    }
}

bool TProjectTreeModel::setData(const QModelIndex &Index, const QVariant &Value, int Role)
{
    if (!Index.isValid() || Role == NodeCodeRole || Role == NodeKindRole || Role == NodeItemRole)
        return false;
    const quintptr id = Index.internalId();
    if (IsCaptionRole(Role) && PartOf(id) < 0) {
        FNodes[size_t(NodeOf(id))].Caption = Value.toString();
    } else {
        QMap<int, QVariant> &set = FSet[id];
        const int role = IsCaptionRole(Role) ? int(Qt::DisplayRole) : Role;
        if (Value.isValid() || IsCaptionRole(Role))
            set.insert(role, IsCaptionRole(Role) ? QVariant(Value.toString()) : Value);
        else
            set.remove(role);
        if (set.isEmpty())
            FSet.remove(id);
    }
    emit dataChanged(Index, Index, IsCaptionRole(Role) ? QList<int>{Qt::DisplayRole, Qt::EditRole} : QList<int>{Role});
    return true;
}

Qt::ItemFlags TProjectTreeModel::flags(const QModelIndex &Index) const
{
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace qorv
