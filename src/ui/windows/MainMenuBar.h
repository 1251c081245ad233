#pragma once
// The main window's menu bar and the project tree's popup menu, built from the table
// data/ui/MainMenu.txt: every item is the window's command of the item's name (CommandActions.h), a
// sub-menu a QMenu of that objectName, so that the menu rules find them by name; a pop-up menu of
// its own (flag "popup") is a child of Window of that name. Nothing is connected here.
#include <QList>

class QMainWindow;
class QMenu;

namespace qorv {

class TCommandActions;

struct TMainMenus
{
    QMenu *TreePopup = nullptr; // "PopupMenuAdd", a child of Window
    QList<QMenu *> BarMenus;    // the menu bar's menus in their order
    TCommandActions *Commands = nullptr; // the window's commands, a child of Window
};

// Makes the window's commands, then builds every menu of them; the menu bar's menus wait as children of Window until PutOnMenuBar. A menu bar
// is the first thing that loads Qt's image readers (its overflow button has a picture), so a window
// that shows another one first (the logon) makes its bar once that one has been shown.
TMainMenus BuildMenusOffBar(QMainWindow &Window);
// Puts Menus on Window's menu bar (made now if it is not there), in order, as the bar's children.
void PutOnMenuBar(QMainWindow &Window, const QList<QMenu *> &Menus);
// Both at once; answers the tree's popup menu.
QMenu *BuildMainMenus(QMainWindow &Window);

} // namespace qorv
