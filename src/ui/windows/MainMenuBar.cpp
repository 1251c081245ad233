#include "ui/windows/MainMenuBar.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"

namespace qorv {

TMainMenus BuildMenusOffBar(QMainWindow &Window)
{
    auto *popup = new QMenu(&Window);
    popup->setObjectName(QStringLiteral("PopupMenuAdd"));
    TMainMenus built{popup, {}};
    QHash<QString, QMenu *> menus{{QStringLiteral("Popup"), popup}};

    for (const QStringList &row : BuiltinTableRows(QStringLiteral("ui/MainMenu.txt"))) {
        const QString parentName = row.value(0);
        const QString name = row.value(1);
        const QString caption = TranslateText(row.value(2));
        const QStringList flags = row.value(3).split(u',', Qt::SkipEmptyParts);
        if (flags.contains(QLatin1String("popup"))) {
            auto *menu = new QMenu(&Window);
            menu->setObjectName(name);
            menus.insert(name, menu);
            continue;
        }
        QMenu *parent = menus.value(parentName);
        if (!parent && parentName != QLatin1String("MenuBar"))
            throw Exception(QStringLiteral("Menu table: no menu %1 before %2").arg(parentName, name));

        QAction *action = nullptr;
        if (flags.contains(QLatin1String("menu"))) {
            QMenu *menu = parent ? parent->addMenu(caption) : new QMenu(caption, &Window);
            if (!parent)
                built.BarMenus << menu;
            menu->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
        } else if (name == QLatin1String("-") || flags.contains(QLatin1String("separator"))) {
            action = parent->addSeparator();
            if (name != QLatin1String("-"))
                action->setObjectName(name);
        } else {
            action = parent->addAction(caption);
            action->setObjectName(name);
        }
        for (const QString &flag : flags) {
            if (flag == QLatin1String("hidden"))
                action->setVisible(false);
            else if (flag == QLatin1String("disabled"))
                action->setEnabled(false);
            else if (flag.startsWith(QLatin1String("tag=")))
                action->setData(flag.mid(4).toInt());
            else if (flag.startsWith(QLatin1String("key=")))
                action->setShortcuts(QKeySequence::listFromString(flag.mid(4)));
        }
    }
    return built;
}

void PutOnMenuBar(QMainWindow &Window, const QList<QMenu *> &Menus)
{
    QMenuBar *bar = Window.menuBar();
    // First among the window's children, as when it was made with the window: a search by name
    // (FindMenuItem) meets the menus before the thousands of objects of the panel fronts.
    bar->lower();
    for (QMenu *menu : Menus) {
        // As the bar's own addMenu makes them: its children, still pop-ups.
        menu->setParent(bar, menu->windowFlags());
        bar->addMenu(menu);
    }
}

QMenu *BuildMainMenus(QMainWindow &Window)
{
    const TMainMenus menus = BuildMenusOffBar(Window);
    PutOnMenuBar(Window, menus.BarMenus);
    return menus.TreePopup;
}

} // namespace qorv
