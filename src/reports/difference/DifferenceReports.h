#pragma once
// The difference reports' registration with the report service.
#include "reports/difference/TovraDiffReport.h"

namespace qorv {

// Registers the builder of TovraDiffReportKind: the request's PanelName (or, when empty, its
// DataFile) names the panel, its Subject holds the TDiffReportPanels.
void RegisterDifferenceReports();

} // namespace qorv
