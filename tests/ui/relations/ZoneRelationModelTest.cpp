/*
 * Checks the zone model's rules for moving devices between zones and for editing a zone's own
 * settings. A device stores its zone as a bit mask, zone n being bit n-1, while the model's
 * relations and the prompts use plain zone numbers; zone 5 is thus stored as 16. The editor is
 * prepared after the panel is set up, a relation is selected, and rows are then dropped on it. The
 * scripted prompter supplies the answers and records the texts that are compared.
 */
#include "RelationFixture.h"

#include "panels/TovraPanel.h"
#include "ui/relations/ZoneRelationModel.h"

using namespace qorv;
using namespace qorv::test;

namespace {

class ZoneRelationModelTest : public RelationFixture
{
protected:
    TZoneRelationModel Model{Panel(), &Editor};

    // Builds the expected question. OldZone is the plain number shown to the user, not the mask: a
    // device with mask 4 is reported as being in zone 3.
    QString MoveQuestion(TPropDevice &Device, int OldZone)
    {
        return "Devices can only be part of one zone.\r"
            + Device.GetEnumCaption("Model", EnumName(Device.Model())) + " at address "
            + QString::number(Device.Device_Address()) + " is already part of zone " + QString::number(OldZone)
            + ".\r\rWould you like to change the zone for this Device?";
    }
    // Looks the rows up in the model's current source list, so PrepareEditor must have run after
    // the devices were created. A device with two elements contributes both of its rows.
    void DropDevices(const QList<TPropDevice *> &Devices)
    {
        QList<int> rows;
        for (TPropDevice *device : Devices)
            rows += RowsOf(Model, TRelationList::SourceInputs, *device);
        Drop(Model, TRelationList::SourceInputs, rows);
    }
};

TEST_F(ZoneRelationModelTest, MovingADeviceToAnotherZoneAsksFirst)
{
    struct Case
    {
        TPromptAnswer Answer;
        qint64 Zone;
    };
    // The detector starts in zone 3 (mask 4) and is dropped on zone 5. Yes stores 16, replacing
    // the old bit instead of adding to it, and No leaves 4.
    for (const Case &c : {Case{TPromptAnswer::Yes, 16}, Case{TPromptAnswer::No, 4}}) {
        TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
        smoke.SetZone(4);
        Model.PrepareEditor();
        Model.SelectRelation(5);
        // The prompter is shared by both rounds, so the first question has to go before the count
        // of 1 is checked again.
        Prompts.Prompts.clear();
        Prompts.Answers = {c.Answer};
        DropDevices({&smoke});
        ASSERT_EQ(Prompts.Prompts.size(), 1);
        EXPECT_EQ(Prompts.Prompts[0].Kind, TPromptKind::YesNo);
        EXPECT_EQ(Prompts.Prompts[0].Text, MoveQuestion(smoke, 3));
        EXPECT_EQ(smoke.Zone(), c.Zone);
        EXPECT_EQ(Model.Rows(TRelationList::DestInputs).size(), c.Zone == 16 ? 1u : 0u);
        // Frees loop 1, address 1, which the next round uses again.
        Panel().Devices().ClearAllDevices();
    }
}

TEST_F(ZoneRelationModelTest, DroppingOnItsOwnZoneAsksNothing)
{
    TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
    smoke.SetZone(4);
    Model.PrepareEditor();
    // Mask 4 is zone 3, so the device is already a member and the drop must neither ask nor add a
    // second row.
    Model.SelectRelation(3);
    ASSERT_EQ(Model.Rows(TRelationList::DestInputs).size(), 1u);
    DropDevices({&smoke});
    EXPECT_TRUE(Prompts.Prompts.isEmpty());
    EXPECT_EQ(smoke.Zone(), 4);
    EXPECT_EQ(Model.Rows(TRelationList::DestInputs).size(), 1u);
}

TEST_F(ZoneRelationModelTest, ElementsOfAnM84GoToZonesOfTheirOwn)
{
    TPropDevice &m84 = Device(1, 3, TDeviceModel::Wexo2_M84);
    Model.PrepareEditor();
    const QList<int> rows = RowsOf(Model, TRelationList::SourceInputs, m84);
    // The device appears once for each of its two elements: the first row is the heat element,
    // kept in Zone, and the second is CO, kept in SecZone.
    ASSERT_EQ(rows.size(), 2);
    Model.SelectRelation(1);
    Drop(Model, TRelationList::SourceInputs, {rows[0]});
    Model.SelectRelation(2);
    // This row number was read before the first drop, so the source list must keep its rows in
    // place when a device joins a zone.
    Drop(Model, TRelationList::SourceInputs, {rows[1]});
    EXPECT_EQ(m84.Zone(), 1);
    EXPECT_EQ(m84.SecZone(), 2);
    EXPECT_EQ(Model.Rows(TRelationList::DestInputs)[0].Description, "M84-CO");
    EXPECT_EQ(Model.Relations()[0].Picture, rpHasMembers);
    EXPECT_EQ(Model.Relations()[1].Picture, rpHasMembers);
    // Removing the CO element leaves the heat element in zone 1.
    Remove(Model, TRelationList::DestInputs, {0});
    EXPECT_EQ(m84.Zone(), 1);
    EXPECT_EQ(m84.SecZone(), 0);
}

TEST_F(ZoneRelationModelTest, OneQuestionForSeveralDevicesWithTheAllAnswers)
{
    struct Case
    {
        TPromptAnswer Answer;
        qint64 Zone;
    };
    // All three devices start in zone 2 (mask 2) and are dropped on zone 1 (mask 1). One queued
    // answer has to settle all of them, whichever way it goes.
    for (const Case &c : {Case{TPromptAnswer::YesToAll, 1}, Case{TPromptAnswer::NoToAll, 2}}) {
        QList<TPropDevice *> devices;
        for (int address = 1; address <= 3; ++address) {
            devices.append(&Device(1, address, TDeviceModel::Wexo_M01));
            devices.back()->SetZone(2);
        }
        Model.PrepareEditor();
        Model.SelectRelation(1);
        Prompts.Prompts.clear();
        Prompts.Answers = {c.Answer};
        DropDevices(devices);
        ASSERT_EQ(Prompts.Prompts.size(), 1);
        // With several devices to move, the prompt offers the answers for all; a single device
        // gets plain YesNo.
        EXPECT_EQ(Prompts.Prompts[0].Kind, TPromptKind::YesNoAll);
        for (TPropDevice *device : devices)
            EXPECT_EQ(device->Zone(), c.Zone);
        Panel().Devices().ClearAllDevices();
    }
}

TEST_F(ZoneRelationModelTest, RemoteControlModulesCannotJoinAZone)
{
    TPropDevice &module = Device(1, 4, TDeviceModel::Wexo_M11);
    Model.PrepareEditor();
    const QList<int> rows = RowsOf(Model, TRelationList::SourceInputs, module);
    ASSERT_EQ(rows.size(), 1);
    // Its type changed after the list was filled.
    module.SetDevice_Type(TDeviceTypes::dtRemote_Drill);
    Model.SelectRelation(1);
    Drop(Model, TRelationList::SourceInputs, rows);
    EXPECT_EQ(Prompts.Texts(), QStringList{"This device type cannot be part of a zone"});
    EXPECT_EQ(module.Zone(), 0);
    // Such modules are not offered at all.
    Model.FillSourceLists(true, false);
    EXPECT_TRUE(RowsOf(Model, TRelationList::SourceInputs, module).isEmpty());
}

TEST_F(ZoneRelationModelTest, ReleasingDevicesStayOutOfZonesFeedingKeyControlledCorrelations)
{
    TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
    TPropDevice &rel = Device(1, 10, TDeviceModel::Wexo_M43);
    // Zone 1 feeds correlation 7 (bit 6, "40"), and key 2 controls the same correlation through
    // its group mask, so a releasing device may not enter zone 1.
    Panel().ZoneAt(1).SetCorrelation_IN1(QStringLiteral("40")); // correlation 7
    Panel().UserKeyAt(1).SetCorrelation_Groups(QStringLiteral("40"));
    Model.PrepareEditor();
    Model.SelectRelation(1);
    DropDevices({&smoke, &rel});
    EXPECT_EQ(Prompts.Texts(),
              QStringList{"REL device(s) can not be controlled by a User Key. Remove Zone 1 from Correlation 7 then try again."});
    // One releasing device refuses the whole drop: the smoke detector stays out too, although it
    // comes first and would be allowed alone.
    EXPECT_EQ(smoke.Zone(), 0);
    EXPECT_EQ(rel.Zone(), 0);
    EXPECT_TRUE(Model.Rows(TRelationList::DestInputs).empty());
}

TEST_F(ZoneRelationModelTest, ZoneSettings)
{
    Model.PrepareEditor();
    // No zone is selected yet, so there is no number to show.
    EXPECT_EQ(Model.ZoneNumberText(), "N/A");
    Model.SelectRelation(4);
    EXPECT_EQ(Model.ZoneNumberText(), "4");
    TPropTovraZone &zone = Panel().ZoneAt(4);

    Model.SetZoneType(3); // Water Flow
    EXPECT_EQ(zone.Zone_Type(), TTovraZoneType::szWaterFlow);
    // Choosing the type also sets the code of the zone's first notification.
    EXPECT_EQ(zone.GetNotification(1).CID(), "113");

    // The text has 24 characters and is cut to 20 without a prompt.
    Model.SetMessageLine(1, QStringLiteral("123456789012345678901234"));
    Model.SetMessageLine(2, QStringLiteral("East wing"));
    EXPECT_EQ(zone.Message_Line_1(), "12345678901234567890");
    EXPECT_EQ(zone.Message_Line_2(), "East wing");

    // Surrounding blanks are trimmed before the name is stored, so a name of blanks alone becomes
    // empty and is refused, leaving the old name.
    EXPECT_TRUE(Model.RenameRelation(QStringLiteral("  Stair A ")));
    EXPECT_EQ(zone.ZoneName(), "Stair A");
    EXPECT_EQ(Model.Relations()[3].Description, "Stair A");
    EXPECT_FALSE(Model.RenameRelation(QStringLiteral("   ")));
    EXPECT_EQ(Prompts.Texts(), QStringList{"Invalid Zone Name"});
    EXPECT_EQ(zone.ZoneName(), "Stair A");
}

} // namespace
