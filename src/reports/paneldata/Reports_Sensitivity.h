#pragma once
// The sensitivity (maintenance) report data of an addressable panel: decodes the panel's 58-byte
// device records into the rows of the report document (.SEN). The dispatcher hands it packet type 9.
#include "diagnostics/DiagnosticsRegistry.h"
#include "reports/paneldata/IReports_Sensitivity.h"
#include "reports/paneldata/ReportDataFile.h"

namespace qorv {

class TReports_Sensitivity : public IReportDataParser
{
public:
    static constexpr int HeaderSize = 3;
    static constexpr int RecordSize = 58;

    TReports_Sensitivity();

    void OpenSensitivityFile(const QString &FileName) { FFile.Open(FileName); }
    QString FileName() const { return FFile.FileName(); }
    IReports_Sensitivity::IXMLSensitivityType Document() const { return FFile.Document(); }

    // One panel answer: a row for every whole record after the header, then the document is saved
    // (the file holds the upload so far after every answer). An answer shorter than its header
    // raises "Stream read error".
    void ParseSensitivityStream(const QByteArray &Answer);
    void AddFromStream(const QByteArray &Answer) override { ParseSensitivityStream(Answer); }
    void ClearSensitivityData() { FFile.Clear(); }
    void SaveSensitivityFile() { FFile.SaveAndClear(); }

private:
    TReportDataFile<IReports_Sensitivity::IXMLSensitivityType> FFile;
};

} // namespace qorv
