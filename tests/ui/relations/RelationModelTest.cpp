// The rules every relation editor shares, shown on the correlation editor's model.
#include "RelationFixture.h"

#include "panels/TovraPanel.h"
#include "ui/relations/CorrelationRelationModel.h"
#include "ui/relations/ZoneRelationModel.h"

using namespace qorv;
using namespace qorv::test;

namespace {

class RelationModelTest : public RelationFixture
{
protected:
    TCorrelationRelationModel Model{Panel(), &Editor};
    // Tests that look for devices create them and set their masks first, so that the lists filled
    // here already show them.
    void Prepare() { Model.PrepareEditor(); }
};

TEST_F(RelationModelTest, WithoutRelationTheMemberListsAreDisabledAndNothingIsAdded)
{
    TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
    Prepare();
    // Relation 0 stands for no choice: the drop adds nothing, and the device's mask stays 0.
    Model.SelectRelation(0);
    EXPECT_FALSE(Model.DestinationEnabled());
    Drop(Model, TRelationList::SourceInputs, RowsOf(Model, TRelationList::SourceInputs, smoke));
    EXPECT_TRUE(Model.Rows(TRelationList::DestInputs).empty());
    EXPECT_EQ(smoke.Correlation_IN1(), "0");
}

TEST_F(RelationModelTest, PlainDetectorIsListedOnceAndEachElementOnce)
{
    TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
    TPropDevice &m84 = Device(1, 2, TDeviceModel::Wexo2_M84);
    Prepare();
    Model.SelectRelation(1);
    // One device, two source rows: each element has its own mask, which is why both IN1 and IN2
    // end up as 1 below.
    const QList<int> elements = RowsOf(Model, TRelationList::SourceInputs, m84);
    ASSERT_EQ(elements.size(), 2);
    // The second pass drops the same rows again; members already there must not be added twice, so
    // one detector row and two element rows remain.
    for (int pass = 0; pass < 2; ++pass) {
        Drop(Model, TRelationList::SourceInputs, RowsOf(Model, TRelationList::SourceInputs, smoke));
        Drop(Model, TRelationList::SourceInputs, elements);
    }
    const auto &rows = Model.Rows(TRelationList::DestInputs);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].Description, "M84-HEAT");
    EXPECT_EQ(rows[2].Description, "M84-CO");
    EXPECT_EQ(smoke.Correlation_IN1(), "1");
    EXPECT_EQ(m84.Correlation_IN1(), "1");
    EXPECT_EQ(m84.Correlation_IN2(), "1");
    // Shown again from the masks after choosing the correlation anew.
    Model.SelectRelation(2);
    Model.SelectRelation(1);
    EXPECT_EQ(Model.Rows(TRelationList::DestInputs).size(), 3u);
    EXPECT_EQ(Model.Relations()[0].Picture, rpHasMembers);
}

TEST_F(RelationModelTest, RemovingTheOnlyRowOfASingleElementDeviceClearsBothMasks)
{
    TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
    // An IN1 of 3 holds correlations 1 and 2, and an IN2 of 1 holds correlation 1 again, yet a
    // single-element device makes just one row.
    smoke.SetCorrelation_IN1(QStringLiteral("3"));
    smoke.SetCorrelation_IN2(QStringLiteral("1"));
    Prepare();
    Model.SelectRelation(1);
    ASSERT_EQ(Model.Rows(TRelationList::DestInputs).size(), 1u);
    // Taking that row away clears bit 0 in both masks: 3 becomes 2, so the device stays in
    // correlation 2, and 1 becomes 0.
    Remove(Model, TRelationList::DestInputs, {0});
    EXPECT_EQ(smoke.Correlation_IN1(), "2");
    EXPECT_EQ(smoke.Correlation_IN2(), "0");
    EXPECT_TRUE(Model.Rows(TRelationList::DestInputs).empty());
    EXPECT_EQ(Model.Relations()[0].Picture, rpNone);
}

TEST_F(RelationModelTest, TheFirstRowOfAReversedListIsTheHighestRelation)
{
    EXPECT_EQ(Model.RelationOfRow(0, true), 1);
    // Counting down, row r is relation 199 - r: row 0 gives 199 and row 198 gives 1. The zone
    // model does the same with its own count.
    EXPECT_EQ(Model.RelationOfRow(0, false), 199);
    EXPECT_EQ(Model.RelationOfRow(198, false), 1);
    TZoneRelationModel zones(Panel(), &Editor);
    EXPECT_EQ(zones.RelationOfRow(0, false), Panel().ZoneCount());
}

TEST_F(RelationModelTest, DeviceReportingHidesTheZoneFilter)
{
    Prepare();
    EXPECT_TRUE(Model.ZoneFilterVisible);
    EXPECT_NE(RowNamed(Model, TRelationList::SourceInputs, "Zone_1"), -1);
    EXPECT_EQ(Model.PanelReportingText(), "Zone");

    Panel().Panel().SetEvent_Notification(TEventNotification::enDevice);
    // A second model is built after the setting has changed, as the first was prepared while the
    // panel reported by zone.
    TCorrelationRelationModel device(Panel(), &Editor);
    device.PrepareEditor();
    EXPECT_FALSE(device.ZoneFilterVisible);
    EXPECT_FALSE(device.Filters.Zone);
    EXPECT_EQ(RowNamed(device, TRelationList::SourceInputs, "Zone_1"), -1);
    EXPECT_EQ(device.PanelReportingText(), "Device ");
}

TEST_F(RelationModelTest, SecondNACsAreOfferedOnlyWhileTheirPartnerIsClassB)
{
    struct Case
    {
        TClassType Nac1, Nac2;
        bool Nac3, Nac4;
    };
    // Zone 3 depends on the class of zone 1, and zone 4 on that of zone 2, each pair by itself:
    // with A and B, 3 is missing while 4 is offered.
    for (const Case &c : {Case{TClassType::B, TClassType::B, true, true}, Case{TClassType::A, TClassType::B, false, true},
                          Case{TClassType::B, TClassType::A, true, false}}) {
        Panel().TovraNACZoneAt(1).SetNAC_Class(c.Nac1);
        Panel().TovraNACZoneAt(2).SetNAC_Class(c.Nac2);
        // The classes change from round to round, so the source lists are filled again before
        // their rows are looked up.
        Model.FillSourceLists(false, true);
        EXPECT_EQ(RowNamed(Model, TRelationList::SourceOutputs, "NAC_Zone_3") >= 0, c.Nac3) << int(c.Nac1);
        EXPECT_EQ(RowNamed(Model, TRelationList::SourceOutputs, "NAC_Zone_4") >= 0, c.Nac4) << int(c.Nac2);
    }
}

TEST_F(RelationModelTest, SourceRowsShowTheirColumns)
{
    TPropDevice &smoke = Device(2, 7, TDeviceModel::Wexo_M01);
    smoke.SetMessage_Line_1(QStringLiteral("Lobby"));
    Prepare();
    // The detector is expected ahead of the zone and event rows, so it is read at row 0 without a
    // search.
    const TRelationRow &row = Model.Rows(TRelationList::SourceInputs)[0];
    EXPECT_EQ(row.Group, "Detector");
    EXPECT_EQ(row.Loop, "2");
    EXPECT_EQ(row.Address, "7");
    EXPECT_EQ(row.MessageLine1, "Lobby");
    EXPECT_EQ(row.Picture, rpDetector);
    EXPECT_TRUE(row.Hint().startsWith("Group: Detector\rDescription: "));
    const int reset = RowNamed(Model, TRelationList::SourceInputs, "Event_Reset");
    ASSERT_GE(reset, 0);
    // Relies on the assertion above: a row of -1 cast to size_t would become a huge index.
    EXPECT_EQ(Model.Rows(TRelationList::SourceInputs)[size_t(reset)].Group, "Event");
}

TEST(InitialRelation, StoredRelationsOutsideTheRangeChooseTheFirst)
{
    struct Case
    {
        int Stored, Count, Expected;
    };
    // A number outside 1 to Count falls back to 1 and is not moved to the nearest end: 40 of 16
    // gives 1, not 16. The upper end itself is valid, so 16 of 16 is kept.
    for (const Case &c : {Case{40, 16, 1}, Case{16, 16, 16}, Case{0, 199, 1}, Case{500, 199, 1}, Case{-3, 199, 1},
                          Case{57, 199, 57}, Case{2, 2, 2}, Case{7, 2, 1}})
        EXPECT_EQ(InitialRelation(c.Stored, c.Count), c.Expected) << c.Stored << "/" << c.Count;
}

} // namespace
