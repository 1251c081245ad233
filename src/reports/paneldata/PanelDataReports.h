#pragma once
// The addressable panel-data reports on the report engine: the panel history, the walk test, the
// device status and the device maintenance (sensitivity) report. Each reads its report-data file
// through its built-in transform, keeps the rows the request's filter accepts and lays them out as a
// list under the page header.
#include "reportengine/ReportService.h"

#include <functional>

namespace qorv {

// The report kinds these builders answer.
inline constexpr const char *TovraHistoryKind = "TovraHistory";
inline constexpr const char *TovraWalkTestKind = "TovraWalkTest";
inline constexpr const char *TovraDeviceStatusKind = "TovraDeviceStatus";
inline constexpr const char *TovraSensitivityKind = "TovraSensitivity";

// Registers the four builders with the report service.
void RegisterPanelDataReports();

// The report of a request of one of the four kinds. NonCODetector answers whether the sensitivity
// report prints "N/A" for the cell life of the device at (loop, address); Edition decides whether
// that column shows at all (not in editions 3 and 6). Throws qorv::Exception for another kind, and
// the document layer's error for a data file that cannot be read.
TReportDoc BuildPanelDataReport(const TReportRequest &Request, int Edition,
                                const std::function<bool(int Loop, int Address)> &NonCODetector);

// A time the panel documents store without leading zeros ("12:0:0") as a clock shows it
// ("12:00:00"); any other text as it is.
QString ClockText(const QString &Stored);

} // namespace qorv
