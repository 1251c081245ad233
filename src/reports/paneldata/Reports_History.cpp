/*
 * Turns each event record into one row, or into one row per trouble bit set. ParseHistoryStream
 * picks the bits and ConvertHistoryRecord fills a row for each, taking the state from the highest
 * event bit and the trouble wording from TroubleText, which may look at the device on the panel
 * given to SetPanel. A history file must be open before parsing, and the rows stay in memory until
 * SaveHistoryFile is called.
 */
#include "reports/paneldata/Reports_History.h"

#include "panels/TovraPanel.h"
#include "reports/paneldata/PanelDataDevices.h"
#include "reports/paneldata/ReportsGlobals.h"

namespace qorv {

namespace {

// Where the fields of an event record lie.
enum TOffset {
    FlagsOffset = 2,
    StateOffset = 3,
    LoopOffset = 9,
    AddressOffset = 10,
    SecondOffset = 13,
    MinuteOffset = 14,
    HourOffset = 15,
    DayOffset = 16,
    MonthOffset = 17,
    YearOffset = 18,
    TroubleOffset = 22,
    MessageOffset = 26,
};

constexpr int SensorBypassBit = 16; // "General Fault", named after the device on a loop

// The state of the most significant of bits 14 to 0; none when none of them is set.
QString StateText(quint16 States)
{
    // States of 0x0006 give entry 13, for bit 2; bit 1 is then not reported. Bit 15 is not looked
    // at.
    for (int bit = 14; bit >= 0; --bit) {
        if (TestBit(States, bit))
            return EventStateTexts().at(15 - bit);
    }
    return QString();
}

} // namespace

TReports_History::TReports_History() : FFile(DefaultHistoryReportXml, IReports_History::LoadHistory) {}

void TReports_History::ParseHistoryStream(const QByteArray &Answer)
{
    Document(); // raises before anything is read when no file is open
    // The records start at the answer's first byte, so the header size is 0 and an empty answer
    // adds no rows.
    ForEachRecord(Answer, 0, RecordSize, [this](const TAnswerRecord &Record) {
        const quint32 troubles = Record.LongWord(TroubleOffset);
        if (troubles == 0) {
            ConvertHistoryRecord(Record.Bytes(), -1);
            return;
        }
        for (int bit = 0; bit < 32; ++bit) {
            if (TestBit(troubles, bit))
                ConvertHistoryRecord(Record.Bytes(), bit);
        }
    });
}

QString TReports_History::TroubleText(int TroubleBit, int Loop, int Address) const
{
    // Only a device on a numbered loop can rename this bit; when none is found, or its model fits
    // neither case, the table text is used.
    if (TroubleBit == SensorBypassBit && Loop != 0) {
        if (TPropDevice *device = ReportDevice(FPanel, Loop, Address)) {
            const TDeviceModel model = device->Model();
            if (model == TDeviceModel::Wexo_M02)
                return QStringLiteral("Sensor Bypass");
            if (IsCOModel(int(model)))
                return QStringLiteral("CO EOL");
        }
    }
    return TroubleTexts().at(31 - TroubleBit);
}

void TReports_History::ConvertHistoryRecord(const QByteArray &Record, int TroubleBit)
{
    // Added outside the try, so that a record that fails still leaves a row for the error message.
    const IReports_History::IXMLRecordType row = Document().Add();
    try {
        const TAnswerRecord record(Record, RecordSize);
        const QString status = record.Byte(FlagsOffset) & 0x80 ? QStringLiteral("Active") : QStringLiteral("Restore");
        row.SetStatus(status);
        const QString state = StateText(record.Word(StateOffset));
        if (!state.isNull())
            row.SetState(state);
        const int loop = record.Byte(LoopOffset);
        const int address = record.Word(AddressOffset);
        // Replaces the plain status set above, which stays if TroubleText raises.
        if (TroubleBit >= 0)
            row.SetStatus(status + QLatin1Char(' ') + TroubleText(TroubleBit, loop, address + 1));
        // Device addresses count from 0 in the record and from 1 in the report, so 4 on loop 1
        // becomes 5; on loop 0 the number is kept.
        row.SetAddress(QString::number(loop != 0 ? address + 1 : address));
        row.SetMessage(CharArrayToText(record.Bytes().mid(MessageOffset, MessageFieldSize)));
        row.SetLoop(QString::number(loop));
        row.SetDate(QStringLiteral("%1/%2/%3")
                        .arg(record.Byte(DayOffset))
                        .arg(record.Byte(MonthOffset))
                        .arg(record.Word(YearOffset)));
        row.SetTime(QStringLiteral("%1:%2:%3")
                        .arg(record.Byte(HourOffset))
                        .arg(record.Byte(MinuteOffset))
                        .arg(record.Byte(SecondOffset)));
    } catch (const std::exception &) {
        row.SetMessage(QLatin1String(ErrorRetrievingRecord));
    }
}

} // namespace qorv
