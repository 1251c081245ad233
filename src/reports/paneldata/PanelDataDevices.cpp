/*
 * Looks up a panel's device by loop and address and tells detectors apart by model.
 * NonCODetectorTest joins the lookup and the model test into one callable.
 */
#include "reports/paneldata/PanelDataDevices.h"

#include "panels/TovraPanel.h"

namespace qorv {

TPropDevice *ReportDevice(const TTovraPanel *Panel, int Loop, int Address)
{
    if (!Panel || Loop < 1 || Loop > 2)
        return nullptr;
    return Panel->Devices().DeviceByAddress(Loop, Address);
}

bool IsCOModel(int Model)
{
    switch (TDeviceModel(Model)) {
    case TDeviceModel::Wexo2_M80:
    case TDeviceModel::Wexo2_M82:
    case TDeviceModel::Wexo2_M83:
    case TDeviceModel::Wexo2_M84:
        return true;
    default:
        return false;
    }
}

std::function<bool(int Loop, int Address)> NonCODetectorTest(TPanelBase *Panel)
{
    // The cast also gives null for a null Panel.
    const auto *panel = dynamic_cast<TTovraPanel *>(Panel);
    if (!panel)
        return [](int, int) { return false; };
    // The test keeps the bare panel pointer, so it must not be called once the panel is gone.
    return [panel](int Loop, int Address) {
        TPropDevice *device = ReportDevice(panel, Loop, Address);
        return device && device->IsDetector() && !IsCOModel(int(device->Model()));
    };
}

} // namespace qorv
