/*
 * Takes the callbacks off the devices of loops 1 and 2, so that none of them calls into a window
 * that has closed.
 */
#include "panels/DeviceEditorHooks.h"

#include "panels/PropDetector.h"
#include "panels/TovraDevices.h"
#include "panels/TovraPanel.h"

namespace qorv {

void ClearDeviceEditorHooks(TTovraPanel &Panel)
{
    const TTovraDevices &devices = Panel.Devices();
    for (int loop = 1; loop <= 2; ++loop) {
        for (TPropDevice *device : devices.Devices(loop)) {
            device->OnValidate = nullptr;
            device->OnPropertyListChanged = nullptr;
            device->OnBeforeTypeChange = nullptr;
            // The cast gives null for a device that is not a detector, which has just the three
            // hooks above.
            if (auto *detector = dynamic_cast<TPropDetector *>(device)) {
                detector->OnBeforeBaseChange = nullptr;
                detector->OnBeforeFollowChange = nullptr;
            }
        }
    }
}

} // namespace qorv
