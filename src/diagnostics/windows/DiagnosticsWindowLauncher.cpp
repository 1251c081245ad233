#include "diagnostics/windows/DiagnosticsWindowLauncher.h"

#include "diagnostics/windows/FormDiagnostics.h"

namespace qorv {

void ShowDiagnosticsWindow(IDiagnosticsHost &Host, IDiagnosticsSession &Session, TDiagnosticDispatcher *Dispatcher,
                           TTovraPanel &DiagnosticsCopy, QWidget *Parent)
{
    TFormDiagnostics window(Host, Session, Dispatcher, Parent);
    window.SetPanel(&DiagnosticsCopy);
    window.exec();
}

} // namespace qorv
