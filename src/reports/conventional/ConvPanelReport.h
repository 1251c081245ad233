#pragma once
// The configuration reports of the two conventional families: panel data, contact, operation, zones,
// NAC zones, the dialer with its accounts and event codes, and the peripheral modules of one panel
// document. The first family prints the dialer its Dialer_Model names (the Kelm or the Brom dialer;
// neither for any other model).
#include "reportengine/ReportDoc.h"
#include "reports/conventional/ConvDiffReport.h"

#include <functional>

namespace qorv {

inline constexpr const char *ConvPanelReportKind = "ConvPanel";
inline constexpr const char *BromPanelReportKind = "BromPanel";

struct TConvPanelReportOptions
{
    QString ProjectName;
    // Runs as the peripherals section is reached (the opener closes its waiting notice).
    std::function<void()> OnPeripherals;
    TReportDoc::Clock Now;
};

// The report of the panel document DataFile. A document that cannot be read raises the document
// layer's error.
TReportDoc BuildConvPanelReport(TConvFamily Family, const QString &DataFile, const TConvPanelReportOptions &Options);

} // namespace qorv
