#pragma once
// Which menu items follow the selected tree node: the tree's popup menu, the Configure menu and the
// Reports menu items by the current panel.
#include "properties/PropertyType.h"
#include "ui/MenuState.h"

#include <optional>

namespace qorv {

// The popup for a right-click. Kind: the node under the pointer (none: no node there, and only the
// two Change Panel items are hidden). CurrentPanel: none, or whether the current panel is addressable.
// The Releasing Report item of the main menu follows the current panel (ReportMenusFor).
MenuState PopupMenuFor(std::optional<int> Kind, TAuthority Authority, std::optional<bool> CurrentAddressable);

// The Configure menu for the selected node (Kind none: no node selected).
MenuState ConfigureMenuFor(std::optional<int> Kind, TAuthority Authority);

// The Reports and Tools items by the current panel (none: no panel is current). The releasing
// report is offered for an addressable panel only, in the editions that have it.
MenuState ReportMenusFor(std::optional<bool> CurrentAddressable, quint8 Edition);

} // namespace qorv
