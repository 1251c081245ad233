/*
 * Spreads each device record over one row per condition bit set, all with the same loop, address
 * and message. The document handle is fetched once per answer, and the file is saved after the
 * last record.
 */
#include "reports/paneldata/Reports_DeviceStatus.h"

#include "reports/paneldata/ReportsGlobals.h"

namespace qorv {

TReports_DeviceStatus::TReports_DeviceStatus()
    : FFile(DefaultDeviceStatusReportXml, IReports_Status::LoadStatusReport)
{
}

void TReports_DeviceStatus::ParseDeviceStatusStream(const QByteArray &Answer)
{
    const auto document = Document();
    ForEachRecord(Answer, HeaderSize, RecordSize, [&](const TAnswerRecord &Record) {
        const int loop = Record.Byte(2);
        if (loop > 2)
            return;
        // Null until the first row is added: a record that fails before then leaves no row, and a
        // later failure marks only the latest row.
        IReports_Status::IXMLRecordType last;
        try {
            const QString address = QString::number(Record.Word(0) + 1);
            const QString message = CharArrayToText(Record.Bytes().mid(7, MessageFieldSize));
            const quint32 states = Record.LongWord(3);
            for (int bit = 0; bit <= 30; ++bit) {
                if (!TestBit(states, bit))
                    continue;
                last = document.Add();
                last.SetLoop(QString::number(loop));
                last.SetAddress(address);
                last.SetMessage(message);
                // States of 0x5 give two rows, with entries 31 and 29.
                last.SetState(DeviceStateTexts().at(31 - bit));
            }
        } catch (const std::exception &) {
            if (!last.IsNull())
                last.SetMessage(QLatin1String(ErrorRetrievingRecord));
        }
    });
    FFile.Save();
}

} // namespace qorv
