#include "reports/paneldata/Reports_Sensitivity.h"

#include "diagnostics/DiagnosticsGlobals.h"
#include "reports/paneldata/ReportsGlobals.h"

namespace qorv {

TReports_Sensitivity::TReports_Sensitivity()
    : FFile(DefaultSensitivityReportXml, IReports_Sensitivity::LoadSensitivity)
{
}

void TReports_Sensitivity::ParseSensitivityStream(const QByteArray &Answer)
{
    const auto document = Document();
    if (Answer.size() < HeaderSize)
        throw Exception(StreamReadError);
    for (qsizetype at = HeaderSize; Answer.size() - at >= RecordSize; at += RecordSize) {
        const IReports_Sensitivity::IXMLRecordType row = document.Add();
        try {
            const TAnswerRecord record(Answer.mid(at, RecordSize), RecordSize);
            row.SetDirty(QString::number(record.Byte(3)));
            row.SetSensitivity(SensitivityName(record.Byte(4)));
            row.SetMessage(CharArrayToText(record.Bytes().mid(5, MessageFieldSize)));
            row.SetAddress(QString::number(record.Word(0) + 1));
            row.SetLoop(QString::number(record.Byte(2)));
            row.SetCOLifeTime(COLifeText(record.Word(46)));
        } catch (const std::exception &) {
            row.SetMessage(QLatin1String(ErrorRetrievingRecord));
        }
    }
    FFile.Save();
}

} // namespace qorv
