// What both device editors do to a device being edited.
#include "panels/DeviceEditRules.h"
#include "foundation/Common.h"
#include "panels/PropDevice.h"

#include <gtest/gtest.h>

#include <QScopedValueRollback>

namespace qorv {
namespace {

TEST(DeviceEditRules, SupervisoryHeatSmokeTypesTakeTheirAlternateInput)
{
    // A 6, 7 or 8 in the last three columns is the starting value set in the loop, so it stands
    // for a field left untouched. For the two supervisory types the alternate operation decides:
    // Yes gives 1/1/0 for both, while No gives personality 50 for latching and 51 for
    // non-latching, with input types 3 and 79.
    const struct
    {
        TDeviceTypes Type;
        TNoYes AltOperation;
        int Personality, InputType, Input3Type;
    } rows[] = {
        {TDeviceTypes::dtHeat_Supv_Smoke_Latching, TNoYes::Yes, 1, 1, 0},
        {TDeviceTypes::dtHeat_Supv_Smoke_Latching, TNoYes::No, 50, 3, 79},
        {TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching, TNoYes::Yes, 1, 1, 0},
        {TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching, TNoYes::No, 51, 3, 79},
        // Other types keep what they had.
        {TDeviceTypes::dtHeat_Smoke_Alarm, TNoYes::No, 6, 7, 8},
        {TDeviceTypes::dtSmoke_Heat, TNoYes::Yes, 6, 7, 8},
    };
    for (const auto &row : rows) {
        TPropDevice device;
        device.SetDevice_Type(row.Type);
        device.SetAlt_Personality(6);
        device.SetAlt_Input_Type(7);
        device.SetAlt_Input_3_Type(8);
        device.SetAltOperation(row.AltOperation);
        ApplyAltOperation(device);
        EXPECT_EQ(device.Alt_Personality(), row.Personality) << Ord(row.Type) << ' ' << Ord(row.AltOperation);
        EXPECT_EQ(device.Alt_Input_Type(), row.InputType) << Ord(row.Type);
        EXPECT_EQ(device.Alt_Input_3_Type(), row.Input3Type) << Ord(row.Type);
    }
}

TEST(DeviceEditRules, BasicFieldsShowWithTheSerialNumberOutsideEditionsThreeAndSix)
{
    const QStringList basic = {"Model", "Device_Type", "Message_Line_1", "Message_Line_2"};
    for (const quint8 edition : {quint8(3), quint8(4), quint8(6)}) {
        // The edition is a process-wide value, so the rollback puts the old one back at the end of
        // each pass and later tests are not affected.
        const QScopedValueRollback<quint8> code(EditionCode, edition);
        TPropDevice device;
        // Hiding the fields first means that a visible one was shown by the call itself; Zone is
        // the control that must stay hidden.
        for (const QString &name : basic + QStringList{"Serial_Number", "Zone"})
            device.SetPropertyVisible(name, false);
        ShowBasicDeviceFields(device);
        for (const QString &name : basic)
            EXPECT_FALSE(device.IsHidden(name)) << name.toStdString() << " edition " << int(edition);
        // Of these three editions only 4 shows the serial number; 3 and 6 leave it hidden as it
        // was.
        EXPECT_EQ(device.IsHidden(QStringLiteral("Serial_Number")), edition != 4) << int(edition);
        EXPECT_TRUE(device.IsHidden(QStringLiteral("Zone")));
    }
}

} // namespace
} // namespace qorv
