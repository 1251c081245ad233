#pragma once
// Puts a menu rule's decision on the window's menu items.
#include "ui/MenuState.h"

#include <map>

class QAction;
class QObject;

namespace qorv {

// The menu item named Name under Root: an action of that objectName, else the action of a menu of
// that objectName (a sub-menu shows, hides and greys through it); under a menu also an action that
// menu shows (the window's commands are the window's children). None when neither exists.
QAction *FindMenuItem(const QObject &Root, const QString &Name);

// Applies every setting of State to the items found under Root; items the state names but the
// window lacks are skipped.
void ApplyMenuState(const QObject &Root, const MenuState &State);

// Shows or hides the tab of each page named (objectName) under Root; pages not found are skipped.
void ApplyTabVisibility(const QObject &Root, const std::map<QString, bool> &Visible);

} // namespace qorv
