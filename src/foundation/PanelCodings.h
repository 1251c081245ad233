#pragma once
// Binary codings of the panel images: 16-bit results in the panel's byte order, BCD times, packed
// dates, serial numbers and user-key masks.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace qorv {

bool IsBitSet(quint32 value, int bit);         // bit (bit mod 32) of value
bool IsDirectoryAttr(quint8 attr);             // the directory bit (16) of a file attribute
void SetByteBits(quint8 &value, quint8 mask);  // value |= mask
quint16 Swap16(quint16 value);
quint32 Swap32(quint32 value);
// "HH:MM" as BCD, swapped: "12:34" gives 0x3412; a non-digit or missing character counts 0.
quint16 TimeTextToBcdWord(const QString &text);
// The first four hex digits, swapped: "1A2B" gives 0x2B1A; a non-hex or missing character counts 0.
quint16 HexTextToWord(const QString &text);
// Packed date (month, year since 1990, day); 1 January 1980 for 0 or a date that does not exist.
QDate PackedDateToDateTime(quint16 value);
// Device serial number text with its check digit: 0x4E46050C (reversed: prefix 12, number
// 345678) gives "1203456786".
QString FormatDeviceSerial(quint32 value);

// The user-key masks of an event from a legacy (database version 13 or lower) panel image byte.
struct TLegacyUserKey
{
    quint64 KeyMask;
    quint64 FunctionMask;
};
TLegacyUserKey DecodeLegacyUserKeyByte(quint8 value);

// Two hex masks of bitCount bits combined (operation 0 OR, 1 AND, anything else leaves hexA); the result
// as TBitArrayHelper::Combine gives it, leading zeros kept. Throws qorv::Exception as the masks do.
QString CombineHexMasks(const QString &hexA, const QString &hexB, int operation, qint32 bitCount);

} // namespace qorv
