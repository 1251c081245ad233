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

// Names the act under way, whose changes to the open panel become one step of its undo history
// ("Undo " + Name); unset, nobody listens.
using TPanelStepNamer = std::function<void(const QString &Name)>;
TPanelStepNamer &PanelStepNamer();
// The namer's call when one is set.
void NamePanelStep(const QString &Name);

} // namespace qorv
