/*
 * Decides which entries of the tree's popup menu, the configuration menu and the report menus are
 * shown or enabled. Each function starts with a fresh MenuState, records only the entries it has a
 * rule for and returns it, so calls share nothing and may come in any order. The first two reduce
 * the node kind to a level from 0 to 3, and the third looks only at the current panel and the
 * edition.
 */
#include "ui/tree/TreeMenuRules.h"

#include "ui/startup/MenuPolicy.h"
#include "ui/tree/ProjectTreeBuilder.h"

namespace qorv {

namespace {

// 0 project, 1 region, 2 site, 3 a panel or a node below one.
int Level(int Kind) { return Kind >= nkProject && Kind <= nkSite ? Kind : 3; }

} // namespace

MenuState PopupMenuFor(std::optional<int> Kind, TAuthority Authority, std::optional<bool> CurrentAddressable)
{
    MenuState state;
    // Set before the test for a node, so these two are hidden in every case.
    state.SetVisible(QStringLiteral("PopUpChangePanelToKelmF"), false)
        .SetVisible(QStringLiteral("PopUpChangePanelToKelmE"), false);
    if (!Kind)
        return state;
    // Kinds 3 and up and the -1 of a part node all become level 3, so a panel and its parts get
    // the same menu.
    const int level = Level(*Kind);
    const bool administrator = Authority == TAuthority::Administrator;
    // An entry that adds something shows on every level above the thing added: a region (level 1)
    // offers a site and a panel, but no region. The Owner test compares enumerators and so depends
    // on their order in TAuthority.
    state.SetVisible(QStringLiteral("PopupAddRegion"), level == 0)
        .SetVisible(QStringLiteral("PopupAddSite"), level <= 1)
        .SetVisible(QStringLiteral("PopupAddPanel"), level <= 2)
        .SetVisible(QStringLiteral("PopupSeparator"), level >= 1)
        .SetVisible(QStringLiteral("PopupDelete"), level >= 1)
        .SetVisible(QStringLiteral("PopUpCreateFromTemplate"), level <= 2 && administrator)
        .SetVisible(QStringLiteral("PopUpSaveAsTemplate"), level == 3 && Authority <= TAuthority::Owner)
        .SetVisible(QStringLiteral("mnuExportSysEvents"), level == 3 && CurrentAddressable.value_or(false));
    return state;
}

MenuState ConfigureMenuFor(std::optional<int> Kind, TAuthority Authority)
{
    MenuState state;
    const bool administrator = Authority == TAuthority::Administrator;
    if (!Kind) {
        state.SetVisible(QStringLiteral("mnuCreateFromTemplate"), false)
            .SetVisible(QStringLiteral("mnuSaveAsTemplate"), false);
        return state;
    }
    const int level = Level(*Kind);
    // A hidden entry gets no enabled state at all, only a visible one does.
    const auto shownEnabled = [&](const char *Name, bool Shown) {
        state.SetVisible(QLatin1String(Name), Shown);
        if (Shown)
            state.SetEnabled(QLatin1String(Name), true);
    };
    shownEnabled("mnuAddRegion", level == 0);
    shownEnabled("MnuAddSite", level <= 1);
    shownEnabled("mnuAddPanel", level <= 2);
    // Unlike in the popup menu, the separator is hidden on panels, and saving as a template
    // doesn't depend on the authority.
    state.SetVisible(QStringLiteral("mnuSeparator"), level == 1 || level == 2)
        .SetVisible(QStringLiteral("mnuDelete"), level >= 1)
        .SetVisible(QStringLiteral("mnuSaveAsTemplate"), level == 3);
    // Shown again on the containers: a panel node hid it.
    if (level <= 2)
        state.SetVisible(QStringLiteral("mnuCreateFromTemplate"), true)
            .SetEnabled(QStringLiteral("mnuCreateFromTemplate"), administrator);
    else
        state.SetVisible(QStringLiteral("mnuCreateFromTemplate"), false);
    return state;
}

MenuState ReportMenusFor(std::optional<bool> CurrentAddressable, quint8 Edition)
{
    MenuState state;
    // No current panel and a conventional one are different cases: an optional holding false still
    // has a value.
    const bool current = CurrentAddressable.has_value();
    if (current) {
        const bool addressable = *CurrentAddressable;
        for (const char *name : {"mnuReportPanelWalkTest", "mnuReportDeviceSensitivity", "mnuReportPanelDeviceStatus",
                                 "mnuDialerReport", "mnuTool"})
            state.SetVisible(QLatin1String(name), addressable);
        state.SetVisible(QStringLiteral("mnuReportPanelStatus"), !addressable);
        // A conventional panel has no releasing devices to report.
        state.SetVisible(QStringLiteral("mnuReportREL"), addressable && EditionHasReleasingReport(Edition));
    }
    // Set in both cases. For a conventional panel mnuTool is thus hidden yet enabled; without a
    // panel it is disabled and its visibility is not recorded.
    state.SetEnabled(QStringLiteral("mnuReportPanel"), current).SetEnabled(QStringLiteral("mnuTool"), current);
    return state;
}

} // namespace qorv
