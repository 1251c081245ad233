#pragma once
// The device-status report data of an addressable panel: decodes the panel's 60-byte device records
// into the rows of the report document (.ADS), one row per condition a device is in. The dispatcher
// hands it packet type 10.
#include "diagnostics/DiagnosticsRegistry.h"
#include "reports/paneldata/IReports_Status.h"
#include "reports/paneldata/ReportDataFile.h"

namespace qorv {

class TReports_DeviceStatus : public IReportDataParser
{
public:
    static constexpr int HeaderSize = 3;
    static constexpr int RecordSize = 60;

    TReports_DeviceStatus();

    void OpenDeviceStatusFile(const QString &FileName) { FFile.Open(FileName); }
    QString FileName() const { return FFile.FileName(); }
    IReports_Status::IXMLStatusType Document() const { return FFile.Document(); }

    // One panel answer: for every whole record after the header on loops 0 to 2, a row per condition
    // bit set (bits 0 to 30, lowest first); then the document is saved. An answer shorter than its
    // header raises "Stream read error".
    void ParseDeviceStatusStream(const QByteArray &Answer);
    void AddFromStream(const QByteArray &Answer) override { ParseDeviceStatusStream(Answer); }
    void ClearDeviceStatusData() { FFile.Clear(); }
    void SaveDeviceStatusFile() { FFile.SaveAndClear(); }

private:
    TReportDataFile<IReports_Status::IXMLStatusType> FFile;
};

} // namespace qorv
