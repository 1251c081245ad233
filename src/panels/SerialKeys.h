#pragma once
// The 32-bit keys of device serial numbers as device records store them (big-endian): a two-digit
// prefix in the top byte and a seven-digit number below it. The two halves of a two-address device
// differ only in bit 0 of the number.
#include <QString>
#include <QtGlobal>

namespace qorv {

// The key of a 10-character serial: characters 1 and 2 as the prefix, 3 to 9 as the number (the
// check digit is not read); 0 for an empty text. EConvertError when a part is not a number.
quint32 SerialNumberKey(const QString &Serial);
// The serial of the other half of a two-address device: the number's bit 0 inverted.
QString PartnerSerialNumber(const QString &Serial);
// The key of Prefix and Number.
quint32 MakeSerialKey(quint32 Prefix, quint32 Number);
// The number part of a key (bits 0 to 23 once in host order).
quint32 SerialKeyNumber(quint32 Key);

} // namespace qorv
