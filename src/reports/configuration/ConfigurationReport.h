#pragma once
// The addressable panel's configuration report as a report model: the panel data, telco dialer,
// accounts, IP settings, loops, zones, user keys, correlation groups, annunciators, printer and NAC
// circuits of one panel document, with continuation headers for the lists that run over a page.
#include "reportengine/DataSet.h"
#include "reportengine/ReportDoc.h"

#include <QStringList>

namespace qorv {

class TDeviceTypeCaptions;
class TPanelBase;
class TTovraPanel;

inline constexpr const char *ConfigurationReportKind = "TovraPanel";

// The continuation headers, in the order they stack at the top of a page.
enum TConfigurationContext {
    ccDetectors = 1,
    ccModules,
    ccZone,
    ccIPSettings,
    ccUserKey,
    ccCorrelation,
    ccAnnunciators,
};

// ---- Value rules shared by the sections ----
// Translated, then every "_" shown as a blank.
QString TranslatedValue(const QString &Text);
// Minutes: trimmed; " minutes" appended unless "Off" (in any case); translated.
QString MinutesText(const QString &Text);
// The comment's printed lines: broken at each "&#13;&#10;" (or CR LF) when it holds one, else after
// every 90 characters.
QStringList CommentLines(const QString &Text);
// A model as the lists print it: its family prefix removed (StripModelPrefix); "M87" printed "P87"
// under edition 5.
QString ModelText(const QString &Model);
// A zone row's name of a multi-sensor detector's primary or secondary element, prefix removed.
QString SensorElementModel(const QString &Model, const QString &DeviceType, bool Primary);

// The report of Panel's document, read as PanelData (TovraPanel.xtr) with its correlation groups
// (the pruned correlations document).
TReportDoc BuildConfigurationReport(TTovraPanel *Panel, const TDataSet &PanelData, const TDataSet &Correlations,
                                    const QString &ProjectName);
// The same, with the device-type captions the correlations were built with.
TReportDoc BuildConfigurationReport(TTovraPanel *Panel, const TDataSet &PanelData, const TDataSet &Correlations,
                                    const QString &ProjectName, TDeviceTypeCaptions &Captions);
// The report of Panel's document file: reads it, builds the correlations document, then the model.
// Throws when Panel is no addressable panel or the document cannot be read.
TReportDoc BuildConfigurationReport(TPanelBase *Panel, const QString &DataFile, const QString &ProjectName);

// The configuration and releasing reports, with the report service.
void RegisterConfigurationReports();

} // namespace qorv
