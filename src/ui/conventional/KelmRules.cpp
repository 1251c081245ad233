/*
 * Carries a changed zone, NAC or panel setting through to the settings that depend on it. The
 * handlers of TKelmRules find the sender's position in the panel and pass it to a pair rule, which
 * copies, locks or frees the partner and leaves the single NAC links to the link rule. While a
 * pair rule writes to the partner, the partner's callback is held, so one edit does not start a
 * second round from the other side. After a change of NAC class the links of the zones are worked
 * out again, once both NACs of the pair have their new class.
 */
#include "ui/conventional/KelmRules.h"

#include "panels/ConvPanel.h"

namespace qorv {

namespace {

const QString KelmZoneType = QStringLiteral("Zone_Type");
const QString KelmIDCClass = QStringLiteral("IDC_Class");
const QString KelmNACClass = QStringLiteral("NAC_Class");

// The count is tested first, so asking for NAC 4 on a two-NAC panel answers false without reaching
// for a NAC that is not there.
bool NacClassA(TConvPanel &Panel, int Circuit)
{
    return Circuit <= Panel.NACZoneCount() && Panel.NACZoneAt(Circuit).NAC_Class() == TClassType::A;
}

// Zone settings go to the partner as a class A pair; the partner's callback is held by the caller.
void CopyZone(TConvPanel &Panel, TPropIDCZone &From, TPropIDCZone &To)
{
    To.SetZone_Type(From.Zone_Type());
    To.SetIDC_Class(TClassType::A);
    CopyZoneReportingAndLinks(From, To, Panel.NACZoneCount());
}

// Description is not copied, which fits LockMember leaving it writable: each NAC of a pair keeps
// its own.
void CopyNac(TPropNACZone &From, TPropNACZone &To)
{
    To.SetOutput_Type(From.Output_Type());
    To.SetSilenceable(From.Silenceable());
    To.SetNAC_Class(TClassType::A);
    To.SetTrbl_Reporting(From.Trbl_Reporting());
}

// A NAC changed class: every zone may drive that NAC of the pair again (the link rules that follow set
// the marks a class A pair needs).
void ReleaseSlaveLinks(TConvPanel &Panel, int Circuit)
{
    // Only the even NACs are slaves of a pair, so a change reported by NAC 1 or 3 releases nothing
    // here.
    if (Circuit != 2 && Circuit != 4)
        return;
    for (int z = 1; z <= Panel.IDCZoneCount(); ++z)
        Panel.IDCZoneAt(z).SetWritable(NACLinkName(Circuit));
}

} // namespace

void KelmZoneLinkRule(TConvPanel &Panel, TPropIDCZone &Zone, const QString &Property, const TPanelRuleHost &Host)
{
    const int links = Panel.NACZoneCount() >= 4 ? 4 : 2;
    if (Property == KelmZoneType) {
        if (Zone.Zone_Type() != TZoneType::Monitor_nonLatching)
            return;
        for (int n = 1; n <= links; ++n) {
            Zone.SetPropText(NACLinkName(n), QStringLiteral("No"));
            Zone.SetReadOnly(NACLinkName(n));
        }
        // The links written above are not the property being edited, so the inspector has to be
        // told to show them again.
        Host.RefreshLater();
        return;
    }
    // Odd NACs stay selectable in either class; only the even one closes. With NACs 1 and 2 in
    // class A, link 1 is writable and link 2 read-only.
    Zone.SetWritable(NACLinkName(1));
    SetReadOnlyIf(Zone, NACLinkName(2), NacClassA(Panel, 2));
    if (links == 4) {
        Zone.SetWritable(NACLinkName(3));
        SetReadOnlyIf(Zone, NACLinkName(4), NacClassA(Panel, 4));
    }
    // This must come last, because the lines above have just opened links that an even class A
    // zone may not set itself.
    if (!IsOdd(Zone.Index()) && Zone.IDC_Class() == TClassType::A)
        for (int n = 1; n <= links; ++n)
            Zone.SetReadOnly(NACLinkName(n));
}

void KelmZonePairRule(TConvPanel &Panel, int Zone, const QString &Property, const TPanelRuleHost &Host)
{
    const int zones = Panel.IDCZoneCount();
    TPropIDCZone &a = Panel.IDCZoneAt(Zone);
    // The last zone of a ten-zone panel is the partner of zone 9 but is not paired from its own side;
    // its links still follow its type and the NACs' classes.
    if (zones == 10 && Zone == 10) {
        KelmZoneLinkRule(Panel, a, Property, Host);
        return;
    }
    // On five zones only 1 to 4 pair up, since zone 5 would need a zone 6. On ten zones 9 still
    // passes, with 10 as its partner.
    if (Zone < 1 || Zone > (zones == 10 ? 9 : 4) || PartnerOf(Zone) > zones)
        return;
    TPropIDCZone &c = Panel.IDCZoneAt(PartnerOf(Zone));
    TPropIDCZone &even = IsOdd(Zone) ? c : a;
    const TCallbacksHeld held{&c};
    if (Property != KelmIDCClass) {
        // The link rule runs before the copy so that the partner gets the result: zone 3 in class
        // A turned into a monitor zone has its links set to "No" first, and zone 4 then receives
        // those.
        KelmZoneLinkRule(Panel, a, Property, Host);
        if (IsOdd(Zone) && a.IDC_Class() == TClassType::A)
            CopyZone(Panel, a, c);
    } else if (a.IDC_Class() == TClassType::B) {
        FreeMember(c);
        FreeMember(a);
        c.SetIDC_Class(TClassType::B);
        // FreeMember has just wiped the marks on this zone's links too, so those to slave NACs are
        // closed again.
        if (zones == 10) {
            SetReadOnlyIf(a, NACLinkName(2), NacClassA(Panel, 2));
            SetReadOnlyIf(a, NACLinkName(4), NacClassA(Panel, 4));
        }
        KelmZoneLinkRule(Panel, c, Property, Host);
    } else {
        // The even member is locked whichever side was edited, but the values flow from the edited
        // zone: switching zone 2 to class A overwrites zone 1.
        LockMember(even);
        CopyZone(Panel, a, c);
        KelmZoneLinkRule(Panel, even, Property, Host);
    }
}

void KelmNacPairRule(TConvPanel &Panel, int Circuit, const QString &Property)
{
    const int partner = PartnerOf(Circuit);
    if (partner > Panel.NACZoneCount())
        return;
    TPropNACZone &t = Panel.NACZoneAt(Circuit);
    TPropNACZone &u = Panel.NACZoneAt(partner);
    const TCallbacksHeld held{&u};
    if (Property == KelmNACClass) {
        if (t.NAC_Class() == TClassType::B) {
            FreeMember(u);
            FreeMember(t);
            u.SetNAC_Class(TClassType::B);
        } else {
            // As with zones, the edited NAC is the source and the even one is locked, so setting
            // NAC 2 to class A gives NAC 1 the output type of NAC 2.
            LockMember(IsOdd(Circuit) ? u : t);
            CopyNac(t, u);
        }
        ReleaseSlaveLinks(Panel, Circuit);
    } else if (IsOdd(Circuit) && t.NAC_Class() == TClassType::A) {
        CopyNac(t, u);
    }
}

// The returned pointer may be dropped, as the panel's callbacks hold the rules; the rules hold the
// panel only by reference.
std::shared_ptr<TKelmRules> TKelmRules::Bind(TConvPanel &Panel, TPanelRuleHost Host)
{
    return BindZoneRules(Panel, std::move(Host), &TKelmRules::OnKelmZoneChanged, &TKelmRules::OnKelmNacChanged,
                         &TKelmRules::OnKelmPanelChanged);
}

bool TKelmRules::OnKelmPanelChanged(const void *, const QString &Name)
{
    if (Name == QLatin1String("Panel_Name")) {
        FHost.Renamed(FPanel.PanelSettings().Panel_Name());
    } else if (Name == QLatin1String("Dialer_Model")) {
        FHost.DialerModelChanged();
    }
    return true;
}

bool TKelmRules::OnKelmZoneChanged(const void *Sender, const QString &Name)
{
    const int zones = FPanel.IDCZoneCount();
    if (zones != 5 && zones != 10)
        return true;
    // Sender is matched by address, and position 0, for an object that is none of this panel's
    // zones, leaves everything as it is.
    const int zone = PositionOf(Sender, zones, [&](int n) -> TPropIDCZone & { return FPanel.IDCZoneAt(n); });
    if (zone)
        KelmZonePairRule(FPanel, zone, Name, FHost);
    return true;
}

bool TKelmRules::OnKelmNacChanged(const void *Sender, const QString &Name)
{
    const int circuit =
        PositionOf(Sender, FPanel.NACZoneCount(), [&](int n) -> TPropNACZone & { return FPanel.NACZoneAt(n); });
    if (!circuit)
        return true;
    KelmNacPairRule(FPanel, circuit, Name);
    const int zones = FPanel.IDCZoneCount();
    // One NAC's class decides a link in every zone, hence the full pass. It follows the pair rule
    // because NacClassA looks at the even NAC, whose class may only just have been written.
    if (Name == KelmNACClass && (zones == 5 || zones == 10))
        for (int z = 1; z <= zones; ++z)
            KelmZoneLinkRule(FPanel, FPanel.IDCZoneAt(z), Name, FHost);
    return true;
}

} // namespace qorv
