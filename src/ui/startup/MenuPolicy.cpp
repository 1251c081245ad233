/*
 * Works out which menu items and front tabs are visible, enabled and captioned, from the edition,
 * the selected panel's class and the user's authority. Nothing here touches a window: each rule
 * fills a MenuState with only the items it decides, and leaves the others unnamed. MenuPolicy
 * merges the rules for a whole menu, while ProjectMenuState and FrontTabVisibility stand apart
 * from that merge and have to be asked for separately. The only state kept between calls is the
 * table of Add Panel captions.
 */
#include "ui/startup/MenuPolicy.h"

#include "foundation/Mnemonics.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "panels/TovraPanel.h"
#include "projects/UserRights.h"

#include <array>

namespace qorv {

namespace {

// The eight entry captions of an edition; empty where the entry is hidden.
using TAddPanelCaptions = std::array<QString, AddPanelEntryCount>;

TAddPanelCaptions AddPanelCaptions(quint8 Edition)
{
    // Built on the first call and kept for the life of the process; should reading it throw, the
    // next call tries again.
    static const std::map<int, TAddPanelCaptions> Table = [] {
        std::map<int, TAddPanelCaptions> table;
        for (const QStringList &row : BuiltinTableRows(QStringLiteral("ui/AddPanelCaptions.txt"))) {
            TAddPanelCaptions captions;
            int entry = 0;
            for (int column = 1; column < row.size(); ++column) {
                const QStringList names = row[column].split(u',');
                // The first two caption columns hold three names each and the later ones a single
                // name, so four columns fill the eight entries: 3 + 3 + 1 + 1. A "-" still uses up
                // its column's places: with "-" in column 1, entries 0 to 2 stay empty and column
                // 2 starts at entry 3 all the same. A cell with too few names leaves its remaining
                // entries empty, and so hidden.
                const int count = column <= 2 ? 3 : 1;
                for (int i = 0; i < count; ++i, ++entry)
                    captions[entry] = row[column] == QLatin1String("-") ? QString() : names.value(i);
            }
            // Should an edition have two rows, the later one replaces the earlier.
            table[row[0].toInt()] = captions;
        }
        return table;
    }();
    const auto found = Table.find(Edition);
    if (found == Table.end())
        throw Exception(QStringLiteral("No Add Panel entries for edition %1").arg(Edition));
    return found->second;
}

} // namespace

// No panel and a panel of some other class both give None, so callers need no null check of their
// own.
TMenuPanelClass MenuPanelClassOf(const TPanelBase *Panel)
{
    if (!Panel)
        return TMenuPanelClass::None;
    if (dynamic_cast<const TConvPanel *>(Panel))
        return TMenuPanelClass::Conventional;
    if (dynamic_cast<const TBromPanel *>(Panel))
        return TMenuPanelClass::Brom;
    if (dynamic_cast<const TTovraPanel *>(Panel))
        return TMenuPanelClass::Tovra;
    return TMenuPanelClass::None;
}

// Entry runs from 0 to 7 and is not checked. Both name lists follow the order of the caption
// columns, so the three must be changed together: entry 4 is the second name of column 2,
// "mnuAddBromB" in the menu and "PopUpBromB" in the popup.
QString AddPanelEntryName(bool Popup, int Entry)
{
    static const char *const Menu[] = {"mnuAddKelmA", "mnuAddKelmB", "mnuAddKelmC", "mnuAddBromA",
                                       "mnuAddBromB", "mnuAddBromC", "mnuAddTovraSmall", "mnuAddTovraLarge"};
    static const char *const Pop[] = {"PopUpKelmA", "PopUpKelmB", "PopUpKelmC", "PopUpBromA",
                                      "PopUpBromB", "PopUpBromC", "PopUpTovraSmall", "PopUpTovraLarge"};
    return QLatin1String((Popup ? Pop : Menu)[Entry]);
}

MenuState AddPanelMenuState(quint8 Edition, bool Popup)
{
    const TAddPanelCaptions captions = AddPanelCaptions(Edition);
    // The models reached by a key each, in the order they are listed.
    QStringList shown;
    // Hidden entries keep an empty place in the list, so that an index means the same entry in
    // shown and in captions.
    for (const QString &caption : captions)
        shown.append(caption.isEmpty() ? QString() : TranslateText(caption));
    shown = WithMnemonics(shown);
    MenuState state;
    for (int entry = 0; entry < AddPanelEntryCount; ++entry) {
        const QString name = AddPanelEntryName(Popup, entry);
        state.SetVisible(name, !captions[entry].isEmpty());
        // A hidden entry gets no caption, so its item keeps the text it had.
        if (!captions[entry].isEmpty())
            state.SetCaption(name, shown[entry]);
    }
    return state;
}

bool EditionHasReleasingReport(quint8 Edition)
{
    return Edition != 3 && Edition != 6;
}

// The report item is named only where it has to be hidden; for the other editions the state comes
// back empty.
MenuState EditionMenuState(quint8 Edition)
{
    MenuState state;
    if (!EditionHasReleasingReport(Edition))
        state.SetVisible(QStringLiteral("mnuReportREL"), false);
    return state;
}

MenuState PanelMenuState(TMenuPanelClass Panel, TAuthority Authority)
{
    MenuState state;
    const bool hasPanel = Panel != TMenuPanelClass::None;
    if (hasPanel) {
        // Brom panels share the conventional panels' communication items, though they are a class
        // of their own.
        const bool conventional = Panel == TMenuPanelClass::Conventional || Panel == TMenuPanelClass::Brom;
        for (const char *name : {"mnuReadPanelDialer", "mnuWritePanelDialer", "mnuCommunication"})
            state.SetVisible(QLatin1String(name), conventional);
        state.SetVisible(QStringLiteral("mnuChangeAccessCode"), true);
        state.SetVisible(QStringLiteral("mnuTovraCommunication"), !conventional);
        state.SetVisible(QStringLiteral("mnuTool"), !conventional);
    } else {
        // Without a panel both communication menus go, but the dialer items, the access code and
        // the tools are not named and keep their visibility.
        state.SetVisible(QStringLiteral("mnuCommunication"), false);
        state.SetVisible(QStringLiteral("mnuTovraCommunication"), false);
    }

    const bool configure = HasRight(Authority, TRight::rConfigure);
    const bool administrator = HasRight(Authority, TRight::rAdministration);
    const bool edit = HasRight(Authority, TRight::rEdit);
    // Communicating takes a panel as well as the right; without a panel even an administrator
    // finds both menus disabled.
    const bool communicate = hasPanel && HasRight(Authority, TRight::rCommunicate);
    state.SetEnabled(QStringLiteral("MnuConfigure"), configure);
    // The Communication page's buttons follow the same right with the connection's controls
    // (TMainWindowConnection::ApplyControls): they are buttons, not menu items.
    for (const char *name : {"mnuCommunication", "mnuTovraCommunication"})
        state.SetEnabled(QLatin1String(name), communicate);
    for (const char *name : {"mnuNewProject", "mnuDeleteProject", "mnuImport", "mnuExport"})
        state.SetEnabled(QLatin1String(name), administrator);
    state.SetEnabled(QStringLiteral("mnuSave"), edit);
    state.SetEnabled(QStringLiteral("mnuSaveAs"), edit);
    // Saving a template needs a panel to save from, whereas deleting one depends on the right
    // alone.
    state.SetEnabled(QStringLiteral("mnuSaveAsTemplate"), hasPanel && configure);
    state.SetEnabled(QStringLiteral("PopUpSaveAsTemplate"), hasPanel && configure);
    state.SetEnabled(QStringLiteral("mnuDeleteTemplate"), configure);
    state.SetEnabled(QStringLiteral("mnuReportSystemUser"), administrator);
    // Disabled for those who may not add; otherwise left as they are.
    if (!edit)
        for (const char *name : {"PopupAddRegion", "PopupAddSite", "PopupAddPanel", "mnuAddRegion", "MnuAddSite",
                                 "mnuAddPanel"})
            state.SetEnabled(QLatin1String(name), false);
    return state;
}

// An open project enables only the Close item, since the rest depends on the user's rights as
// well. PanelMenuState sets the save items from the edit right without knowing whether a project
// is open, so it cannot stand in for this.
MenuState ProjectMenuState(bool ProjectOpen)
{
    MenuState state;
    if (ProjectOpen)
        state.SetEnabled(QStringLiteral("mnuClose"), true);
    else
        for (const char *name : {"mnuSave", "mnuSaveAs", "mnuClose", "mnuAddRegion", "MnuAddSite", "mnuAddPanel"})
            state.SetEnabled(QLatin1String(name), false);
    return state;
}

MenuState AuthorityMenuState(TAuthority Authority)
{
    const bool ownerOrAbove = HasRight(Authority, TRight::rConfigure);
    MenuState state;
    state.SetVisible(QStringLiteral("mnuManagement"), HasRight(Authority, TRight::rAdministration));
    state.SetEnabled(QStringLiteral("mnuDelete"), ownerOrAbove);
    state.SetEnabled(QStringLiteral("PopupDelete"), ownerOrAbove);
    // The popup's Add entries follow the Configure menu.
    for (const char *name : {"PopupAddRegion", "PopupAddSite", "PopupAddPanel"})
        state.SetEnabled(QLatin1String(name), ownerOrAbove);
    return state;
}

// The delete item is hidden whatever the authority; AuthorityMenuState still sets whether it is
// enabled.
MenuState LogonHiddenMenuState()
{
    MenuState state;
    state.SetVisible(QStringLiteral("mnuSeparator"), false);
    state.SetVisible(QStringLiteral("mnuDelete"), false);
    return state;
}

MenuState LogonReportMenuState(TAuthority Authority)
{
    MenuState state;
    state.SetEnabled(QStringLiteral("mnuReportSystem"), HasRight(Authority, TRight::rAdministration));
    return state;
}

MenuState MenuPolicy(quint8 Edition, TMenuPanelClass Panel, TAuthority Authority)
{
    MenuState state = EditionMenuState(Edition);
    state.Merge(AddPanelMenuState(Edition, false));
    state.Merge(AddPanelMenuState(Edition, true));
    state.Merge(LogonHiddenMenuState());
    // This state and the next both set the popup's three Add entries, here from the edit right and
    // there from the configure right. It is the one setting two of the merged states share, so
    // mind the order of these two.
    state.Merge(PanelMenuState(Panel, Authority));
    state.Merge(AuthorityMenuState(Authority));
    state.Merge(LogonReportMenuState(Authority));
    return state;
}

// Editions 3 to 6 show one tab each, in list order: edition 5 gives index 2, so "tsPaskPanel" is
// true and the other three false. For another edition the map is empty, which says nothing about
// the tabs rather than hiding them.
std::map<QString, bool> FrontTabVisibility(quint8 Edition)
{
    static const char *const Tabs[] = {"tsTarnPanel", "tsOrvelPanel", "tsPaskPanel", "tsHobePanel"};
    std::map<QString, bool> visible;
    if (Edition >= 3 && Edition <= 6)
        for (int i = 0; i < 4; ++i)
            visible[QLatin1String(Tabs[i])] = i == Edition - 3;
    return visible;
}

} // namespace qorv
