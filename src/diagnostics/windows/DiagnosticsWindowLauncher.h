#pragma once
// The main window's "Status / Diagnostic" steps after its own checks: create the window, bind it to
// the diagnostics copy and show it modally. A document that cannot be loaded raises out of the
// binding, before anything is shown.
#include "diagnostics/windows/DiagnosticsServices.h"

class QWidget;

namespace qorv {

class IPrompter;
class TDiagnosticDispatcher;
class TTovraPanel;

void ShowDiagnosticsWindow(IDiagnosticsHost &Host, IDiagnosticsSession &Session, IPrompter &Prompter,
                           TDiagnosticDispatcher *Dispatcher, TTovraPanel &DiagnosticsCopy, QWidget *Parent = nullptr);

} // namespace qorv
