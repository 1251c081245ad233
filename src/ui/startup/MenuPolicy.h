#pragma once
// Which menu items the main window shows, enables and how it captions them, by the edition, the
// class of the current panel and the logged-on user's authority. Pure functions: the window applies
// their MenuState to its menus (ApplyMenuState); an item a rule leaves unset keeps its state.
#include "properties/PropertyType.h"
#include "ui/MenuState.h"

#include <QString>

#include <map>

namespace qorv {

class TPanelBase;

// The three panel classes the menus tell apart, and none.
enum class TMenuPanelClass { None, Conventional, Brom, Tovra };
TMenuPanelClass MenuPanelClassOf(const TPanelBase *Panel);

// The Add Panel entries of the Configure menu and of the tree's popup share one rule: this is the
// objectName of an entry in either menu. Entry: 0-2 the Kelm entries, 3-5 the second-family
// entries, 6 and 7 the small and large addressable entries.
QString AddPanelEntryName(bool Popup, int Entry);
inline constexpr int AddPanelEntryCount = 8;

// Captions and visibility of the Add Panel entries of one menu (Popup: the tree's) by edition.
MenuState AddPanelMenuState(quint8 Edition, bool Popup);
// What the edition alone decides: "Releasing Report" is hidden in editions 3 and 6.
MenuState EditionMenuState(quint8 Edition);
bool EditionHasReleasingReport(quint8 Edition);
// Menus by the current panel's class and the user's authority.
MenuState PanelMenuState(TMenuPanelClass Panel, TAuthority Authority);
// What needs an open project: without one, Save, Save As, Close and the Add commands of the
// Configure menu are disabled; with one, Close is enabled and the others follow their own rules.
MenuState ProjectMenuState(bool ProjectOpen);
// Menus by the user's authority alone.
MenuState AuthorityMenuState(TAuthority Authority);
// What a good logon sets besides: the Configure menu's separator and Delete item hidden for every
// user (before the menus by panel), the system reports enabled only for an Administrator (after).
MenuState LogonHiddenMenuState();
MenuState LogonReportMenuState(TAuthority Authority);

// The whole state after a good logon, in the order the start-up applies the rules above.
MenuState MenuPolicy(quint8 Edition, TMenuPanelClass Panel, TAuthority Authority);

// The four fronts of the addressable page control: in editions 3 to 6 only the edition's own stays
// visible; other editions leave them alone (empty map).
std::map<QString, bool> FrontTabVisibility(quint8 Edition);

} // namespace qorv
