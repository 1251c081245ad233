#pragma once
// The commands that work without a window (validate, report, export, import), each with the rights
// of the user it runs as and the window's own entry points for the work: the panels load as the
// project tree loads them, the reports are the ones the report commands print, the archives go
// through the Management's export and import. Needs an application object; the reports draw
// through a QGuiApplication (the program gives the commands the offscreen platform).
#include "cli/CommandLine.h"

namespace qorv {

// Runs the command; the exit code (ExitClean, ExitFindings, ExitError). Program: the name the program
// was started under (its edition). Findings and results on standard output, errors on standard error.
int RunCommand(const TCommandLine &Line, const QString &Program);

} // namespace qorv
