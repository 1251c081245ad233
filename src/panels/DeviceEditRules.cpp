/*
 * Sets the dependent values and the visible fields of a device under edit: one function derives
 * the alternate input and personality from type and AltOperation, the other shows the basic
 * fields.
 */
#include "panels/DeviceEditRules.h"

#include "foundation/Common.h"
#include "panels/PropDevice.h"

namespace qorv {

void ApplyAltOperation(TPropDevice &Device)
{
    const TDeviceTypes type = Device.Device_Type();
    if (type != TDeviceTypes::dtHeat_Supv_Smoke_Latching && type != TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching)
        return;
    if (Device.AltOperation() == TNoYes::Yes) {
        Device.SetAlt_Input_Type(1);
        Device.SetAlt_Input_3_Type(0);
        Device.SetAlt_Personality(1);
    } else {
        // The return above leaves two types here, so this choice needs no third case: latching
        // gives 50, non-latching 51.
        Device.SetAlt_Personality(type == TDeviceTypes::dtHeat_Supv_Smoke_Latching ? 50 : 51);
        Device.SetAlt_Input_Type(3);
        Device.SetAlt_Input_3_Type(79);
    }
}

void ShowBasicDeviceFields(TPropDevice &Device)
{
    for (const char *name : {"Model", "Device_Type", "Message_Line_1", "Message_Line_2"})
        Device.SetPropertyVisible(QLatin1String(name), true);
    if (EditionCode != 3 && EditionCode != 6)
        Device.SetPropertyVisible(QStringLiteral("Serial_Number"), true);
}

} // namespace qorv
