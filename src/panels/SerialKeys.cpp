/*
 * Turns serial number texts into 32-bit keys, and a key back into the partner half's serial.
 */
#include "panels/SerialKeys.h"

#include "foundation/PanelCodings.h"
#include "properties/PropValue.h"

#include <limits>

namespace qorv {

namespace {

quint32 Part(const QString &Text)
{
    return quint32(prop_detail::ParseInteger(Text, 0, std::numeric_limits<qint32>::max()));
}

} // namespace

quint32 MakeSerialKey(quint32 Prefix, quint32 Number)
{
    // Prefix 12 and Number 5 make 0x0C000005 before the swap. Number must stay below 2^24, which
    // seven digits do.
    return Swap32((Prefix << 24) | Number);
}

quint32 SerialKeyNumber(quint32 Key)
{
    return Swap32(Key) & 0x00FFFFFF;
}

quint32 SerialNumberKey(const QString &Serial)
{
    if (Serial.isEmpty())
        return 0;
    return MakeSerialKey(Part(Serial.mid(0, 2)), Part(Serial.mid(2, 7)));
}

QString PartnerSerialNumber(const QString &Serial)
{
    return FormatDeviceSerial(Swap32(Swap32(SerialNumberKey(Serial)) ^ 1u));
}

} // namespace qorv
