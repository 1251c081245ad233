/*
 * Builds the pop-up's links from its rows in the menu table, then gives each linked item the state
 * the caller reports for its menu item. The table is read again on every call, so no state is kept
 * here.
 */
#include "ui/conventional/ConvCommMenus.h"

#include "foundation/BuiltinFiles.h"

namespace qorv {

QList<TPopupLink> ModemPopupLinks()
{
    QList<TPopupLink> links;
    for (const QStringList &row : BuiltinTableRows(QStringLiteral("ui/MainMenu.txt"))) {
        if (row.value(0) != QLatin1String(ModemPopupName))
            continue;
        // The prefix is three characters long, so mid(3) leaves the menu item's name: "of=abc"
        // links to "abc".
        for (const QString &flag : row.value(3).split(u',', Qt::SkipEmptyParts))
            if (flag.startsWith(QLatin1String("of=")))
                links.append({row.value(1), flag.mid(3)});
    }
    return links;
}

MenuState ModemPopupState(const std::function<TMenuItemState(const QString &MenuItem)> &MenuItem)
{
    MenuState state;
    for (const TPopupLink &link : ModemPopupLinks()) {
        const TMenuItemState item = MenuItem(link.MenuItem);
        state.SetVisible(link.PopupItem, item.Visible.value_or(false));
        state.SetEnabled(link.PopupItem, item.Enabled.value_or(false));
    }
    return state;
}

} // namespace qorv
