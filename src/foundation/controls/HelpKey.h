#pragma once
// F1 anywhere in a window does what the window's Help button does.
class QAbstractButton;

namespace qorv {

// Binds F1 in HelpButton's window (the button must already sit in it) to a click on the button.
void BindHelpKey(QAbstractButton &HelpButton);

} // namespace qorv
