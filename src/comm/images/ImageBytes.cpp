/*
 * Supplies the byte-level conversions that the image codecs build on: big-endian numbers, text
 * fields, packed phone numbers, BCD times and number parsing. The functions keep no state. Number
 * parsing comes in two strengths: HexNumber and DecimalNumber return nothing for bad text so the
 * caller can pick a fallback, while HexNumberOrFail, ParseBytePool and DatabaseVersionOf throw
 * EConvertError.
 */
#include "comm/images/ImageBytes.h"

#include "foundation/BitArrayHelper.h"
#include "properties/PropTovraPanel.h"

namespace qorv {

void PutBigEndian(QByteArray &Bytes, int Offset, int Size, quint32 Value)
{
    // Fills from the last byte back, so a value too wide for Size loses its high bytes: 0x12345 in
    // two bytes gives 23 45.
    for (int i = Size - 1; i >= 0; --i) {
        Bytes[Offset + i] = char(Value & 0xFF);
        Value >>= 8;
    }
}

quint32 GetBigEndian(const QByteArray &Bytes, int Offset, int Size)
{
    quint32 value = 0;
    // The quint8 cast matters where char is signed: a byte of 0xFF would otherwise extend to
    // 0xFFFFFFFF and overwrite the bytes already gathered.
    for (int i = 0; i < Size; ++i)
        value = (value << 8) | quint8(Bytes.at(Offset + i));
    return value;
}

void PutText(QByteArray &Bytes, int Offset, int Size, const QString &Text)
{
    // No end mark is written; bytes after a shorter text keep what the buffer held.
    const QByteArray latin = Text.left(Size).toLatin1();
    for (int i = 0; i < latin.size(); ++i)
        Bytes[Offset + i] = latin.at(i);
}

QString TextToZero(const QByteArray &Bytes)
{
    const qsizetype end = Bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? Bytes : Bytes.left(end));
}

QByteArray ReadRecord(QIODevice &Stream, int Size)
{
    QByteArray record = Stream.read(Size);
    // A short or failed read is filled up with zeros, so callers get Size bytes.
    record.append(QByteArray(Size - record.size(), '\0'));
    return record;
}

namespace {

int PhoneNibble(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    switch (c.unicode()) {
    case '*': return 12;
    case '#': return 13;
    case ',': return 14;
    default: return 15;
    }
}

} // namespace

QByteArray PackPhoneNumber(const QString &Number)
{
    QByteArray packed(10, char(0xFF));
    const QString text = Number.left(20);
    for (int i = 0; i < text.size(); ++i) {
        const int nibble = PhoneNibble(text.at(i));
        quint8 byte = quint8(packed.at(i / 2));
        // The first character of a pair goes into the low half: "123" packs as 21 F3, then FF
        // filler.
        byte = i % 2 == 0 ? quint8((byte & 0xF0) | nibble) : quint8((byte & 0x0F) | (nibble << 4));
        packed[i / 2] = char(byte);
    }
    return packed;
}

QString UnpackPhoneNumber(const QByteArray &Packed)
{
    // Codes 10, 11 and 15 map to 0 and are skipped, not treated as an end. Since "-" packs as 15,
    // "1-2" returns as "12".
    static const char characters[16] = {'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', 0,   0,   '*', '#', ',', 0};
    QString number;
    for (const char byte : Packed) {
        for (const int nibble : {quint8(byte) & 0x0F, quint8(byte) >> 4})
            if (characters[nibble])
                number += QLatin1Char(characters[nibble]);
    }
    return number;
}

quint16 TimeTextToBcd(const QString &Text)
{
    auto digit = [&Text](int i) {
        const QChar c = i < Text.size() ? Text.at(i) : QChar();
        return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
    };
    // Positions are fixed as hh:mm, with index 2 skipped: "23:45" gives 0x2345. A missing or
    // non-digit character counts as 0.
    return quint16((digit(0) << 12) | (digit(1) << 8) | (digit(3) << 4) | digit(4));
}

QString BcdToTimeText(quint16 Value)
{
    return QStringLiteral("%1:%2")
        .arg(Value >> 8, 2, 16, QLatin1Char('0'))
        .arg(Value & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

std::optional<quint32> HexNumber(const QString &Text)
{
    // Eight digits fill 32 bits, so the shift below cannot lose any.
    if (Text.isEmpty() || Text.size() > 8)
        return std::nullopt;
    quint32 value = 0;
    for (const QChar c : Text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | quint32(digit);
    }
    return value;
}

quint32 HexNumberOrFail(const QString &Text)
{
    if (const auto value = HexNumber(Text))
        return *value;
    throw EConvertError(QStringLiteral("'$%1' is not a valid integer value").arg(Text));
}

std::optional<qint32> DecimalNumber(const QString &Text)
{
    bool ok = false;
    const qint32 value = Text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

QByteArray ParseBytePool(const QString &Text)
{
    QByteArray bytes;
    // An odd last digit forms a byte alone: "ABC" gives AB 0C.
    for (qsizetype i = 0; i < Text.size(); i += 2)
        bytes.append(char(HexNumberOrFail(Text.mid(i, 2))));
    return bytes;
}

int DatabaseVersionOf(TPropTovraPanel &Panel)
{
    const QString text = Panel.Database_Version();
    if (const auto version = DecimalNumber(text))
        return *version;
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

} // namespace qorv
