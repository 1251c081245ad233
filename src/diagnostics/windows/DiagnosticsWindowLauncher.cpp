#include "diagnostics/windows/DiagnosticsWindowLauncher.h"

#include "diagnostics/windows/FormDiagnostics.h"

namespace qorv {

void ShowDiagnosticsWindow(IDiagnosticsHost &Host, IDiagnosticsSession &Session, TDiagnosticDispatcher *Dispatcher,
                           TTovraPanel &DiagnosticsCopy, QWidget *Parent)
{
    TFormDiagnostics window(Host, Session, Dispatcher, Parent);
    window.SetPanel(&DiagnosticsCopy);
    // The window shows the copy's devices: it closes before the copy is freed.
    DiagnosticsCopy.Releasing().Hold(&window, [&window] { window.reject(); });
    window.exec();
}

} // namespace qorv
