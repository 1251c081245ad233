#pragma once
// The conventional panel history report: one line per event of the panel's ".HST" document, with its
// date, time, code, state, identifier and the two dialer-account columns, shaded alternately.
#include "reportengine/ReportDoc.h"

namespace qorv {

inline constexpr const char *ConvHistoryReportKind = "ConvHistory";

// The report of the history document DataFile. A document that cannot be read raises the document
// layer's error.
TReportDoc BuildConvHistoryReport(const QString &DataFile, const QString &ProjectName, const QString &PanelVersion,
                                  const TReportDoc::Clock &Now = {});

} // namespace qorv
