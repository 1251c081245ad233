#pragma once
// Text rules the conventional reports and the project report share.
#include "reportengine/ReportDoc.h"

#include <QString>
#include <QStringList>

namespace qorv {

// A comment as the reports print it, one entry a line: broken at every encoded line break
// ("&#13;&#10;", or a CR LF the document already decoded), else after every Width characters of the
// stored text; a text of an exact multiple of Width ends with a break, so its last line is empty.
QStringList CommentLines(const QString &Comment, int Width);

// A Letter report with Title in its header (on every page, or the first only), "Date:" in the header
// and "Page:" in the footer, half-inch margins (SideMargin points at the sides) and the clock Now
// (the current time when empty).
TReportDoc ConvReportDoc(const QString &Title, bool TitleOnEveryPage, double SideMargin, const TReportDoc::Clock &Now);

} // namespace qorv
