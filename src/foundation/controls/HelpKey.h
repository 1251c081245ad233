#pragma once
// F1 anywhere in a window opens the window's help: what its Help button does, or for a window
// without one, the page its owner names.
#include <functional>

class QAbstractButton;
class QWidget;

namespace qorv {

// Binds F1 anywhere in Window to Open.
void BindHelpKey(QWidget &Window, std::function<void()> Open);
// Binds F1 in HelpButton's window (the button must already sit in it) to a click on the button.
void BindHelpKey(QAbstractButton &HelpButton);

} // namespace qorv
