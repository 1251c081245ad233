#pragma once
// The addressable panel's dialer report: for each telco account, then for each of the eight IP
// accounts, every event of the loop devices, zones, correlation groups and system events that reports
// to it, with the Contact ID code the receiver gets.
#include "reportengine/DataSet.h"
#include "reportengine/ReportDoc.h"
#include "reportengine/ReportService.h"
#include "reports/dialer/InternalPointsTable.h"

namespace qorv {

inline constexpr const char *DialerReportKind = "TovraDialer";

// The report's data, prepared from the panel document: telco accounts with AccountCode "FFFF" left
// out, correlation groups that no device, zone, NAC zone or system event uses left out, and the
// database version (1 when it is no number). The document on disk is not changed.
struct TDialerReportData
{
    TDataSet Panel;
    int DatabaseVersion = 1;
    TInternalPointsTable Points;
};

// Reads the panel document (its errors pass to the caller) and the internal points table (written
// from the built-in text first when the file is missing).
TDialerReportData PrepareDialerReportData(const QString &DataFile, const QString &InternalPointsFile);
// The same over a panel document already read through TovraPanel.xtr.
void PrepareDialerReportData(TDialerReportData &Data);

TReportDoc BuildDialerReport(TDialerReportData Data, const QString &ProjectName,
                             const TReportDoc::Clock &Now = {});

// The internal points file of the application folder.
QString InternalPointsFile();

// Registers the dialer report's builder with the report service.
void RegisterDialerReports();

} // namespace qorv
