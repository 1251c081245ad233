#include "ui/windows/MenuStateApply.h"

#include <QAction>
#include <QMenu>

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

} // namespace qorv
