#pragma once
// Leaving a group of controls by the keyboard: a field of several boxes, or a grid that keeps Tab
// for its cells, is left by Tab, Shift+Tab or Ctrl+Tab to the control before or after the group.
class QKeyEvent;
class QWidget;

namespace qorv {

// Moves the focus to the next (Forward) or previous control of Group's window that takes Tab
// focus and lies outside Group; false when there is none.
bool FocusBeyond(QWidget &Group, bool Forward);

// Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab leave Group; true when Event was one of them.
bool LeaveByTab(QWidget &Group, const QKeyEvent &Event);

// Hides the tool window Window and gives the keyboard back to the window it stands over (its
// transient parent, else the window of its parent), whose control that had the focus has it again.
void HideAndGiveBackKeyboard(QWidget &Window);

} // namespace qorv
