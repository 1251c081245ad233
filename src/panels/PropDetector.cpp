/*
 * Keeps a detector's base and the settings that depend on it in step. Setting the base or the
 * follow option first asks a veto handler, then stores the value, then adjusts the dependent
 * settings through their own setters. The base decides which rows are visible and which follow
 * values are offered, so a copy must set the base before the values that hang on it. Reading
 * either property detaches its veto for the time of the read.
 */
#include "panels/PropDetector.h"

#include <QScopeGuard>

#include <utility>

namespace qorv {

namespace {

// Reads through Read with the veto detached: a value pulled from the owner is never refused.
template <class V, class F>
V ReadUnvetoed(TBeforeChangeEvent<V> &veto, F read)
{
    // The exchange leaves the event empty while Read runs; the guard below puts the handler back
    // on every way out, an exception included.
    TBeforeChangeEvent<V> handler = std::exchange(veto, nullptr);
    const auto reattach = qScopeGuard([&] { veto = std::move(handler); });
    return read();
}

template <class V>
bool Vetoed(const TBeforeChangeEvent<V> &veto, TPropDevice *sender, V value)
{
    // The change goes ahead unless a handler sets this flag, so without a handler nothing is
    // refused.
    bool cancel = false;
    if (veto)
        veto(sender, value, cancel);
    return cancel;
}

} // namespace

TPropDetector::TPropDetector(const TPropClass &cls) : TPropDevice(cls, TDeviceKind::Detector)
{
    // The fields are set directly, so construction runs neither the veto nor the correlation reset
    // of SetFollow_Option.
    FFollow_Option = TWexoBaseFollowOption::foFollow_Head;
    FLatched = TNoYes::No;

    SetPropCaption("Sensitivity", "Sensitivity");
    SetPropCaption("Alt_Sensitivity", "Alt Sensitivity");
    SetPropCaption("Pre_Alarm", "Pre Alarm");
    SetPropCaption("Alt_Pre_Alarm", "Alt PreAlarm");
    SetPropCaption("Verification", "Verification");
    SetPropCaption("Alt_Verification", "Alt Verification");
    SetPropCaption("Base", "Base");
    SetPropCaption("Operation", "Operation");
    SetPropCaption("AltOperation", "Alt Operation");
    SetPropCaption("Follow_Option", "   Follow");
    SetPropCaption("Latched", "   Latched");
    // Enum values are addressed by their names as text. SetBase uses the same text for
    // foFollow_Riser, so the two must change together.
    SetEnumCaption("Follow_Option", "foFollow_Head", "Head");
    SetEnumCaption("Follow_Option", "foFollow_Alarm", "Alarm");
    SetEnumCaption("Follow_Option", "foFollow_Alarm_Verify", "Alarm and Verify");
    SetEnumCaption("Follow_Option", "foFollow_Alarm_PreAlarm", "Alarm and Pre Alarm");
    SetEnumCaption("Follow_Option", "foFollow_Riser", "Riser");
    SetEnumCaption("Follow_Option", "foFollow_None", "None");
    for (const char *name : {"Sensitivity", "Alt_Sensitivity"}) {
        SetEnumCaption(name, "sgMost", "Most");
        SetEnumCaption(name, "sgMore", "More");
        SetEnumCaption(name, "sgNormal", "Normal");
        SetEnumCaption(name, "sgLess", "Less");
        SetEnumCaption(name, "sgLeast", "Least");
    }
}

// Captions are not set again here, because the base constructor of this tag shares the Prototype's
// metadata. The two fields start at the defaults, not at the Prototype's values.
TPropDetector::TPropDetector(const TPropDetector &Prototype, TPrototypeTag Tag) : TPropDevice(Class(), Prototype, Tag)
{
    FFollow_Option = TWexoBaseFollowOption::foFollow_Head;
    FLatched = TNoYes::No;
}

TWexoBaseType TPropDetector::Base()
{
    return ReadUnvetoed<TWexoBaseType>(OnBeforeBaseChange, [this] { return Read(FBase, QStringLiteral("Base")); });
}

void TPropDetector::SetBase(TWexoBaseType value)
{
    if (Vetoed(OnBeforeBaseChange, this, value))
        return;
    // Stored before the dependent settings change, so a handler called by one of their setters
    // already meets the new base.
    Store(FBase, value, QStringLiteral("Base"));
    const bool relay = value == TWexoBaseType::Relay;
    const bool sounder = value == TWexoBaseType::Sounder;
    // Literals: every detector of a panel that loads sets its base.
    const QString follow = QStringLiteral("Follow_Option"), riser = QStringLiteral("foFollow_Riser");
    SetPropertyVisible(follow, relay || sounder);
    SetPropertyVisible(QStringLiteral("Latched"), relay);
    // Only a sounder base can follow the riser.
    ExcludeEnumValue(follow, riser);
    if (sounder)
        IncludeEnumValue(follow, riser);
    // Latching belongs to a relay base alone: a sounder base shows the follow option but has
    // Latched hidden and set to No.
    if (!relay)
        SetLatched(TNoYes::No);
    if (!relay && !sounder) {
        // SetFollow_Option clears the correlation only for head and riser, so changing to None
        // needs this reset of its own.
        SetCorrelation_OUT(QStringLiteral("0"));
        SetFollow_Option(TWexoBaseFollowOption::foFollow_None);
    }
}

TWexoBaseFollowOption TPropDetector::Follow_Option()
{
    return ReadUnvetoed<TWexoBaseFollowOption>(OnBeforeFollowChange,
                                               [this] { return Read(FFollow_Option, QStringLiteral("Follow_Option")); });
}

void TPropDetector::SetFollow_Option(TWexoBaseFollowOption value)
{
    if (Vetoed(OnBeforeFollowChange, this, value))
        return;
    Store(FFollow_Option, value, QStringLiteral("Follow_Option"));
    // Following the head or the riser, the base is driven by no correlation group.
    if (value == TWexoBaseFollowOption::foFollow_Head || value == TWexoBaseFollowOption::foFollow_Riser)
        SetCorrelation_OUT(QStringLiteral("0"));
}

bool TPropDetector::IsOutput()
{
    // The flag as cached, not asked of the owner again.
    const TWexoBaseType base = Base();
    return CachedIs_output() || base == TWexoBaseType::Relay || base == TWexoBaseType::Sounder;
}

void TPropDetector::CopyDeviceFields(TPropDevice *Target)
{
    // Throws before anything is copied when the kinds differ, which is what the static_cast below
    // relies on. A null Target passes here and in the base method, and is caught after the cast.
    RequireSameClass(Target);
    TPropDevice::CopyDeviceFields(Target);
    auto *target = static_cast<TPropDetector *>(Target);
    if (!target)
        return;
    // A mapped relay base does not replace a configured sounder base.
    if (!(target->Base() == TWexoBaseType::Sounder && Base() == TWexoBaseType::Relay))
        target->SetBase(Base());
    target->SetVerification(Verification());
    target->SetAlt_Verification(Alt_Verification());
    target->SetSensitivity(Sensitivity());
    target->SetPre_Alarm(Pre_Alarm());
    target->SetAlt_Sensitivity(Alt_Sensitivity());
    target->SetAlt_Pre_Alarm(Alt_Pre_Alarm());
    // Follow_Option and Latched come after SetBase, which may reset both; set earlier, the
    // source's values could be lost.
    target->SetFollow_Option(Follow_Option());
    target->SetLatched(Latched());
}

} // namespace qorv
