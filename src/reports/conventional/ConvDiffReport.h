#pragma once
// The difference reports of the two conventional families: the panel's data as read (<panel>.XML,
// "Panel Data") against the tool's data from before the read (<panel>.ORG, "QORV Data"), only where
// they differ. Elements of the repeating sections pair by position; a panel element beyond the tool's
// count is compared with empty values, and tool elements beyond the panel's count never appear.
#include "reportengine/ReportDoc.h"

#include <functional>

namespace qorv {

enum class TConvFamily { Kelm, Brom };

inline constexpr const char *ConvDiffReportKind = "ConvDiff";
inline constexpr const char *BromDiffReportKind = "BromDiff";

struct TConvDiffOptions
{
    QString ProjectName;
    QString PanelName;
    // Runs as the last section is reached, whether or not it prints (the opener closes its waiting
    // notice).
    std::function<void()> OnLastSectionPrint;
    TReportDoc::Clock Now; // the printing date and time (now unless set)
};

// The report of the family's two documents. A document that cannot be read raises the document
// layer's error.
TReportDoc BuildConvDiffReport(TConvFamily Family, const QString &PanelFile, const QString &ToolFile,
                               const TConvDiffOptions &Options);

} // namespace qorv
