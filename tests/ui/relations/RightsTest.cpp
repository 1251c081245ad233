// Operators and Visitors browse the editors but change nothing, whatever calls the models.
#include "RelationFixture.h"

#include "panels/TovraPanel.h"
#include "ui/relations/CorrelationRelationModel.h"
#include "ui/relations/UserKeyRelationModel.h"
#include "ui/relations/ZoneRelationModel.h"

using namespace qorv;
using namespace qorv::test;

namespace {

class RightsTest : public RelationFixture, public ::testing::WithParamInterface<TAuthority>
{
protected:
    // Built from the test parameter when the fixture is constructed, so the same body runs once
    // under each authority. The models receive this user instead of the fixture's Editor.
    TProjectUserStandIn User{GetParam()};
};

TEST_P(RightsTest, ModelsRefuseEveryChange)
{
    // The panel's own setters fill it first, so that there is something to lose: the detector is
    // in zone 1 and correlation 1, and user key 1 activates correlation 1. Number n is bit n-1 of
    // its mask.
    TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
    smoke.SetZone(1);
    smoke.SetCorrelation_IN1(QStringLiteral("1"));
    Panel().UserKeyAt(0).SetCorrelation_Devices(QStringLiteral("1"));
    Panel().UserKeyAt(0).SetUser_Key_Function(TUserKeyFunction::ufActivate);
    const QString zoneName = Panel().ZoneAt(1).ZoneName();

    TZoneRelationModel zones(Panel(), &User);
    zones.PrepareEditor();
    EXPECT_FALSE(zones.MayEdit());
    zones.SelectRelation(2);
    Drop(zones, TRelationList::SourceInputs, RowsOf(zones, TRelationList::SourceInputs, smoke));
    zones.SelectRelation(1);
    // Without a row 0 the removal below would have nothing to act on, and an unchanged zone would
    // prove nothing.
    ASSERT_EQ(zones.Rows(TRelationList::DestInputs).size(), 1u);
    Remove(zones, TRelationList::DestInputs, {0});
    EXPECT_FALSE(zones.RenameRelation(QStringLiteral("New")));
    zones.SetZoneType(3);
    zones.SetMessageLine(1, QStringLiteral("x"));
    EXPECT_EQ(smoke.Zone(), 1);
    EXPECT_EQ(Panel().ZoneAt(1).ZoneName(), zoneName);
    EXPECT_EQ(Panel().ZoneAt(1).Zone_Type(), TTovraZoneType::szAlarm);

    TCorrelationRelationModel correlations(Panel(), &User);
    correlations.PrepareEditor();
    correlations.SelectRelation(1);
    Remove(correlations, TRelationList::DestInputs, {0});
    correlations.SelectRelation(2);
    Drop(correlations, TRelationList::SourceInputs, RowsOf(correlations, TRelationList::SourceInputs, smoke));
    // Correlation 2 is selected here, and it is CorrelationAt(1) because that index counts from 0;
    // ZoneAt counts from 1.
    correlations.SetDelay(20);
    correlations.SetActivationCount(1);
    correlations.SetInSuite(true);
    EXPECT_EQ(smoke.Correlation_IN1(), "1");
    EXPECT_EQ(Panel().CorrelationAt(1).Delay(), 0);
    EXPECT_FALSE(Panel().CorrelationAt(1).InSuite_Signal_Silence());

    TUserKeyRelationModel keys(Panel(), &User);
    keys.PrepareEditor(1);
    // For a user who may edit, ufNone empties the key without asking, so the mask kept below shows
    // that the call was refused.
    keys.SetKeyFunction(TUserKeyFunction::ufNone);
    Drop(keys, TRelationList::SourceInputs, {4});
    Remove(keys, TRelationList::DestInputs, {0});
    keys.Close();
    EXPECT_EQ(Panel().UserKeyAt(0).Correlation_Devices(), "1");
    EXPECT_EQ(Panel().UserKeyAt(0).User_Key_Function(), TUserKeyFunction::ufActivate);
    // The refusals are silent: neither a question nor a message was raised.
    EXPECT_TRUE(Prompts.Prompts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ReadOnlyUsers, RightsTest, ::testing::Values(TAuthority::Operator, TAuthority::Visitor));

} // namespace
