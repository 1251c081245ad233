#pragma once
// Lays the Activity Report out on letter-size portrait pages and writes it as a PDF file: the title
// band on the first page, one band per row (time and action wrap onto more lines), shaded odd rows
// and "Page:" with the page number at the foot of every page. Stands in for the report engine's
// preview, print and export until the report layer takes the report over.
#include "projects/ActivityReport.h"

#include <QDateTime>
#include <QString>

class QPagedPaintDevice;

namespace qorv {

// Paints the report onto the device's pages; the device's first page must be current.
void PaintActivityReport(const TActivityReport &Report, QPagedPaintDevice &Device, const QDateTime &Now);
// False, with the reason in ErrorText when given, when the file cannot be written.
bool WriteActivityReportPdf(const TActivityReport &Report, const QString &FileName, const QDateTime &Now,
                            QString *ErrorText = nullptr);

} // namespace qorv
