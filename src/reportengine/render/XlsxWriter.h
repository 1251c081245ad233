#pragma once
// The report as an Excel workbook: the title in A1, header lines below it, then the body one sheet
// row per table line; caption rows bold on grey; every value a string cell (a text such as "=1+1"
// stays text); column widths from the report's, Letter in the report's orientation, "Page &P" in the
// footer and the report's page breaks.
#include "reportengine/ReportDoc.h"

#include <QByteArray>

namespace qorv {

// Throws qorv::Exception when the workbook cannot be made.
QByteArray ReportXlsxBytes(const TReportDoc &Report);

} // namespace qorv
