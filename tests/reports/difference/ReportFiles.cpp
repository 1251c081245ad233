/*
 * Turns a finished report into files and back into text, and builds reports through the report
 * service instead of calling the builder directly. Both service functions register the reports
 * first and then pick the builder by the request's kind. The panels travel in the request's
 * Subject; leaving that unset is what provokes the failure message.
 */
#include "ReportFiles.h"

#include "FailureOf.h"
#include "ReportReadBack.h"

#include "reportengine/render/ReportOutput.h"
#include "reports/Reports.h"

#include <QFile>

namespace qorv::test {

TReportTexts WriteReportFiles(const TReportDoc &Report, const QString &Folder)
{
    const QString pdf = Folder + QStringLiteral("/diff.pdf");
    const QString rtf = Folder + QStringLiteral("/diff.rtf");
    const QString xlsx = Folder + QStringLiteral("/diff.xlsx");
    SaveReportPdf(Report, pdf);
    SaveReportRtf(Report, rtf);
    SaveReportXlsx(Report, xlsx);
    TReportTexts texts;
    texts.Pdf = PdfText(pdf);
    QFile file(rtf);
    // If the RTF file cannot be opened, Rtf stays empty and the caller's checks of its text fail.
    if (file.open(QIODevice::ReadOnly))
        texts.Rtf = RtfPlainText(file.readAll());
    QStringList cells;
    for (const XlsxCell &cell : ReadXlsx(xlsx).Cells)
        cells << cell.Text;
    texts.ExcelCells = cells.join(QLatin1Char('\n'));
    return texts;
}

TReportDoc BuildThroughService(const TDiffReportPanels &Panels, const QString &ProjectName, const QString &PanelName)
{
    RegisterReports();
    TReportRequest request;
    request.Kind = QLatin1String(TovraDiffReportKind);
    request.ProjectName = ProjectName;
    request.PanelName = PanelName;
    request.Subject = Panels;
    return BuildReport(request);
}

QString FailureWithoutPanels()
{
    RegisterReports();
    TReportRequest request;
    request.Kind = QLatin1String(TovraDiffReportKind);
    request.PanelName = QStringLiteral("P1");
    return FailureOf([&] { BuildReport(request); });
}

} // namespace qorv::test
