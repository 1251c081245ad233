// The configuration family's reports with the report service.
// Kept apart from the builders: the panel headers name their own report request.
#include "documents/XmlDocument.h"
#include "reportengine/DataSetReader.h"
#include "reportengine/ReportService.h"
#include "reports/configuration/ConfigurationReport.h"
#include "reports/configuration/ReleasingReport.h"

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
