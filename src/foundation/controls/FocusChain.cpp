/*
 * Moves the keyboard focus out of a group of controls, and from a tool window back to the window
 * behind it. LeaveByTab turns a key into a direction, and FocusBeyond walks Qt's focus chain that
 * way.
 */
#include "foundation/controls/FocusChain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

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
    // The chain is a ring, so coming back to Group means that no other control takes the focus.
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
    // Shift+Tab may come as Backtab or as Tab with Shift held; both go backward.
    const bool backward = Event.key() == Qt::Key_Backtab || (Event.modifiers() & Qt::ShiftModifier);
    if (Event.key() != Qt::Key_Tab && Event.key() != Qt::Key_Backtab)
        return false;
    // The key counts as handled even when the focus found nowhere to go.
    FocusBeyond(Group, !backward);
    return true;
}

void HideAndGiveBackKeyboard(QWidget &Window)
{
    // Asked before the hide, which hands the window's stacking on.
    QWindow *handle = Window.windowHandle();
    const QWindow *over = handle ? handle->transientParent() : nullptr;
    QWidget *back = Window.parentWidget() ? Window.parentWidget()->window() : nullptr;
    for (QWidget *shown : QApplication::topLevelWidgets())
        if (over && shown->windowHandle() == over)
            back = shown;
    Window.hide();
    // A hidden window is left alone, as activating it would not show it.
    if (back && back->isVisible()) {
        back->raise();
        back->activateWindow();
    }
}

} // namespace qorv
