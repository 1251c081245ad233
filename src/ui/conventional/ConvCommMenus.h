#pragma once
// The modem picture's pop-up menu ("PopupMenuCommnuication"): each of its items does what one item
// of the Communication menu does, and shows and greys with that item, so an item the menus hide for
// the user's rights or the panel stays hidden in the pop-up too. The pairs come from the menu table
// (data/ui/MainMenu.txt, flag "of=").
#include "ui/MenuState.h"

#include <QList>
#include <QString>

#include <functional>

namespace qorv {

inline constexpr const char *ModemPopupName = "PopupMenuCommnuication";

struct TPopupLink
{
    QString PopupItem;
    QString MenuItem;
};

// The pop-up's items in order, each with the menu item it stands for.
QList<TPopupLink> ModemPopupLinks();

// The pop-up items' visibility and enabling from those of their menu items (MenuItem gives the
// current state of a menu item; an unset field counts as false).
MenuState ModemPopupState(const std::function<TMenuItemState(const QString &MenuItem)> &MenuItem);

} // namespace qorv
