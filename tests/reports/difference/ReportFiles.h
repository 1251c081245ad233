#pragma once
// The report written out as PDF, RTF and Excel, and the report service's builder of a kind. Kept in
// a unit of its own: the report service's request and the panels' request share a name.
#include "reports/difference/TovraDiffReport.h"

#include <QString>

namespace qorv::test {

struct TReportTexts
{
    QString Pdf;       // pdftotext of the PDF file
    QString Rtf;       // the RTF file as plain text
    QString ExcelCells; // every cell text of the workbook, one a line
};

TReportTexts WriteReportFiles(const TReportDoc &Report, const QString &Folder);

// The report of the registered builder of the difference reports for those panels.
TReportDoc BuildThroughService(const TDiffReportPanels &Panels, const QString &ProjectName, const QString &PanelName);
// The message of the registered builder without panels.
QString FailureWithoutPanels();

} // namespace qorv::test
