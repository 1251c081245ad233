#pragma once
// The program's rule for Return in its windows: a dialog's default button is only the one the dialog
// names (setDefault, or the OK of a button box). A dialog that names none has no default button at
// all: Qt would otherwise make the first push button in the tab order the default, and Return in any
// field or list of the window would press it ("Delete User" in the user manager).
class QApplication;
class QDialog;

namespace qorv {

// Applies the rule to every dialog the application shows.
void InstallDefaultButtonRule(QApplication &App);

// The rule for one dialog that is being shown: when none of its push buttons is the default, none
// becomes one, not even by taking the focus. Buttons of a button box (OK, Yes, the message boxes'
// buttons) keep Qt's own rule.
void ApplyDefaultButtonRule(QDialog &Dialog);

} // namespace qorv
