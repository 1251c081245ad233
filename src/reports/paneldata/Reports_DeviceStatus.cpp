#include "reports/paneldata/Reports_DeviceStatus.h"

#include "diagnostics/DiagnosticsGlobals.h"
#include "reports/paneldata/ReportsGlobals.h"

namespace qorv {

TReports_DeviceStatus::TReports_DeviceStatus()
    : FFile(DefaultDeviceStatusReportXml, IReports_Status::LoadStatusReport)
{
}

void TReports_DeviceStatus::ParseDeviceStatusStream(const QByteArray &Answer)
{
    const auto document = Document();
    if (Answer.size() < HeaderSize)
        throw Exception(StreamReadError);
    for (qsizetype at = HeaderSize; Answer.size() - at >= RecordSize; at += RecordSize) {
        IReports_Status::IXMLRecordType last;
        try {
            const TAnswerRecord record(Answer.mid(at, RecordSize), RecordSize);
            const int loop = record.Byte(2);
            if (loop > 2)
                continue;
            const QString address = QString::number(record.Word(0) + 1);
            const QString message = CharArrayToText(record.Bytes().mid(7, MessageFieldSize));
            const quint32 states = record.LongWord(3);
            for (int bit = 0; bit <= 30; ++bit) {
                if (!TestBit(states, bit))
                    continue;
                last = document.Add();
                last.SetLoop(QString::number(loop));
                last.SetAddress(address);
                last.SetMessage(message);
                last.SetState(DeviceStateTexts().at(31 - bit));
            }
        } catch (const std::exception &) {
            if (!last.IsNull())
                last.SetMessage(QLatin1String(ErrorRetrievingRecord));
        }
    }
    FFile.Save();
}

} // namespace qorv
