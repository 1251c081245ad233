#pragma once
// The wiring rules of the first conventional family (KelmA to KelmC), run after a zone, NAC or panel
// setting changed in the inspector: class A pairs of zones and NACs share their settings and lock the
// even member, a monitor zone drives no NAC, a zone may not drive the slave NAC of a class A pair.
#include "ui/conventional/PairRules.h"

#include <memory>

namespace qorv {

class TConvPanel;
class TPropIDCZone;

// The zone link rule: which NAC links of Zone may be set, by the NACs' classes (two or four NACs, by
// the panel). Property "Zone_Type" takes the monitor branch only.
void KelmZoneLinkRule(TConvPanel &Panel, TPropIDCZone &Zone, const QString &Property, const TPanelRuleHost &Host);
// The zone pair rule of a five- or ten-zone panel for zone Zone (1-based).
void KelmZonePairRule(TConvPanel &Panel, int Zone, const QString &Property, const TPanelRuleHost &Host);
// The NAC pair rule for NAC Circuit (1-based).
void KelmNacPairRule(TConvPanel &Panel, int Circuit, const QString &Property);

// The validate callbacks of one Kelm panel.
class TKelmRules
{
public:
    TKelmRules(TConvPanel &Panel, TPanelRuleHost Host) : FPanel(Panel), FHost(std::move(Host)) {}
    // Hands the callbacks to the panel's zones, NACs and settings; they keep the rules alive.
    static std::shared_ptr<TKelmRules> Bind(TConvPanel &Panel, TPanelRuleHost Host);

    bool OnKelmPanelChanged(const void *Sender, const QString &Name);
    bool OnKelmZoneChanged(const void *Sender, const QString &Name);
    bool OnKelmNacChanged(const void *Sender, const QString &Name);

private:
    TConvPanel &FPanel;
    TPanelRuleHost FHost;
};

} // namespace qorv
