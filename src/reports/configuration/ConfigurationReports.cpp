// The configuration family's reports with the report service.
// Kept apart from the builders: the panel headers name their own report request.
#include "documents/XmlDocument.h"
#include "reports/configuration/ConfigurationReport.h"
#include "reports/configuration/ReleasingReport.h"
#include "reports/render/core/DataSetReader.h"
#include "reports/render/core/ReportService.h"

namespace qorv {

void RegisterConfigurationReports()
{
    RegisterReportBuilder(QLatin1String(ConfigurationReportKind),
                          [](const TReportRequest &Request) {
                              return BuildConfigurationReport(Request.Panel, Request.DataFile, Request.ProjectName);
                          });
    RegisterReportBuilder(QLatin1String(ReleasingReportKind), [](const TReportRequest &Request) {
        return BuildReleasingReport(ReadTovraPanelDataSet(XmlDocument::LoadFromFile(Request.DataFile)),
                                    Request.ProjectName);
    });
}

} // namespace qorv
