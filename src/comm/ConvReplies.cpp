/*
 * Decodes the panel's replies into text and flags, and words the messages of the panel check. A
 * status reply keeps its zone, NAC and system bytes raw, and the flag functions expand them with
 * names from a built-in table. A history reply is cut into records, each decoded on its own, with
 * its event number looked up in a second table. Both tables are loaded at first use, kept from
 * then on, and throw on a malformed row, so a mere flag or name lookup can throw.
 */
#include "ConvReplies.h"

#include "ConvProtocol.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"

#include <QDate>
#include <QTime>

#include <bit>

namespace qorv {

namespace {

// Length and model take 2 bytes, version 3, revision 1, dialer version 3, the jumper byte 1, then
// 15 zones, 4 NACs and 3 system bytes: 32, without the CRC.
constexpr int StatusSize = 32;
constexpr int HistoryRecordSize = 8;

// Names of bits 0x01 to 0x80 of one status byte; empty where a bit means nothing.
using TBitNames = std::array<QString, 8>;

struct TStatusBitNames
{
    TBitNames Zone, NAC;
    std::array<TBitNames, 3> System;
};

const TStatusBitNames &StatusBits()
{
    // Runs on the first call only. If a bad row throws, the static stays uninitialised and the
    // next call loads the table again.
    static const TStatusBitNames names = [] {
        TStatusBitNames table;
        for (const QStringList &row : BuiltinTableRows(QStringLiteral("comm/ConvStatusBits.txt"))) {
            bool ok = false;
            const int value = row.value(1).toInt(&ok, 16);
            // 0x10 gives bit 4. Text that does not parse leaves value at 0, which the test below
            // rejects, so the placeholder 8 never becomes an index. That test also rejects several
            // bits at once: 0x06 & 0x05 is 0x04, not 0.
            const int bit = ok ? std::countr_zero(unsigned(value)) : 8;
            if (row.size() != 3 || value <= 0 || value > 0x80 || (value & (value - 1)) != 0)
                throw Exception(QStringLiteral("Bad status bit row: %1").arg(row.join(u' ')));
            const QString &byte = row[0];
            TBitNames *target = byte == QLatin1String("Zone") ? &table.Zone
                                : byte == QLatin1String("NAC") ? &table.NAC
                                : byte == QLatin1String("S1") ? &table.System[0]
                                : byte == QLatin1String("S2") ? &table.System[1]
                                : byte == QLatin1String("S3") ? &table.System[2]
                                                               : nullptr;
            if (!target)
                throw Exception(QStringLiteral("Bad status bit row: %1").arg(row.join(u' ')));
            (*target)[bit] = row[2];
        }
        return table;
    }();
    return names;
}

// Flags come out lowest bit first, and an unnamed bit gives none even when set. With all eight
// bits named, 0x05 yields "Yes" for bits 0 and 2 and "No" for the rest.
void AppendFlags(QList<TConvFlag> &flags, const TBitNames &names, quint8 byte)
{
    for (int bit = 0; bit < 8; ++bit)
        if (!names[bit].isEmpty())
            flags.append({names[bit], (byte >> bit) & 1 ? QStringLiteral("Yes") : QStringLiteral("No")});
}

constexpr int EventCount = 30;

// Event names 1 to 30 of each family (index 0: the first family).
const std::array<std::array<QString, EventCount>, 2> &EventNames()
{
    // An event number without a row keeps an empty name, which later leaves the record's Code
    // unset. If two rows share a number, the later one wins.
    static const auto names = [] {
        std::array<std::array<QString, EventCount>, 2> table;
        for (const QStringList &row : BuiltinTableRows(QStringLiteral("comm/ConvEventNames.txt"))) {
            bool ok = false;
            const int number = row.value(0).toInt(&ok);
            if (row.size() != 3 || !ok || number < 1 || number > EventCount)
                throw Exception(QStringLiteral("Bad event name row: %1").arg(row.join(u' ')));
            table[0][number - 1] = row[1];
            table[1][number - 1] = row[2];
        }
        return table;
    }();
    return names;
}

// Bit 0 stands for account 1 and bit 1 for account 2, so 3 is both; 0 and anything from 4 up read
// as "None".
QString AccountsText(int nibble)
{
    switch (nibble) {
    case 1: return QStringLiteral("Account 1");
    case 2: return QStringLiteral("Account 2");
    case 3: return QStringLiteral("Both");
    default: return QStringLiteral("None");
    }
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

std::optional<TConvStatusReply> DecodeConvStatus(QByteArrayView payload)
{
    if (payload.size() < StatusSize)
        return std::nullopt;
    const auto at = [&](int offset) { return quint8(payload[offset]); };
    TConvStatusReply status;
    status.ModelCode = at(1);
    status.Version = ConvVersionText(payload.sliced(2, 3));
    status.RevisionLevel = at(5);
    status.DialerVersion = ConvVersionText(payload.sliced(6, 3));
    // The same byte that opens DialerVersion, kept as a number so that it can be compared.
    status.DialerFirstByte = at(6);
    // Byte 9 holds two answers, one per nibble, and any set bit in a nibble counts: 0x10 reads as
    // "Out" and "Enabled".
    status.Jumper = (at(9) & 0x0F) ? QStringLiteral("In") : QStringLiteral("Out");
    status.UnattendedDownload = (at(9) & 0xF0) ? QStringLiteral("Enabled") : QStringLiteral("Disabled");
    for (int i = 0; i < 15; ++i)
        status.Zones[i] = at(10 + i);
    for (int i = 0; i < 4; ++i)
        status.NACs[i] = at(25 + i);
    for (int i = 0; i < 3; ++i)
        status.System[i] = at(29 + i);
    return status;
}

QList<TConvFlag> ConvZoneFlags(quint8 byte)
{
    QList<TConvFlag> flags;
    AppendFlags(flags, StatusBits().Zone, byte);
    return flags;
}

QList<TConvFlag> ConvNACFlags(quint8 byte)
{
    QList<TConvFlag> flags;
    AppendFlags(flags, StatusBits().NAC, byte);
    return flags;
}

QList<TConvFlag> ConvSystemFlags(const std::array<quint8, 3> &system)
{
    QList<TConvFlag> flags;
    for (int i = 0; i < 3; ++i)
        AppendFlags(flags, StatusBits().System[i], system[i]);
    return flags;
}

QString ConvEventName(int number, bool secondFamily)
{
    if (number < 1 || number > EventCount)
        return {};
    return EventNames()[secondFamily ? 1 : 0][number - 1];
}

std::optional<TConvHistoryRecord> DecodeConvHistoryRecord(QByteArrayView record, bool secondFamily)
{
    if (record.size() < HistoryRecordSize)
        return std::nullopt;
    const auto at = [&](int offset) { return quint8(record[offset]); };
    // The record stores month, day, year, while QDate takes the year first. The year byte counts
    // from 2001, so 23 means 2024.
    const QDate date(2001 + at(2), at(0), at(1));
    if (!date.isValid() || !QTime::isValid(at(3), at(4), 0))
        return std::nullopt;
    TConvHistoryRecord out;
    out.Date = date.toString(QStringLiteral("MM/dd/yyyy"));
    out.Time = TwoDigits(at(3)) + QLatin1Char(':') + TwoDigits(at(4));
    // The top bit is the state and the low seven the event number: 0x85 is the activation of event
    // 5, 0x05 its restoration.
    out.State = (at(5) & 0x80) ? QStringLiteral("Activation") : QStringLiteral("Restoration");
    // A number without a name does not reject the record; only Code stays unset.
    if (const QString name = ConvEventName(at(5) & 0x7F, secondFamily); !name.isEmpty())
        out.Code = name;
    out.ID = QString::number(at(6));
    // High nibble for Success, low for Delivery: 0x31 gives "Both" and "Account 1".
    out.Success = AccountsText(at(7) >> 4);
    out.Delivery = AccountsText(at(7) & 0x0F);
    return out;
}

// Repeats the tests of DecodeConvHistoryRecord and must be kept in step with them. If that
// function rejected a record this one accepts, Refused would stay empty and a cut-off reply would
// look complete.
QString ConvHistoryRecordFault(QByteArrayView record)
{
    if (record.size() < HistoryRecordSize)
        return QStringLiteral("the record is %1 bytes long instead of %2").arg(record.size()).arg(HistoryRecordSize);
    const auto at = [&](int offset) { return int(quint8(record[offset])); };
    if (!QDate(2001 + at(2), at(0), at(1)).isValid())
        return QStringLiteral("the date %1/%2/%3 (month/day/year) is impossible").arg(at(0)).arg(at(1)).arg(2001 + at(2));
    if (!QTime::isValid(at(3), at(4), 0))
        return QStringLiteral("the time %1:%2 is impossible").arg(at(3)).arg(TwoDigits(at(4)));
    return QString();
}

// A refusal (05 FF r) also decodes here, as no records with NextIndex 255, so callers need to
// check IsConvRefusal first.
std::optional<TConvHistoryReply> DecodeConvHistory(QByteArrayView payload, bool secondFamily)
{
    if (payload.size() < 2)
        return std::nullopt;
    const int length = quint8(payload[0]);
    // The 4 covers the length byte, the next index and the two CRC bytes. A length of 20 gives two
    // records, and the payload must then hold 2 + 16 = 18 bytes. A remainder under 8 is ignored.
    const int count = length >= 4 ? (length - 4) / HistoryRecordSize : 0;
    if (payload.size() < 2 + count * HistoryRecordSize)
        return std::nullopt;
    TConvHistoryReply reply;
    reply.NextIndex = quint8(payload[1]);
    for (int i = 0; i < count; ++i) {
        const auto record = DecodeConvHistoryRecord(payload.sliced(2 + i * HistoryRecordSize,
                                                                   HistoryRecordSize), secondFamily);
        // The records already taken and NextIndex remain valid; the ones after the impossible
        // record are not looked at.
        if (!record) {
            reply.Refused = ConvHistoryRecordFault(payload.sliced(2 + i * HistoryRecordSize, HistoryRecordSize));
            break;
        }
        reply.Records.append(*record);
    }
    return reply;
}

// The three second-family names share their codes, so "TarnB" and "BromB" both give 6. The size
// test rejects names with anything after the model letter.
int ExpectedConvModelCode(const QString &modelName)
{
    if (modelName == QLatin1String("KelmA"))
        return 3;
    if (modelName == QLatin1String("KelmB"))
        return 5;
    if (modelName == QLatin1String("KelmC"))
        return 10;
    for (const char *family : {"Tarn", "Brom", "Dunt"}) {
        if (!modelName.startsWith(QLatin1String(family)) || modelName.size() != 5)
            continue;
        switch (modelName.back().unicode()) {
        case u'A': return 4;
        case u'B': return 6;
        case u'C': return 11;
        default: return 0;
        }
    }
    return 0;
}

// The code alone cannot tell the second-family names apart, so the caller supplies the name: 6
// with "Brom" gives "BromB Panel". The 0 that ExpectedConvModelCode returns for an unknown model
// ends up as "Invalid Panel".
QString ConvModelDesignation(int code, const QString &familyName)
{
    const QString panel = QStringLiteral(" Panel");
    switch (code) {
    case 3: return QStringLiteral("KelmA") + panel;
    case 5: return QStringLiteral("KelmB") + panel;
    case 10: return QStringLiteral("KelmC") + panel;
    case 4: return familyName.isEmpty() ? QString() : familyName + QLatin1Char('A') + panel;
    case 6: return familyName.isEmpty() ? QString() : familyName + QLatin1Char('B') + panel;
    case 11: return familyName.isEmpty() ? QString() : familyName + QLatin1Char('C') + panel;
    default: return QStringLiteral("Invalid Panel");
    }
}

QString ConvPanelMismatchText(const QString &expected, const QString &received)
{
    return QStringLiteral("Panel Mismatched\nProject Panel is a ") + expected
           + QStringLiteral("\nConnected Panel is a ") + received;
}

// Both arguments are plain bools, so swapping them still compiles but names the dialers the wrong
// way round; the project's comes first.
QString ConvDialerMismatchText(bool projectSecondFamilyDialer, bool panelSecondFamilyDialer)
{
    const auto name = [](bool second) {
        return second ? QStringLiteral("Trusel-DACT") : QStringLiteral("KelmDACT");
    };
    return QStringLiteral("Dialer Mismatchted\nProject dialer is a ") + name(projectSecondFamilyDialer)
           + QStringLiteral("\nPanel dialer is a ") + name(panelSecondFamilyDialer);
}

// The two remedies match the two halves of status byte 9, reported as Jumper and
// UnattendedDownload.
QString ConvJumperText()
{
    return QStringLiteral("Please put in the program jumper or \nenable the unattended download mode");
}

} // namespace qorv
