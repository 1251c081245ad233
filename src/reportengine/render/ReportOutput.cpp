/*
 * Sends a report to a file or a printer. The save functions build the whole output in memory
 * before WriteOrThrow touches the target, so a failure while building leaves an existing file as
 * it was. PDF and printing share RenderReport, which paginates for the device it is given.
 */
#include "reportengine/render/ReportOutput.h"

#include "foundation/AtomicFile.h"
#include "foundation/Exception.h"
#include "reportengine/render/CsvWriter.h"
#include "reportengine/render/ReportLayout.h"
#include "reportengine/render/RtfWriter.h"
#include "reportengine/render/XlsxWriter.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>

namespace qorv {

namespace {

// A report goes where the user saves it, with the modes any saved file gets there.
void WriteOrThrow(const QString &FileName, const QByteArray &Bytes)
{
    QString error;
    if (!WriteFileAtomically(FileName, Bytes, &error, TNewFileAccess::AsUmask))
        throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(FileName, error));
}

} // namespace

QByteArray ReportPdfBytes(const TReportDoc &Report, int *PageCount)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer holds a pointer to the buffer, so this block destroys it before the bytes are
        // read.
        QPdfWriter writer(&buffer);
        // RenderReport scales points by resolution / 72, here about 8.33 device pixels to a point.
        writer.setResolution(600);
        writer.setTitle(Report.Page.JobTitle);
        writer.setCreator(QStringLiteral("Quorvane Configuration Utility"));
        const int pages = RenderReport(Report, writer);
        if (PageCount)
            *PageCount = pages;
    }
    return buffer.data();
}

void SaveReportPdf(const TReportDoc &Report, const QString &FileName)
{
    WriteOrThrow(FileName, ReportPdfBytes(Report));
}

void PrintReport(const TReportDoc &Report, QPrinter &Printer)
{
    Printer.setDocName(Report.Page.JobTitle);
    // Pages are laid out from the paper's corner with the report's own margins, so the painter's
    // origin must be that corner and not the printable area's.
    Printer.setFullPage(true);
    RenderReport(Report, Printer);
}

void SaveReportRtf(const TReportDoc &Report, const QString &FileName)
{
    WriteOrThrow(FileName, ReportRtfBytes(Report));
}

void SaveReportXlsx(const TReportDoc &Report, const QString &FileName)
{
    WriteOrThrow(FileName, ReportXlsxBytes(Report));
}

void SaveReportCsv(const TReportDoc &Report, const QString &FileName)
{
    WriteOrThrow(FileName, ReportCsvBytes(Report));
}

void PrepareAndSaveReport(const TReportRequest &Request, const QString &FileName)
{
    // The report is built first: if BuildReport throws, nothing is written.
    SaveReportPdf(BuildReport(Request), FileName);
}

} // namespace qorv
