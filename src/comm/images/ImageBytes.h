#pragma once
// The byte-level pieces every panel image shares: big-endian fields, packed telephone numbers,
// hexadecimal account identifiers and pools, checked enumeration ordinals, and reading a fixed-size
// record from a stream. Pure functions; the failures are qorv::Exception with the texts named here.
#include "properties/EnumInfo.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>

namespace qorv {

class TPropTovraPanel;

// Size bytes (1, 2 or 4) of Value, most significant first, at Offset; the buffer must hold them.
void PutBigEndian(QByteArray &Bytes, int Offset, int Size, quint32 Value);
quint32 GetBigEndian(const QByteArray &Bytes, int Offset, int Size);

// Text as 8-bit characters at Offset: cut to Size, the rest of the field left as it is.
void PutText(QByteArray &Bytes, int Offset, int Size, const QString &Text);
// The characters of Bytes up to the first zero byte (all of them when there is none).
QString TextToZero(const QByteArray &Bytes);

// Up to Size bytes from the stream's position into a record of Size zero bytes: a short stream
// leaves the rest zero. The stream is left after what was read.
QByteArray ReadRecord(QIODevice &Stream, int Size);

// A telephone number in 10 bytes: character 2k+1 in the low nibble of byte k, 2k+2 in its high
// nibble; digits as their value, "*" 12, "#" 13, "," 14, anything else and every position past
// the text 15. Only the first 20 characters are kept.
QByteArray PackPhoneNumber(const QString &Number);
// The reverse, low nibble first; 10, 11 and 15 give nothing.
QString UnpackPhoneNumber(const QByteArray &Packed);

// "HH:MM" as two BCD bytes (hours first); a character that is not a decimal digit counts 0.
quint16 TimeTextToBcd(const QString &Text);
// Two bytes printed "%2.2X:%2.2X" (07 30 gives "07:30").
QString BcdToTimeText(quint16 Value);

// The text read as a hexadecimal number of 1 to 8 digits, as "$" + text is read; none otherwise.
std::optional<quint32> HexNumber(const QString &Text);
// As HexNumber, but a text that is not one raises EConvertError "'$<text>' is not a valid integer value".
quint32 HexNumberOrFail(const QString &Text);
// A decimal number (an optional sign and digits) of 32 bits; none otherwise.
std::optional<qint32> DecimalNumber(const QString &Text);

// A pool text parsed as pairs of hexadecimal digits. The images carry none of these bytes; the
// parse only stops an encoder on a pair that is not hexadecimal (EConvertError as HexNumberOrFail).
QByteArray ParseBytePool(const QString &Text);

// The panel's Database_Version as a number; EConvertError "'<text>' is not a valid integer value"
// when it is not a decimal number.
int DatabaseVersionOf(TPropTovraPanel &Panel);

// The value of E with ordinal Value; qorv::Exception "<value> is not a valid value of <property>"
// outside the enumeration, so bytes from a panel never put a nameless value into a document.
template <NamedEnum E>
E EnumFromOrdinal(qint64 Value, const char *Property)
{
    if (Value < 0 || Value >= EnumInfoOf<E>().Count())
        throw Exception(QStringLiteral("%1 is not a valid value of %2").arg(Value).arg(QLatin1String(Property)));
    return E(Value);
}

} // namespace qorv
