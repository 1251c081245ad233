#include "ConvDialerBlocks.h"

#include <QList>

namespace qorv {

namespace {

using enum TConvDialerBlock;

// Address base + step * number and length, per layout (K, KB, B); length 0: no such block.
struct TPlaceRule
{
    int Base;
    int Step;
    int Length;
};

struct TBlockRow
{
    TConvDialerBlock Block;
    quint8 WritePending;
    quint8 ReadPending;
    TPlaceRule Write[3];
    TPlaceRule Read[3];
};

constexpr TBlockRow Rows[] = {
    {Account, 6, 66, {{92, 24, 24}, {129, 24, 24}, {129, 24, 24}}, {{92, 24, 24}, {129, 24, 24}, {129, 24, 24}}},
    {Settings, 7, 67, {{164, 0, 20}, {201, 0, 30}, {201, 0, 30}}, {{164, 0, 20}, {201, 0, 30}, {201, 0, 30}}},
    {SystemEvents1, 8, 68, {{196, 0, 33}, {233, 0, 44}, {233, 0, 44}}, {{196, 0, 30}, {233, 0, 40}, {233, 0, 40}}},
    {SystemEvents2, 9, 69, {{229, 0, 30}, {277, 0, 40}, {277, 0, 44}}, {{226, 0, 30}, {273, 0, 40}, {273, 0, 40}}},
    {SystemEvents3, 0, 70, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{256, 0, 4}, {313, 0, 8}, {313, 0, 8}}},
    {IDCEventZone, 16, 80, {{245, 15, 15}, {297, 24, 24}, {297, 24, 24}}, {{245, 15, 15}, {297, 24, 24}, {297, 24, 24}}},
    {NACEventZone, 48, 112, {{482, 3, 3}, {553, 8, 8}, {553, 8, 8}}, {{482, 3, 3}, {553, 8, 8}, {553, 8, 8}}},
    {RestoreCodes, 148, 149, {{497, 0, 1}, {0, 0, 0}, {0, 0, 0}}, {{497, 0, 1}, {0, 0, 0}, {0, 0, 0}}},
    {IDCText, 151, 153, {{0, 0, 0}, {0, 0, 0}, {644, 17, 17}}, {{0, 0, 0}, {0, 0, 0}, {644, 17, 17}}},
    {LCDLine, 150, 152, {{589, 17, 17}, {610, 17, 17}, {610, 17, 17}}, {{589, 17, 17}, {610, 17, 17}, {610, 17, 17}}},
};

const TBlockRow &RowOf(TConvDialerBlock block)
{
    for (const TBlockRow &row : Rows)
        if (row.Block == block)
            return row;
    return Rows[0];
}

QString WithNumber(const char *text, int number) { return QString::fromLatin1(text).arg(number); }

} // namespace

std::optional<TConvBlockPlace> ConvDialerPlace(TConvLayout layout, TConvDialerBlock block, int number, bool write)
{
    const TBlockRow &row = RowOf(block);
    const TPlaceRule &rule = (write ? row.Write : row.Read)[int(layout)];
    if (rule.Length == 0)
        return std::nullopt;
    return TConvBlockPlace{quint16(rule.Base + rule.Step * number), quint8(rule.Length)};
}

quint8 ConvDialerPending(TConvDialerBlock block, bool write)
{
    const TBlockRow &row = RowOf(block);
    return write ? row.WritePending : row.ReadPending;
}

QString ConvDialerProgressText(TConvLayout layout, const TConvBlockStep &step, bool write)
{
    const bool brom = layout == TConvLayout::KB;
    const int n = step.Number;
    switch (step.Block) {
    case Account:
        return write ? WithNumber(brom ? "Write To Brom DIALER account %1" : "Write To DIALER account %1", n)
                     : WithNumber("Reading From DIALER account %1", n);
    case Settings:
        return write ? QString::fromLatin1(brom ? "Write To Brom DIALER Settings" : "Write To DIALER Settings")
                     : QStringLiteral("Reading From DIALER Settings");
    case SystemEvents1:
        return write ? QStringLiteral("Write To DIALER System Event 1") : QStringLiteral("Reading From DIALER System Event 1");
    case SystemEvents2:
        return write ? QStringLiteral("Write To DIALER System Event 2") : QStringLiteral("Reading From DIALER System Event 2");
    case SystemEvents3:
        return QStringLiteral("Reading From DIALER System Event 3");
    case IDCEventZone:
        return WithNumber(write ? "Write To DIALER IDC Event Zone %1" : "Reading from DIALER IDC Event ZONE %1", n);
    case NACEventZone:
        return WithNumber(write ? "Write To DIALER NAC Event Zone %1" : "Reading From DIALER NAC Event ZONE %1", n);
    case RestoreCodes:
        return write ? QStringLiteral("Write To DIALER NAC/IDC Restore Code")
                     : QStringLiteral("Reading From DIALER NAC/IDC Restore Code");
    case IDCText:
        return WithNumber(write ? "Write IDC %1 Text" : "Read IDC %1 Text", n);
    case LCDLine:
        return WithNumber(write ? "Write LCD %1" : "Reading From LCD %1", n);
    }
    return {};
}

int ConvDialerErrorCode(const TConvBlockStep &step, bool write)
{
    const int n = step.Number;
    switch (step.Block) {
    case Account: return (write ? 11 : 51) + n;
    case Settings: return write ? 12 : 52;
    case SystemEvents1: return write ? 13 : 53;
    case SystemEvents2: return write ? 14 : 54;
    case SystemEvents3: return 55;
    case IDCEventZone: return (write ? 20 : 60) + n;
    case NACEventZone: return (write ? 40 : 80) + n;
    case RestoreCodes: return write ? 94 : 95;
    case IDCText: return (write ? 20 : 99) + n;
    case LCDLine: return (write ? 96 : 98) + n;
    }
    return 0;
}

QString ConvDialerErrorText(const TConvBlockStep &step, bool write)
{
    const QString n = QString::number(step.Number);
    switch (step.Block) {
    case Account:
        return (write ? QStringLiteral("Error writing Dialer Account ") : QStringLiteral("Error reading Dialer Account ")) + n;
    case Settings:
        return write ? QStringLiteral("Error writing Dialer settings") : QStringLiteral("Error Reading Dialer Settings");
    case SystemEvents1:
        return write ? QStringLiteral("Error writing Dialer System Event 1") : QStringLiteral("Error Reading System Event 1");
    case SystemEvents2:
        return write ? QStringLiteral("Error writing Dialer System Event 2") : QStringLiteral("Error Reading System Event 2");
    case SystemEvents3:
        return QStringLiteral("Error Reading System Event 3");
    case IDCEventZone:
        return (write ? QStringLiteral("Error Writing IDC") : QStringLiteral("Error reading IDC")) + n;
    case NACEventZone:
        return (write ? QStringLiteral("Error Writing NAC ") : QStringLiteral("Error Reading Dialer NAC")) + n;
    case RestoreCodes:
        return write ? QStringLiteral("Error Writing to NAC/IDC Restore Code") : QStringLiteral("Error Reading restore code ");
    case IDCText:
        return (write ? QStringLiteral("Error Writing IDC Text ") : QStringLiteral("Error Reading LCD Text")) + n;
    case LCDLine:
        return (write ? QStringLiteral("Error Writing LCD") : QStringLiteral("Error Reading LCD ")) + n;
    }
    return {};
}

QList<TConvBlockStep> ConvDialerSteps(TConvLayout layout, int zoneCount, int nacCount, bool write)
{
    QList<TConvBlockStep> steps{{Account, 1}, {Account, 2}, {Settings, 0}, {SystemEvents1, 0}, {SystemEvents2, 0}};
    if (!write)
        steps.append({SystemEvents3, 0});
    for (int z = 1; z <= zoneCount; ++z)
        steps.append({IDCEventZone, z});
    for (int n = 1; n <= nacCount; ++n)
        steps.append({NACEventZone, n});
    if (layout == TConvLayout::K)
        steps.append({RestoreCodes, 0});
    if (layout == TConvLayout::B)
        for (int z = 1; z <= zoneCount; ++z)
            steps.append({IDCText, z});
    steps.append({LCDLine, 1});
    steps.append({LCDLine, 2});
    return steps;
}

QByteArray TConvDialerCodecStandIn::Encode(TConvLayout layout, const TConvBlockStep &step)
{
    const auto place = ConvDialerPlace(layout, step.Block, step.Number, true);
    return QByteArray(place ? place->Length : 0, '\0');
}

} // namespace qorv
