#pragma once
// The report written out: PDF (also the prepared-report file), the printer, RTF, Excel and CSV. Every
// file goes through the atomic writer; a failure throws qorv::Exception naming the file.
#include "reportengine/ReportDoc.h"
#include "reportengine/ReportService.h"

#include <QByteArray>
#include <QString>

class QPrinter;

namespace qorv {

// The report as PDF bytes, and the number of pages through PageCount.
QByteArray ReportPdfBytes(const TReportDoc &Report, int *PageCount = nullptr);
void SaveReportPdf(const TReportDoc &Report, const QString &FileName);
// Prints on Printer (already set up by the print dialog); the job carries the report's title.
void PrintReport(const TReportDoc &Report, QPrinter &Printer);
void SaveReportRtf(const TReportDoc &Report, const QString &FileName);
// Excel needs a real file to write; it is written beside the target, then moved into place.
void SaveReportXlsx(const TReportDoc &Report, const QString &FileName);
// The rows and columns of the Excel sheet as comma-separated values (CsvWriter.h).
void SaveReportCsv(const TReportDoc &Report, const QString &FileName);

// "Prepare and save": builds the requested report and writes its pages as PDF bytes to FileName (the
// prepared-report file). Throws "Reports are not available yet." for a kind without a builder.
void PrepareAndSaveReport(const TReportRequest &Request, const QString &FileName);

} // namespace qorv
