#pragma once
// What each authority level may do: one table, asked by the project store, the user commands, the
// session manager and the windows alike. A lower ordinal is a stronger level.
#include "properties/PropertyType.h"

#include <QString>

#include <optional>

namespace qorv {

enum class TRight {
    // User manager, new/delete/rename/import/export of projects, deleting versions, creating from a
    // template, the user report and the system reports.
    rAdministration,
    // The Configure menu, templates, deleting project-tree nodes, the new-project button.
    rConfigure,
    // Saving, adding regions, sites and panels, editing in the inspector and the editors.
    rEdit,
    // Communication with the panels, clearing the device-status history.
    rCommunicate,
};

// The weakest level that has the right.
TAuthority WeakestLevelWith(TRight Right);
bool HasRight(TAuthority Level, TRight Right);

// The level stored under its name ("Administrator" .. "Visitor", exact); none for any other text.
std::optional<TAuthority> AuthorityFromName(const QString &Name);

} // namespace qorv
