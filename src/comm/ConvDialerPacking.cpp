/*
 * Turns dialer values between text and the bytes of the panel's memory, with an unpacker to match
 * each digit, phone and text packer. Both digit packers first bring the text to a fixed even
 * length and then fold two characters into a byte, low nibble first; the unpackers walk the bytes
 * in the same order. The functions share no state, so they can be called in any order.
 */
#include "comm/ConvDialerPacking.h"

#include "foundation/BitArrayHelper.h"

#include <QTime>

namespace qorv {

int ConvHexValue(QChar c) { return qMax(0, HexDigitValue(c)); }

QChar ConvHexChar(int nibble) { return QLatin1Char("0123456789ABCDEF"[nibble & 0x0F]); }

// "12A" with a digitCount of 4 is padded to "12A0" and gives the bytes 0x21, 0x0A.
QByteArray PackConvHexDigits(const QString &text, int digitCount)
{
    const QString digits = text.leftJustified(digitCount, QLatin1Char('0'), true);
    QByteArray out;
    for (int i = 0; i + 1 < digitCount; i += 2)
        out += char(ConvHexValue(digits[i]) | ConvHexValue(digits[i + 1]) << 4);
    return out;
}

QString UnpackConvHexDigits(QByteArrayView bytes)
{
    QString out;
    for (const char b : bytes) {
        // ConvHexChar masks to four bits, so the whole byte can be passed for the low digit.
        out += ConvHexChar(quint8(b));
        out += ConvHexChar(quint8(b) >> 4);
    }
    return out;
}

namespace {

int PhoneDigitValue(QChar c)
{
    switch (c.unicode()) {
    case '*': return 0xC;
    case '#': return 0xD;
    case ',': return 0xE;
    // The padding "F" lands in the 0xF branch, and that value is the end mark UnpackConvPhone
    // looks for.
    default: return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0xF;
    }
}

QString PhoneDigitText(int value)
{
    if (value <= 9)
        return QString(QLatin1Char(char('0' + value)));
    switch (value) {
    case 0xC: return QStringLiteral("*");
    case 0xD: return QStringLiteral("#");
    case 0xE: return QStringLiteral(",");
    default: return {}; // 0xA and 0xB have no character
    }
}

} // namespace

QByteArray PackConvPhone(const QString &number)
{
    // Filtering comes before padding, so separators such as "-" take none of the 20 places. "555"
    // packs to 0x55, 0xF5 and eight bytes of 0xFF.
    QString digits;
    for (const QChar c : number)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('*') || c == QLatin1Char('#')
            || c == QLatin1Char(','))
            digits += c;
    digits = digits.leftJustified(2 * ConvPhoneBytes, QLatin1Char('F'), true);
    QByteArray out;
    for (int i = 0; i < 2 * ConvPhoneBytes; i += 2)
        out += char(PhoneDigitValue(digits[i]) | PhoneDigitValue(digits[i + 1]) << 4);
    return out;
}

QString UnpackConvPhone(QByteArrayView bytes)
{
    QString out;
    for (const char b : bytes.first(qMin<qsizetype>(bytes.size(), ConvPhoneBytes))) {
        const int low = quint8(b) & 0x0F;
        const int high = quint8(b) >> 4;
        if (low == 0xF)
            break;
        out += PhoneDigitText(low);
        if (high != 0xF)
            out += PhoneDigitText(high);
    }
    return out;
}

QByteArray PackConvTextLine(const QString &text)
{
    // Latin-1 holds one byte a character, which keeps the line at exactly 17 bytes.
    return text.leftJustified(ConvTextLineBytes - 1, QLatin1Char(' '), true).toLatin1() + '\0';
}

QString UnpackConvText(QByteArrayView bytes)
{
    QByteArray kept;
    for (const char b : bytes)
        if (b != '\0')
            kept += b;
    return QString::fromLatin1(kept);
}

TConvTestTime ConvTestTimeOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The first format that fits the whole text wins: "2:05 PM" fails both 24-hour forms and gives
    // 14:05. Seconds are accepted but dropped.
    for (const char *format : {"H:mm", "H:mm:ss", "h:mm AP", "h:mm:ss AP"}) {
        const QTime time = QTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid())
            return {time.hour(), time.minute()};
    }
    return {};
}

std::optional<QString> ConvTestTimeText(int hour, int minute)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

} // namespace qorv
