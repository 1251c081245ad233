#pragma once
// Every device of every loop of an addressable panel, loops 1 upward, each loop in list order
// (ascending device address).
#include "panels/TovraPanel.h"

namespace qorv {

// Do(loop, device) for each device.
template <class Visit>
void ForEachLoopDevice(TTovraPanel &Panel, const Visit &Do)
{
    const TTovraDevices &devices = Panel.Devices();
    for (int loop = 1; loop <= Panel.LoopCount(); ++loop)
        for (int i = 0; i < devices.DeviceCount(loop); ++i)
            if (TPropDevice *device = devices.DeviceAt(loop, i))
                Do(loop, *device);
}

} // namespace qorv
