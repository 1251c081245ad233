/*
 * Finds the property objects that a node view plan refers to, sets read-only marks on zones and
 * NACs, and filters the addressable events. ViewObjects() settles the parts shared by the panel
 * types, then uses dynamic_cast to hand the rest to a Kelm, Brom or Tovra helper; an empty vector
 * means that the plan names nothing to show on this panel. The results point at the panel's own
 * objects, so the panel must outlive them. ApplyZoneReadOnlyRules() and TovraEventsList() work on
 * the panel directly and need no plan.
 */
#include "ui/tree/NodeViewObjects.h"

#include "foundation/Common.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "panels/ConvTables.h"
#include "panels/TovraPanel.h"
#include "ui/conventional/KelmRules.h"

#include <iterator>

namespace qorv {

namespace {

// Collects the addresses of items 1 to Count; a count of 0 gives an empty list. At must return a
// reference to an object that stays where it is, which is why the lambdas passed in spell out
// TPropBase & instead of letting a copy be deduced.
template <class Get>
std::vector<TPropBase *> ListOf(int Count, Get At)
{
    std::vector<TPropBase *> list;
    for (int n = 1; n <= Count; ++n)
        list.push_back(&At(n));
    return list;
}

// The list lengths follow the event tables, so a row added to a table also asks the panel for one
// more object.
constexpr int KelmSystemEventCount = int(std::size(ConvTables::KelmSystemEvents));
constexpr int BromSystemEventCount = int(std::size(ConvTables::BromSystemEvents));
constexpr int KelmIDCEventCount = int(std::size(ConvTables::KelmIDCEvents));
constexpr int BromIDCEventCount = int(std::size(ConvTables::BromIDCEvents));
constexpr int BromNACEventCount = int(std::size(ConvTables::BromNACEvents));

std::vector<TPropBase *> KelmDialerObjects(TConvPanel &Panel, const TNodeViewPlan &Plan)
{
    const int model = KelmDialerModel(Panel);
    if (Plan.FirstDialerOnly) // the Restore list exists for the first dialer model only
        return model == 0 ? ListOf(1, [&](int n) -> TPropBase & { return Panel.RestoreEventAt(n); })
                          : std::vector<TPropBase *>{};
    if (model != 0 && model != 1)
        return {};
    const bool own = model == 0;
    switch (Plan.Object) {
    case TViewObject::Dialer:
        // Model 0 takes the panel's own objects, model 1 the Brom set that the same Kelm panel
        // holds. The two are different classes, so one arm is cast to the shared base to give the
        // conditional a single type.
        return {own ? static_cast<TPropBase *>(&Panel.Dialer()) : &Panel.BromDialer()};
    case TViewObject::DialerConfig:
        return {own ? static_cast<TPropBase *>(&Panel.DialerConfig()) : &Panel.BromDialerConfig()};
    case TViewObject::Account:
        return {own ? static_cast<TPropBase *>(&Panel.AccountAt(Plan.Index)) : &Panel.BromAccountAt(Plan.Index)};
    case TViewObject::SystemEvents:
        return own ? ListOf(KelmSystemEventCount, [&](int n) -> TPropBase & { return Panel.SystemEventAt(n); })
                   : ListOf(BromSystemEventCount, [&](int n) -> TPropBase & { return Panel.BromSystemEventAt(n); });
    case TViewObject::IDCEvents:
        return own ? ListOf(KelmIDCEventCount, [&](int n) -> TPropBase & { return Panel.IDCEventAt(n); })
                   : ListOf(BromIDCEventCount, [&](int n) -> TPropBase & { return Panel.BromIDCEventAt(n); });
    case TViewObject::NACEvents:
        return own ? ListOf(1, [&](int n) -> TPropBase & { return Panel.NACEventAt(n); })
                   : ListOf(BromNACEventCount, [&](int n) -> TPropBase & { return Panel.BromNACEventAt(n); });
    default: return {};
    }
}

std::vector<TPropBase *> BromObjects(TBromPanel &Panel, const TNodeViewPlan &Plan)
{
    switch (Plan.Object) {
    case TViewObject::PanelSettings: return {&Panel.PanelSettings()};
    case TViewObject::IDCZone: return {&Panel.IDCZoneAt(Plan.Index)};
    case TViewObject::NACZone: return {&Panel.NACZoneAt(Plan.Index)};
    case TViewObject::SystemEvents:
        return ListOf(BromSystemEventCount, [&](int n) -> TPropBase & { return Panel.SystemEventAt(n); });
    case TViewObject::IDCEvents:
        return ListOf(BromIDCEventCount, [&](int n) -> TPropBase & { return Panel.IDCEventAt(n); });
    case TViewObject::NACEvents:
        return ListOf(BromNACEventCount, [&](int n) -> TPropBase & { return Panel.NACEventAt(n); });
    default: return {};
    }
}

std::vector<TPropBase *> TovraObjects(TTovraPanel &Panel, const TNodeViewPlan &Plan)
{
    switch (Plan.Object) {
    case TViewObject::TovraPanel: return {&Panel.Panel()};
    case TViewObject::TelcoDialer: return {&Panel.TelcoDialer()};
    case TViewObject::TelcoAccount: return {&Panel.AccountAt(Plan.Index)};
    case TViewObject::OffPremise: return {&Panel.OffPremiseDefaults()};
    case TViewObject::IPDialer: return {&Panel.IPDialerAt(Plan.Index)};
    case TViewObject::IPAccount: return {&Panel.IPAccountAt(Plan.Index)};
    case TViewObject::Modem: return {&Panel.Modem()};
    case TViewObject::ComPort: return {&Panel.ComPort()};
    case TViewObject::TCPIP: return {&Panel.TCPIP()};
    // The object shown depends on the panel's current Connection_Type, not on the plan; a value
    // outside the three ends at the empty list.
    case TViewObject::Connection:
        switch (Panel.Panel().Connection_Type()) {
        case TConnectionType::ctModem: return {&Panel.Modem()};
        case TConnectionType::ctComPort: return {&Panel.ComPort()};
        case TConnectionType::ctTcpIp: return {&Panel.TCPIP()};
        }
        return {};
    case TViewObject::Printer: return {&Panel.Printer()};
    case TViewObject::Annunciator: return {&Panel.AnnunciatorAt(Plan.Index)};
    default: return {};
    }
}

void ReadOnlyButDescription(TPropBase &Object, bool ReadOnly)
{
    if (ReadOnly) {
        // Description is reopened after the blanket mark; in the other order it would be closed
        // again.
        Object.SetAllReadOnly();
        Object.SetWritable(QStringLiteral("Description"));
    } else {
        Object.SetAllWritable();
    }
}

} // namespace

int KelmDialerModel(TPanelBase &Panel)
{
    auto *kelm = dynamic_cast<TConvPanel *>(&Panel);
    return kelm ? int(kelm->PanelSettings().Dialer_Model()) : -1;
}

std::vector<TPropBase *> ViewObjects(TPanelBase &Panel, const TNodeViewPlan &Plan)
{
    switch (Plan.Object) {
    case TViewObject::Contact: return {&Panel.Contact()};
    case TViewObject::Banner: return {&Panel.Banner()};
    default: break;
    }
    // Kelm panels are settled before the base accessors below, because their dialer, configuration
    // and account depend on Dialer_Model, a choice that Panel.Dialer() would not go through here.
    if (auto *kelm = dynamic_cast<TConvPanel *>(&Panel)) {
        switch (Plan.Object) {
        case TViewObject::PanelSettings: return {&kelm->PanelSettings()};
        case TViewObject::IDCZone: return {&kelm->IDCZoneAt(Plan.Index)};
        case TViewObject::NACZone: return {&kelm->NACZoneAt(Plan.Index)};
        default: return KelmDialerObjects(*kelm, Plan);
        }
    }
    if (Plan.Object == TViewObject::Dialer)
        return {&Panel.Dialer()};
    if (Plan.Object == TViewObject::DialerConfig)
        return {&Panel.DialerConfig()};
    if (Plan.Object == TViewObject::Account)
        return {&Panel.AccountAt(Plan.Index)};
    if (auto *brom = dynamic_cast<TBromPanel *>(&Panel))
        return BromObjects(*brom, Plan);
    if (auto *tovra = dynamic_cast<TTovraPanel *>(&Panel))
        return TovraObjects(*tovra, Plan);
    return {};
}

void ApplyZoneReadOnlyRules(TPanelBase &Panel, TViewObject Object, int Index)
{
    if (Object != TViewObject::IDCZone && Object != TViewObject::NACZone)
        return;
    const TPanelType model = Panel.GetModel();
    if (auto *kelm = dynamic_cast<TConvPanel *>(&Panel)) {
        // KelmA leaves here with its marks untouched.
        if (model == TPanelType::KelmA)
            return;
        if (Object == TViewObject::IDCZone) {
            // Zones are wired in pairs: a class A odd zone takes its even partner.
            const int odd = Index % 2 ? Index : Index - 1;
            // Zones 5 and 6 both give odd 5, so showing either one refreshes zone 6 from the class
            // of zone 5. With only 5 zones there is no partner and the step is skipped. It comes
            // before the link rule because making the whole zone writable afterwards could undo
            // what that rule had marked.
            if (odd + 1 <= kelm->IDCZoneCount())
                ReadOnlyButDescription(kelm->IDCZoneAt(odd + 1), kelm->IDCZoneAt(odd).IDC_Class() == TClassType::A);
            // The zone's NAC links follow the NACs' classes; any name but "Zone_Type" takes that branch.
            KelmZoneLinkRule(*kelm, kelm->IDCZoneAt(Index), QStringLiteral("Zone Type"), {});
        } else if (Index % 2 == 0) {
            // An even NAC is judged by its own NAC_Class, not by its odd partner's, and odd NACs
            // are left as they are.
            TPropNACZone &nac = kelm->NACZoneAt(Index);
            ReadOnlyButDescription(nac, nac.NAC_Class() == TClassType::A);
        }
        return;
    }
    auto *brom = dynamic_cast<TBromPanel *>(&Panel);
    if (!brom)
        return;
    // 0 for the first second-family model, 1 the second, 2 the third.
    const int step = (int(model) - int(TPanelType::TarnA)) % 3;
    if (Object == TViewObject::IDCZone) {
        TPropBromIDCZone &zone = brom->IDCZoneAt(Index);
        if (int(brom->PanelSettings().Holvo_Mode()) == 0)
            zone.SetReadOnly(QStringLiteral("Matrix_Holvo_Relay"));
        else
            zone.SetWritable(QStringLiteral("Matrix_Holvo_Relay"));
        if (step > 0 && Index % 2 == 0)
            ReadOnlyButDescription(zone, brom->IDCZoneAt(Index - 1).IDC_Class() == TClassType::A);
    } else if (step > 0 && Index % 2 == 0) {
        TPropBromNACZone &nac = brom->NACZoneAt(Index);
        ReadOnlyButDescription(nac, nac.NAC_Class() == TBromClassType::ppA);
    }
}

// With one loop, IDs 2001 to 2999 are dropped while 2000 and 3000 stay. With exactly two NAC zones
// both 7003 and 7004 go; with other counts, class A on NAC 1 drops 7003 and class A on NAC 2 drops
// 7004, each independently of the other.
bool KeepTovraEvent(int Id, int Loops, int NACZones, bool NAC1ClassA, bool NAC2ClassA)
{
    if (Loops == 1 && Id >= 2001 && Id <= 2999)
        return false;
    if (NACZones == 2 && (Id == 7003 || Id == 7004))
        return false;
    if ((NAC1ClassA && Id == 7003) || (NAC2ClassA && Id == 7004))
        return false;
    return true;
}

std::vector<TTovraEventItem> TovraEventsList(TTovraPanel &Panel)
{
    const int loops = Panel.LoopCount();
    const int nacs = Panel.NACZoneCount();
    // The count is tested first, so a panel with fewer than n NAC zones is not asked for one it
    // lacks.
    const auto classA = [&](int n) { return nacs >= n && Panel.TovraNACZoneAt(n).NAC_Class() == TClassType::A; };
    const bool nac1A = classA(1), nac2A = classA(2);
    std::vector<TTovraEventItem> items;
    for (int n = 1; n <= Panel.EventCount(); ++n) {
        TPropTovraEvent &event = Panel.EventAt(n);
        // An ID that is not a number converts to 0, which no rule matches, so that event stays.
        // The items keep the panel's order and hold the text as translated now, so the list must
        // be built again when the loop count, the NAC zones or their classes change.
        if (KeepTovraEvent(event.ID().toInt(), loops, nacs, nac1A, nac2A))
            items.push_back({TranslateText(event.Event()), &event});
    }
    return items;
}

} // namespace qorv
