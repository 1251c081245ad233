#pragma once
// What the dialer report and the CSV export of dialer events share: the Contact ID event code of a
// row and the correlation groups the panel's inputs and outputs use.
#include <QString>
#include <QStringList>

#include <vector>

namespace qorv {

// The correlation groups a panel can have, and the name of the nested event records.
inline constexpr int MaxCorrelations = 199;
inline const QString EventRecords = QStringLiteral("Event");

// "1" + CID + group + zone: a loop device's group is its loop number filled to 2 digits and its zone
// the address filled to 3; a zone's group is "00" and its zone the number filled to 3; system events
// and correlation groups give "00" and "000".
QString DeviceContactId(const QString &CID, const QString &Loop, const QString &Address);
QString ZoneContactId(const QString &CID, const QString &Number);
QString SystemContactId(const QString &CID);

// The correlation groups named by any of the hexadecimal masks (group n is bit n - 1, the rightmost
// digit holding groups 1 to 4), over Count groups: element n - 1 is true when group n is used.
// Characters that are no hexadecimal digits are skipped.
std::vector<bool> UsedCorrelations(const QStringList &Masks, int Count);

} // namespace qorv
