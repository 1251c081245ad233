/*
 * Connects the report service to the difference report through a builder that checks the request's
 * subject, fills the options and hands both panels on.
 */
#include "reports/difference/DifferenceReports.h"

#include "foundation/Exception.h"
#include "reportengine/ReportService.h"

#include <any>

namespace qorv {

void RegisterDifferenceReports()
{
    RegisterReportBuilder(QLatin1String(TovraDiffReportKind), [](const TReportRequest &Request) {
        // The pointer form of any_cast gives null for another type instead of throwing, so the
        // test below covers a wrong type as well as a missing panel.
        const auto *panels = std::any_cast<TDiffReportPanels>(&Request.Subject);
        if (!panels || !panels->Actual || !panels->Expected)
            throw Exception(QStringLiteral("The difference report needs the panel as read and the project's panel"));
        TDiffReportOptions options;
        options.ProjectName = Request.ProjectName;
        options.PanelName = Request.PanelName.isEmpty() ? Request.DataFile : Request.PanelName;
        return BuildTovraDiffReport(*panels->Actual, *panels->Expected, options);
    });
}

} // namespace qorv
