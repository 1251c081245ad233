/*
 * Holds the panel's step while the keyboard focus is inside the frame, with FHeld pairing each
 * hold with one release; watching begins at Start.
 */
#include "properties/inspector/FrameStepHold.h"

#include "properties/EditObserver.h"

#include <QApplication>
#include <QWidget>

namespace qorv {

void TFrameStepHold::Start()
{
    connect(qApp, &QApplication::focusChanged, this, &TFrameStepHold::FocusChanged);
}

TFrameStepHold::~TFrameStepHold()
{
    disconnect(qApp, nullptr, this, nullptr);
    if (FHeld)
        HoldPanelStep(false);
}

void TFrameStepHold::FocusChanged(QWidget *, QWidget *Now)
{
    const bool inside = Now && FFrame.isAncestorOf(Now);
    if (inside && !FHeld) {
        FHeld = true;
        HoldPanelStep(true);
    } else if (!inside && FHeld && Now && Now->window() == FFrame.window()) {
        // Focus lost to nothing or to another window keeps the hold.
        FHeld = false;
        HoldPanelStep(false);
    }
}

} // namespace qorv
