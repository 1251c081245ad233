// The menus by rights, panel class and edition, as the start-up leaves them after a logon.
#include <gtest/gtest.h>

#include <QSet>

#include "foundation/Mnemonics.h"
#include "ui/startup/MenuPolicy.h"

using namespace qorv;

namespace {

// Per item "+" on, "-" off, "=" left as it is.
std::string Row(const MenuState &State, std::initializer_list<const char *> Names, bool Visibility)
{
    // A state answers for many items at once, so the answers are folded into a string with one
    // character per name, in the order the names are given. A mismatch then shows the whole row,
    // and the position of the wrong character tells the item.
    std::string row;
    for (const char *name : Names) {
        const TMenuItemState *item = State.Find(QLatin1String(name));
        // An item the state does not hold and an item whose asked member is unset both end as no
        // value, hence "=". The branches differ in type, so the conditional makes a temporary
        // optional, which the reference keeps alive to the end of the loop body.
        const std::optional<bool> &value = !item ? std::nullopt : Visibility ? item->Visible : item->Enabled;
        row += !value ? "=" : *value ? "+" : "-";
    }
    return row;
}

} // namespace

TEST(MenuPolicy, RightsOverTheFiveLevels)
{
    // The order is that of the characters in the Enabled column below: sixteen names, sixteen
    // characters. A name added or moved here needs the same change in each row.
    const std::initializer_list<const char *> items = {
        "MnuConfigure", "mnuAddRegion", "MnuAddSite", "mnuAddPanel", "PopupAddRegion", "PopupAddSite",
        "PopupAddPanel", "mnuSave", "mnuSaveAs", "mnuNewProject", "mnuDelete", "PopupDelete",
        "mnuReportSystem", "mnuReportSystemUser", "mnuCommunication", "mnuTovraCommunication"};
    // The last two characters depend on level and panel together: the Operator has "--" without a
    // panel and "++" with Brom, while the Visitor keeps "--" even with a panel. "=" under Add
    // means that rights leave those three items untouched.
    const struct
    {
        TAuthority Level;
        TMenuPanelClass Panel;
        const char *Enabled;
        const char *ManagementVisible;
    } cases[] = {
        //                                          Cfg Add Pop SvSa NwDlPd SyUs Comm
        {TAuthority::Administrator, TMenuPanelClass::None, "+===++++++++++--", "+"},
        {TAuthority::Owner, TMenuPanelClass::None, "+===+++++-++----", "-"},
        {TAuthority::Editor, TMenuPanelClass::None, "-===---++-------", "-"},
        {TAuthority::Operator, TMenuPanelClass::None, "----------------", "-"},
        {TAuthority::Operator, TMenuPanelClass::Brom, "--------------++", "-"},
        {TAuthority::Visitor, TMenuPanelClass::Tovra, "----------------", "-"},
        {TAuthority::Visitor, TMenuPanelClass::Conventional, "----------------", "-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(EnumName(c.Level).toStdString() + " panel " + std::to_string(int(c.Panel)));
        // The edition stays at 4, so the rows differ only by panel class and level.
        const MenuState state = MenuPolicy(4, c.Panel, c.Level);
        EXPECT_EQ(Row(state, items, false), c.Enabled);
        EXPECT_EQ(Row(state, {"mnuManagement"}, true), c.ManagementVisible);
        // The Configure menu's separator and Delete item are hidden for everyone.
        EXPECT_EQ(Row(state, {"mnuSeparator", "mnuDelete"}, true), "--");
    }
}

TEST(MenuPolicy, PanelClassShowsItsCommunicationMenu)
{
    // Read against "-++--+" for Tovra, this order gives: mnuCommunication hidden,
    // mnuTovraCommunication and mnuTool shown, both dialer items hidden, mnuChangeAccessCode
    // shown. Without a panel only the two communication menus are decided, both hidden.
    const std::initializer_list<const char *> items = {"mnuCommunication", "mnuTovraCommunication", "mnuTool",
                                                       "mnuReadPanelDialer", "mnuWritePanelDialer",
                                                       "mnuChangeAccessCode"};
    const struct
    {
        TMenuPanelClass Panel;
        const char *Visible;
    } cases[] = {
        {TMenuPanelClass::None, "--===="},
        {TMenuPanelClass::Conventional, "+--+++"},
        {TMenuPanelClass::Brom, "+--+++"},
        {TMenuPanelClass::Tovra, "-++--+"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Panel));
        EXPECT_EQ(Row(PanelMenuState(c.Panel, TAuthority::Administrator), items, true), c.Visible);
    }
}

TEST(MenuPolicy, AddPanelCaptionsByEditionInBothMenus)
{
    const struct
    {
        quint8 Edition;
        const char *Captions; // the eight entries, "-" hidden
    } cases[] = {
        {0, "KelmA KelmB KelmC DuntA DuntB DuntC - -"},
        {1, "KelmA KelmB KelmC BromA BromB BromC - -"},
        {2, "- - - TarnA TarnB TarnC - -"},
        {3, "KelmA KelmB KelmC TarnA TarnB TarnC TarnD TarnE"},
        {4, "KelmA KelmB KelmC BromA BromB BromC RuvoA RuvoB"},
        {5, "KelmA KelmB KelmC BromA BromB BromC LornA LornB"},
        {6, "KelmA KelmB KelmC DuntA DuntB DuntC GavyA GavyB"},
    };
    // The main menu and the popup are held to the same row of captions; only the names of their
    // items differ.
    for (const auto &c : cases)
        for (bool popup : {false, true}) {
            SCOPED_TRACE(std::to_string(c.Edition) + (popup ? " popup" : " menu"));
            const MenuState state = AddPanelMenuState(c.Edition, popup);
            QStringList captions;
            for (int entry = 0; entry < AddPanelEntryCount; ++entry) {
                const TMenuItemState *item = state.Find(AddPanelEntryName(popup, entry));
                // A hidden entry must be in the state too. The assertion leaves the test here,
                // before a null item would be dereferenced.
                ASSERT_NE(item, nullptr);
                // Visible must hold a value for each entry, but Caption is read only for a shown
                // one, so a hidden entry may go without.
                captions << (*item->Visible ? *item->Caption : QStringLiteral("-"));
            }
            // Each model shown is reached by a key of its own.
            QSet<QChar> keys;
            for (const QString &caption : captions)
                if (caption != QLatin1String("-")) {
                    // The count below would not notice a single caption without a key, as a null
                    // character also counts as one member of the set.
                    EXPECT_FALSE(MnemonicOf(caption).isNull()) << caption.toStdString();
                    keys.insert(MnemonicOf(caption));
                }
            // The set drops duplicates, so two captions sharing a key make it smaller than the
            // number shown. Edition 2 has 8 captions with 5 hidden, which leaves 3 keys.
            EXPECT_EQ(keys.size(), captions.size() - captions.count(QStringLiteral("-")));
            EXPECT_EQ(captions.join(' ').remove(u'&').toStdString(), c.Captions);
        }
    // Item names stay the same whatever the edition puts in the entry: entry 6 is captioned TarnD,
    // RuvoA, LornA or GavyA.
    EXPECT_EQ(AddPanelEntryName(false, 6), "mnuAddTovraSmall");
    EXPECT_EQ(AddPanelEntryName(true, 7), "PopUpTovraLarge");
}

TEST(MenuPolicy, EditionHidesReleasingReportAndKeepsItsOwnFront)
{
    const struct
    {
        quint8 Edition;
        const char *ReportRel;
        const char *Fronts; // Tarn, Orvel, Pask, Hobe
    } cases[] = {
        {0, "=", "===="}, {3, "-", "+---"}, {4, "=", "-+--"}, {5, "=", "--+-"}, {6, "-", "---+"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Edition));
        EXPECT_EQ(Row(EditionMenuState(c.Edition), {"mnuReportREL"}, true), c.ReportRel);
        const std::map<QString, bool> fronts = FrontTabVisibility(c.Edition);
        std::string row;
        for (const char *tab : {"tsTarnPanel", "tsOrvelPanel", "tsPaskPanel", "tsHobePanel"}) {
            const auto found = fronts.find(QLatin1String(tab));
            // A tab missing from the map is one the edition does not decide. Edition 0 names none
            // of the four, while edition 4 shows tsOrvelPanel and hides the other three.
            row += found == fronts.end() ? "=" : found->second ? "+" : "-";
        }
        EXPECT_EQ(row, c.Fronts);
    }
}
