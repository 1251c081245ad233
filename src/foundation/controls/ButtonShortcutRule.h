#pragma once
// The program's rule for a button's own key (the underlined letter of "&Open Project", or a shortcut
// set on the button): the key presses the button at once. Qt shows the button pressed for a tenth of
// a second first and only then acts, so a user who works by the keyboard waited on every command.
class QApplication;

namespace qorv {

// Applies the rule to every button of the application.
void InstallButtonShortcutRule(QApplication &App);

} // namespace qorv
