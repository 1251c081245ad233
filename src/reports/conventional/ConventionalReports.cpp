/*
 * Connects report kinds to the functions that build them. Each registered lambda unpacks the
 * fields its builder needs from the request; the difference and configuration kinds go through two
 * helpers, which fill in the options and take the panel family as an argument. The lambdas capture
 * nothing, so they work on the request alone, apart from the global TovraFiles, which the
 * difference reports look up when they run.
 */
#include "reports/conventional/ConventionalReports.h"

#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "reportengine/ReportService.h"
#include "reports/conventional/ConvDiffReport.h"
#include "reports/conventional/ConvHistoryReport.h"
#include "reports/conventional/ConvPanelReport.h"
#include "reports/conventional/PanelStatusReport.h"
#include "reports/conventional/ProjectReport.h"

namespace qorv {

namespace {

TReportDoc DiffReport(TConvFamily Family, const TReportRequest &Request)
{
    // Checked first because both panel paths below come from this pointer, which may be null.
    if (!TovraFiles)
        throw Exception(QStringLiteral("The difference report needs an open project"));
    TConvDiffOptions options;
    options.ProjectName = Request.ProjectName;
    // For this report DataFile can hold a panel name instead of a path; either way the name is
    // what both files are looked up by.
    options.PanelName = Request.PanelName.isEmpty() ? Request.DataFile : Request.PanelName;
    options.OnLastSectionPrint = Request.OnStart;
    return BuildConvDiffReport(Family, TovraFiles->PanelXmlPath(options.PanelName),
                               TovraFiles->PanelOriginalPath(options.PanelName), options);
}

TReportDoc PanelReport(TConvFamily Family, const TReportRequest &Request)
{
    TConvPanelReportOptions options;
    options.ProjectName = Request.ProjectName;
    options.OnPeripherals = Request.OnStart;
    return BuildConvPanelReport(Family, Request.DataFile, options);
}

} // namespace

void RegisterConventionalReports()
{
    RegisterReportBuilder(QLatin1String(ProjectReportKind),
                          [](const TReportRequest &Request) { return BuildProjectReport(Request.DataFile); });
    RegisterReportBuilder(QLatin1String(ConvHistoryReportKind), [](const TReportRequest &Request) {
        return BuildConvHistoryReport(Request.DataFile, Request.ProjectName, Request.PanelVersion);
    });
    RegisterReportBuilder(QLatin1String(PanelStatusReportKind), [](const TReportRequest &Request) {
        return BuildPanelStatusReport(Request.DataFile, Request.ProjectName, Request.NACCount, Request.IDCCount);
    });
    // The two families share one helper and differ in nothing but the family passed, so a change
    // in DiffReport affects both kinds.
    RegisterReportBuilder(QLatin1String(ConvDiffReportKind),
                          [](const TReportRequest &Request) { return DiffReport(TConvFamily::Kelm, Request); });
    RegisterReportBuilder(QLatin1String(BromDiffReportKind),
                          [](const TReportRequest &Request) { return DiffReport(TConvFamily::Brom, Request); });
    RegisterReportBuilder(QLatin1String(ConvPanelReportKind),
                          [](const TReportRequest &Request) { return PanelReport(TConvFamily::Kelm, Request); });
    RegisterReportBuilder(QLatin1String(BromPanelReportKind),
                          [](const TReportRequest &Request) { return PanelReport(TConvFamily::Brom, Request); });
}

} // namespace qorv
