// The binary codings of the panel images: the panel keeps 16-bit values with their bytes swapped.
#include "foundation/BitArrayHelper.h"
#include "foundation/PanelCodings.h"

namespace qorv {

namespace {

// The digit at a position, in the given base (10 or 16); 0 for a missing character or a non-digit.
int DigitAt(const QString &text, qsizetype position, int base)
{
    if (position >= text.size())
        return 0;
    const int value = HexDigitValue(text.at(position));
    return value >= 0 && value < base ? value : 0;
}

// Four digits, one per nibble, highest first, then swapped into the panel's byte order.
quint16 NibbleWord(const QString &text, const std::array<qsizetype, 4> &positions, int base)
{
    quint16 value = 0;
    for (qsizetype position : positions)
        value = quint16(value * 16 + DigitAt(text, position, base));
    return Swap16(value);
}

} // namespace

bool IsBitSet(quint32 value, int bit)
{
    return (value >> (unsigned(bit) % 32)) & 1u;
}

bool IsDirectoryAttr(quint8 attr)
{
    return attr & 16;
}

void SetByteBits(quint8 &value, quint8 mask)
{
    value |= mask;
}

quint16 Swap16(quint16 value)
{
    return quint16((value << 8) | (value >> 8));
}

quint32 Swap32(quint32 value)
{
    return (quint32(Swap16(quint16(value))) << 16) | Swap16(quint16(value >> 16));
}

quint16 TimeTextToBcdWord(const QString &text)
{
    // "HH:MM": the colon at position 2 is skipped.
    return NibbleWord(text, {0, 1, 3, 4}, 10);
}

quint16 HexTextToWord(const QString &text)
{
    return NibbleWord(text, {0, 1, 2, 3}, 16);
}

QDate PackedDateToDateTime(quint16 value)
{
    const int month = value >> 12;
    const int yearOffset = ((value >> 8) & 0x0F) | (((value >> 5) & 0x07) << 4);
    const int day = value & 0x1F;
    const QDate date(1990 + yearOffset, month, day);
    if (value == 0 || !date.isValid())
        return QDate(1980, 1, 1);
    return date;
}

QString FormatDeviceSerial(quint32 value)
{
    const quint32 reversed = Swap32(value);
    QString text = QStringLiteral("%1%2")
                       .arg((reversed >> 24) & 0x3F, 2, 10, QLatin1Char('0'))
                       .arg(reversed & 0xFFFFFF, 7, 10, QLatin1Char('0'));
    // Check digit over the first nine characters: odd positions (counted from 1) weigh three.
    int sum = 0;
    for (qsizetype i = 0; i < 9; ++i)
        sum += DigitAt(text, i, 10) * (i % 2 == 0 ? 3 : 1);
    return text + QString::number((10 - sum % 10) % 10);
}

TLegacyUserKey DecodeLegacyUserKeyByte(quint8 value)
{
    TLegacyUserKey result{0, 17};
    if (value & 0x80) {
        result.KeyMask |= 1;
        result.FunctionMask |= 1u << 5;
        result.FunctionMask = (value & 0x20) ? result.FunctionMask & ~quint64(1u << 4)
                                             : result.FunctionMask | (1u << 4);
    }
    if (value & 0x40) {
        result.KeyMask |= 2;
        result.FunctionMask |= 1u << 1;
        result.FunctionMask = (value & 0x10) ? result.FunctionMask & ~quint64(1)
                                             : result.FunctionMask | 1u;
    }
    return result;
}

QString CombineHexMasks(const QString &hexA, const QString &hexB, int operation, qint32 bitCount)
{
    TBitArrayHelper a(hexA, bitCount);
    const TBitArrayHelper b(hexB, bitCount);
    return a.Combine(b, operation);
}

} // namespace qorv
