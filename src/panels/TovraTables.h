#pragma once
// The name tables of the addressable panel's handlers and the conversions of their stored forms.
#include "panels/AttributeMap.h"

namespace qorv::TovraTables {

// Zone names other than "Zone" and "ZoneName", which the zone handlers treat themselves.
extern const TAttributeTable Zone;
// Notification-row names other than "ID" (never stored) and "IP_Account" (an account bit list).
extern const TAttributeTable Notification;
// Correlation-group names other than "Correlation_Name", which may live in the extension.
extern const TAttributeTable Correlation;
// User-key names; "Id" is read only.
extern const TAttributeTable UserKey;

} // namespace qorv::TovraTables

namespace qorv {

// The IP accounts of a notification row: bit 7 stands for account 1, bit 0 for account 8. The text
// lists the accounts in ascending order separated by ","; "None" when no bit is set.
QString IPAccountBitsToStr(quint8 Bits);
// The reverse; "None" and "" give 0. qorv::Exception for any item that is not an account 1 to 8.
quint8 StrToIPAccountBits(const QString &Text);

// Whether group Index (0-based) is set in a hexadecimal mask; "" holds none.
bool HexMaskHasGroup(const QString &Mask, int Index);

} // namespace qorv
