#pragma once
// The wiring rules of the second conventional family (BromA to BromC): class A pairs of zones and
// NACs, cross-zone pairs that share every setting, monitor zones that drive no NAC, parallel NACs,
// coder and city-tie outputs, and the panel's operating, relay and marketplace settings that fix some
// zone options.
#include "ui/conventional/PairRules.h"

#include <memory>

namespace qorv {

class TBromPanel;
class TPropBromIDCZone;

// The zone link rule (two or four NACs, by the panel).
void BromZoneLinkRule(TBromPanel &Panel, TPropBromIDCZone &Zone, const TPanelRuleHost &Host);
// The pair rule of the panel's size (three, five or ten zones) for zone Zone (1-based).
void BromZonePairRule(TBromPanel &Panel, int Zone, const QString &Property, const TPanelRuleHost &Host);
// The NAC pair rule for NAC Circuit (1-based); the callers hold the NACs' callbacks.
void BromNacPairRule(TBromPanel &Panel, int Circuit, const QString &Property, const TPanelRuleHost &Host);

// A coder NAC lets the zones that drive it set their coder digits.
void ApplyCoderRule(TBromPanel &Panel, int Circuit);
// Non_Latching of the zones by Panel_Operating_Mode.
void ApplyOperatingMode(TBromPanel &Panel);
// Matrix_Holvo_Relay of the zones may be set only in the Matrix mode.
void ApplyHolvoMode(TBromPanel &Panel);

class TBromRules
{
public:
    TBromRules(TBromPanel &Panel, TPanelRuleHost Host) : FPanel(Panel), FHost(std::move(Host)) {}
    // Hands the callbacks to the panel's zones, NACs and settings; they keep the rules alive.
    static std::shared_ptr<TBromRules> Bind(TBromPanel &Panel, TPanelRuleHost Host);

    bool OnBromPanelChanged(const void *Sender, const QString &Name);
    bool OnBromZoneChanged(const void *Sender, const QString &Name);
    bool OnBromNacChanged(const void *Sender, const QString &Name);

private:
    TBromPanel &FPanel;
    TPanelRuleHost FHost;
};

} // namespace qorv
