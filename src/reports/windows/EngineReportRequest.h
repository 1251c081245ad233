#pragma once
// A panel's report request turned into the report engine's. The two requests share a name
// (panels/PanelServices.h): include this header before anything that brings in the panels' header,
// so that the engine's request is named here, as engine::TEngineReportRequest, while only it is in
// view; the panels' one is then TPanelReportRequest.
#include "reports/render/core/ReportService.h"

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
