#include "diagnostics/windows/DiagnosticsWindowLauncher.h"

#include "diagnostics/windows/FormDiagnostics.h"
#include "foundation/PanelWindowHold.h"

namespace qorv {

void ShowDiagnosticsWindow(IDiagnosticsHost &Host, IDiagnosticsSession &Session, IPrompter &Prompter,
                           TDiagnosticDispatcher *Dispatcher, TTovraPanel &DiagnosticsCopy, QWidget *Parent)
{
    TFormDiagnostics window(Host, Session, Prompter, Dispatcher, Parent);
    window.SetPanel(&DiagnosticsCopy);
    // The window shows the copy's devices. It runs jobs of its own, whose ends it needs while it is
    // open: it closes before the copy is freed.
    const TPanelWindowHold hold(window, {}, TPanelWindowHold::TEnds::RunOn);
    window.exec();
}

} // namespace qorv
