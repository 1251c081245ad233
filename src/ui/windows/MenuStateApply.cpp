#include "ui/windows/MenuStateApply.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

namespace qorv {

namespace {

// The items found under each root by name. The main window holds thousands of objects (the panel
// fronts) and its items are looked up by name again and again (every menu state, every command of
// the gate, every change of the connection's controls): each name is searched for once, and what
// was found is checked before it is used again.
using TFoundItems = QHash<QString, QPointer<QObject>>;

QHash<const QObject *, TFoundItems> &FoundItems()
{
    static QHash<const QObject *, TFoundItems> found;
    return found;
}

bool IsBelow(const QObject *Object, const QObject &Root)
{
    for (const QObject *up = Object ? Object->parent() : nullptr; up; up = up->parent())
        if (up == &Root)
            return true;
    return false;
}

QAction *MenuItemOf(QObject *Object)
{
    if (auto *action = qobject_cast<QAction *>(Object))
        return action;
    auto *menu = qobject_cast<QMenu *>(Object);
    return menu ? menu->menuAction() : nullptr;
}

// An action that a menu shows, in it or in one of its sub-menus (the window's commands are
// children of the window, not of the menus that show them).
QAction *ShownAction(const QMenu &Menu, const QString &Name)
{
    for (QAction *action : Menu.actions()) {
        if (action->objectName() == Name)
            return action;
        if (QMenu *sub = action->menu())
            if (QAction *found = ShownAction(*sub, Name))
                return found;
    }
    return nullptr;
}

QObject *SearchMenuItem(const QObject &Root, const QString &Name)
{
    if (auto *action = Root.findChild<QAction *>(Name))
        return action;
    if (auto *menu = Root.findChild<QMenu *>(Name))
        return menu;
    const auto *menu = qobject_cast<const QMenu *>(&Root);
    return menu ? ShownAction(*menu, Name) : nullptr;
}

} // namespace

QAction *FindMenuItem(const QObject &Root, const QString &Name)
{
    QHash<const QObject *, TFoundItems> &found = FoundItems();
    auto root = found.find(&Root);
    if (root != found.end()) {
        const QObject *known = root->value(Name).data();
        // Still there, under that name, below this root.
        if (known && known->objectName() == Name && IsBelow(known, Root))
            return MenuItemOf(const_cast<QObject *>(known));
    }
    QObject *item = SearchMenuItem(Root, Name);
    if (!item)
        return nullptr;
    if (root == found.end()) {
        root = found.insert(&Root, {});
        QObject::connect(&Root, &QObject::destroyed, [&Root] { FoundItems().remove(&Root); });
    }
    root->insert(Name, item);
    return MenuItemOf(item);
}

void ApplyMenuState(const QObject &Root, const MenuState &State)
{
    for (const auto &[name, state] : State.Items()) {
        QAction *item = FindMenuItem(Root, name);
        if (!item)
            continue;
        if (state.Visible)
            item->setVisible(*state.Visible);
        if (state.Enabled)
            item->setEnabled(*state.Enabled);
        if (state.Caption)
            item->setText(*state.Caption);
    }
}

void ApplyTabVisibility(const QObject &Root, const std::map<QString, bool> &Visible)
{
    for (const auto &[name, visible] : Visible) {
        QWidget *page = Root.findChild<QWidget *>(name);
        for (QWidget *up = page ? page->parentWidget() : nullptr; up; up = up->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(up)) {
                tabs->setTabVisible(tabs->indexOf(page), visible);
                break;
            }
    }
}

} // namespace qorv
