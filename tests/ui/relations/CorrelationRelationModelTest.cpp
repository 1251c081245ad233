/*
 * Checks the rules the correlation model enforces: which inputs it refuses, how high the
 * activation count may go, what the reset event does and which names it takes. Tests that need
 * devices create them before PrepareEditor and look rows up after SelectRelation, since row
 * numbers belong to the filled lists. Results are read from the panel's objects as well as from
 * the model's lists. Membership is kept as a decimal bit mask in which correlation n has the value
 * 2 to the power n - 1, so correlation 4 reads "8".
 */
#include "RelationFixture.h"

#include "panels/TovraPanel.h"
#include "ui/relations/CorrelationRelationModel.h"

using namespace qorv;
using namespace qorv::test;

namespace {

class CorrelationRelationModelTest : public RelationFixture
{
protected:
    // Built after the fixture's constructor has run and destroyed before the fixture's members, so
    // the panel and the Editor it is given outlive it.
    TCorrelationRelationModel Model{Panel(), &Editor};

    // The pre-release (point 3) and release (point 5) circuits of a releasing module starting at 8.
    std::pair<TPropDevice *, TPropDevice *> ReleasingPoints()
    {
        TPropDevice &preRelease = Device(1, 10, TDeviceModel::Wexo_M43);
        TPropDevice &release = Device(1, 12, TDeviceModel::Wexo_M43);
        // The point follows from the distance to the start address: 10 - 8 = 2 gives the third
        // point, 12 - 8 = 4 the fifth.
        preRelease.SetStart_Address(8);
        release.SetStart_Address(8);
        return {&preRelease, &release};
    }
    QList<int> InputRows(TPropDevice &Device) { return RowsOf(Model, TRelationList::SourceInputs, Device); }
};

TEST_F(CorrelationRelationModelTest, PreReleaseAndReleasePointsNeverShareACorrelation)
{
    auto [preRelease, release] = ReleasingPoints();
    Model.PrepareEditor();
    Model.SelectRelation(1);
    // Both at once: the whole drop is refused with one message, and not even the pre-release point
    // gets in.
    Drop(Model, TRelationList::SourceInputs, InputRows(*preRelease) + InputRows(*release));
    EXPECT_EQ(Prompts.Texts(), QStringList{"REL Pre-Release and Release devices can't be in the same correlation"});
    EXPECT_TRUE(Model.Rows(TRelationList::DestInputs).empty());

    // One at a time, the pre-release point goes in; the release point is then refused because of
    // the member already there.
    Drop(Model, TRelationList::SourceInputs, InputRows(*preRelease));
    EXPECT_EQ(preRelease->Correlation_IN1(), "1");
    Drop(Model, TRelationList::SourceInputs, InputRows(*release));
    EXPECT_EQ(Prompts.Texts().size(), 2);
    EXPECT_EQ(release->Correlation_IN1(), "0");
}

TEST_F(CorrelationRelationModelTest, KeyControlledCorrelationsRefuseReleasingDevices)
{
    auto [preRelease, release] = ReleasingPoints();
    Q_UNUSED(release);
    Panel().UserKeyAt(0).SetCorrelation_Devices(QStringLiteral("2")); // correlation 2
    Model.PrepareEditor();
    Model.SelectRelation(2);
    Drop(Model, TRelationList::SourceInputs, InputRows(*preRelease));
    // A zone that holds a releasing device is refused alike.
    preRelease->SetZone(1 << 5);
    // Bit 5 counted from zero is zone 6. The device joins the zone after PrepareEditor and the
    // lists are not refilled, so the refusal has to reflect the zone as it stands at the drop.
    Drop(Model, TRelationList::SourceInputs, {RowNamed(Model, TRelationList::SourceInputs, "Zone_6")});
    const QString refusal = "Correlation 2 is a member of a User Key. REL devices can not be added.";
    EXPECT_EQ(Prompts.Texts(), (QStringList{refusal, refusal}));
    EXPECT_TRUE(Model.Rows(TRelationList::DestInputs).empty());
    EXPECT_EQ(Panel().ZoneAt(6).Correlation_IN1(), "0");
}

TEST_F(CorrelationRelationModelTest, ActivationCountFollowsTheInputsAndTheResetOption)
{
    TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
    TPropDevice &module = Device(1, 2, TDeviceModel::Wexo_M11);
    TPropDevice &relay = Device(1, 3, TDeviceModel::Wexo_M09);
    Model.PrepareEditor();
    Model.SelectRelation(4);
    EXPECT_EQ(Model.ActivationMax(), 1);
    EXPECT_FALSE(Model.ResetGroupVisible());
    Drop(Model, TRelationList::SourceInputs,
         InputRows(smoke) + InputRows(module) + QList<int>{RowNamed(Model, TRelationList::SourceInputs, "Event_Reset")});
    Drop(Model, TRelationList::SourceOutputs, RowsOf(Model, TRelationList::SourceOutputs, relay));
    EXPECT_EQ(relay.Correlation_OUT(), "8");
    TPropTovraEvent &reset = Panel().EventAt(TCorrelationRelationModel::ResetEventNumber);
    EXPECT_TRUE(Model.ResetGroupVisible());
    EXPECT_EQ(Model.ResetOption(), TResetOption::Activate);
    EXPECT_EQ(reset.Correlation_IN1(), "8");
    // Detector, module and reset event make three inputs, so the count may go up to 3.
    EXPECT_EQ(Model.ActivationMax(), 3);
    Model.SetActivationCount(3);
    EXPECT_EQ(Panel().CorrelationAt(3).Activation_Count(), 3);

    // Restore moves the reset event from the first mask to the second, where it no longer counts
    // as an activation: the maximum falls from 3 to 2, and the stored count of 3 is brought down
    // with it.
    Model.SetResetOption(TResetOption::Restore);
    EXPECT_EQ(reset.Correlation_IN1(), "0");
    EXPECT_EQ(reset.Correlation_IN2(), "8");
    EXPECT_EQ(Model.ActivationMax(), 2);
    EXPECT_EQ(Panel().CorrelationAt(3).Activation_Count(), 2);
    Model.SetActivationCount(5);
    EXPECT_EQ(Model.ActivationCount(), 2);

    // Chosen anew, the correlation shows what its objects hold.
    Model.SelectRelation(1);
    Model.SelectRelation(4);
    EXPECT_EQ(Model.ResetOption(), TResetOption::Restore);
    EXPECT_TRUE(Model.ResetGroupVisible());
    // The reset event is still listed although its bit is now in the second mask.
    EXPECT_EQ(Model.Rows(TRelationList::DestInputs).size(), 3u);
    EXPECT_EQ(Model.Rows(TRelationList::DestOutputs).size(), 1u);
    EXPECT_EQ(Model.Rows(TRelationList::DestOutputs)[0].Description.count('/'), 0);
}

TEST_F(CorrelationRelationModelTest, RemovingTheLastInputResetsTheSettings)
{
    TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
    Model.PrepareEditor();
    Model.SelectRelation(1);
    Drop(Model, TRelationList::SourceInputs, InputRows(smoke) + QList<int>{RowNamed(Model, TRelationList::SourceInputs, "Event_Reset")});
    Model.SetActivationCount(2);
    Model.SetDelay(500);
    EXPECT_EQ(Model.Delay(), 300);
    Model.SetInSuite(true);
    // Count 2 with the in-suite box: the warning.
    EXPECT_EQ(Prompts.Texts(),
              QStringList{"In Suite Signal Silence may not work as intended when the Activation Count is greater than 1"});
    EXPECT_EQ(Prompts.Prompts[0].Kind, TPromptKind::Warning);

    // Both rows go in one removal, which leaves no inputs: the count returns from 2 to 1, the
    // delay from its capped 300 to 0, and the in-suite flag and the reset event's bit are cleared.
    Remove(Model, TRelationList::DestInputs, {0, 1});
    TPropTovraCorrelation &correlation = Panel().CorrelationAt(0);
    EXPECT_EQ(correlation.Activation_Count(), 1);
    EXPECT_EQ(correlation.Delay(), 0);
    EXPECT_FALSE(correlation.InSuite_Signal_Silence());
    EXPECT_FALSE(Model.ResetGroupVisible());
    EXPECT_EQ(Model.ResetOption(), TResetOption::None);
    EXPECT_EQ(Panel().EventAt(TCorrelationRelationModel::ResetEventNumber).Correlation_IN1(), "0");
}

TEST_F(CorrelationRelationModelTest, RenamingRefusesBlankNames)
{
    Model.PrepareEditor();
    Model.SelectRelation(9);
    EXPECT_TRUE(Model.RenameRelation(QStringLiteral("Lobby #2")));
    EXPECT_EQ(Panel().Document().Correlations().item(8).Description(), "Lobby #2");
    // Two spaces count as blank: the call returns false and the earlier name stays in both the
    // document and the list, at index 8 for correlation 9.
    EXPECT_FALSE(Model.RenameRelation(QStringLiteral("  ")));
    EXPECT_EQ(Prompts.Texts(), QStringList{"Invalid Correlation Name"});
    EXPECT_EQ(Panel().Document().Correlations().item(8).Description(), "Lobby #2");
    EXPECT_EQ(Model.Relations()[8].Description, "Lobby #2");
}

} // namespace
