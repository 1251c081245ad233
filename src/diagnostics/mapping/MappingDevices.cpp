/*
 * Pairs a device with its counterpart in another panel through that panel's own lookups, and
 * applies one visibility rule for the Coder1 row to a single device or, through ForEachLoopDevice,
 * to a whole panel.
 */
#include "diagnostics/mapping/MappingDevices.h"

#include "diagnostics/mapping/LoopDevices.h"

namespace qorv {

TPropDevice *FindCounterpart(int Loop, TPropDevice &Device, TTovraPanel *Other, bool ByAddress)
{
    if (!Other)
        return nullptr;
    return ByAddress ? Other->Devices().DeviceByAddress(Loop, Device.Device_Address())
                     : Other->Devices().DeviceBySerial(Loop, Device.Serial_Number());
}

void SetCoder1Visible(TPropDevice &Device, bool Visible)
{
    // Hiding is not limited to inputs, so a row hidden on another kind of device stays hidden
    // after a later call with Visible true.
    if (!Visible)
        Device.SetPropertyVisible(QStringLiteral("Coder1"), false);
    else if (Device.IsInput())
        Device.SetPropertyVisible(QStringLiteral("Coder1"), true);
}

void SetCoder1VisibleOnPanel(TTovraPanel &Panel, bool Visible)
{
    ForEachLoopDevice(Panel, [&](int, TPropDevice &Device) { SetCoder1Visible(Device, Visible); });
}

} // namespace qorv
