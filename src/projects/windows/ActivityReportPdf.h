#pragma once
// The Activity Report written as a PDF file through the report engine (letter-size portrait pages,
// the title band on the first page, shaded odd rows, "Page:" at the foot of every page).
#include "projects/ActivityReport.h"

#include <QDateTime>
#include <QString>

namespace qorv {

// False, with the reason in ErrorText when given, when the file cannot be written.
bool WriteActivityReportPdf(const TActivityReport &Report, const QString &FileName, const QDateTime &Now,
                            QString *ErrorText = nullptr);

} // namespace qorv
