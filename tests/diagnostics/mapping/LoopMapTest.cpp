// The loop map model: the wiring tree of a mapped loop (cells, connector codes, two-address joints,
// anchor paths, cycles in the reported links) and the plain grid of an unmapped one.
#include "TovraDevicePanel.h"

#include "QStringPrinter.h"
#include "diagnostics/mapping/LoopMap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

namespace qorv::test {

namespace {

struct TPlace
{
    int Col;
    int Row;
    bool operator==(const TPlace &) const = default;
};

void PrintTo(const TPlace &Place, std::ostream *Out)
{
    *Out << "(col " << Place.Col << ", row " << Place.Row << ")";
}

class LoopMapTest : public ::testing::Test
{
protected:
    // Loading the device database is slow: the tests share one panel and start with empty loops.
    static void SetUpTestSuite() { FPanel = std::make_unique<TTovraDevicePanel>(); }
    static void TearDownTestSuite() { FPanel.reset(); }
    void SetUp() override { FPanel->Panel().Devices().ClearAllDevices(); }

    // A device of the loop-mapping copy as the panel reported it.
    TPropDevice &Device(int Address, int Short, int Next, int Level, bool IsModule = false)
    {
        TPropDevice &device = Panel.Create(1, Address, IsModule ? TDeviceModel::Wexo_M09 : TDeviceModel::Wexo_M01);
        device.SetShort_Address(Short);
        device.SetNext_Address(Next);
        device.SetLevel(Level);
        device.SetChild_Address(0);
        device.SetEOL_Anchor(false);
        device.SetBalanced(false);
        return device;
    }
    void Anchor(TPropDevice &Device)
    {
        Device.SetEOL_Anchor(true);
        Device.SetBalanced(true);
    }
    TEnabledMap &Tree()
    {
        FTree.SetLoop(1);
        FTree.SetPanel(&Panel.Panel());
        FTree.BuildLayout();
        return FTree;
    }
    TPlace PlaceOf(const TMap &Map, int Short)
    {
        const TMapObj *cell = Map.FindByAddr(Short);
        return cell ? TPlace{cell->Col, cell->Row} : TPlace{-1, -1};
    }
    // Every connector as place -> code.
    std::map<std::pair<int, int>, int> Codes(const TEnabledMap &Map)
    {
        std::map<std::pair<int, int>, int> codes;
        for (const auto &connector : Map.Connectors())
            codes[{connector->Col(), connector->Row()}] = connector->WireStyle();
        return codes;
    }

    static inline std::unique_ptr<TTovraDevicePanel> FPanel;
    TTovraDevicePanel &Panel = *FPanel;
    TEnabledMap FTree;
};

TEST_F(LoopMapTest, DevicesOnThePanelStandInOneRowByAddress)
{
    // Short addresses out of address order: the row follows the device addresses.
    Device(1, 12, 0, 1);
    Device(2, 5, 0, 1);
    Device(3, 130, 0, 1, true);
    const TEnabledMap &map = Tree();
    EXPECT_EQ(PlaceOf(map, 0), (TPlace{1, 1}));
    EXPECT_EQ(PlaceOf(map, 12), (TPlace{1, 3}));
    EXPECT_EQ(PlaceOf(map, 5), (TPlace{3, 3}));
    EXPECT_EQ(PlaceOf(map, 130), (TPlace{5, 3}));
    const std::map<std::pair<int, int>, int> expected{{{1, 2}, 5}, {{2, 2}, 1}, {{3, 2}, 2}, {{4, 2}, 1}, {{5, 2}, 8}};
    EXPECT_EQ(Codes(map), expected);
    EXPECT_EQ(map.ConnectorAt(3, 2)->Child(), 5);
    EXPECT_EQ(map.ConnectorAt(4, 2)->Child(), 0);
    EXPECT_EQ(map.ConnectorAt(4, 2)->Addr(), 0);
    EXPECT_EQ(map.ConnectorAt(4, 2)->WireColor(), int(MapBlack));
    EXPECT_EQ(map.RowCount, 3);
    EXPECT_EQ(map.ColCount, 5);
    EXPECT_TRUE(map.FindByAddr(130)->IsModule);
    EXPECT_TRUE(map.FindByAddr(5)->IsDetector);
    EXPECT_EQ(map.FindAt(3, 3), map.FindByAddr(5));
    EXPECT_EQ(map.FindAt(2, 3), nullptr);
    int code = -1;
    EXPECT_FALSE(map.WireStyleAt(6, 2, code));
    EXPECT_TRUE(map.WireStyleAt(5, 2, code));
    EXPECT_EQ(code, 8);
    // The cells are kept under their short addresses in text order.
    QStringList keys;
    for (int i = 0; i < map.Count(); ++i)
        keys << QString::number(map.ObjectAt(i)->Addr);
    EXPECT_EQ(keys.join(' '), "0 12 130 5");
    EXPECT_EQ(map.FindByAddr(0)->Children, QStringList({"12", "5", "130"}));
    EXPECT_EQ(map.ObjectAt(4), nullptr);
}

TEST_F(LoopMapTest, ASingleDeviceHangsOnAVerticalBar)
{
    Device(4, 7, 0, 1);
    const TEnabledMap &map = Tree();
    ASSERT_EQ(map.Connectors().size(), 1u);
    EXPECT_EQ(map.ConnectorAt(1, 2)->WireStyle(), 0);
    EXPECT_EQ(map.ConnectorAt(1, 2)->Child(), 7);
    EXPECT_EQ(PlaceOf(map, 7), (TPlace{1, 3}));
    EXPECT_EQ(map.FirstConnectorOf(0), map.ConnectorAt(1, 2));
}

TEST_F(LoopMapTest, TheSecondAddressAloneUnderTheFirstIsJoined)
{
    TPropDevice &first = Device(10, 129, 0, 1, true);
    first.SetChild_Address(11);
    Device(11, 130, 129, 2, true);
    Device(12, 131, 0, 1, true).SetChild_Address(40); // no device at 40: no pair
    const TEnabledMap &map = Tree();
    ASSERT_EQ(map.DualModules().size(), 1u);
    EXPECT_EQ(map.DualModules()[0].Addr, 129);
    EXPECT_EQ(map.DualModules()[0].Addr2, 130);
    EXPECT_EQ(map.ConnectorAt(1, 4)->WireStyle(), 9);
    EXPECT_TRUE(map.FindByAddr(129)->IsFirstAddress());
    EXPECT_TRUE(map.FindByAddr(130)->IsSecondAddress());
    EXPECT_EQ(map.FindByAddr(130)->Partner, 129);
    EXPECT_EQ(map.FindByAddr(131)->Partner, -1);
    EXPECT_EQ(PlaceOf(map, 130), (TPlace{1, 5}));
    EXPECT_EQ(map.RowCount, 5);
}

// The panel with three devices; the middle one (short 2) with three children of its own.
class AnchorTest : public LoopMapTest
{
protected:
    void SetUp() override
    {
        LoopMapTest::SetUp();
        Device(1, 1, 0, 1);
        Device(2, 2, 0, 1);
        Third = &Device(3, 3, 0, 1);
        Device(4, 4, 2, 2);
        Fifth = &Device(5, 5, 2, 2);
        Device(6, 6, 2, 2);
    }
    TPropDevice *Third = nullptr;
    TPropDevice *Fifth = nullptr;
    // Codes of the sideways T and T connectors of both wire rows (the horizontal runs never change).
    std::map<std::pair<int, int>, int> Junctions()
    {
        std::map<std::pair<int, int>, int> codes = Codes(Tree());
        std::erase_if(codes, [](const auto &entry) { return entry.second == 1; });
        return codes;
    }
};

TEST_F(AnchorTest, WithoutAnAnchorNoCodeChanges)
{
    Fifth->SetBalanced(true); // balanced alone is no anchor
    const std::map<std::pair<int, int>, int> expected{{{1, 2}, 5}, {{3, 2}, 2}, {{9, 2}, 8},
                                                      {{3, 4}, 5}, {{5, 4}, 2}, {{7, 4}, 8}};
    EXPECT_EQ(Junctions(), expected);
    EXPECT_TRUE(FTree.Anchors().empty());
    EXPECT_TRUE(FTree.AnchorPath().empty());
    EXPECT_EQ(PlaceOf(FTree, 3), (TPlace{9, 3}));
    EXPECT_EQ(FTree.ConnectorAt(8, 2)->WireStyle(), 1);
    EXPECT_EQ(FTree.ConnectorAt(6, 4)->WireStyle(), 1);
}

TEST_F(AnchorTest, TheAnchorsPathLosesItsArms)
{
    Anchor(*Fifth);
    // Under the middle device: the first child's T loses its bottom, the anchor's its right arm;
    // on the panel level the first T loses its bottom and the path's T, the last one, its right arm.
    const std::map<std::pair<int, int>, int> expected{{{1, 2}, 7}, {{3, 2}, 3}, {{9, 2}, 8},
                                                      {{3, 4}, 7}, {{5, 4}, 3}, {{7, 4}, 8}};
    EXPECT_EQ(Junctions(), expected);
    ASSERT_EQ(FTree.AnchorPath().size(), 1u);
    EXPECT_EQ(FTree.AnchorPath()[0], FTree.ConnectorAt(3, 2));
}

TEST_F(AnchorTest, OnThePanelLevelOnlyTheRightmostPathKeepsNoRightArm)
{
    Anchor(*Third);
    Anchor(*Fifth);
    // The third device's path passes the middle T first (turning it into "no bottom"); as it is not
    // the rightmost path connector, the finish makes it a plain T again.
    const std::map<std::pair<int, int>, int> expected{{{1, 2}, 7}, {{3, 2}, 2}, {{9, 2}, 8},
                                                      {{3, 4}, 7}, {{5, 4}, 3}, {{7, 4}, 8}};
    EXPECT_EQ(Junctions(), expected);
    ASSERT_EQ(FTree.AnchorPath().size(), 2u);
    EXPECT_EQ(FTree.AnchorPath()[0], FTree.ConnectorAt(9, 2));
    EXPECT_EQ(FTree.AnchorPath()[1], FTree.ConnectorAt(3, 2));
}

TEST_F(LoopMapTest, AParentNoDeviceHoldsLeavesBothUnplaced)
{
    Device(1, 1, 0, 1);
    Device(2, 2, 77, 2);
    const TEnabledMap &map = Tree();
    const TMapObj *placeholder = map.FindByAddr(77);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->Next, -1);
    EXPECT_EQ(placeholder->Children, QStringList{"2"});
    EXPECT_EQ(PlaceOf(map, 77), (TPlace{1, 1}));
    EXPECT_EQ(PlaceOf(map, 2), (TPlace{1, 1}));
    EXPECT_EQ(PlaceOf(map, 1), (TPlace{1, 3}));
}

TEST_F(LoopMapTest, CyclesInTheLinksAreFollowedOnce)
{
    Device(1, 1, 0, 1);
    Anchor(Device(2, 5, 5, 1));  // its own parent
    Anchor(Device(3, 6, 7, 1));  // a ring of two
    Anchor(Device(4, 7, 6, 1));
    const TEnabledMap &map = Tree();
    for (int cell : {5, 6, 7})
        EXPECT_EQ(PlaceOf(map, cell), (TPlace{1, 1})) << cell;
    EXPECT_EQ(PlaceOf(map, 1), (TPlace{1, 3}));
    EXPECT_EQ(map.Anchors().size(), 3u);
}

TEST_F(LoopMapTest, ADeviceReportingShortAddressZeroEndsTheLayout)
{
    // An unmapped device reports short address 0 under the panel: the panel's cell becomes that
    // device and its own child. The layout places it once and goes on with the others.
    Anchor(Device(1, 0, 0, 1));
    Device(2, 8, 0, 1);
    Anchor(Device(3, 9, 8, 2));
    const TEnabledMap &map = Tree();
    EXPECT_EQ(map.FindByAddr(0)->Children, QStringList({"0", "8"}));
    EXPECT_EQ(PlaceOf(map, 0), (TPlace{1, 3}));
    EXPECT_EQ(map.FindByAddr(9)->Row, 5);
    EXPECT_EQ(map.RowCount, 5);
}

TEST_F(LoopMapTest, ARebuiltTreeStartsAfresh)
{
    Device(1, 1, 0, 1);
    Device(2, 2, 0, 1);
    Tree();
    const std::size_t connectors = FTree.Connectors().size();
    const int cells = FTree.Count();
    Tree();
    EXPECT_EQ(FTree.Connectors().size(), connectors);
    EXPECT_EQ(FTree.Count(), cells);
    EXPECT_EQ(FTree.Nodes().size(), 2u);
    EXPECT_EQ(FTree.FindByAddr(0)->ChildCount(), 2);
}

TEST_F(LoopMapTest, WithoutAPanelTheTreeHoldsThePanelAlone)
{
    FTree.BuildLayout();
    EXPECT_EQ(FTree.Count(), 1);
    EXPECT_TRUE(FTree.Connectors().empty());
    EXPECT_EQ(FTree.RowCount, 1);
    EXPECT_EQ(FTree.ColCount, 1);
}

TEST_F(LoopMapTest, PlainGridFillsRowsInAddressOrder)
{
    for (int address = 10; address >= 1; --address)
        Device(address * 3, 100 + address, 0, 0, address % 2 == 0);
    TDisabledMap map;
    map.SetLoop(1);
    map.SetPanel(&Panel.Panel());
    map.SetPerRow(4);
    map.BuildLayout();
    ASSERT_EQ(map.Count(), 10);
    EXPECT_EQ(map.RowCount, 6);
    EXPECT_EQ(map.ColCount, 8);
    const TPlace expected[] = {{1, 1}, {3, 1}, {5, 1}, {7, 1}, {1, 3}, {3, 3}, {5, 3}, {7, 3}, {1, 5}, {3, 5}};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(PlaceOf(map, 101 + i), expected[i]) << i;
        EXPECT_EQ(map.ObjectAt(i)->Addr, 101 + i);
    }
    EXPECT_TRUE(map.FindByAddr(102)->IsModule);
    EXPECT_TRUE(map.FindByAddr(101)->IsDetector);
}

TEST_F(LoopMapTest, PlainGridTakesAtLeastOneDevicePerRow)
{
    for (int address = 1; address <= 3; ++address)
        Device(address, address, 0, 0);
    TDisabledMap map;
    map.SetLoop(1);
    map.SetPanel(&Panel.Panel());
    map.SetPerRow(0);
    EXPECT_EQ(map.PerRow(), 1);
    map.BuildLayout();
    EXPECT_EQ(map.RowCount, 6);
    EXPECT_EQ(map.ColCount, 2);
    EXPECT_EQ(PlaceOf(map, 3), (TPlace{1, 5}));
}

TEST(LoopMapGrid, SizeAndDevicesPerRow)
{
    struct Case
    {
        int Rows, Cols, GridRows, GridCols;
    };
    for (const Case c : {Case{6, 8, 16, 26}, Case{17, 27, 18, 28}, Case{20, 30, 20, 30}, Case{0, 0, 16, 26}}) {
        TDisabledMap map;
        map.RowCount = c.Rows;
        map.ColCount = c.Cols;
        const TMapGridSize size = MapGridSize(map);
        EXPECT_EQ(size.Rows, c.GridRows) << c.Rows;
        EXPECT_EQ(size.Cols, c.GridCols) << c.Cols;
    }
    EXPECT_EQ(PlainMapPerRow(7 + 4 * 67, 50), 4);
    EXPECT_EQ(PlainMapPerRow(7 + 4 * 67 - 1, 50), 3);
    EXPECT_EQ(PlainMapPerRow(40, 50), 1); // narrower than one device column
    EXPECT_EQ(PlainMapPerRow(0, -17), 1);
}

TEST(LoopMapCell, ChildrenAndPartners)
{
    TMapObj cell;
    EXPECT_EQ(cell.Next, -1);
    EXPECT_EQ(cell.Color, MapRgb(255, 255, 255));
    cell.AddChild(130);
    cell.AddChild(7);
    EXPECT_EQ(cell.ChildCount(), 2);
    EXPECT_EQ(cell.ChildAt(0), 130);
    EXPECT_EQ(cell.ChildAt(1), 7);
    EXPECT_EQ(cell.ChildAt(2), 0);
    EXPECT_FALSE(cell.IsFirstAddress() || cell.IsSecondAddress());
    cell.Partner = 0;
    EXPECT_TRUE(cell.IsFirstAddress());
    cell.Partner = 129;
    EXPECT_TRUE(cell.IsSecondAddress());
}

TEST(LoopMapConnector, FieldsArePublishedProperties)
{
    TConnector connector;
    QStringList names;
    connector.ListPublishedProperties(names);
    EXPECT_EQ(names.join(' '), "Addr Child Row Col WireColor WireStyle");
    connector.SetPropText(QStringLiteral("WireStyle"), QStringLiteral("9"));
    EXPECT_EQ(connector.WireStyle(), 9);
    EXPECT_EQ(connector.GetPropText(QStringLiteral("WireStyle")), "9");
}

} // namespace

} // namespace qorv::test
