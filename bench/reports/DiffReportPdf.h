#pragma once
// The PDF writer, in a unit of its own: the report service's request and the panels' request share
// a name.
#include "reportengine/ReportDoc.h"

namespace qorv {
void WriteDiffReportPdf(const TReportDoc &Report, const QString &FileName);
}
