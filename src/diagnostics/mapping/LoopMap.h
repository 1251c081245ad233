#pragma once
// The model behind the loop map: the cells and wire segments of one loop of an addressable panel,
// laid out as a wiring tree (the panel top left, each device one level below the device it hangs
// from) or as a plain grid in device-address order. It reads the panel's devices and knows nothing of
// the window, which asks it cell by cell what to draw.
//
// Grid coordinates count from 1 (row 0 and column 0 are the grid's fixed cells). Device cells lie at
// odd rows and odd columns; wire segments in the even row under each device row.
#include "properties/PropBase.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace qorv {

class TTovraPanel;

// A colour as 0x00RRGGBB, the form QColor(QRgb) reads.
using TMapColor = quint32;
constexpr TMapColor MapRgb(int R, int G, int B)
{
    return (TMapColor(R & 0xFF) << 16) | (TMapColor(G & 0xFF) << 8) | TMapColor(B & 0xFF);
}
inline constexpr TMapColor MapWhite = MapRgb(255, 255, 255);
inline constexpr TMapColor MapBlack = MapRgb(0, 0, 0);

// One map cell: the panel (short address 0), a device, or a placeholder for a parent that no device
// holds.
class TMapObj
{
public:
    int Next = -1;       // short address of the parent; -1 none
    int Addr = 0;        // the device's short address; 0 the panel itself
    int Row = 1;
    int Col = 1;
    int Level = 0;       // the distance from the panel as the panel reported it
    QStringList Children; // short addresses of the devices hanging from this one, as decimal text
    // Two-address modules: 0 on the first address, the first address's short address on the second,
    // -1 on every other cell.
    int Partner = -1;
    TMapColor Color = MapWhite; // set by the window from its comparison
    bool IsModule = false;
    bool IsDetector = false;

    void AddChild(int ShortAddress) { Children.append(QString::number(ShortAddress)); }
    int ChildCount() const { return int(Children.size()); }
    // The child's short address; 0 for an index outside the list.
    int ChildAt(int Index) const;
    bool IsFirstAddress() const { return Partner == 0; }
    bool IsSecondAddress() const { return Partner > 0; }
    void SetIsDetector(bool Value) { IsDetector = Value; }
    void SetIsModule(bool Value) { IsModule = Value; }
};

// The connector codes, each drawn with one of the grid's wire styles.
enum TConnectorCode {
    ccVertBar = 0,           // a parent with a single child
    ccHoriBar = 1,           // the run between two siblings
    ccT = 2,                 // a middle child, the run going on to the right
    ccTNoRight = 3,
    ccTNoBottom = 4,
    ccSidewaysT = 5,         // the first of several children, under the parent
    ccSidewaysTNoRight = 6,
    ccSidewaysTNoBottom = 7,
    ccSidewaysL = 8,         // the last of several children
    ccMultiLink = 9,         // the joint between the two addresses of a two-address module
};

#define QORV_PROPERTIES_TConnector(P, C, R) \
    P(int, Addr)                             \
    P(int, Child)                            \
    P(int, Row)                              \
    P(int, Col)                              \
    P(int, WireColor)                        \
    P(int, WireStyle)

// One wire segment of the tree map.
//   Addr: short address of the parent device whose wires the segment belongs to;
//   Child: short address of the child it leads down to, 0 for a plain horizontal run;
//   WireColor: always black (0x00RRGGBB); WireStyle: the connector code 0 to 9.
class TConnector : public TPropBase
{
    QORV_PUBLISHED(TConnector, TPropBase)
public:
    explicit TConnector(const TPropClass &cls = Class()) : TPropBase(cls) {}
};

// The abstract map of one loop.
class TMap
{
public:
    TMap() = default;
    virtual ~TMap();
    TMap(const TMap &) = delete;
    TMap &operator=(const TMap &) = delete;

    // Lays the loop's devices out; a map rebuilt starts from empty lists.
    virtual void BuildLayout() = 0;

    void SetLoop(int Value) { Loop = Value; }
    void SetPanel(TTovraPanel *Value) { MapPanel = Value; }

    // The cells in key order.
    int Count() const { return int(FObjects.size()); }
    // None for an index outside 0 .. Count() - 1.
    TMapObj *ObjectAt(int Index) const;
    // The first cell (in key order) at that place, or none.
    TMapObj *FindAt(int Col, int Row) const;
    // The first cell (in key order) with that short address, or none; its place into Col and Row.
    TMapObj *FindByAddr(int ShortAddress, int &Col, int &Row) const;
    TMapObj *FindByAddr(int ShortAddress) const;
    // Frees every cell and empties the list.
    void ClearObjects();

    // After layout: the largest row and column used (tree), or the rows and columns needed (grid).
    int RowCount = 0;
    int ColCount = 0;
    int Loop = 0;                     // 1 or 2
    TTovraPanel *MapPanel = nullptr;  // not owned

protected:
    // The cell under Key, or none.
    TMapObj *FindKey(const QString &Key) const;
    // Adds a new cell under Key (kept sorted, text order) and returns it.
    TMapObj &AddObject(const QString &Key);

private:
    // Sorted by key, text order; the map owns the cells.
    std::vector<std::pair<QString, std::unique_ptr<TMapObj>>> FObjects;
};

// The records the tree layout collects from the loop's devices.
struct TShortAddress
{
    int Addr = 0;
};
struct TMapNode : TShortAddress
{
    int Next = 0; // the device's Next_Address
    int Level = 0;
    bool IsDetector = false;
    bool IsModule = false;
};
struct TDualModule : TShortAddress
{
    int Addr2 = 0; // the second address's short address
};

// The wiring tree of a mapped loop. Cell keys are the short addresses as decimal text, so key order
// is text order ("1", "10", "100", "11", ...).
class TEnabledMap : public TMap
{
public:
    TEnabledMap() = default;
    ~TEnabledMap() override;

    void BuildLayout() override;

    const std::vector<TMapNode> &Nodes() const { return FNodes; }
    const std::vector<TShortAddress> &Anchors() const { return FAnchors; }
    const std::vector<TDualModule> &DualModules() const { return FDualModules; }
    // In creation order.
    const std::vector<std::unique_ptr<TConnector>> &Connectors() const { return FConnectors; }
    // The panel-level connectors on the path of an EOL anchor; not owned.
    const std::vector<TConnector *> &AnchorPath() const { return FAnchorPath; }

    // The connector at that place, or none.
    TConnector *ConnectorAt(int Col, int Row) const;
    // The code of the connector at that place; false when there is none.
    bool WireStyleAt(int Col, int Row, int &Code) const;
    // The first connector whose Addr is ShortAddress, or none.
    TConnector *FirstConnectorOf(int ShortAddress) const;

protected:
    // The cell of ShortAddress, created when missing; Next, Addr and Level are written either way,
    // so a placeholder made earlier for a parent becomes the real device.
    TMapObj &GetOrCreate(int Next, int ShortAddress, int Level);
    // Nothing when a connector already holds the place: the first one placed keeps it.
    void AddConnector(int Addr, int Child, int Col, int Row, int Code);

private:
    void CollectRecords();
    void Place(int ShortAddress, int &Column, QSet<int> &Placed);
    void MarkPaths();
    void MarkPath(int Parent, int ShortAddress, int Col);
    void FinishPanelLevel();
    void ClearConnectors();

    std::vector<TMapNode> FNodes;
    std::vector<TShortAddress> FAnchors;
    std::vector<TDualModule> FDualModules;
    std::vector<std::unique_ptr<TConnector>> FConnectors;
    std::vector<TConnector *> FAnchorPath;
    // Lookups over FConnectors: by place, and each parent's connectors in creation order.
    QHash<quint64, TConnector *> FByPlace;
    QHash<int, std::vector<TConnector *>> FByAddr;
};

// The plain grid of a loop without mapping. Cell keys are the device addresses as three-digit text,
// so key order is ascending device address.
class TDisabledMap : public TMap
{
public:
    void BuildLayout() override;

    int PerRow() const { return FPerRow; }
    // Devices per grid row; at least 1.
    void SetPerRow(int Value);

private:
    int FPerRow = 1;
};

// The grid's rows and columns for a laid-out map: at least 16 rows and 26 columns, each count even.
struct TMapGridSize
{
    int Rows = 0;
    int Cols = 0;
};
TMapGridSize MapGridSize(const TMap &Map);
// Devices per row of the plain grid: (grid width - 7) div (width of column 1 + 17), at least 1.
int PlainMapPerRow(int GridWidth, int Column1Width);

} // namespace qorv
