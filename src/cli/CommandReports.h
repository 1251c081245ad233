#pragma once
// The report command: the panels' reports of one kind, each made by the main window's report
// command for that panel and written in the asked format instead of being previewed.
namespace qorv {

class TCommandSession;
struct TCommandLine;

// The exit code; each panel's failure is said on standard error and the others are still made.
int RunReportCommand(TCommandSession &Session, const TCommandLine &Line);

} // namespace qorv
