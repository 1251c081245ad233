#pragma once
// The addressable difference report: the panel's data as last read against the project's, only
// where they differ, in fourteen sections from "Panel Configuration" to "IP Account Configuration".
//
// Kept apart from the report service's request (DifferenceReports.h): the panels' own report
// request shares its name.
#include "reportengine/ReportDoc.h"

#include <functional>

namespace qorv {

class TTovraPanel;
class TTovraDiffData;

// The report kind the builder is registered under.
inline constexpr const char *TovraDiffReportKind = "TovraDiff";

// The two panels the report compares; they travel in TReportRequest::Subject.
struct TDiffReportPanels
{
    TTovraPanel *Actual = nullptr;   // what was read from the panel (saved as its ".ACT")
    TTovraPanel *Expected = nullptr; // the project's panel
};

struct TDiffReportOptions
{
    QString ProjectName;
    QString PanelName;
    // Runs as the "Panel Configuration" heading is built (the opener closes its waiting notice).
    std::function<void()> OnFirstSection;
    // The printing date and time (now unless set).
    TReportDoc::Clock Now;
};

// The report of prepared data.
TReportDoc BuildTovraDiffReport(const TTovraDiffData &Data, const TDiffReportOptions &Options);
// Prepares the data of the panel Options.PanelName (TTovraDiffData::SetDataFile) and builds the report.
TReportDoc BuildTovraDiffReport(TTovraPanel &Actual, TTovraPanel &Expected, const TDiffReportOptions &Options);

} // namespace qorv
