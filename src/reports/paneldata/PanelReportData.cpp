/*
 * Owns the four report-data objects in one function-local static and enters them with the
 * diagnostic dispatcher. The first use of an accessor creates and registers them, and their
 * destruction takes the entries back. The upload calls only pick the object that belongs to the
 * given report.
 */
#include "reports/paneldata/PanelReportData.h"

namespace qorv {

namespace {

struct TPanelReportData
{
    TReports_History History;
    TReports_History WalkTest;
    TReports_Sensitivity Sensitivity;
    TReports_DeviceStatus DeviceStatus;

    // Handed to the dispatcher when made.
    TPanelReportData() { Register(); }

    // The dispatcher's entries must not outlive the objects.
    ~TPanelReportData()
    {
        for (const auto &[kind, parser] : Entries()) {
            // An entry that by now points to another parser is left alone.
            if (ReportDataParser(kind) == parser)
                SetReportDataParser(kind, nullptr);
        }
    }

    void Register()
    {
        for (const auto &[kind, parser] : Entries())
            SetReportDataParser(kind, parser);
    }

    // Register and the destructor share this list, so whatever is entered is also taken out. The
    // pointers lead into this object, which must therefore stay where it is.
    std::array<std::pair<TReportDataKind, IReportDataParser *>, 4> Entries()
    {
        return {{{TReportDataKind::rdHistory, &History},
                 {TReportDataKind::rdWalkTest, &WalkTest},
                 {TReportDataKind::rdSensitivity, &Sensitivity},
                 {TReportDataKind::rdDeviceStatus, &DeviceStatus}}};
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

// On the very first use the constructor has already registered the objects, and this call sets the
// same pointers again.
void RegisterPanelDataParsers() { Objects().Register(); }

// History and walk test are two objects of one class, so both are cleared by the same method.
void TPanelReportObjects::ClearReport(TReportUpload Report)
{
    switch (Report) {
    case TReportUpload::History: HistoryReportData().ClearHistoryData(); break;
    case TReportUpload::WalkTest: WalkTestReportData().ClearHistoryData(); break;
    case TReportUpload::DeviceStatus: DeviceStatusReportData().ClearDeviceStatusData(); break;
    case TReportUpload::Sensitivity: SensitivityReportData().ClearSensitivityData(); break;
    }
}

void TPanelReportObjects::SaveReport(TReportUpload Report)
{
    switch (Report) {
    case TReportUpload::History: HistoryReportData().SaveHistoryFile(); break;
    case TReportUpload::WalkTest: WalkTestReportData().SaveHistoryFile(); break;
    case TReportUpload::DeviceStatus: DeviceStatusReportData().SaveDeviceStatusFile(); break;
    case TReportUpload::Sensitivity: SensitivityReportData().SaveSensitivityFile(); break;
    }
}

} // namespace qorv
