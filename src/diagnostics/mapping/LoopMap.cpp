/*
 * Turns the devices of one loop into cells and wire segments on a grid. The tree map collects
 * device records, links each cell to its parent, places cells depth first from the panel at
 * address 0 and then restyles the wires on the way to EOL anchors. The plain map sorts the devices
 * by address and fills rows from left to right. Both keep their cells in the base map's sorted
 * list and need the panel and loop set before BuildLayout. A rebuild frees the earlier cells, so
 * pointers to them must not be kept across it.
 */
#include "diagnostics/mapping/LoopMap.h"

#include "panels/TovraPanel.h"

#include <QSet>

#include <algorithm>

namespace qorv {

namespace {

QString DecimalKey(int ShortAddress)
{
    return QString::number(ShortAddress);
}

QString AddressKey(int DeviceAddress)
{
    // Padding makes text order match numeric order: 7 becomes 007 and sorts before 012, where
    // plain text would put 12 first.
    return QStringLiteral("%1").arg(DeviceAddress, 3, 10, QLatin1Char('0'));
}

quint64 PlaceKey(int Col, int Row)
{
    // The column takes the high 32 bits and the row the low 32. Casting the row to quint32 keeps a
    // negative row from spreading its sign into the column's half.
    return (quint64(quint32(Col)) << 32) | quint32(Row);
}

} // namespace

// ---- TMapObj ----

int TMapObj::ChildAt(int Index) const
{
    if (Index < 0 || Index >= ChildCount())
        return 0;
    return Children.at(Index).toInt();
}

// ---- TMap ----

TMap::~TMap()
{
    ClearObjects();
}

TMapObj *TMap::ObjectAt(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FObjects[std::size_t(Index)].second.get();
}

TMapObj *TMap::FindAt(int Col, int Row) const
{
    for (const auto &entry : FObjects)
        if (entry.second->Col == Col && entry.second->Row == Row)
            return entry.second.get();
    return nullptr;
}

TMapObj *TMap::FindByAddr(int ShortAddress, int &Col, int &Row) const
{
    TMapObj *cell = FindByAddr(ShortAddress);
    if (cell) {
        Col = cell->Col;
        Row = cell->Row;
    }
    return cell;
}

TMapObj *TMap::FindByAddr(int ShortAddress) const
{
    for (const auto &entry : FObjects)
        if (entry.second->Addr == ShortAddress)
            return entry.second.get();
    return nullptr;
}

void TMap::ClearObjects()
{
    FObjects.clear();
}

TMapObj *TMap::FindKey(const QString &Key) const
{
    const auto at = std::lower_bound(FObjects.begin(), FObjects.end(), Key,
                                     [](const auto &entry, const QString &key) { return entry.first < key; });
    return at != FObjects.end() && at->first == Key ? at->second.get() : nullptr;
}

TMapObj &TMap::AddObject(const QString &Key)
{
    const auto at = std::lower_bound(FObjects.begin(), FObjects.end(), Key,
                                     [](const auto &entry, const QString &key) { return entry.first < key; });
    // An existing key is not merged: the new cell goes in front of the old one. Cells sit behind
    // unique_ptr, so references to them stay valid when a later insertion moves the entries.
    return *FObjects.emplace(at, Key, std::make_unique<TMapObj>())->second;
}

// ---- TEnabledMap ----

TEnabledMap::~TEnabledMap()
{
    ClearConnectors();
}

TConnector *TEnabledMap::ConnectorAt(int Col, int Row) const
{
    return FByPlace.value(PlaceKey(Col, Row), nullptr);
}

bool TEnabledMap::WireStyleAt(int Col, int Row, int &Code) const
{
    TConnector *connector = ConnectorAt(Col, Row);
    if (connector)
        Code = connector->WireStyle();
    return connector != nullptr;
}

TConnector *TEnabledMap::FirstConnectorOf(int ShortAddress) const
{
    const auto at = FByAddr.constFind(ShortAddress);
    return at == FByAddr.cend() || at->empty() ? nullptr : at->front();
}

TMapObj &TEnabledMap::GetOrCreate(int Next, int ShortAddress, int Level)
{
    const QString key = DecimalKey(ShortAddress);
    TMapObj *cell = FindKey(key);
    if (!cell)
        cell = &AddObject(key);
    // Children and Partner are left alone, so a placeholder keeps the children linked to it before
    // its own device was read.
    cell->Next = Next;
    cell->Addr = ShortAddress;
    cell->Level = Level;
    return *cell;
}

void TEnabledMap::AddConnector(int Addr, int Child, int Col, int Row, int Code)
{
    const quint64 place = PlaceKey(Col, Row);
    if (FByPlace.contains(place))
        return;
    auto connector = std::make_unique<TConnector>();
    connector->SetAddr(Addr);
    connector->SetChild(Child);
    connector->SetCol(Col);
    connector->SetRow(Row);
    connector->SetWireColor(int(MapBlack));
    connector->SetWireStyle(Code);
    FByPlace.insert(place, connector.get());
    FByAddr[Addr].push_back(connector.get());
    FConnectors.push_back(std::move(connector));
}

void TEnabledMap::ClearConnectors()
{
    // The path list and both lookups hold plain pointers into FConnectors, so they are emptied
    // before the connectors are freed.
    FAnchorPath.clear();
    FByPlace.clear();
    FByAddr.clear();
    FConnectors.clear();
}

void TEnabledMap::BuildLayout()
{
    ClearConnectors();
    ClearObjects();
    // Gives Place its root even when there is no panel or no device to read.
    GetOrCreate(-1, 0, 0);
    CollectRecords();
    for (const TMapNode &node : FNodes) {
        TMapObj &cell = GetOrCreate(node.Next, node.Addr, node.Level);
        cell.SetIsDetector(node.IsDetector);
        cell.SetIsModule(node.IsModule);
        TMapObj *parent = FindKey(DecimalKey(node.Next));
        if (!parent)
            parent = &GetOrCreate(-1, node.Next, 0); // a placeholder until a device holds it
        parent->AddChild(node.Addr);
    }
    // Waits until every node has its cell, since the second address may come later in the device
    // list than the first.
    for (const TDualModule &dual : FDualModules) {
        if (TMapObj *first = FindKey(DecimalKey(dual.Addr)))
            first->Partner = 0;
        if (TMapObj *second = FindKey(DecimalKey(dual.Addr2)))
            second->Partner = dual.Addr;
    }
    int column = 1;
    RowCount = 0;
    ColCount = 0;
    // The reported links should form a tree under the panel; a cycle (a device its own parent, a
    // ring) is followed once, so each cell is placed at most once and the layout ends.
    QSet<int> placed;
    // Places what can be reached from address 0. Cells under a placeholder are not reached and
    // keep the default row 1 and column 1.
    Place(0, column, placed);
    MarkPaths();
    FinishPanelLevel();
}

void TEnabledMap::CollectRecords()
{
    FNodes.clear();
    FAnchors.clear();
    FDualModules.clear();
    if (!MapPanel)
        return;
    const TTovraDevices &devices = MapPanel->Devices();
    for (int i = 0; i < devices.DeviceCount(Loop); ++i) {
        TPropDevice *device = devices.DeviceAt(Loop, i);
        if (!device)
            continue;
        TMapNode node;
        node.Addr = device->Short_Address();
        node.Next = device->Next_Address();
        node.Level = device->Level();
        node.IsDetector = device->IsDetector();
        node.IsModule = device->IsModule();
        FNodes.push_back(node);
        if (device->EOL_Anchor() && device->Balanced())
            FAnchors.push_back(TShortAddress{node.Addr});
        if (const int child = device->Child_Address(); child != 0) {
            // A second address that no device holds leaves the pair without a joint.
            if (TPropDevice *second = devices.DeviceByAddress(Loop, child)) {
                TDualModule dual;
                dual.Addr = node.Addr;
                dual.Addr2 = second->Short_Address();
                FDualModules.push_back(dual);
            }
        }
    }
}

// Column is a cursor shared by the whole recursion: a leaf moves it on by 2, and a parent shares
// the column of its first child. A panel with two leaves at level 1 lies at column 1, row 1, and
// the leaves at columns 1 and 3, row 3.
void TEnabledMap::Place(int ShortAddress, int &Column, QSet<int> &Placed)
{
    TMapObj *cell = FindKey(DecimalKey(ShortAddress));
    if (!cell || Placed.contains(ShortAddress))
        return;
    Placed.insert(ShortAddress);
    // The row follows the level the panel reported, not the depth of the recursion: level 2 gives
    // device row 5 and wire row 6.
    cell->Row = cell->Level * 2 + 1;
    cell->Col = Column;
    RowCount = std::max(RowCount, cell->Row);
    ColCount = std::max(ColCount, cell->Col);
    const int wireRow = cell->Level * 2 + 2;
    const int n = cell->ChildCount();
    if (n == 0) {
        Column += 2;
        return;
    }
    // Must come before the loop, which offers ccSidewaysT for the same place; AddConnector drops
    // that one because the bar is already there.
    if (n == 1)
        AddConnector(ShortAddress, cell->ChildAt(0), Column, wireRow, ccVertBar);
    for (int i = 0; i < n; ++i) {
        const int child = cell->ChildAt(i);
        const int code = i == 0 ? ccSidewaysT : i == n - 1 ? ccSidewaysL : ccT;
        AddConnector(ShortAddress, child, Column, wireRow, code);
        Place(child, Column, Placed);
        if (i == 0)
            continue;
        // The run is drawn after the child is placed, because the width of the earlier sibling's
        // subtree decides where this child lands. Siblings at columns 1 and 5 get bars at 2, 3 and
        // 4.
        const TMapObj *before = FindKey(cell->Children.at(i - 1));
        const TMapObj *current = FindKey(cell->Children.at(i));
        if (!before || !current)
            continue;
        for (int col = before->Col + 1; col <= current->Col - 1; ++col)
            AddConnector(ShortAddress, 0, col, before->Row - 1, ccHoriBar);
    }
    if (n == 1) {
        const TMapObj *child = FindKey(cell->Children.at(0));
        if (child && child->Partner == ShortAddress)
            if (TConnector *joint = FirstConnectorOf(ShortAddress))
                joint->SetWireStyle(ccMultiLink);
    }
}

// Walks from each anchor up the Next links and restyles the wires of every parent on the way. For
// 5 under 3 under the panel it marks 3's wires for child 5, then the panel's wires for child 3,
// and stops.
void TEnabledMap::MarkPaths()
{
    for (const TShortAddress &anchor : FAnchors) {
        QSet<int> visited; // a ring of Next links is walked once
        int current = anchor.Addr;
        while (!visited.contains(current)) {
            visited.insert(current);
            const TMapObj *cell = FindKey(DecimalKey(current));
            if (!cell)
                break;
            MarkPath(cell->Next, cell->Addr, cell->Col);
            if (cell->Next == 0)
                break;
            current = cell->Next;
        }
    }
}

// Restyles the parent's wires up to the child's column and leaves those to its right alone. With
// children at columns 1, 3 and 5 and the path through 3, codes 5, 2, 8 become 7, 3, 8. A code
// changed for an earlier anchor matches no case, so it stays.
void TEnabledMap::MarkPath(int Parent, int ShortAddress, int Col)
{
    const auto at = FByAddr.constFind(Parent);
    if (at == FByAddr.cend())
        return;
    for (TConnector *connector : *at) {
        if (connector->Col() > Col)
            continue;
        const bool onPath = connector->Child() == ShortAddress;
        // Several anchors can meet at the panel, so their connectors are collected here and styled
        // by FinishPanelLevel after the last walk.
        if (Parent == 0 && onPath) {
            if (std::find(FAnchorPath.begin(), FAnchorPath.end(), connector) == FAnchorPath.end())
                FAnchorPath.push_back(connector);
            continue;
        }
        switch (connector->WireStyle()) {
        case ccT:
            connector->SetWireStyle(onPath ? ccTNoRight : ccTNoBottom);
            break;
        case ccSidewaysT:
            connector->SetWireStyle(onPath ? ccSidewaysTNoRight : ccSidewaysTNoBottom);
            break;
        default:
            break;
        }
    }
}

// Ends the path at the rightmost collected connector and gives middle children before it their
// full ccT back. With panel children at 1, 3, 5 and 7 and anchors behind 3 and 5, the walk for 5
// turns column 3 into ccTNoBottom; here it returns to ccT and column 5 becomes ccTNoRight.
void TEnabledMap::FinishPanelLevel()
{
    int last = 0;
    for (TConnector *connector : FAnchorPath)
        last = std::max(last, connector->Col());
    for (TConnector *connector : FAnchorPath) {
        const int code = connector->WireStyle();
        if (connector->Col() == last) {
            if (code == ccT || code == ccTNoBottom)
                connector->SetWireStyle(ccTNoRight);
        } else if (code == ccTNoRight || code == ccTNoBottom) {
            connector->SetWireStyle(ccT);
        }
    }
}

// ---- TDisabledMap ----

void TDisabledMap::SetPerRow(int Value)
{
    // BuildLayout divides by this value, so zero and negative input become 1.
    FPerRow = std::max(1, Value);
}

void TDisabledMap::BuildLayout()
{
    if (!MapPanel)
        return;
    ClearObjects();
    const TTovraDevices &devices = MapPanel->Devices();
    int count = 0;
    for (int i = 0; i < devices.DeviceCount(Loop); ++i) {
        TPropDevice *device = devices.DeviceAt(Loop, i);
        if (!device)
            continue;
        TMapObj &cell = AddObject(AddressKey(device->Device_Address()));
        cell.Addr = device->Short_Address();
        cell.SetIsDetector(device->IsDetector());
        cell.SetIsModule(device->IsModule());
        ++count;
    }
    ColCount = FPerRow * 2;
    // Rounds up to whole rows and doubles them for the even rows between: 7 devices at 3 per row
    // need 6 rows.
    RowCount = (count + FPerRow - 1) / FPerRow * 2;
    // Runs after the last insertion, when the indexes are final. At 3 per row, index 4 lands in
    // row 3, column 3.
    for (int i = 0; i < Count(); ++i) {
        TMapObj *cell = ObjectAt(i);
        cell->Row = i / FPerRow * 2 + 1;
        cell->Col = i % FPerRow * 2 + 1;
    }
}

// ---- Grid sizes ----

TMapGridSize MapGridSize(const TMap &Map)
{
    // The minimum of 25 columns is odd, so the rounding below makes it 26; 17 rows become 18.
    TMapGridSize size{std::max(Map.RowCount, 16), std::max(Map.ColCount, 25)};
    size.Rows += size.Rows % 2;
    size.Cols += size.Cols % 2;
    return size;
}

int PlainMapPerRow(int GridWidth, int Column1Width)
{
    const int width = Column1Width + 17;
    // A grid width of 800 with a first column of 50 gives 793 / 67 = 11. The check on width avoids
    // a division by zero.
    return width > 0 ? std::max(1, (GridWidth - 7) / width) : 1;
}

} // namespace qorv
