#pragma once
// The internal points table as the dialer report reads it: the system's identifiers of system events
// and the panel's point numbers for them, in document order.
#include <QString>

#include <utility>
#include <vector>

namespace qorv {

using TInternalPointsTable = std::vector<std::pair<QString, QString>>; // QORV_ID, PANEL_ID

// Writes the built-in table to FileName when no such file exists (a failed write leaves nothing
// half-written and raises), then loads it. A file that cannot be read raises the loader's message.
TInternalPointsTable OpenInternalPoints(const QString &FileName);

// The printed ID of a system event: entry by entry in document order, an entry whose QORV_ID equals
// the value replaces it by its PANEL_ID (later entries see the replaced value); then filled with "0"
// on the left to 3 characters. An ID without an entry prints as it is, filled.
QString OnMatchPanelEventID(const TInternalPointsTable &Points, const QString &ID);

} // namespace qorv
