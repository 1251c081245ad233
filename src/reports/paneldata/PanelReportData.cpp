#include "reports/paneldata/PanelReportData.h"

namespace qorv {

namespace {

struct TPanelReportData
{
    TReports_History History;
    TReports_History WalkTest;
    TReports_Sensitivity Sensitivity;
    TReports_DeviceStatus DeviceStatus;

    // The dispatcher's entries must not outlive the objects.
    ~TPanelReportData()
    {
        const std::pair<TReportDataKind, IReportDataParser *> entries[] = {
            {TReportDataKind::rdHistory, &History},
            {TReportDataKind::rdWalkTest, &WalkTest},
            {TReportDataKind::rdSensitivity, &Sensitivity},
            {TReportDataKind::rdDeviceStatus, &DeviceStatus},
        };
        for (const auto &[kind, parser] : entries) {
            if (ReportDataParser(kind) == parser)
                SetReportDataParser(kind, nullptr);
        }
    }
};

TPanelReportData &Objects()
{
    // The registry is made first, so that it is destroyed after the objects.
    DiagnosticsRegistry();
    static TPanelReportData objects;
    return objects;
}

} // namespace

TReports_History &HistoryReportData() { return Objects().History; }
TReports_History &WalkTestReportData() { return Objects().WalkTest; }
TReports_Sensitivity &SensitivityReportData() { return Objects().Sensitivity; }
TReports_DeviceStatus &DeviceStatusReportData() { return Objects().DeviceStatus; }

void RegisterPanelDataParsers()
{
    TPanelReportData &objects = Objects();
    SetReportDataParser(TReportDataKind::rdHistory, &objects.History);
    SetReportDataParser(TReportDataKind::rdWalkTest, &objects.WalkTest);
    SetReportDataParser(TReportDataKind::rdSensitivity, &objects.Sensitivity);
    SetReportDataParser(TReportDataKind::rdDeviceStatus, &objects.DeviceStatus);
}

} // namespace qorv
