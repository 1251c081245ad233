#pragma once
// The main window's menu bar and the project tree's popup menu, built from the table
// data/ui/MainMenu.txt: every item is a QAction (a sub-menu a QMenu) whose objectName is the item's
// name, so that the menu rules and the command handlers find them by name; a pop-up menu of its own
// (flag "popup") is a child of Window of that name. Nothing is connected here.
class QMainWindow;
class QMenu;

namespace qorv {

// Fills Window's menu bar; answers the tree's popup menu ("PopupMenuAdd"), a child of Window.
QMenu *BuildMainMenus(QMainWindow &Window);

} // namespace qorv
