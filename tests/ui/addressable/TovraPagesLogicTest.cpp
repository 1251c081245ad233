// The rules of the addressable panel pages over real panels.
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "TovraPanelFixture.h"
#include "ui/addressable/TovraPagesLogic.h"

namespace qorv {
namespace {

// Runs the page rules on panels opened by the fixture: a rule changes the panel or reads it, and
// the test then checks both the returned view and the panel's own values. Some rules do both, such
// as the NAC refresh, which works out the pictures and also resets values in the document. The
// navigation tests need no panel; they look up control names in a table that gives the node to
// select and whether a plain click is enough.
class TovraPagesLogic : public test::TovraPanelFixture
{
};

TEST_F(TovraPagesLogic, IPAccountPictureFollowsAccountId)
{
    auto panel = OpenModel(TPanelType::RuvoA);
    // FFFF stands for an account that is not set and gives picture 0; any real number, such as
    // 1234, gives picture 1.
    panel->IPAccountAt(2).SetAccount_ID(QStringLiteral("FFFF"));
    EXPECT_EQ(IPAccountPicture(*panel, 2), 0);
    panel->IPAccountAt(2).SetAccount_ID(QStringLiteral("1234"));
    EXPECT_EQ(IPAccountPicture(*panel, 2), 1);
}

TEST_F(TovraPagesLogic, UntickingAnnunciatorTurnsItOffAndSelectsItsNode)
{
    auto panel = OpenModel(TPanelType::RuvoA);
    // The return value is the node to select, the same 983 that the navigation table gives for
    // lblTovraAnnunciator3. It comes back for ticking and unticking alike.
    EXPECT_EQ(SetAnnunciatorEnabled(*panel, 3, true), 983);
    EXPECT_EQ(int(panel->AnnunciatorAt(3).Annunciator_Type()), 1);
    // The picture number runs against the tick: 0 while the annunciator is on, 1 once it is off.
    EXPECT_EQ(AnnunciatorView(*panel, 3).Picture, 0);
    EXPECT_TRUE(AnnunciatorView(*panel, 3).Enabled);
    EXPECT_EQ(SetAnnunciatorEnabled(*panel, 3, false), 983);
    EXPECT_EQ(int(panel->AnnunciatorAt(3).Annunciator_Type()), 0);
    EXPECT_EQ(AnnunciatorView(*panel, 3).Picture, 1);
    EXPECT_FALSE(AnnunciatorView(*panel, 3).Enabled);
    // Kept in the document.
    ASSERT_TRUE(panel->Save());
    EXPECT_EQ(int(Reopen(TPanelType::RuvoA, QStringLiteral("P1"))->AnnunciatorAt(3).Annunciator_Type()), 0);
}

TEST_F(TovraPagesLogic, HiddenNacLosesItsCorrelations)
{
    auto panel = OpenModel(TPanelType::RuvoB);
    // Both NACs start with a correlation, so the test can tell the one that is reset from the one
    // that is kept.
    for (int n = 3; n <= 4; ++n)
        panel->NACZoneAt(n).SetPropText(QStringLiteral("Correlation_OUT"), QStringLiteral("5"));
    // NAC 1 decides over NAC 3 and NAC 2 over NAC 4: Class A on the lower one hides its partner,
    // Class B leaves it visible.
    panel->NACZoneAt(1).SetNAC_Class(TClassType::A);
    panel->NACZoneAt(2).SetNAC_Class(TClassType::B);
    // Not a pure query: it also writes "0" into the correlation of a NAC that it hides.
    const TNacPictures pictures = RefreshNacPictures(*panel);
    EXPECT_FALSE(pictures.Nac3Visible);
    EXPECT_TRUE(pictures.Nac4Visible);
    EXPECT_EQ(panel->NACZoneAt(3).GetPropText(QStringLiteral("Correlation_OUT")), QStringLiteral("0"));
    EXPECT_EQ(panel->NACZoneAt(4).GetPropText(QStringLiteral("Correlation_OUT")), QStringLiteral("5"));
    // A two-NAC panel shows neither and has nothing to reset.
    auto small = OpenModel(TPanelType::RuvoA, QStringLiteral("P2"));
    const TNacPictures none = RefreshNacPictures(*small);
    EXPECT_FALSE(none.Nac3Visible);
    EXPECT_FALSE(none.Nac4Visible);
}

TEST_F(TovraPagesLogic, DevicesTabByEditionLoopsAndRights)
{
    auto panel = OpenModel(TPanelType::RuvoB);
    panel->Panel().SetPropText(QStringLiteral("Number_of_Loops"), QStringLiteral("nl2"));
    SetLoopMapping(*panel, 1, true);
    SetLoopMapping(*panel, 2, false);
    SetLoopClassA(*panel, 1, true);
    SetLoopClassB(*panel, 2, true);
    // Takes the position in the list, not a group number: index 1 stands for groups 101 to 125.
    SetFastGroupRange(*panel, 1);
    EXPECT_EQ(panel->LoopAt(2).Fast_Group_Range(), TLoopFastGroupRange::gr101To125);

    // The arguments after the panel are the edition and the user's rights; both shape the view
    // without changing the panel.
    TDevicesTabView view = DevicesTabView(*panel, 4, TAuthority::Editor);
    EXPECT_TRUE(view.Loop2Visible);
    EXPECT_TRUE(view.Loops[0].Mapping);
    EXPECT_TRUE(view.Loops[0].MappingVisible);
    EXPECT_FALSE(view.Loops[1].Mapping);
    EXPECT_TRUE(view.Loops[1].MappingVisible);
    EXPECT_TRUE(view.Loops[0].ClassA);
    EXPECT_FALSE(view.Loops[0].ClassB);
    EXPECT_TRUE(view.Loops[1].ClassB);
    EXPECT_EQ(view.FastGroupIndex, 1);
    EXPECT_FALSE(view.LutreVisible);
    EXPECT_FALSE(view.LutreChecked);
    EXPECT_TRUE(view.LoopGroupsEnabled);

    // Edition 3 shows no mapping boxes; Operators and Visitors only look.
    view = DevicesTabView(*panel, 3, TAuthority::Operator);
    // Loop 1 is still mapped in the panel, but the view reports it as unticked as long as the
    // edition has no mapping boxes.
    EXPECT_FALSE(view.Loops[0].Mapping || view.Loops[0].MappingVisible || view.Loops[1].MappingVisible);
    EXPECT_FALSE(view.LoopGroupsEnabled);
    EXPECT_FALSE(DevicesTabView(*panel, 6, TAuthority::Visitor).LoopGroupsEnabled);

    // An index of -1, a list with nothing selected, leaves the stored range alone.
    SetFastGroupRange(*panel, -1);
    EXPECT_EQ(panel->LoopAt(2).Fast_Group_Range(), TLoopFastGroupRange::gr101To125);
    panel->Panel().SetPropText(QStringLiteral("Number_of_Loops"), QStringLiteral("nl1"));
    view = DevicesTabView(*panel, 4, TAuthority::Administrator);
    EXPECT_FALSE(view.Loop2Visible);
    // Edition 4 does show mapping boxes, but loop 2's box goes away together with its loop.
    EXPECT_FALSE(view.Loops[1].MappingVisible);
}

TEST(TovraNavigation, TableGivesNodesAndPlainClicks)
{
    const TTovraNavigationTable &table = TTovraNavigationTable::Builtin();
    const struct
    {
        const char *Control;
        int Code;
        bool Plain;
    } rows[] = {{"imgTarnPanel", 9, true},          {"ImgHobePanel", 9, true},
                {"pnlPaskPanelContact", 90, true},  {"ImgTovraZones", 93, true},
                {"imgTovraCMSDialer", 941, false},  {"imgTovraCMSAccount2", 944, false},
                {"imgTovraCMSOffPremiseDefaults", 946, false}, {"imgTovraCMSIPDialer5", 9425, false},
                {"pnlTovraCMSIPAccount8", 9458, false}, {"imgTovraPrinter", 97, false},
                {"lblTovraAnnunciator3", 983, false}};
    for (const auto &row : rows) {
        const std::optional<TPageNavigation> found = table.Find(QLatin1String(row.Control));
        // Find gives no value for an unknown control, so the test must stop before the result is
        // used.
        ASSERT_TRUE(found) << row.Control;
        EXPECT_EQ(found->Code, row.Code) << row.Control;
        EXPECT_EQ(found->Plain, row.Plain) << row.Control;
    }
    // Numbered controls exist only for the tags in their row: Account2 is found and Account3 is
    // not, though the names differ by one digit.
    EXPECT_FALSE(table.Find(QStringLiteral("imgTovraCMSAccount3")));
    EXPECT_FALSE(table.Find(QStringLiteral("imgTovraCMSIPDialer9")));
    // The number is read from the control's name, whether it starts with img or pnl. NAC5 is
    // outside the range and gives no value.
    EXPECT_EQ(NacPictureTag(QStringLiteral("imgTovraNAC3")), 3);
    EXPECT_EQ(NacPictureTag(QStringLiteral("pnlTovraNAC1")), 1);
    EXPECT_EQ(NacPictureTag(QStringLiteral("imgTovraNAC5")), std::nullopt);
}

TEST(TovraNavigation, RowsWithoutTagsOrNodeAreLeftOut)
{
    // The # is replaced by each tag, and the tag is added to the node: "b#" with node 20 and tags
    // 2 to 3 gives b2 and b3, where b3 has 20 + 3 = 23. "a#" has no tags and "c" has no node, so
    // neither yields a control.
    const TTovraNavigationTable table({{"a#", "10"}, {"b#", "20", "tags=2-3", "plain"}, {"c"}});
    EXPECT_EQ(table.Controls(), (QStringList{"b2", "b3"}));
    EXPECT_EQ(table.Find(QStringLiteral("b3"))->Code, 23);
    EXPECT_TRUE(table.Find(QStringLiteral("b2"))->Plain);
}

TEST(TovraPages, DialerEventsFileNameJoinsTopNodeAndPanel)
{
    // The parts are joined by an underscore, and no extension is added.
    EXPECT_EQ(DialerEventsFileName(QStringLiteral("Hospital"), QStringLiteral("PANEL1")), QStringLiteral("Hospital_PANEL1"));
}

} // namespace
} // namespace qorv
