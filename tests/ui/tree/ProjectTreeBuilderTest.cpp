// The project tree's content: node codes of each panel family, hidden levels, and the menus that
// follow the node.
#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "QStringPrinter.h"
#include "projects/IProject.h"
#include "projects/PropStorageItem.h"
#include "ui/tree/ProjectTreeBuilder.h"
#include "ui/tree/TreeMenuRules.h"

#include <map>

namespace qorv {
namespace {

// Caption and code of every node below Node, depth first, as "caption=code".
void Collect(const TTreeNode &Node, std::map<int, QString> &Codes)
{
    // Starts with the children, so the node passed in is never entered itself.
    for (const TTreeNode &child : Node.Children) {
        // A node may have no code; it is then left out of the map while its children are still
        // visited. When two nodes share a code, the one visited later replaces the earlier.
        if (child.Code)
            Codes[*child.Code] = child.Caption;
        Collect(child, Codes);
    }
}

// Flattens a panel's subtree into a map by code, so tests can look nodes up without knowing their
// depth. The panel node's own code is not in it.
std::map<int, QString> CodesOf(const char *Model)
{
    const TTreeNode node = MakePanelNode(QStringLiteral("P1"), QLatin1String(Model), 0, 0, 0);
    std::map<int, QString> codes;
    Collect(node, codes);
    return codes;
}

// The tree must hand out the codes that PlanNodeView reads, so the two numbering rules are pinned
// here: IDC zones count from 0 and NACs from 1.
TEST(ProjectTreeBuilder, KelmCHasTenIDCsFourNACsAndRestore)
{
    const TTreeNode node = MakePanelNode(QStringLiteral("P1"), QStringLiteral("KelmC"), 0, 0, 0);
    EXPECT_EQ(node.Code, 5);
    EXPECT_EQ(node.Kind, 7);
    const std::map<int, QString> codes = CodesOf("KelmC");
    // IDC 1 is 520 and IDC 10 is 529, so ten zones fit into one digit.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(codes.at(520 + n - 1), QStringLiteral("IDC %1").arg(n));
    // What IDC 10 would become if its number were appended to 52; such a code would have four
    // digits, like those of the dialer nodes.
    EXPECT_FALSE(codes.count(5210));
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(codes.at(530 + n), QStringLiteral("NAC %1").arg(n));
    EXPECT_EQ(codes.at(5434), QStringLiteral("Restore"));
    // Captions are compared whole, so the blank at the end counts.
    EXPECT_EQ(codes.at(5432), QStringLiteral("IDC "));
    EXPECT_EQ(codes.at(5411), QStringLiteral("Basic Configuration"));
    EXPECT_EQ(codes.at(55), QStringLiteral("Peripherals"));
}

// Counts zones and NACs by the shape of their codes for one model after another, and checks that
// the Restore events node is there for the Kelm models and absent for the others.
TEST(ProjectTreeBuilder, ConventionalCountsByModel)
{
    struct Case
    {
        const char *Model;
        // The first digit of the model's codes. TarnA and BromA share 6, so their nodes can't be
        // told apart by code.
        int Digit;
        int Zones;
        int NACs;
        bool Restore;
    };
    for (const Case &c : {Case{"KelmA", 3, 3, 2, true}, Case{"KelmB", 4, 5, 2, true}, Case{"TarnA", 6, 3, 2, false},
                          Case{"BromA", 6, 3, 2, false}, Case{"DuntB", 7, 5, 2, false}, Case{"BromC", 8, 10, 4, false}}) {
        SCOPED_TRACE(c.Model);
        const std::map<int, QString> codes = CodesOf(c.Model);
        // For KelmA the digit 3 gives 30; its zones are then 32x, its NACs 33x and its dialer
        // nodes 34xx.
        const int f = c.Digit * 10;
        int zones = 0, nacs = 0;
        for (const auto &[code, caption] : codes) {
            // Adds 1 when the comparison holds. Dividing by 10 drops the last digit: 321 becomes
            // 32 and counts, while the group node 32 becomes 3 and the dialer node 3432 becomes
            // 343, and neither does.
            zones += code / 10 == f + 2;
            nacs += code / 10 == f + 3;
        }
        EXPECT_EQ(zones, c.Zones);
        EXPECT_EQ(nacs, c.NACs);
        // For KelmA this is (30 + 4) * 100 + 34 = 3434.
        EXPECT_EQ(codes.count((f + 4) * 100 + 34), c.Restore ? 1U : 0U);
    }
    const std::map<int, QString> bromA = CodesOf("BromA");
    // Spells out the two ways of counting for one model: three zones from 620 and two NACs from
    // 631.
    for (int code : {620, 621, 622, 631, 632})
        EXPECT_TRUE(bromA.count(code)) << code;
}

// Checks the order of the top level, then a sample of the deeper nodes by code, and last how two
// of the groups are filled.
TEST(ProjectTreeBuilder, AddressableNodes)
{
    const TTreeNode node = MakePanelNode(QStringLiteral("P1"), QStringLiteral("RuvoA"), 0, 0, 0);
    EXPECT_EQ(node.Code, 9);
    EXPECT_EQ(node.Kind, 17);
    QStringList top;
    // Each child's code is read without a check, so each node of this level must have one.
    for (const TTreeNode &child : node.Children)
        top << child.Caption + u'=' + QString::number(*child.Code);
    // The order is that of the tree and not of the numbers: 910 and 911 stand between 93 and 94.
    EXPECT_EQ(top, QStringList({"Contact=90", "Banner=91", "NACs=92", "Zones=93", "Correlations=910", "User Keys=911",
                                "CMS=94", "Communication=95", "Events=96", "Printer=97", "Annunciators=98",
                                "Devices=99"}));
    const std::map<int, QString> codes = CodesOf("RuvoA");
    // A sample, not the full content. The captions are exact, with the blank after "IP Dialers"
    // and none before the number in "IP Account1".
    const std::map<int, QString> expected{
        {941, "Telco Dialer"}, {943, "Telco Account 1"}, {944, "Telco Account 2"}, {942, "IP Dialers "},
        {9421, "IP Dialer 1"}, {9428, "IP Dialer 8"}, {945, "IP Accounts"}, {9451, "IP Account1"},
        {9458, "IP Account8"}, {946, "Off Premises Defaults"}, {951, "Modem"}, {952, "COM Port"},
        {953, "TCP/IP"}, {981, "Annunciator 1"}, {988, "Annunciator 8"}, {991, "Configuration"}, {992, "Map"}};
    for (const auto &[code, caption] : expected)
        EXPECT_EQ(codes.at(code), caption) << code;
    EXPECT_TRUE(node.Children[2].Children.empty()); // the NACs node
    // Child 6 is CMS. Its six children are 941 to 946; the single IP dialers and accounts lie one
    // level further down, below 942 and 945.
    EXPECT_EQ(node.Children[6].Children.size(), 6U);
}

// A model name that isn't known must not lose the panel: the node has no code and no children, but
// it still carries its item.
TEST(ProjectTreeBuilder, UnknownModelGivesBarePanelNode)
{
    const TTreeNode node = MakePanelNode(QStringLiteral("P1"), QStringLiteral("Nonesuch"), 0, 0, 0);
    EXPECT_FALSE(node.Code.has_value());
    EXPECT_TRUE(node.Children.empty());
    // The value that PanelImageIndex gives for a number outside its table.
    EXPECT_EQ(node.Kind, 3);
    ASSERT_TRUE(node.Item);
}

TEST(ProjectTreeBuilder, ImageIndexTable)
{
    // The position in the array is the model number. The group 9, 11, 13 comes three times, so an
    // image doesn't identify a model.
    const int images[20] = {3, 5, 7, 9, 11, 13, 9, 11, 13, 9, 11, 13, 16, 20, 17, 21, 18, 22, 15, 19};
    for (int model = 0; model < 20; ++model)
        EXPECT_EQ(PanelImageIndex(model), images[model]) << model;
    // Numbers just past either end fall back to 3, which is also the image of model 0.
    EXPECT_EQ(PanelImageIndex(20), 3);
    EXPECT_EQ(PanelImageIndex(-1), 3);
}

// Adds nothing to the project fixture; it only gives the tests on a real project store a suite
// name of their own.
class ProjectTreeStore : public test::ProjectFixture
{
};

// The panel is put into a new region and site without names. Both levels are left out of the tree,
// so the panel hangs directly below the project.
TEST_F(ProjectTreeStore, PanelAddedToProjectHangsUnderProjectNode)
{
    ASSERT_TRUE(Project.InsertPanelInNewRegion(0, QStringLiteral("PANEL1"), TPanelType::KelmA));
    const TTreeNode root = BuildProjectNodes(Project, QStringLiteral("P"));
    EXPECT_EQ(root.Caption, QStringLiteral("P"));
    EXPECT_EQ(root.Code, 0);
    ASSERT_EQ(root.Children.size(), 1U);
    EXPECT_EQ(root.Children[0].Caption, QStringLiteral("PANEL1"));
    EXPECT_EQ(root.Children[0].Code, 3);
}

// Only the unnamed level is dropped: the region has a name and stays, while the site made along
// with the panel has none.
TEST_F(ProjectTreeStore, NamedRegionWithUnnamedSiteShowsPanelUnderRegion)
{
    ASSERT_TRUE(Project.InsertRegion(0, QStringLiteral("R1")));
    ASSERT_TRUE(Project.InsertPanelInNewSite(0, 0, TPanelType::RuvoA, QStringLiteral("PANEL1")));
    const TTreeNode root = BuildProjectNodes(Project, QStringLiteral("P"));
    ASSERT_EQ(root.Children.size(), 1U);
    const TTreeNode &region = root.Children[0];
    EXPECT_EQ(region.Code, 1);
    EXPECT_EQ(region.Kind, 1);
    ASSERT_EQ(region.Children.size(), 1U);
    EXPECT_EQ(region.Children[0].Caption, QStringLiteral("PANEL1"));
    EXPECT_EQ(region.Children[0].Code, 9);
}

// A hand-made file may put several sites in a region without a name: each is shown where the
// region would be, with its panels and its own store position.
TEST_F(ProjectTreeStore, EverySiteOfAnUnnamedRegionIsShown)
{
    ASSERT_TRUE(Project.InsertSiteInNewRegion(0, QStringLiteral("S1")));
    // Region 0, position 1: the second site goes into the same unnamed region.
    ASSERT_TRUE(Project.InsertSite(0, 1, QStringLiteral("S2")));
    ASSERT_TRUE(Project.InsertPanel(0, 1, TPanelType::BromB, QStringLiteral("PANEL1"), 0));
    ASSERT_TRUE(Project.InsertRegion(1, QStringLiteral("R2")));
    ASSERT_EQ(Project.SiteCount(0), 2);
    const TTreeNode root = BuildProjectNodes(Project, QStringLiteral("P"));
    // S1 and S2 take the place of their region and R2 follows, so two regions in the store give
    // three nodes here.
    ASSERT_EQ(root.Children.size(), 3U);
    for (int s = 0; s < 2; ++s) {
        const TTreeNode &site = root.Children[s];
        EXPECT_EQ(site.Caption, QStringLiteral("S%1").arg(s + 1));
        EXPECT_EQ(site.Code, 2);
        const auto *item = dynamic_cast<const TSiteItem *>(site.Item.get());
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Region(), 0);
        // The item holds the position in the store, which is what a change to the project has to
        // use; the position in the tree can differ from it.
        EXPECT_EQ(item->Site(), s);
    }
    ASSERT_EQ(root.Children[1].Children.size(), 1U);
    EXPECT_EQ(root.Children[1].Children[0].Caption, QStringLiteral("PANEL1"));
    // The named region after them keeps its store position.
    EXPECT_EQ(root.Children[2].Caption, QStringLiteral("R2"));
    // R2 is the third child but the second region: its item must say 1 and not 2.
    EXPECT_EQ(root.Children[2].Item->Region(), 1);
}

// The reverse of the case with a named region: the region level is dropped and the site stays,
// with its panel below it.
TEST_F(ProjectTreeStore, NamedSiteUnderUnnamedRegion)
{
    ASSERT_TRUE(Project.InsertSiteInNewRegion(0, QStringLiteral("S1")));
    ASSERT_TRUE(Project.InsertPanel(0, 0, TPanelType::BromB, QStringLiteral("PANEL1"), 0));
    const TTreeNode root = BuildProjectNodes(Project, QStringLiteral("P"));
    ASSERT_EQ(root.Children.size(), 1U);
    EXPECT_EQ(root.Children[0].Code, 2);
    ASSERT_EQ(root.Children[0].Children.size(), 1U);
    EXPECT_EQ(root.Children[0].Children[0].Code, 7);
}

// A hand-made file may put several panels in a site without a name: each is shown, where the site
// would be, with its own store position.
TEST_F(ProjectTreeStore, EveryPanelOfAnUnnamedSiteIsShown)
{
    ASSERT_TRUE(Project.InsertRegion(0, QStringLiteral("R1")));
    ASSERT_TRUE(Project.InsertPanelInNewSite(0, 0, TPanelType::RuvoA, QStringLiteral("PANEL1")));
    ASSERT_TRUE(Project.InsertPanel(0, 0, TPanelType::KelmA, QStringLiteral("PANEL2"), 1));
    ASSERT_TRUE(Project.InsertPanel(0, 0, TPanelType::BromB, QStringLiteral("PANEL3"), 2));
    // Makes sure the store really holds three panels in one site before the tree is judged.
    ASSERT_EQ(Project.PanelCount(0, 0), 3);
    const TTreeNode root = BuildProjectNodes(Project, QStringLiteral("P"));
    ASSERT_EQ(root.Children.size(), 1U);
    const TTreeNode &region = root.Children[0];
    ASSERT_EQ(region.Children.size(), 3U);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(region.Children[p].Caption, QStringLiteral("PANEL%1").arg(p + 1));
        const auto *panel = dynamic_cast<const TPanelItem *>(region.Children[p].Item.get());
        // ASSERT ends the test here, so the lines below never use a null pointer when the item is
        // of another type.
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->Region(), 0);
        EXPECT_EQ(panel->Site(), 0);
        EXPECT_EQ(panel->Panel(), p);
    }
}

// Building the tree looks at each node of the project document once or twice at most, however many
// regions it has: reached by position one by one, the regions alone were looked at about N * N / 2
// times, the tree of 60,000 regions took minutes.
TEST_F(ProjectTreeStore, TheTreeLooksAtEachElementOfTheDocumentOnce)
{
    // Large enough to tell the two ways apart: reaching the regions one by one by position would
    // cost about 300 * 300 / 2 = 45,000 looks, while the limit below is 2 * 3 * 300 = 1,800.
    const int regions = 300;
    // The project is filled through its document and not through the Insert calls used above; each
    // region, site and panel gets a name, so no level is dropped.
    const IProject::IXMLProject document = Project.Document();
    for (int r = 0; r < regions; ++r) {
        const IProject::IXMLRegion region = document.Add();
        region.SetName(QStringLiteral("R%1").arg(r));
        const IProject::IXMLSite site = region.Add();
        site.SetName(QStringLiteral("S%1").arg(r));
        site.Add().SetName(QStringLiteral("PANEL%1").arg(r));
    }
    const XmlDocumentPtr owner = document.OwnerDocument();
    // Filling the document may visit nodes as well, so only the visits from here on are counted.
    const quint64 before = owner->NodeVisits();
    const TTreeNode root = BuildProjectNodes(Project, QStringLiteral("P"));
    ASSERT_EQ(root.Children.size(), size_t(regions));
    // The caption of the last panel shows that the whole depth was built and that the low count
    // doesn't come from stopping early.
    EXPECT_EQ(root.Children.back().Children.at(0).Children.at(0).Caption, QStringLiteral("PANEL%1").arg(regions - 1));
    // Three elements a region.
    EXPECT_LE(owner->NodeVisits() - before, quint64(2 * 3 * regions));
}

// ---- Menus ----

struct TMenuCase
{
    // Kinds 0, 1 and 2 are the nodes that offer to add a region, a site and a panel in turn.
    int Kind;
    TAuthority Authority;
    const char *Item;
    bool Visible;
};

// Puts one menu item per row to PopupMenuFor, with no current panel. The template items depend on
// the authority as well as on the kind: on kind 7 an owner may save a template and an editor may
// not.
TEST(TreeMenuRules, PopupByKindAndAuthority)
{
    using A = TAuthority;
    const TMenuCase cases[] = {
        {0, A::Editor, "PopupAddRegion", true},        {1, A::Editor, "PopupAddRegion", false},
        {1, A::Editor, "PopupAddSite", true},          {2, A::Editor, "PopupAddSite", false},
        {2, A::Editor, "PopupAddPanel", true},         {5, A::Editor, "PopupAddPanel", false},
        {-1, A::Editor, "PopupAddPanel", false},       {0, A::Editor, "PopupDelete", false},
        {1, A::Editor, "PopupDelete", true},           {-1, A::Editor, "PopupSeparator", true},
        {0, A::Administrator, "PopUpCreateFromTemplate", true},
        {2, A::Owner, "PopUpCreateFromTemplate", false},
        {7, A::Administrator, "PopUpCreateFromTemplate", false},
        {7, A::Owner, "PopUpSaveAsTemplate", true},    {-1, A::Administrator, "PopUpSaveAsTemplate", true},
        {7, A::Editor, "PopUpSaveAsTemplate", false},  {1, A::Administrator, "PopUpSaveAsTemplate", false},
        {0, A::Visitor, "PopUpChangePanelToKelmF", false},
    };
    for (const TMenuCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.Kind).arg(int(c.Authority)).arg(QLatin1String(c.Item)).toStdString());
        const MenuState state = PopupMenuFor(c.Kind, c.Authority, std::nullopt);
        const TMenuItemState *item = state.Find(QLatin1String(c.Item));
        // An item may have no entry at all, and an entry may leave Visible unset; both are ruled
        // out before the value is read below.
        ASSERT_TRUE(item && item->Visible);
        EXPECT_EQ(*item->Visible, c.Visible);
    }
}

// Without a node the result holds just the two change-panel entries, both hidden, although the
// authority is the administrator's. The other items get no entry, which is not the same as being
// hidden.
TEST(TreeMenuRules, PopupForNoNodeOnlyHidesChangePanelItems)
{
    const MenuState state = PopupMenuFor(std::nullopt, TAuthority::Administrator, true);
    EXPECT_EQ(state.Items().size(), 2U);
    EXPECT_FALSE(*state.Find(QStringLiteral("PopUpChangePanelToKelmF"))->Visible);
    EXPECT_FALSE(*state.Find(QStringLiteral("PopUpChangePanelToKelmE"))->Visible);
}

// The third argument tells whether the current panel is addressable, and the export item follows
// it.
TEST(TreeMenuRules, PopupExportFollowsCurrentPanel)
{
    const MenuState addressable = PopupMenuFor(-1, TAuthority::Editor, true);
    EXPECT_TRUE(*addressable.Find(QStringLiteral("mnuExportSysEvents"))->Visible);
    const MenuState conventional = PopupMenuFor(5, TAuthority::Editor, false);
    EXPECT_FALSE(*conventional.Find(QStringLiteral("mnuExportSysEvents"))->Visible);
    // The main menu's releasing report follows the current panel wherever it changes.
    EXPECT_EQ(addressable.Find(QStringLiteral("mnuReportREL")), nullptr);
}

// Like the popup table, but with a state for enabling too. The two menus differ: for an owner on
// kind 2 the popup hides creation from a template, while this menu shows it disabled.
TEST(TreeMenuRules, ConfigureMenuByKind)
{
    struct Case
    {
        // Empty when no node is selected.
        std::optional<int> Kind;
        TAuthority Authority;
        const char *Item;
        // Empty means that the menu state has no word on it, which is a different expectation from
        // false.
        std::optional<bool> Visible;
        std::optional<bool> Enabled;
    };
    using A = TAuthority;
    const Case cases[] = {
        {0, A::Editor, "mnuAddRegion", true, true},     {1, A::Editor, "mnuAddRegion", false, {}},
        {1, A::Editor, "MnuAddSite", true, true},       {2, A::Editor, "MnuAddSite", false, {}},
        {2, A::Editor, "mnuAddPanel", true, true},      {3, A::Editor, "mnuAddPanel", false, {}},
        {0, A::Editor, "mnuDelete", false, {}},         {2, A::Editor, "mnuDelete", true, {}},
        {-1, A::Editor, "mnuDelete", true, {}},         {-1, A::Editor, "mnuSeparator", false, {}},
        {1, A::Editor, "mnuSeparator", true, {}},       {0, A::Administrator, "mnuCreateFromTemplate", true, true},
        {2, A::Owner, "mnuCreateFromTemplate", true, false}, {9, A::Administrator, "mnuCreateFromTemplate", false, {}},
        {9, A::Editor, "mnuSaveAsTemplate", true, {}},  {0, A::Editor, "mnuSaveAsTemplate", false, {}},
        {{}, A::Editor, "mnuSaveAsTemplate", false, {}}, {{}, A::Editor, "mnuCreateFromTemplate", false, {}},
    };
    for (const Case &c : cases) {
        // The 99 only labels a row without a kind in the trace; the call below gets the empty
        // value.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Kind.value_or(99)).arg(QLatin1String(c.Item)).toStdString());
        const MenuState state = ConfigureMenuFor(c.Kind, c.Authority);
        const TMenuItemState *item = state.Find(QLatin1String(c.Item));
        ASSERT_TRUE(item);
        // Both sides are optional, so an unset state matches only an empty expectation and never
        // false.
        EXPECT_EQ(item->Visible, c.Visible);
        EXPECT_EQ(item->Enabled, c.Enabled);
    }
    // Adding a region has no entry when nothing is selected, whereas the template items in the
    // table get one that hides them.
    EXPECT_EQ(ConfigureMenuFor(std::nullopt, TAuthority::Editor).Find(QStringLiteral("mnuAddRegion")), nullptr);
}

// The first argument has three states: no current panel, an addressable one or a conventional one.
// Without a panel the panel report is disabled and two other items get no entry; with one, each
// family hides reports that the other shows.
TEST(TreeMenuRules, ReportMenusByCurrentPanel)
{
    const MenuState none = ReportMenusFor(std::nullopt, 4);
    EXPECT_FALSE(*none.Find(QStringLiteral("mnuReportPanel"))->Enabled);
    EXPECT_EQ(none.Find(QStringLiteral("mnuReportPanelStatus")), nullptr);
    EXPECT_EQ(none.Find(QStringLiteral("mnuReportREL")), nullptr);
    const MenuState tovra = ReportMenusFor(true, 4);
    EXPECT_TRUE(*tovra.Find(QStringLiteral("mnuReportPanelWalkTest"))->Visible);
    EXPECT_FALSE(*tovra.Find(QStringLiteral("mnuReportPanelStatus"))->Visible);
    EXPECT_TRUE(*tovra.Find(QStringLiteral("mnuTool"))->Enabled);
    EXPECT_TRUE(*tovra.Find(QStringLiteral("mnuReportREL"))->Visible);
    const MenuState conv = ReportMenusFor(false, 4);
    EXPECT_FALSE(*conv.Find(QStringLiteral("mnuDialerReport"))->Visible);
    EXPECT_TRUE(*conv.Find(QStringLiteral("mnuReportPanelStatus"))->Visible);
    EXPECT_FALSE(*conv.Find(QStringLiteral("mnuReportREL"))->Visible);
    // An addressable panel is not enough for this report: edition 4 shows it above, while 3 and 6
    // hide it. The edition is cast to int because a quint8 would be streamed as a character.
    for (const quint8 edition : {3, 6})
        EXPECT_FALSE(*ReportMenusFor(true, edition).Find(QStringLiteral("mnuReportREL"))->Visible) << int(edition);
}

} // namespace
} // namespace qorv
