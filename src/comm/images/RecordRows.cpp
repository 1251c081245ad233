/*
 * Translates parts of a configured-device record to and from the panel's objects. A notification
 * row maps to the flags, CID and IP-account byte of one activation type; two text lines share one
 * message; zone masks turn into numbers and back. Encoding adds bits to a block, and decoding
 * rebuilds the row from them. The functions keep no state of their own.
 */
#include "comm/images/RecordRows.h"

#include "comm/images/ConfiguredDevice.h"
#include "comm/images/ImageBytes.h"
#include "panels/TovraPanel.h"
#include "panels/TovraTables.h"
#include "properties/PropNotification.h"

namespace qorv {

namespace {

constexpr int LineWidth = 20;

QString WithoutTrailingBlanks(QString Text)
{
    while (Text.endsWith(QLatin1Char(' ')))
        Text.chop(1);
    return Text;
}

quint8 TelcoBits(TTovraAccountType Account)
{
    switch (Account) {
    case TTovraAccountType::atAccount_1: return 0x80;
    case TTovraAccountType::atAccount_2: return 0x40;
    case TTovraAccountType::atAccount_1_2: return 0xC0;
    default: return 0;
    }
}

TTovraAccountType TelcoAccountOf(quint8 Flags)
{
    switch (Flags & 0xC0) {
    case 0x80: return TTovraAccountType::atAccount_1;
    case 0x40: return TTovraAccountType::atAccount_2;
    case 0xC0: return TTovraAccountType::atAccount_1_2;
    default: return TTovraAccountType::atNone;
    }
}

// The view of an activation type; "DeviceActivationType is unknown" outside 0-7.
TReportingConfig &Block(TConfiguredDevice &Record, int ActivationType)
{
    // Called for its range check alone, before the index is used: size_t(-1) would otherwise point
    // far outside the blocks.
    TReportingConfig::BlockOffset(ActivationType);
    return Record.GetReportingConfigs()[size_t(ActivationType)];
}

} // namespace

void EncodeNotificationRow(TConfiguredDevice &Record, int ActivationType, TPropNotification &Row)
{
    TReportingConfig &block = Block(Record, ActivationType);
    const QString ipAccount = Row.IP_Account();
    const bool ip = ipAccount != QLatin1String("None");
    // Starts from the bits already in the block, so encoding a second row into it merges the two;
    // no flag is cleared here.
    quint8 flags = block.GetFlags() | TelcoBits(Row.Telco_Account());
    if (ip)
        flags |= 0x20;
    if (Row.Printer() == TNoYes::Yes)
        flags |= 0x08;
    if (Row.LCD() == TNoYes::Yes)
        flags |= 0x04;
    block.SetFlags(flags);
    // "007" is stored as 7, which decoding prints as "007" again.
    block.SetCID(quint16(DecimalNumber(Row.CID()).value_or(0)));
    if (ip)
        Record.SetIPAccountBits(ActivationType, StrToIPAccountBits(ipAccount));
}

void DecodeNotificationRow(TConfiguredDevice &Record, int ActivationType, TPropNotification &Row)
{
    const TReportingConfig &block = Block(Record, ActivationType);
    const quint8 flags = block.GetFlags();
    Row.SetTelco_Account(TelcoAccountOf(flags));
    // Provisional: from database 15 on, the last step replaces this with the accounts held in the
    // record.
    Row.SetIP_Account((flags & 0x20) ? QStringLiteral("1,") : QStringLiteral("None"));
    Row.SetPrinter((flags & 0x08) ? TNoYes::Yes : TNoYes::No);
    Row.SetLCD((flags & 0x04) ? TNoYes::Yes : TNoYes::No);
    Row.SetCID(QStringLiteral("%1").arg(block.GetCID(), 3, 10, QLatin1Char('0')));
    if (Record.DatabaseVersion() >= 15)
        Row.SetIP_Account(IPAccountBitsToStr(Record.GetIPAccountBits(ActivationType)));
}

QString MessageOfLines(const QString &Line1, const QString &Line2)
{
    return Line1.leftJustified(LineWidth, QLatin1Char(' '), true) + Line2.leftJustified(LineWidth, QLatin1Char(' '), true);
}

QString LineOfMessage(const QString &Message, int Line)
{
    return WithoutTrailingBlanks(Message.mid((Line - 1) * LineWidth, LineWidth));
}

QString MessageLine(const TConfiguredDevice &Record, int Line)
{
    return LineOfMessage(Record.GetMessageText(), Line);
}

int LowestZoneNumber(qint64 Mask)
{
    // Mask 0x0C has bits 2 and 3 set, so the scan stops at bit 2 and returns 3.
    for (int bit = 0; bit < 64; ++bit)
        if (quint64(Mask) & (quint64(1) << bit))
            return bit + 1;
    return 0;
}

qint64 ZoneMaskOfNumber(int Number)
{
    // The 64-bit 1 matters for zone 32: in a plain int, bit 31 is the sign and would spread into
    // the upper half when widened.
    return Number >= 1 && Number <= 32 ? qint64(1) << (Number - 1) : 0;
}

TPropTovraEvent *FindSystemEvent(TTovraPanel &Panel, int Number)
{
    for (int i = 1; i <= Panel.EventCount(); ++i) {
        TPropTovraEvent &event = Panel.EventAt(i);
        // An ID that is no number compares unequal to Number, and the first match wins. The
        // pointer refers to the object EventAt gives, not to a copy.
        if (DecimalNumber(event.ID()) == Number)
            return &event;
    }
    return nullptr;
}

} // namespace qorv
