#pragma once
// A panel's report request (TPanelReportRequest, panels/PanelServices.h) turned into the report
// engine's (TReportRequest).
#include "reportengine/ReportService.h"

namespace qorv {

namespace engine {
using TEngineReportRequest = ::qorv::TReportRequest;
} // namespace engine

enum class TReportKind;
class TTovraPanel;
inline namespace panel_reports {
struct TPanelReportRequest;
} // namespace panel_reports

// The engine's kind of a panel report kind ("ConvHistory", "TovraDiff", "Project", "User", ...).
QString EngineReportKind(TReportKind Kind);

// The engine's request for a panel's request; an addressable difference report compares Actual (the
// panel as read) with Expected (the project's panel).
engine::TEngineReportRequest EngineRequest(const TPanelReportRequest &Request, TTovraPanel *Actual,
                                           TTovraPanel *Expected);

} // namespace qorv
