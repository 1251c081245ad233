#include "diagnostics/mapping/MappingDevices.h"

#include "panels/TovraPanel.h"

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
    if (!Visible)
        Device.SetPropertyVisible(QStringLiteral("Coder1"), false);
    else if (Device.IsInput())
        Device.SetPropertyVisible(QStringLiteral("Coder1"), true);
}

void SetCoder1VisibleOnPanel(TTovraPanel &Panel, bool Visible)
{
    const TTovraDevices &devices = Panel.Devices();
    for (int loop = 1; loop <= 2; ++loop)
        for (int i = 0; i < devices.DeviceCount(loop); ++i)
            if (TPropDevice *device = devices.DeviceAt(loop, i))
                SetCoder1Visible(*device, Visible);
}

} // namespace qorv
