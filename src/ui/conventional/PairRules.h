#pragma once
// What the wiring rules of both conventional families share: zones and NACs pair by number (1 with
// 2, 3 with 4 ...), the even member of a class A pair is locked, a freed member loses every mark the
// rules set, a partner's validate callback is held off while the rules write into it, and the
// notices they give the main window.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"
#include "ui/conventional/PanelRuleNotices.h"

#include <QPointer>
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace qorv {

// The rules' way to the main window's notices: once the window has gone (or without one), the
// rules tell nobody.
struct TPanelRuleHost
{
    QPointer<TPanelRuleNotices> Notices;

    void RefreshLater() const
    {
        if (Notices)
            emit Notices->InspectorRefreshDue();
    }
    void Renamed(const QString &NewName) const
    {
        if (Notices)
            emit Notices->PanelRenamed(NewName);
    }
    void DialerModelChanged() const
    {
        if (Notices)
            emit Notices->DialerModelChanged();
    }
    void TovraEventsChanged() const
    {
        if (Notices)
            emit Notices->TovraEventsChanged();
    }
};

inline int PartnerOf(int Number) { return Number % 2 ? Number + 1 : Number - 1; }
inline bool IsOdd(int Number) { return Number % 2 != 0; }

// Every property read-only but Description.
inline void LockMember(TPropBase &Object)
{
    Object.SetAllReadOnly();
    Object.SetWritable(QStringLiteral("Description"));
}

// Marks the panel fixed for good stay.
inline void FreeMember(TPropBase &Object) { Object.SetAllWritable(); }

inline void SetReadOnlyIf(TPropBase &Object, const QString &Name, bool ReadOnly)
{
    if (ReadOnly)
        Object.SetReadOnly(Name);
    else
        Object.SetWritable(Name);
}

inline QString NACLinkName(int Circuit) { return QStringLiteral("NAC_Zone_%1").arg(Circuit); }

// The reporting accounts and NAC links of a zone copied to its partner (both families name them alike).
template <class Zone>
void CopyZoneReportingAndLinks(Zone &From, Zone &To, int NACs)
{
    To.SetAct_Reporting(From.Act_Reporting());
    To.SetTrbl_Reporting(From.Trbl_Reporting());
    To.SetNAC_Zone_1(From.NAC_Zone_1());
    To.SetNAC_Zone_2(From.NAC_Zone_2());
    if (NACs == 4) {
        To.SetNAC_Zone_3(From.NAC_Zone_3());
        To.SetNAC_Zone_4(From.NAC_Zone_4());
    }
}

// Holds off the validate callbacks of the objects while it lives, then binds them again.
class TCallbacksHeld
{
public:
    TCallbacksHeld() = default;
    explicit TCallbacksHeld(std::initializer_list<TPropBase *> Objects)
    {
        for (TPropBase *object : Objects)
            Hold(*object);
    }
    void Hold(TPropBase &Object) { FHeld.emplace_back(&Object, std::exchange(Object.OnValidate, nullptr)); }
    ~TCallbacksHeld()
    {
        for (auto &[object, callback] : FHeld)
            object->OnValidate = std::move(callback);
    }
    TCallbacksHeld(const TCallbacksHeld &) = delete;
    TCallbacksHeld &operator=(const TCallbacksHeld &) = delete;

private:
    std::vector<std::pair<TPropBase *, TPropBase::TValidateEvent>> FHeld;
};

// The 1-based position of Sender among Count objects given by At; 0 when it is none of them (an
// editor that asks, or an object of another panel).
template <class At>
int PositionOf(const void *Sender, int Count, At &&Object)
{
    for (int n = 1; n <= Count; ++n)
        if (static_cast<const void *>(static_cast<const TPropBase *>(&Object(n))) == Sender)
            return n;
    return 0;
}

// Makes the rules of a conventional panel and hands its three callbacks to the panel's zones, NACs and
// settings; each callback keeps the rules alive for as long as the panel holds it.
template <class Rules, class Panel>
std::shared_ptr<Rules> BindZoneRules(Panel &Target, TPanelRuleHost Host, bool (Rules::*ZoneChanged)(const void *, const QString &),
                                     bool (Rules::*NacChanged)(const void *, const QString &),
                                     bool (Rules::*PanelChanged)(const void *, const QString &))
{
    auto rules = std::make_shared<Rules>(Target, std::move(Host));
    const auto callback = [rules](bool (Rules::*Handler)(const void *, const QString &)) {
        return [rules, Handler](const void *Sender, const QString &Name) { return (rules.get()->*Handler)(Sender, Name); };
    };
    Target.SetIDCZoneValidateHandler(callback(ZoneChanged));
    Target.SetNACZoneValidateHandler(callback(NacChanged));
    Target.PanelSettings().OnValidate = callback(PanelChanged);
    return rules;
}

} // namespace qorv
