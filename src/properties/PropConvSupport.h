#pragma once
// What the property sets of the conventional panels share: registration texts from the display-text
// catalogue, range and length registration, the editor kinds they register, and the indexed
// convention (an item number and an event pair that carries it).
#include "foundation/Common.h"
#include "properties/PropBase.h"
#include "properties/PropPairs.h"

#include <functional>

namespace qorv {

// Format (translated), filled with Min and Max.
QString RangeText(const char *Format, int Min, int Max);
// Registers Min..Max and Text under the error codes 1 (below the minimum) and 2 (above the maximum).
void SetRange(TPropBase &Object, const QString &Name, int Min, int Max, const QString &Text);
// As SetRange, with the text Format filled with Min and Max.
void SetRange(TPropBase &Object, const QString &Name, int Min, int Max, const char *Format);
// Registers an exact length N and, when given, its text under error code 0.
void SetFixedLength(TPropBase &Object, const QString &Name, int N, const QString &Text = QString());

// The caption "Account 1 & 2" of the value Both of an account choice.
void SetBothAccountsCaption(TPropBase &Object, const QString &Name);

// An object that shows one of several like items (an account, a zone, an event, a banner line). It
// keeps the item's 1-based number and talks to its owner through an event pair that carries that
// number instead of the sender; the base's OnChange and OnGetValue stay unused.
class TPropIndexed : public TIndexedPair<TPropBase>
{
public:
    using TIndexChangeEvent = qorv::TIndexChangeEvent;
    using TIndexGetValueEvent = qorv::TIndexGetValueEvent;

    explicit TPropIndexed(const TPropClass &cls) : TIndexedPair<TPropBase>(cls) {}
};

// System events and NAC events talk to their owner through pairs of their own, so that the owner can
// bind zone, system and NAC events to different handlers.
template <class Base>
class TSystemEventPair : public Base
{
public:
    using Base::Base;
    TPropIndexed::TIndexChangeEvent OnSystemEventChange;
    TPropIndexed::TIndexGetValueEvent OnSystemEventGetValue;

protected:
    const TPropIndexed::TIndexChangeEvent &ChangeEvent() const override { return OnSystemEventChange; }
    const TPropIndexed::TIndexGetValueEvent &GetValueEvent() const override { return OnSystemEventGetValue; }
};

template <class Base>
class TNACEventPair : public Base
{
public:
    using Base::Base;
    TPropIndexed::TIndexChangeEvent OnNACEventChange;
    TPropIndexed::TIndexGetValueEvent OnNACEventGetValue;

protected:
    const TPropIndexed::TIndexChangeEvent &ChangeEvent() const override { return OnNACEventChange; }
    const TPropIndexed::TIndexGetValueEvent &GetValueEvent() const override { return OnNACEventGetValue; }
};

// The help topic of an event row: a leading "_" dropped; for "Event" the event's own name (asked only
// then) followed by "_Event". Blanks stay as they are.
QString EventHelpTopic(const QString &Name, const std::function<QString()> &EventName);

} // namespace qorv
