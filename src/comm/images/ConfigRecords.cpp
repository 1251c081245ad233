/*
 * Turns a panel's system events, NAC zones, printer, annunciators, zones and correlation groups
 * into record bytes and back. Packing runs through BuildRecord, which picks an encoder by kind;
 * unpacking runs through LoadRecord and then ApplyRecord, which picks the decoder. Both directions
 * work in one shared TConfiguredDevice, so a record must be finished before the next is begun. The
 * database version is set on it first, because the record's size and several fields depend on it.
 * The stream functions add a file copy of the record to the same work.
 */
#include "comm/images/ConfigRecords.h"

#include "comm/images/ConfiguredDevice.h"
#include "comm/images/ImageBytes.h"
#include "comm/images/ImageCopy.h"
#include "comm/images/RecordRows.h"
#include "panels/TovraPanel.h"

#include <QBuffer>

namespace qorv {

namespace {

// Kinds 0 to 5, the system events, have no constant; the switches below handle them in their
// default branch or by number.
constexpr int NACKind = 6;
constexpr int PrinterKind = 7;
constexpr int AnnunciatorKind = 8;
constexpr int ZoneKind = 9;
constexpr int CorrelationKind = 10;
// Byte 150 of the record numbered 0.
constexpr quint32 FirstRecordMark = 12;
// The activation types of a NAC zone's fault-event rows 1, 2 and 3: Disable, Test, Trouble.
constexpr int NACEventRowTypes[] = {2, 6, 1};
// This NAC type lies outside the run of 48 plus ordinal, so encoding and decoding both test for it
// separately.
constexpr int LatchedNACCode = 81;

// Kind 9, record 12 and index 3 give "Device_9_12_3.bin".
QString CopyName(int Kind, int RecordNumber, int Index)
{
    return QStringLiteral("Device_%1_%2_%3.bin").arg(Kind).arg(RecordNumber).arg(Index);
}

// The system event of an event record (kinds 0-5) or of a companion event (6-8).
int EventNumber(int Kind, int Index, bool Decoding, int DatabaseVersion)
{
    switch (Kind) {
    case NACKind: return 7001 + Index;
    case PrinterKind: return 8001;
    case AnnunciatorKind: return 9001 + Index;
    default:
        // The panels of database 14 and below report their second network receiver event under 6009.
        if (Decoding && Kind == 5 && Index == 1 && DatabaseVersion <= 14)
            return 6009;
        // Kind 2 with index 3 gives 1000 * 3 + 3 + 1 = 3004.
        return 1000 * (Kind + 1) + Index + 1;
    }
}

qint64 NACCode(TTovraNACType Type)
{
    return Type == TTovraNACType::ntContinuous_Non_Silenceable_Latched ? LatchedNACCode : 48 + Ord(Type);
}

// Each type owns three codes in a row, one per expander setting: LED with expander ordinal 2 gives
// 72. Other types give 63, just below the range that DecodeAnnunciator accepts.
qint64 AnnunciatorCode(TOskelType Type, TNumExpanders Expanders)
{
    switch (Type) {
    case TOskelType::LCD_C: return 64 + Ord(Expanders);
    case TOskelType::LCD: return 67 + Ord(Expanders);
    case TOskelType::LED: return 70 + Ord(Expanders);
    case TOskelType::Graphic_Driver: return 73 + Ord(Expanders);
    default: return 63;
    }
}

qint64 ZoneCode(TTovraZoneType Type)
{
    switch (Type) {
    case TTovraZoneType::szWaterFlow: return 1;
    case TTovraZoneType::szSupervisory: return 2;
    case TTovraZoneType::szMonitor: return 3;
    default: return 0;
    }
}

// The reverse of ZoneCode. Alarm is the fallback on both sides: other types encode as 0, and 0 or
// an unknown code decodes as alarm.
TTovraZoneType ZoneTypeOfCode(quint32 Code)
{
    switch (Code) {
    case 1: return TTovraZoneType::szWaterFlow;
    case 2: return TTovraZoneType::szSupervisory;
    case 3: return TTovraZoneType::szMonitor;
    default: return TTovraZoneType::szAlarm;
    }
}

// Each user key's share of byte 150, then the correlation masks.
void EncodeRelations(TTovraPanel &Panel, TConfiguredDevice &Record, TPropRelation &Item)
{
    // The keys go first because EncodeUserKey may change group 199 in the item's own
    // Correlation_OUT. Encoding the masks afterwards takes that change into the record.
    for (int key = 0; key < Panel.UserKeyCount(); ++key)
        Record.EncodeUserKey(Panel.UserKeyAt(key), Item);
    Record.EncodeCorrelations(Item);
}

// Each row into the block its Event text names; rows of one type share the block.
void EncodeRowsByEvent(TConfiguredDevice &Record, TPropTovraNotifications &Owner)
{
    for (int row = 1; row <= Owner.GetNotificationCount(); ++row) {
        TPropNotification &notification = Owner.GetNotification(row);
        // An Event text that matches no known name counts as type 0, so such a row goes into the
        // block of "Active".
        EncodeNotificationRow(Record, ActivationTypeOfEvent(notification.Event()), notification);
    }
}

// The rows must already exist with their Event texts, since the text selects the block to read.
// Decoding fills rows but adds none.
void DecodeRowsByEvent(TConfiguredDevice &Record, TPropTovraNotifications &Owner)
{
    for (int row = 1; row <= Owner.GetNotificationCount(); ++row) {
        TPropNotification &notification = Owner.GetNotification(row);
        DecodeNotificationRow(Record, ActivationTypeOfEvent(notification.Event()), notification);
    }
}

void EncodeEventPart(TTovraPanel &Panel, TConfiguredDevice &Record, int Kind, int Index)
{
    // With Decoding false the version has no effect, so kind 5 index 1 is looked up as 6002. If
    // the event is missing, the record keeps what BuildRecord put there.
    TPropTovraEvent *event = FindSystemEvent(Panel, EventNumber(Kind, Index, false, Record.DatabaseVersion()));
    if (!event)
        return;
    Record.SetDeviceType(quint32(DeviceTypeCode(Panel, Kind, Index)));
    // The record takes the low byte of the zone number, so 300 would be stored as 44.
    Record.SetZoneNumber(quint32(event->Zone()) & 0xFF);
    // Pads or cuts the text to 40 characters, one less than the 41 bytes of the message field.
    Record.SetMessageText(event->Description().leftJustified(40, QLatin1Char(' '), true));
    EncodeRelations(Panel, Record, *event);
    EncodeRowsByEvent(Record, *event);
}

void EncodeNACZone(TTovraPanel &Panel, TConfiguredDevice &Record, int Index)
{
    // Index counts from 0, but the panel numbers its NAC zones from 1. Annunciators and zones work
    // the same way, while correlation groups use Index unchanged.
    TPropTovraNACZone &nac = Panel.TovraNACZoneAt(Index + 1);
    Record.EncodeCorrelations(nac);
    Record.SetZoneNumber(quint32(nac.Zone()) & 0xFF);
    Record.SetDeviceType(quint32(NACCode(nac.NAC_Type())));
    Record.SetMessageText(MessageOfLines(nac.Message_Line_1(), nac.Message_Line_2()));
    if (TPropTovraEvent *event = FindSystemEvent(Panel, EventNumber(NACKind, Index, false, 0))) {
        // The row's position decides its block here, not its Event text: row 1 goes to block 2,
        // row 2 to block 6 and row 3 to block 1. Further rows are not sent.
        const int rows = std::min(event->GetNotificationCount(), int(std::size(NACEventRowTypes)));
        for (int row = 1; row <= rows; ++row)
            EncodeNotificationRow(Record, NACEventRowTypes[row - 1], event->GetNotification(row));
    }
    // After the correlations: the record keeps Correlation_OUT as it was before a key marked group 199.
    for (int key = 0; key < Panel.UserKeyCount(); ++key)
        Record.EncodeUserKey(Panel.UserKeyAt(key), nac);
}

void EncodeZone(TTovraPanel &Panel, TConfiguredDevice &Record, int Index)
{
    TPropTovraZone &zone = Panel.ZoneAt(Index + 1);
    Record.SetDeviceType(quint32(ZoneCode(zone.Zone_Type())));
    // The four coder values of a zone have no fields of their own. They travel in the coder bytes
    // of the first reporting block, where DecodeZone looks for them.
    TReportingConfig &first = Record.GetReportingConfigs()[0];
    first.SetCoder(0, quint8(zone.Coder1()));
    first.SetCoder(1, quint8(zone.Coder2()));
    first.SetCoder(2, quint8(zone.Coder3()));
    first.SetCoder(3, quint8(zone.Coder4()));
    Record.SetMessageText(MessageOfLines(zone.Message_Line_1(), zone.Message_Line_2()));
    // Row k into block k - 1, whatever its Event text says.
    const int rows = std::min(zone.GetNotificationCount(), 7);
    for (int row = 1; row <= rows; ++row)
        EncodeNotificationRow(Record, row - 1, zone.GetNotification(row));
    EncodeRelations(Panel, Record, zone);
}

void EncodeCorrelationGroup(TTovraPanel &Panel, TConfiguredDevice &Record, int Index)
{
    TPropTovraCorrelation &group = Panel.CorrelationAt(Index);
    const int count = group.Activation_Count();
    const int usage = group.UsageCount();
    // The count is lowered to the number of users of the group, unless nothing uses it. A count of
    // 5 gives 3 with three users, but stays 5 with eight users or with none.
    Record.SetActivationCount(quint8(usage != 0 && usage < count ? usage : count));
    Record.SetDelay(group.Delay());
    const quint8 silence = quint8(Record.ReadField(153, 1));
    // The setting is the top bit alone; the lower seven bits keep what the record already holds.
    Record.SetInSuiteSilenceByte(group.InSuite_Signal_Silence() ? silence | 0x80 : silence & 0x7F);
    Record.SetUsageCount(quint16(usage));
    // From database 14 on, GetStream clears bytes 0 to 86 of a group record, and with them this
    // code.
    Record.SetDeviceType(3);
    if (group.GetNotificationCount() >= 1)
        EncodeNotificationRow(Record, 2, group.GetNotification(1));
}

// Builds a record from an empty one. The fields common to the kinds come first, so that the
// encoders can replace them.
QByteArray BuildRecord(TTovraPanel &Panel, int Kind, int RecordNumber, bool FirstRecord, int Index)
{
    TConfiguredDevice &record = TConfiguredDevice::Instance();
    record.SetDatabaseVersion(DatabaseVersionOf(Panel.Panel()));
    // Reset sizes the record by the version, so the version must be set before it.
    record.Reset();
    record.SetDeviceAddress(quint32(RecordNumber));
    record.SetCardAddress(0);
    // Reset does not touch this flag, and the shared record would otherwise keep the value from
    // the record before.
    record.SetCorrelationGroupRecord(Kind == CorrelationKind);
    // The default when nothing sets a type, as happens with a missing system event.
    record.SetDeviceType(0xFFFFFFFF);
    // The mark 12 is 0x0C, which shares no bit with those EncodeUserKey sets or clears for keys 1
    // and 2, so it survives their encoding.
    if (FirstRecord)
        record.SetUserKeyByte(FirstRecordMark);
    switch (Kind) {
    case NACKind: EncodeNACZone(Panel, record, Index); break;
    case PrinterKind:
        EncodeEventPart(Panel, record, Kind, Index);
        // Set again because EncodeEventPart leaves early when event 8001 is missing, and the
        // printer's type must still be sent.
        record.SetDeviceType(quint32(DeviceTypeCode(Panel, Kind, Index)));
        break;
    case AnnunciatorKind: {
        EncodeEventPart(Panel, record, Kind, Index);
        TPropTovraAnnunciator &annunciator = Panel.AnnunciatorAt(Index + 1);
        // Must follow EncodeEventPart, so that the annunciator's own message lines replace the
        // event's description.
        record.SetMessageText(MessageOfLines(annunciator.Message_Line_1(), annunciator.Message_Line_2()));
        record.SetDeviceType(quint32(DeviceTypeCode(Panel, Kind, Index)));
        break;
    }
    case ZoneKind: EncodeZone(Panel, record, Index); break;
    case CorrelationKind: EncodeCorrelationGroup(Panel, record, Index); break;
    default:
        if (Kind >= 0 && Kind <= 5)
            EncodeEventPart(Panel, record, Kind, Index);
        break;
    }
    return record.GetStream();
}

// ---- Decoding ----

// The event's own record (kinds 0-5).
void DecodeEvent(TConfiguredDevice &Record, TPropTovraEvent &Event)
{
    Record.DecodeCorrelations(Event);
    Event.SetZone(qint64(Record.GetZoneNumber()));
    Event.SetDescription(Record.GetMessageText());
    Event.SetByte_Pool(QString());
    // At database 13 the key membership is read back from byte 150. Later versions skip this step.
    if (Record.DatabaseVersion() == 13)
        Record.DecodeLegacyUserKeys(Event);
    DecodeRowsByEvent(Record, Event);
}

// The fault event that travels in the record of a NAC zone, the printer or an annunciator.
void DecodeCompanionEvent(TTovraPanel &Panel, TConfiguredDevice &Record, int Kind, int Index)
{
    // A missing event skips this part, and the caller goes on to decode its own item.
    if (TPropTovraEvent *event = FindSystemEvent(Panel, EventNumber(Kind, Index, true, Record.DatabaseVersion()))) {
        event->SetDescription(Record.GetMessageText());
        DecodeRowsByEvent(Record, *event);
    }
}

void DecodeNACZone(TTovraPanel &Panel, TConfiguredDevice &Record, int Index)
{
    TPropTovraNACZone &nac = Panel.TovraNACZoneAt(Index + 1);
    DecodeCompanionEvent(Panel, Record, NACKind, Index);
    const quint32 code = Record.GetDeviceType();
    // The latched code is tested first, because as an ordinary code it would give ordinal 81 - 48
    // = 33. Other codes go through the ordinal check, which stops on a value outside the
    // enumeration.
    nac.SetNAC_Type(code == LatchedNACCode ? TTovraNACType::ntContinuous_Non_Silenceable_Latched
                                           : EnumFromOrdinal<TTovraNACType>(qint64(code) - 48, "NAC_Type"));
    Record.DecodeCorrelations(nac);
    nac.SetMessage_Line_1(MessageLine(Record, 1));
    nac.SetMessage_Line_2(MessageLine(Record, 2));
    if (Record.DatabaseVersion() == 13)
        Record.DecodeLegacyUserKeys(nac);
    nac.SetByte_Pool(QString());
}

void DecodePrinter(TTovraPanel &Panel, TConfiguredDevice &Record)
{
    DecodeCompanionEvent(Panel, Record, PrinterKind, 0);
    const quint32 code = Record.GetDeviceType();
    TPropTovraPrinter &printer = Panel.Printer();
    // Code 61 gives ordinal 1. A code outside 60 to 62 is taken as a supervised printer instead of
    // stopping the decoding.
    printer.SetPrinter_Type(code >= 60 && code <= 62 ? TPrinterType(code - 60) : TPrinterType::ptSupervised);
    printer.SetByte_Pool(QString());
}

void DecodeAnnunciator(TTovraPanel &Panel, TConfiguredDevice &Record, int Index)
{
    TPropTovraAnnunciator &annunciator = Panel.AnnunciatorAt(Index + 1);
    DecodeCompanionEvent(Panel, Record, AnnunciatorKind, Index);
    const quint32 code = Record.GetDeviceType();
    TOskelType type = TOskelType::Off;
    TNumExpanders expanders = TNumExpanders::ne0;
    // Undoes AnnunciatorCode: 71 - 64 = 7, so the type ordinal is 1 + 7 / 3 = 3 and the expander
    // ordinal is 7 % 3 = 1. This relies on the four types keeping ordinals 1 to 4 in the order of
    // that switch. Other codes leave Off with no expanders.
    if (code >= 64 && code <= 75) {
        type = TOskelType(1 + (code - 64) / 3);
        expanders = TNumExpanders((code - 64) % 3);
    }
    annunciator.SetAnnunciator_Type(type);
    annunciator.SetExpanders(expanders);
    annunciator.SetMessage_Line_1(MessageLine(Record, 1));
    annunciator.SetMessage_Line_2(MessageLine(Record, 2));
    annunciator.SetByte_Pool(QString());
}

void DecodeZone(TTovraPanel &Panel, TConfiguredDevice &Record, int Index)
{
    TPropTovraZone &zone = Panel.ZoneAt(Index + 1);
    zone.SetZone_Type(ZoneTypeOfCode(Record.GetDeviceType()));
    Record.DecodeCorrelations(zone);
    const TReportingConfig &first = Record.GetReportingConfigs()[0];
    zone.SetCoder1(first.GetCoder(0));
    zone.SetCoder2(first.GetCoder(1));
    zone.SetCoder3(first.GetCoder(2));
    zone.SetCoder4(first.GetCoder(3));
    zone.SetMessage_Line_1(MessageLine(Record, 1));
    zone.SetMessage_Line_2(MessageLine(Record, 2));
    // Reads by Event text, whereas EncodeZone writes by row position. The two agree when the rows
    // stand in the order of the names in ActivationTypeOfEvent.
    DecodeRowsByEvent(Record, zone);
    if (Record.DatabaseVersion() == 13)
        Record.DecodeLegacyUserKeys(zone);
    zone.SetByte_Pool(QString());
}

void DecodeCorrelationGroup(TTovraPanel &Panel, TConfiguredDevice &Record, int Index)
{
    TPropTovraCorrelation &group = Panel.CorrelationAt(Index);
    // This may be lower than the count first configured, because encoding limits it to the number
    // of users.
    group.SetActivation_Count(Record.GetActivationCount());
    group.SetDelay(Record.GetDelay());
    group.SetInSuite_Signal_Silence((Record.GetInSuiteSilenceByte() & 0x80) != 0);
    // The name travels in no image: the extension document keeps it.
    const auto extension = Panel.Extension();
    // When the extension has no entry for this group, the name it already has is kept.
    if (!extension.IsNull() && Index >= 0 && Index < extension.Correlations().Count())
        group.SetCorrelation_Name(extension.Correlations().item(Index).Description());
    if (group.GetNotificationCount() >= 1) {
        TPropNotification &row = group.GetNotification(1);
        // The encoder puts this row in block 2, which is the block read here when the row's text
        // is "Disable".
        DecodeNotificationRow(Record, ActivationTypeOfEvent(row.Event()), row);
    }
}

// Kinds below 0 or above 10 match no branch and change nothing in the panel.
void ApplyRecord(TTovraPanel &Panel, int Kind, int Index, TConfiguredDevice &Record)
{
    switch (Kind) {
    case NACKind: DecodeNACZone(Panel, Record, Index); break;
    case PrinterKind: DecodePrinter(Panel, Record); break;
    case AnnunciatorKind: DecodeAnnunciator(Panel, Record, Index); break;
    case ZoneKind: DecodeZone(Panel, Record, Index); break;
    case CorrelationKind: DecodeCorrelationGroup(Panel, Record, Index); break;
    default:
        if (Kind >= 0 && Kind <= 5)
            if (TPropTovraEvent *event =
                    FindSystemEvent(Panel, EventNumber(Kind, Index, true, Record.DatabaseVersion())))
                DecodeEvent(Record, *event);
        break;
    }
}

// The shared record at the panel's version, loaded from the start of Stream.
TConfiguredDevice &LoadRecord(TTovraPanel &Panel, int Kind, QIODevice &Stream)
{
    TConfiguredDevice &record = TConfiguredDevice::Instance();
    record.SetDatabaseVersion(DatabaseVersionOf(Panel.Panel()));
    record.Reset();
    // Set for each load, since the shared record still carries the flag of the record before.
    record.SetCorrelationGroupRecord(Kind == CorrelationKind);
    // A stream that is too short throws here, before any item of the panel has been changed.
    record.LoadFromStream(Stream);
    return record;
}

} // namespace

// Kinds 0 to 5 take their code from the index alone, the others from the item's configured type.
// In kind 0, indexes 0, 4 and 9 are events 1001, 1005 and 1010.
qint64 DeviceTypeCode(TTovraPanel &Panel, int Kind, int Index)
{
    switch (Kind) {
    case 0:
    case 1: return Index == 0 || Index == 9 ? 78 : Index == 4 ? 77 : 76;
    case 2: return Index == 0 || Index == 2 ? 78 : 76;
    case 3:
    case 4:
    case 5: return 76;
    case NACKind: return NACCode(Panel.TovraNACZoneAt(Index + 1).NAC_Type());
    case PrinterKind: return 60 + Ord(Panel.Printer().Printer_Type());
    case AnnunciatorKind: {
        TPropTovraAnnunciator &annunciator = Panel.AnnunciatorAt(Index + 1);
        return AnnunciatorCode(annunciator.Annunciator_Type(), annunciator.Expanders());
    }
    case ZoneKind: return ZoneCode(Panel.ZoneAt(Index + 1).Zone_Type());
    default: return -1;
    }
}

QByteArray PackConfigRecord(TTovraPanel &Panel, int Kind, int RecordNumber, bool FirstRecord, int Index)
{
    return BuildRecord(Panel, Kind, RecordNumber, FirstRecord, Index);
}

// LoadRecord runs as an argument, so the record is fully loaded before ApplyRecord touches the
// panel.
void UnpackConfigRecord(TTovraPanel &Panel, int Kind, int Index, const QByteArray &Record)
{
    QBuffer stream;
    stream.setData(Record);
    stream.open(QIODevice::ReadOnly);
    ApplyRecord(Panel, Kind, Index, LoadRecord(Panel, Kind, stream));
}

void EncodeConfigRecord(TTovraPanel &Panel, int Kind, int RecordNumber, bool FirstRecord, QIODevice &Stream, int Index)
{
    // Built before the stream is moved, so an encoding error leaves Stream as it was.
    const QByteArray record = BuildRecord(Panel, Kind, RecordNumber, FirstRecord, Index);
    Stream.seek(0);
    PutEncodedImage(Stream, record, CopyName(Kind, RecordNumber, Index));
}

void DecodeConfigRecord(TTovraPanel &Panel, int Kind, int RecordNumber, QIODevice &Stream, int Index)
{
    TConfiguredDevice &record = LoadRecord(Panel, Kind, Stream);
    // The copy is written before the record is applied, so it exists even if a value in the record
    // then stops the decoding.
    WriteImageCopy(TImageCopyFolder::Uploaded, CopyName(Kind, RecordNumber, Index),
                   record.Bytes().left(record.RecordSize()));
    ApplyRecord(Panel, Kind, Index, record);
}

} // namespace qorv
