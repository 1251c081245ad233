/*
 * Moves a module's correlation mask between its input and output side when the device type
 * changes, and adds the two verification settings to what TPropDevice copies onto another device.
 */
#include "panels/PropModule.h"

#include "panels/DefaultDevices.h"

namespace qorv {

void TPropModule::DeviceTypeChanged(TDeviceTypes OldType, TDeviceTypes NewType)
{
    TPropDevice::DeviceTypeChanged(OldType, NewType);
    // Without a device database (the conventional edition) the old type was neither.
    const int model = PanelModelID();
    const bool wasInput = DefaultDevices && DefaultDevices->IsInputType(model, Ord(OldType));
    const bool wasOutput = DefaultDevices && DefaultDevices->IsOutputType(model, Ord(OldType));
    // From input to output, Correlation_OUT is combined while Correlation_IN1 still holds its old
    // text; clearing IN1 first would lose its groups. The opposite move is handled by the second
    // block in the same order.
    if (IsInput() != wasInput) {
        if (IsOutput()) {
            SetCorrelation_OUT(CombineCorrelations(0, CorrelationMaskBits));
            SetZone(0);
        }
        if (!IsInput())
            SetCorrelation_IN1(QStringLiteral("0"));
    }
    if (IsOutput() != wasOutput) {
        if (IsInput())
            SetCorrelation_IN1(CombineCorrelations(0, CorrelationMaskBits));
        if (!IsOutput())
            SetCorrelation_OUT(QStringLiteral("0"));
    }
}

void TPropModule::CopyDeviceFields(TPropDevice *Target)
{
    RequireSameClass(Target);
    TPropDevice::CopyDeviceFields(Target);
    if (auto *target = static_cast<TPropModule *>(Target)) {
        target->SetVerification(Verification());
        target->SetAlt_Verification(Alt_Verification());
    }
}

} // namespace qorv
