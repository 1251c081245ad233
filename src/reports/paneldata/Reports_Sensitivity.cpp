/*
 * Gives each device record one row, filled field by field, and saves the document once the whole
 * answer is read. A record that fails keeps its row and the fields set before the failure, with
 * the error text as its message.
 */
#include "reports/paneldata/Reports_Sensitivity.h"

#include "reports/paneldata/ReportsGlobals.h"

namespace qorv {

TReports_Sensitivity::TReports_Sensitivity()
    : FFile(DefaultSensitivityReportXml, IReports_Sensitivity::LoadSensitivity)
{
}

void TReports_Sensitivity::ParseSensitivityStream(const QByteArray &Answer)
{
    const auto document = Document();
    ForEachRecord(Answer, HeaderSize, RecordSize, [&](const TAnswerRecord &Record) {
        const IReports_Sensitivity::IXMLRecordType row = document.Add();
        try {
            row.SetDirty(QString::number(Record.Byte(3)));
            row.SetSensitivity(SensitivityName(Record.Byte(4)));
            row.SetMessage(CharArrayToText(Record.Bytes().mid(5, MessageFieldSize)));
            row.SetAddress(QString::number(Record.Word(0) + 1));
            row.SetLoop(QString::number(Record.Byte(2)));
            // The message takes bytes 5 to 45, so the cell's age follows at 46.
            row.SetCOLifeTime(COLifeText(Record.Word(46)));
        } catch (const std::exception &) {
            row.SetMessage(QLatin1String(ErrorRetrievingRecord));
        }
    });
    FFile.Save();
}

} // namespace qorv
