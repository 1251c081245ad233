#pragma once
// The process's report-data objects of the addressable panel reports: the history, the walk test,
// the sensitivity and the device status. They live until the program ends; the main window opens
// them on the panel's files before it asks the panel for the data.
#include "comm/TovraSessionServices.h"
#include "reports/paneldata/Reports_DeviceStatus.h"
#include "reports/paneldata/Reports_History.h"
#include "reports/paneldata/Reports_Sensitivity.h"

namespace qorv {

TReports_History &HistoryReportData();
TReports_History &WalkTestReportData();
TReports_Sensitivity &SensitivityReportData();
TReports_DeviceStatus &DeviceStatusReportData();

// Hands the four objects to the diagnostic dispatcher for packet types 7 (history), 8 (walk test),
// 9 (sensitivity) and 10 (device status). The first use of any of them does it too; the start-up
// calls it once, and a call after the dispatcher's registry was replaced registers them again.
void RegisterPanelDataParsers();

// The four objects as the session's report uploads use them: cleared when an upload starts, saved
// to the file they were opened on (and emptied) when it ends, so that the report shows exactly what
// the last upload read.
class TPanelReportObjects : public ITovraReportObjects
{
public:
    void ClearReport(TReportUpload Report) override;
    void SaveReport(TReportUpload Report) override;
};

} // namespace qorv
