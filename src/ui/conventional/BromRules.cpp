/*
 * Keeps the zones and NACs of a panel consistent after each property change by copying values
 * between pair members and by locking or opening options. Changes enter through the three
 * TBromRules handlers, which turn the sender into a 1-based position and call the free functions.
 * A zone change goes to the pair rule for the panel's zone count; a NAC change goes to the NAC
 * pair rule and, if the class changed, on to the link rule of every zone. The rules store no state
 * beyond the panel reference and the host, so each decision is read from the panel's current
 * values, and the panel must outlive the callbacks.
 */
#include "ui/conventional/BromRules.h"

#include "panels/BromPanel.h"

namespace qorv {

namespace {

const QString ZoneType = QStringLiteral("Zone_Type");
const QString IDCClass = QStringLiteral("IDC_Class");
const QString NACClass = QStringLiteral("NAC_Class");
const QString OutputType = QStringLiteral("Output_Type");

// A circuit the panel does not have counts as class B, so callers can ask about NAC 4 on a two-NAC
// panel and get an answer that locks nothing.
TBromClassType NacClass(TBromPanel &Panel, int Circuit)
{
    return Circuit <= Panel.NACZoneCount() ? Panel.NACZoneAt(Circuit).NAC_Class() : TBromClassType::ppB;
}

bool IsCrossZone(TPropBromIDCZone &Zone) { return Zone.Zone_Type() == TBromZoneType::ppCross_Zone_Alarm; }
bool IsClassA(TPropBromIDCZone &Zone) { return Zone.IDC_Class() == TClassType::A; }

// The copy is one way and overwrites what To held, so the caller must pass the member the user
// just changed as From.
void CopyZone(TBromPanel &Panel, TPropBromIDCZone &From, TPropBromIDCZone &To)
{
    To.SetZone_Type(From.Zone_Type());
    To.SetIDC_Class(From.IDC_Class());
    CopyZoneReportingAndLinks(From, To, Panel.NACZoneCount());
    To.SetService_Detector_Enable(From.Service_Detector_Enable());
    To.SetMatrix_Holvo_Relay(From.Matrix_Holvo_Relay());
    To.SetNon_Latching(From.Non_Latching());
    To.SetCoder1(From.Coder1());
    To.SetCoder2(From.Coder2());
    To.SetCoder3(From.Coder3());
    To.SetCoder4(From.Coder4());
}

void CopyNac(TPropBromNACZone &From, TPropBromNACZone &To)
{
    To.SetOutput_Type(From.Output_Type());
    To.SetSilenceable(From.Silenceable());
    To.SetNAC_Class(From.NAC_Class());
    To.SetTrbl_Reporting(From.Trbl_Reporting());
}

// The cross-zone part of the pair rules for Zone_Type: a cross-zone alarm takes its partner along and
// locks the even member; leaving it frees both.
void CrossZoneTypeRule(TPropBromIDCZone &V, TPropBromIDCZone &Partner, TBromPanel &Panel)
{
    // With zones 1 and 2, setting zone 1 to cross-zone overwrites zone 2 and locks it; setting
    // zone 2 overwrites zone 1, yet zone 2 is still the one locked.
    if (IsCrossZone(V)) {
        CopyZone(Panel, V, Partner);
        LockMember(IsOdd(V.Index()) ? Partner : V);
    } else if (IsCrossZone(Partner)) {
        // Leaving is recognised by the partner still being cross-zone while V no longer is. The
        // partner takes the new type too, so no half pair remains.
        Partner.SetZone_Type(V.Zone_Type());
        FreeMember(Partner);
        FreeMember(V);
    }
}

// The odd member of a cross-zone pair passes every change on.
void CrossZoneFollow(TPropBromIDCZone &V, TPropBromIDCZone &Partner, const QString &Property)
{
    if (IsOdd(V.Index()) && IsCrossZone(V))
        Partner.SetPropText(Property, V.GetPropText(Property));
}

void BromAPairRule(TBromPanel &Panel, int Zone, const QString &Property)
{
    // Only zones 1 and 2 form a pair on the three-zone panel; zone 3 stands alone.
    if (Zone > 2)
        return;
    TPropBromIDCZone &a = Panel.IDCZoneAt(Zone);
    TPropBromIDCZone &b = Panel.IDCZoneAt(PartnerOf(Zone));
    if (Property == ZoneType)
        CrossZoneTypeRule(a, b, Panel);
    CrossZoneFollow(a, b, Property);
}

// BromB (zones 1 to 4) and BromC (zones 1 to 9).
void BromBCPairRule(TBromPanel &Panel, int Zone, const QString &Property, const TPanelRuleHost &Host)
{
    const bool large = Panel.IDCZoneCount() == 10;
    TPropBromIDCZone &v = Panel.IDCZoneAt(Zone);
    // The last zone of the ten-zone panel is not paired from its own side; its links still follow.
    if (large && Zone == 10) {
        BromZoneLinkRule(Panel, v, Host);
        return;
    }
    if (Zone > (large ? 9 : 4))
        return;
    TPropBromIDCZone &c = Panel.IDCZoneAt(PartnerOf(Zone));
    TPropBromIDCZone &even = IsOdd(Zone) ? c : v;
    // The partner's callbacks are held for the whole rule, as the writes to it below would
    // otherwise re-enter this rule with the partner as the sender.
    const TCallbacksHeld held{&c};
    if (Property == IDCClass && !IsClassA(v)) {
        FreeMember(c);
        FreeMember(v);
        c.SetIDC_Class(TClassType::B);
        // Comes after the freeing, so that v's links to the second NAC of a class A pair are
        // locked again.
        if (large) {
            SetReadOnlyIf(v, NACLinkName(2), NacClass(Panel, 2) == TBromClassType::ppA);
            SetReadOnlyIf(v, NACLinkName(4), NacClass(Panel, 4) == TBromClassType::ppA);
        }
        BromZoneLinkRule(Panel, c, Host);
    } else if (Property == IDCClass) {
        if (large)
            LockMember(even);
        else if (!IsOdd(Zone))
            LockMember(v);
        CopyZone(Panel, v, c);
        // This is the even member in each case: for zone 1, c is zone 2; for zone 2, even is v
        // itself. It runs after the copy because the link rule reads the type and class the copy
        // has just set.
        BromZoneLinkRule(Panel, large || !IsOdd(Zone) ? even : c, Host);
    } else if (Property != ZoneType) {
        // The links of v are settled before the copy, so a class A partner receives the settled
        // values.
        BromZoneLinkRule(Panel, v, Host);
        if (IsOdd(Zone) && IsClassA(v))
            CopyZone(Panel, v, c);
    } else {
        CrossZoneTypeRule(v, c, Panel);
        // Must follow the cross-zone rule: leaving cross-zone frees both members, and a class A
        // pair then needs its even member locked again.
        if (IsOdd(Zone) && IsClassA(v)) {
            CopyZone(Panel, v, c);
            c.SetAllReadOnly();
        }
    }
    CrossZoneFollow(v, c, Property);
}

} // namespace

void BromZoneLinkRule(TBromPanel &Panel, TPropBromIDCZone &Zone, const TPanelRuleHost &Host)
{
    const int links = Panel.NACZoneCount() >= 4 ? 4 : 2;
    // A monitor zone has its links cleared as well as locked, and returns before the class tests
    // below could open them.
    if (Zone.Zone_Type() == TBromZoneType::ppMonitor) {
        for (int n = 1; n <= links; ++n) {
            Zone.SetPropText(NACLinkName(n), QStringLiteral("No"));
            Zone.SetReadOnly(NACLinkName(n));
        }
        Host.RefreshLater();
        return;
    }
    // These tests change only what may be edited, not the link values. With four NACs, NAC 2
    // parallel and NAC 4 class B, links 1 and 3 are open while 2 and 4 are locked.
    const TBromClassType second = NacClass(Panel, 2);
    Zone.SetWritable(NACLinkName(1));
    SetReadOnlyIf(Zone, NACLinkName(2), second == TBromClassType::ppA || second == TBromClassType::ppParallel);
    if (links == 4) {
        Zone.SetWritable(NACLinkName(3));
        SetReadOnlyIf(Zone, NACLinkName(4),
                      NacClass(Panel, 4) == TBromClassType::ppA || second == TBromClassType::ppParallel);
    }
    // Has to come last, since it overrides the links opened above: the even zone of a class A pair
    // cannot edit its own.
    if (!IsOdd(Zone.Index()) && IsClassA(Zone))
        for (int n = 1; n <= links; ++n)
            Zone.SetReadOnly(NACLinkName(n));
}

void BromZonePairRule(TBromPanel &Panel, int Zone, const QString &Property, const TPanelRuleHost &Host)
{
    // The zone count selects the rule; a panel with another count gets none.
    switch (Panel.IDCZoneCount()) {
    case 3: BromAPairRule(Panel, Zone, Property); break;
    case 5:
    case 10: BromBCPairRule(Panel, Zone, Property, Host); break;
    default: break;
    }
}

void BromNacPairRule(TBromPanel &Panel, int Circuit, const QString &Property, const TPanelRuleHost &Host)
{
    TPropBromNACZone &t = Panel.NACZoneAt(Circuit);
    const int partner = PartnerOf(Circuit);
    // A NAC without a partner skips the pairing but still goes through the output rule below.
    if (partner <= Panel.NACZoneCount()) {
        TPropBromNACZone &u = Panel.NACZoneAt(partner);
        const TBromClassType cls = t.NAC_Class();
        if (Property == NACClass) {
            if (cls == TBromClassType::ppB) {
                FreeMember(u);
                FreeMember(t);
                u.SetNAC_Class(TBromClassType::ppB);
            } else {
                // Class A and parallel both land here. Setting circuit 2 to class A gives circuit
                // 1 its values and locks circuit 2.
                LockMember(IsOdd(Circuit) ? u : t);
                CopyNac(t, u);
            }
            // Opens the link for all zones provisionally; OnBromNacChanged then runs the link
            // rule, which locks it again where the classes require it.
            if (Circuit == 2 || Circuit == 4)
                for (int z = 1; z <= Panel.IDCZoneCount(); ++z)
                    Panel.IDCZoneAt(z).SetWritable(NACLinkName(Circuit));
        } else if (IsOdd(Circuit) && cls == TBromClassType::ppA) {
            CopyNac(t, u);
            LockMember(u);
        }
    }
    if (Property == OutputType) {
        ApplyCoderRule(Panel, Circuit);
        const TBromOutputType output = t.Output_Type();
        // Coder and city-tie outputs are forced to non-silenceable before the lock. Any other
        // output reopens the option only outside class A and parallel, so a lock made by the
        // pairing survives.
        if (output == TBromOutputType::ppCoder || output == TBromOutputType::ppCity_Tie) {
            t.SetSilenceable(TNoYes::No);
            t.SetReadOnly(QStringLiteral("Silenceable"));
        } else if (t.NAC_Class() != TBromClassType::ppA && t.NAC_Class() != TBromClassType::ppParallel) {
            t.SetWritable(QStringLiteral("Silenceable"));
        }
        Host.RefreshLater();
    }
}

void ApplyCoderRule(TBromPanel &Panel, int Circuit)
{
    if (Panel.NACZoneAt(Circuit).Output_Type() != TBromOutputType::ppCoder)
        return;
    // Only zones whose link to this NAC is "Yes" are opened; an output other than coder leaves the
    // zones untouched.
    for (int z = 1; z <= Panel.IDCZoneCount(); ++z) {
        TPropBromIDCZone &zone = Panel.IDCZoneAt(z);
        if (zone.GetPropText(NACLinkName(Circuit)) == QLatin1String("Yes"))
            zone.SetWritable(QStringLiteral("Coder1"));
    }
}

void ApplyOperatingMode(TBromPanel &Panel)
{
    // FACom sets every zone to non-latching, whereas the other two modes reset only the listed
    // types to No and leave the rest as they were. With Sprinkler_Supervisory, a verified alarm
    // zone keeps its value.
    const TPanelOperatingMode mode = Panel.PanelSettings().Panel_Operating_Mode();
    for (int z = 1; z <= Panel.IDCZoneCount(); ++z) {
        TPropBromIDCZone &zone = Panel.IDCZoneAt(z);
        const TBromZoneType type = zone.Zone_Type();
        switch (mode) {
        case TPanelOperatingMode::FACP:
            if (type == TBromZoneType::ppAlarm_unverified || type == TBromZoneType::ppAlarm_verified ||
                type == TBromZoneType::ppWaterFlow_Retard_with_Supervisory ||
                type == TBromZoneType::ppWaterFlow_with_Supervisory || type == TBromZoneType::ppSupervisory)
                zone.SetNon_Latching(TNoYes::No);
            break;
        case TPanelOperatingMode::FACom: zone.SetNon_Latching(TNoYes::Yes); break;
        case TPanelOperatingMode::Sprinkler_Supervisory:
            if (type == TBromZoneType::ppSupervisory)
                zone.SetNon_Latching(TNoYes::No);
            break;
        }
    }
}

void ApplyHolvoMode(TBromPanel &Panel)
{
    const bool matrix = Panel.PanelSettings().Holvo_Mode() == THolvoCommonMode::Matrix;
    // Leaving the Matrix mode locks the relay option but keeps the value it holds.
    for (int z = 1; z <= Panel.IDCZoneCount(); ++z)
        SetReadOnlyIf(Panel.IDCZoneAt(z), QStringLiteral("Matrix_Holvo_Relay"), !matrix);
}

std::shared_ptr<TBromRules> TBromRules::Bind(TBromPanel &Panel, TPanelRuleHost Host)
{
    return BindZoneRules(Panel, std::move(Host), &TBromRules::OnBromZoneChanged, &TBromRules::OnBromNacChanged,
                         &TBromRules::OnBromPanelChanged);
}

bool TBromRules::OnBromPanelChanged(const void *, const QString &Name)
{
    TPropBromPanel &settings = FPanel.PanelSettings();
    if (Name == QLatin1String("Panel_Name")) {
        FHost.Renamed(settings.Panel_Name());
    } else if (Name == QLatin1String("Panel_Operating_Mode")) {
        ApplyOperatingMode(FPanel);
    } else if (Name == QLatin1String("Holvo_Mode")) {
        // Acts only on a change to Canada; a change to another marketplace leaves the zones'
        // values alone.
        ApplyHolvoMode(FPanel);
    } else if (Name == QLatin1String("Marketplace") && settings.Marketplace() == TCountry::Canada) {
        for (int z = 1; z <= FPanel.IDCZoneCount(); ++z)
            FPanel.IDCZoneAt(z).SetNon_Latching(TNoYes::No);
    }
    return true;
}

bool TBromRules::OnBromZoneChanged(const void *Sender, const QString &Name)
{
    // The sender is matched by address, so the lambda must return a reference to the panel's own
    // zone. Position 0 means no zone matched, and the change is ignored.
    const int zone =
        PositionOf(Sender, FPanel.IDCZoneCount(), [&](int n) -> TPropBromIDCZone & { return FPanel.IDCZoneAt(n); });
    if (zone)
        BromZonePairRule(FPanel, zone, Name, FHost);
    return true;
}

bool TBromRules::OnBromNacChanged(const void *Sender, const QString &Name)
{
    const int circuits = FPanel.NACZoneCount();
    const int circuit = PositionOf(Sender, circuits, [&](int n) -> TPropBromNACZone & { return FPanel.NACZoneAt(n); });
    if (!circuit)
        return true;
    {
        // All NACs are held because the pair rule writes to the partner as well as the sender. The
        // block ends the hold before the zones' links are revised.
        TCallbacksHeld held;
        for (int n = 1; n <= circuits; ++n)
            held.Hold(FPanel.NACZoneAt(n));
        BromNacPairRule(FPanel, circuit, Name, FHost);
        if (Name == OutputType)
            ApplyCoderRule(FPanel, circuit);
    }
    // A NAC that changed class changes which links every zone may set (as on the first family's
    // panels): a zone must not keep driving the slave NAC of a class A or parallel pair.
    if (Name == NACClass)
        for (int z = 1; z <= FPanel.IDCZoneCount(); ++z)
            BromZoneLinkRule(FPanel, FPanel.IDCZoneAt(z), FHost);
    return true;
}

} // namespace qorv
