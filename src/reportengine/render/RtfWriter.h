#pragma once
// A small RTF writer of our own for reports: page setup, header and footer with a page field,
// shaded and framed table rows, caption rows that repeat at the top of each page, page breaks; text
// beyond ASCII as \'hh (Latin-1) or \uN? (beyond).
#include "reportengine/ReportDoc.h"

#include <QByteArray>

namespace qorv {

QByteArray ReportRtfBytes(const TReportDoc &Report);
// Text escaped for an RTF body.
QByteArray RtfText(const QString &Text);

} // namespace qorv
