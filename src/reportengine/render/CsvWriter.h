#pragma once
// The report as comma-separated values, in the rows and columns of its Excel sheet (ReportSheet.h):
// UTF-8, CR LF line ends, every field quoted when it holds a comma, a quote or a line end (quotes
// doubled); a field that a spreadsheet would take for a formula ("=", "+", "-", "@" first) is
// written with a leading apostrophe, so that opening the file runs nothing.
#include "reportengine/ReportDoc.h"

#include <QByteArray>

namespace qorv {

QByteArray ReportCsvBytes(const TReportDoc &Report);
// One CSV field as written.
QString CsvField(const QString &Text);

} // namespace qorv
