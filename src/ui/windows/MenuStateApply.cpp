#include "ui/windows/MenuStateApply.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace qorv {

QAction *FindMenuItem(const QObject &Root, const QString &Name)
{
    if (auto *action = Root.findChild<QAction *>(Name))
        return action;
    if (auto *menu = Root.findChild<QMenu *>(Name))
        return menu->menuAction();
    return nullptr;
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
