#pragma once
// The settings of a second-family conventional panel: the first family's, with a 4-digit access code,
// the AC fail delay on the panel, and the added modes, delays and lockout in an order of their own.
#include "properties/PropKelmPanel.h"

namespace qorv {

#define QORV_PROPERTIES_TPropBromPanel(P, C, R) \
    P(int, AC_Fail_Delay)                       \
    C(TPanelOperatingMode, Panel_Operating_Mode) \
    P(TNoYes, Enable_Passcode)                  \
    P(int, Auto_NAC_Silence)                    \
    C(THolvoCommonMode, Holvo_Mode)             \
    P(TppWaterFlowDelay, WaterFlow_Delay)       \
    P(TDisableLockOut, Disable_Lockout)

class TPropBromPanel : public TPropPanel
{
    QORV_PUBLISHED(TPropBromPanel, TPropPanel)
public:
    explicit TPropBromPanel(const TPropClass &cls = Class());
};

} // namespace qorv
