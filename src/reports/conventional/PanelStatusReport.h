#pragma once
// The conventional panel status report: the panel's versions, the grid of system conditions and one
// line per notification appliance circuit (NAC) and initiating device circuit (IDC) of the panel's
// ".STA" document. A condition that holds ("YES" in any letter case) prints in a red cell.
#include "reportengine/ReportDoc.h"

namespace qorv {

inline constexpr const char *PanelStatusReportKind = "PanelStatus";

// The report of the status document DataFile. NACCount and IDCCount are the panel's circuits: only
// the first ones the document lists print (-1: every one). Its date is the time the document was
// written, when the status was read (Now only when that cannot be known). A document that cannot be
// read raises the document layer's error.
TReportDoc BuildPanelStatusReport(const QString &DataFile, const QString &ProjectName, int NACCount, int IDCCount,
                                  const TReportDoc::Clock &Now = {});

} // namespace qorv
