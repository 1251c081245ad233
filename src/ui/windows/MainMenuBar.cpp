#include "ui/windows/MainMenuBar.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "ui/windows/CommandActions.h"

namespace qorv {

TMainMenus BuildMenusOffBar(QMainWindow &Window)
{
    // The commands first among the window's children: a search by name meets them early.
    auto *commands = new TCommandActions(&Window);
    auto *popup = new QMenu(&Window);
    popup->setObjectName(QStringLiteral("PopupMenuAdd"));
    TMainMenus built{popup, {}, commands};
    QHash<QString, QMenu *> menus{{QStringLiteral("Popup"), popup}};

    for (const QStringList &row : BuiltinTableRows(QStringLiteral("ui/MainMenu.txt"))) {
        const QString parentName = row.value(0);
        const QString name = row.value(1);
        const QStringList flags = row.value(3).split(u',', Qt::SkipEmptyParts);
        if (flags.contains(QLatin1String("popup"))) {
            auto *menu = new QMenu(&Window);
            menu->setObjectName(name);
            menus.insert(name, menu);
            continue;
        }
        // A command of tool buttons only: its action is made, no menu shows it.
        if (parentName == QLatin1String("Buttons"))
            continue;
        QMenu *parent = menus.value(parentName);
        if (!parent && parentName != QLatin1String("MenuBar"))
            throw Exception(QStringLiteral("Menu table: no menu %1 before %2").arg(parentName, name));

        if (DeclaresCommand(row)) {
            parent->addAction(&commands->Action(name));
        } else if (flags.contains(QLatin1String("menu"))) {
            const QString caption = TranslateText(row.value(2));
            QMenu *menu = parent ? parent->addMenu(caption) : new QMenu(caption, &Window);
            if (!parent)
                built.BarMenus << menu;
            menu->setObjectName(name);
            menus.insert(name, menu);
            ApplyDeclaredFlags(*menu->menuAction(), flags);
        } else {
            QAction *separator = parent->addSeparator();
            if (name != QLatin1String("-"))
                separator->setObjectName(name);
            ApplyDeclaredFlags(*separator, flags);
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
