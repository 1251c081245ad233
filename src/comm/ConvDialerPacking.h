#pragma once
// The packing rules of the conventional dialer's memory: hexadecimal digits two to a byte,
// telephone numbers of 20 digits in 10 bytes, 17-byte text lines and the test-call time. Plain
// functions over text and bytes; the block codecs (ConvDialerBlocks.h) put them together.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace qorv {

inline constexpr int ConvPhoneBytes = 10;
inline constexpr int ConvTextLineBytes = 17;

// The value of a hexadecimal digit character; 0 for any other character.
int ConvHexValue(QChar c);
// The upper-case hexadecimal character of a nibble.
QChar ConvHexChar(int nibble);

// Pads the text on the right with "0" to digitCount (cuts it there when longer) and packs two
// characters a byte, the first in the low nibble; digitCount is even.
QByteArray PackConvHexDigits(const QString &text, int digitCount);
// Two upper-case hexadecimal characters a byte, low nibble first.
QString UnpackConvHexDigits(QByteArrayView bytes);

// Keeps 0-9, "*", "#" and ","; pads with "F" to 20 digits; two a byte, the first in the low nibble.
QByteArray PackConvPhone(const QString &number);
// Reads up to 10 bytes: a low nibble 0xF ends the number, a high nibble 0xF drops only that digit.
QString UnpackConvPhone(QByteArrayView bytes);

// The text padded with blanks to 16 characters, its first 16, then one zero byte.
QByteArray PackConvTextLine(const QString &text);
// The bytes (as many as given) with every zero byte dropped; blanks stay.
QString UnpackConvText(QByteArrayView bytes);

struct TConvTestTime
{
    int Hour = 2;
    int Minute = 17;
};
// The test-call time of a "HH:MM" text; a text that is no time gives 02:17.
TConvTestTime ConvTestTimeOf(const QString &text);
// "HH:MM"; nothing for an hour above 23 or a minute above 59.
std::optional<QString> ConvTestTimeText(int hour, int minute);

} // namespace qorv
