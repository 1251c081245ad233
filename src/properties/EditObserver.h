#pragma once
// Told after every value a property object stored and reported to its owner (not while the object
// is being loaded). The undo history of the open panels listens here, so that every editor's change
// is noticed at one place; unset, nobody listens.
#include <QString>

#include <functional>

namespace qorv {

class TPropBase;

using TPropEditObserver = std::function<void(TPropBase &Object, const QString &Name)>;
TPropEditObserver &PropEditObserver();

// How the acts are told to the undo history of the open panels; unset, nobody listens.
struct TPanelStepHooks
{
    // Names the act under way, whose changes become one step ("Undo " + Name).
    std::function<void(const QString &Name)> Name;
    // The change that follows is a text being typed, written as it is typed: it joins the step of
    // the same value typed just before, until the field's value is taken or left (EndTyping).
    std::function<void()> Typing;
    // Taken: the field took its value. Not taken: the field put its old values back (Escape, a
    // value refused), which may differ from them in bytes only (a code enciphered anew).
    std::function<void(bool Taken)> EndTyping;
    // While held (a frame of several fields has the focus), everything written is typing whose
    // end is the release: EndTyping waits for it.
    std::function<void(bool On)> Hold;
};
TPanelStepHooks &PanelStepHooks();
// The hooks' calls, when they are set.
void NamePanelStep(const QString &Name);
void TypingPanelStep();
void EndTypedPanelStep(bool Taken = true);
void HoldPanelStep(bool On);

} // namespace qorv
