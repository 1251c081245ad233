#pragma once
// The name tables of the addressable panel's handlers and the conversions of their stored forms.
#include "documents/ITovraPanel.h"
#include "panels/AttributeMap.h"
#include "properties/PropNotification.h"

#include <vector>

namespace qorv::TovraTables {

// Zone names other than "Zone" and "ZoneName", which the zone handlers treat themselves.
extern const TAttributeTable Zone;
// Notification-row names other than "ID" (never stored) and "IP_Account" (an account bit list).
extern const TAttributeTable Notification;
// Correlation-group names other than "Correlation_Name", which may live in the extension.
extern const TAttributeTable Correlation;
// User-key names; "Id" is read only.
extern const TAttributeTable UserKey;
// The PANEL object's names on the root, other than the address octets.
extern const TAttributeTable Panel;
extern const TAttributeTable Annunciator;
extern const TAttributeTable ComPort;
extern const TAttributeTable Printer;
extern const TAttributeTable Loop;
extern const TAttributeTable Modem;
extern const TAttributeTable TCPIP;
// The telephone dialer's names (the modem shares the property names, not this table).
extern const TAttributeTable Dialer;
extern const TAttributeTable Account;
extern const TAttributeTable NACZone;
// The system event's own names; its notification names belong to its rows.
extern const TAttributeTable Event;
extern const TAttributeTable OffPremise;
extern const TAttributeTable IPDialer;
// The IP account's names other than its address octets (IPAccountOctets).
extern const TAttributeTable IPAccount;

// A name whose value is fixed: it reads as Value and a change of it is accepted and not stored.
struct TFixedValue
{
    const char *Property;
    const char *Value;
};
using TFixedTable = std::span<const TFixedValue>;
extern const TFixedTable OffPremiseFixed;

// A property that is one part of a dotted address attribute.
struct TOctetMap
{
    const char *Property;
    const char *Attribute;
    int Octet; // 1 to 4
};
using TOctetTable = std::span<const TOctetMap>;
extern const TOctetTable PanelOctets;
extern const TOctetTable TCPIPOctets;
extern const TOctetTable IPAccountOctets;

} // namespace qorv::TovraTables

namespace qorv {

// The IP accounts of a notification row: bit 7 stands for account 1, bit 0 for account 8. The text
// lists the accounts in ascending order separated by ","; "None" when no bit is set.
QString IPAccountBitsToStr(quint8 Bits);
// The reverse; "None" and "" give 0, empty items ("1,") are passed over. qorv::Exception for any
// item that is not an account 1 to 8.
quint8 StrToIPAccountBits(const QString &Text);

// Part Octet (1 to 4) of a dotted address; "" when the text has no such part.
QString AddressOctet(const QString &Address, int Octet);
// The address with part Octet replaced; a text with fewer parts is padded with empty parts.
QString SetAddressOctet(const QString &Address, int Octet, const QString &Value);
// Octet-table write and read of Element; false / Text unchanged when Table lacks Name.
bool WriteOctet(const XmlElement &Element, TovraTables::TOctetTable Table, const QString &Name, const QString &Text);
void ReadOctet(const XmlElement &Element, TovraTables::TOctetTable Table, const QString &Name, QString &Text);

// The entry of Name in a table of fixed values; null when the table lacks it.
const TovraTables::TFixedValue *FindFixed(TovraTables::TFixedTable Table, const QString &Name);

// A notification row's handler pair over its Event element: the Notification table, and IP_Account
// as an account list over the stored bits. A stored IPAccount that is no integer throws.
bool WriteNotificationRow(const XmlElement &Row, const QString &Name, const QString &Text);
void ReadNotificationRow(const XmlElement &Row, const QString &Name, QString &Text);
// The Event element of a row (its 1-based row number) in its owner's Events.
XmlElement NotificationRow(const ITovraPanel::IXMLEvents &Events, const TPropNotification &Row);

// The groups of a hexadecimal mask, decoded once for asking about many groups; "" holds none. A mask
// too long for a bit array throws here, as HexMaskHasGroup does for it.
class THexGroupMask
{
public:
    explicit THexGroupMask(const QString &Mask);
    // Whether group Index (0-based) is set.
    bool HasGroup(int Index) const
    {
        return Index >= 0 && Index < FBinary.size() && FBinary.at(FBinary.size() - 1 - Index) == QLatin1Char('1');
    }
    // The groups set, lowest first: most masks name none or a few of a panel's groups.
    std::vector<int> Groups() const;

private:
    QString FBinary;
};

// Whether group Index (0-based) is set in a hexadecimal mask; "" holds none.
bool HexMaskHasGroup(const QString &Mask, int Index);

} // namespace qorv
