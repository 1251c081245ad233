#pragma once
// The workstation state ("Alarm", "Monitor", "Supervisory" or "Trouble") of an exported dialer event,
// from the table data/reports/DialerStates.txt.
#include <QString>

#include <optional>

namespace qorv {

// The state of an event by its trimmed name, for names other than "Active" and "Active3": the
// listed names, else "Trouble".
QString StateOfEventName(const QString &Name);
// The state of an "Active" event by its Contact ID code; nothing for a code the table leaves open
// (the state of the event before then holds). DeviceRow: the codes of loop device rows count too.
std::optional<QString> StateOfActiveCode(const QString &CID, bool DeviceRow);
// The state of a loop device's "Active3" event by the device's type.
QString StateOfActive3(int DeviceType);

} // namespace qorv
