#pragma once
// An input, output or interface module on a loop.
#include "panels/PropDevice.h"

namespace qorv {

#define QORV_PROPERTIES_TPropModule(P, C, R)  \
    P(TNoYes, Verification)                   \
    P(TNoYes, Alt_Verification)

class TPropModule : public TPropDevice
{
    QORV_PUBLISHED(TPropModule, TPropDevice)
public:
    explicit TPropModule(const TPropClass &cls = Class()) : TPropDevice(cls, TDeviceKind::Module) {}
    // A module about to be made a copy of Prototype (TPropDevice's constructor of the same tag).
    TPropModule(const TPropModule &Prototype, TPrototypeTag Tag) : TPropDevice(Class(), Prototype, Tag) {}

    // A module moved between inputs and outputs keeps its correlation groups on the new side.
    void DeviceTypeChanged(TDeviceTypes OldType, TDeviceTypes NewType) override;
    void CopyDeviceFields(TPropDevice *Target) override;
};

} // namespace qorv
