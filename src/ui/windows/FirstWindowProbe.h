#pragma once
// A switch read only at start-up, for tests and the start-up benchmark: with QORV_FIRST_WINDOW_EXIT
// set in the environment, the first top-level window that shows writes one line to standard output,
//   FirstWindow<TAB>class<TAB>title<TAB>text (a message box's text, else empty)
// and is then closed (a dialog as by Cancel, any other window ends the event loop). A start that
// goes on after a closed dialog (a message before the logon) reports each later window the same way
// as "NextWindow" and closes it too, so that the start always comes to an end.
class QApplication;

namespace qorv {

void InstallFirstWindowProbe(QApplication &App);

} // namespace qorv
