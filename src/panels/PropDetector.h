#pragma once
// A sensor head on a loop: sensitivity and pre-alarm level for its normal and alternate operation,
// alarm verification, and the base it sits in (a relay or sounder base can follow its alarm).
#include "panels/PropDevice.h"

namespace qorv {

#define QORV_PROPERTIES_TPropDetector(P, C, R)    \
    P(TWexoSensitivity, Sensitivity)              \
    P(TWexoSensitivity, Alt_Sensitivity)          \
    P(TWexoPreAlarm, Pre_Alarm)                   \
    P(TWexoPreAlarm, Alt_Pre_Alarm)               \
    P(TNoYes, Verification)                       \
    P(TNoYes, Alt_Verification)                   \
    C(TWexoBaseType, Base)                        \
    C(TWexoBaseFollowOption, Follow_Option)       \
    P(TNoYes, Latched)

class TPropDetector : public TPropDevice
{
    QORV_PUBLISHED(TPropDetector, TPropDevice)
public:
    explicit TPropDetector(const TPropClass &cls = Class());
    // A detector about to be made a copy of Prototype (TPropDevice's constructor of the same tag).
    TPropDetector(const TPropDetector &Prototype, TPrototypeTag);

    TBeforeChangeEvent<TWexoBaseType> OnBeforeBaseChange;
    TBeforeChangeEvent<TWexoBaseFollowOption> OnBeforeFollowChange;

    // A relay or sounder base drives an output whatever the device type says.
    bool IsOutput() override;
    void CopyDeviceFields(TPropDevice *Target) override;
};

} // namespace qorv
