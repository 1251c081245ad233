#include "foundation/controls/FocusChain.h"

#include <QKeyEvent>
#include <QWidget>

namespace qorv {

namespace {

bool TakesTabFocus(const QWidget &Widget)
{
    return (Widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && Widget.isVisible() && Widget.isEnabled()
           && !Widget.focusProxy();
}

} // namespace

bool FocusBeyond(QWidget &Group, bool Forward)
{
    QWidget *window = Group.window();
    for (QWidget *w = Forward ? Group.nextInFocusChain() : Group.previousInFocusChain(); w && w != &Group;
         w = Forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->window() != window || Group.isAncestorOf(w) || !TakesTabFocus(*w))
            continue;
        w->setFocus(Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool LeaveByTab(QWidget &Group, const QKeyEvent &Event)
{
    if (Event.modifiers() & Qt::AltModifier)
        return false;
    const bool backward = Event.key() == Qt::Key_Backtab || (Event.modifiers() & Qt::ShiftModifier);
    if (Event.key() != Qt::Key_Tab && Event.key() != Qt::Key_Backtab)
        return false;
    FocusBeyond(Group, !backward);
    return true;
}

} // namespace qorv
