/*
 * Turns a project's stored outline into the navigation tree, and builds the fixed configuration
 * nodes that hang below a panel. WalkProjectNodes reads the outline once and hands each node to a
 * sink, which answers with a handle that the walk passes back as the parent of later nodes.
 * BuildProjectNodes plugs in a sink that makes plain TTreeNode objects, while MakePanelNode makes
 * a single panel node without a walk. Both reduce the panel type text to a digit from 3 to 9,
 * which picks the set of child nodes and starts their codes.
 */
#include "ui/tree/ProjectTreeBuilder.h"

#include "foundation/Common.h"
#include "projects/PropProject.h"
#include "properties/Conversions.h"

#include <array>
#include <map>

namespace qorv {

namespace {

// Models 3 (first family) and 6 (second family) have three zones, the second models five, the third
// models ten; the third models have four NACs.
int ModelStep(int Digit) { return Digit <= 5 ? Digit - 3 : Digit - 6; }

// An unreadable type text becomes an empty result instead of an exception, so one such panel does
// not stop the whole tree from being built.
std::optional<TPanelType> ModelOf(const QString &Text)
{
    try {
        return PanelTypeFromName(Text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

// The digit is the panel node's own code and the leading digit of the codes below it. Models with
// the same layout share one: TarnB, BromB and DuntB all give 7. Any model not listed gives 9,
// which callers test for to choose the addressable node set.
int PanelDigit(TPanelType Model)
{
    switch (Model) {
    case TPanelType::KelmA: return 3;
    case TPanelType::KelmB: return 4;
    case TPanelType::KelmC: return 5;
    case TPanelType::TarnA: case TPanelType::BromA: case TPanelType::DuntA: return 6;
    case TPanelType::TarnB: case TPanelType::BromB: case TPanelType::DuntB: return 7;
    case TPanelType::TarnC: case TPanelType::BromC: case TPanelType::DuntC: return 8;
    default: return 9;
    }
}

// Callers pass -1 when the type text named no model; that and any other ordinal outside the table
// give 3, the same image as ordinal 0.
int PanelImageIndex(int Model)
{
    // By TPanelType ordinal.
    static constexpr std::array<int, 20> Images{3, 5, 7, 9, 11, 13, 9, 11, 13, 9, 11, 13, 16, 20, 17, 21, 18, 22, 15, 19};
    return Model >= 0 && Model < int(Images.size()) ? Images[size_t(Model)] : 3;
}

// Digit must be 3 to 8, because the zone table is indexed by its step without a check. Each level
// appends a digit to its parent's code: for digit 5 the dialer is 54, its accounts 542 and the
// first account 5421.
void BuildConventionalPanelNodes(TTreeNode &PanelNode, int Digit)
{
    static constexpr std::array<int, 3> Zones{3, 5, 10};
    const int step = ModelStep(Digit);
    const int f = Digit * 10;
    PanelNode.Code = Digit;
    PanelNode.Add(Tx("Contact"), f + 0);
    PanelNode.Add(Tx("Banner"), f + 1);
    TTreeNode &idcs = PanelNode.Add(Tx("IDCs"), f + 2);
    // Counting from n - 1 keeps ten zones within one final digit: for digit 5 they run from 520 to
    // 529, where n itself would end at 530, inside the NAC range. NAC codes do use n, as there are
    // at most four.
    for (int n = 1; n <= Zones[size_t(step)]; ++n)
        idcs.Add(Tx("IDC ") + QString::number(n), (f + 2) * 10 + n - 1);
    TTreeNode &nacs = PanelNode.Add(Tx("NACs"), f + 3);
    for (int n = 1; n <= (step == 2 ? 4 : 2); ++n)
        nacs.Add(Tx("NAC ") + QString::number(n), (f + 3) * 10 + n);
    TTreeNode &dialer = PanelNode.Add(Tx("Dialer"), f + 4);
    const int d = (f + 4) * 10;
    TTreeNode &config = dialer.Add(Tx("Configuration"), d + 1);
    config.Add(Tx("Basic Configuration"), (d + 1) * 10 + 1);
    config.Add(Tx("Advanced Configuration"), (d + 1) * 10 + 2);
    TTreeNode &accounts = dialer.Add(Tx("Accounts"), d + 2);
    accounts.Add(Tx("Account 1"), (d + 2) * 10 + 1);
    accounts.Add(Tx("Account 2"), (d + 2) * 10 + 2);
    TTreeNode &events = dialer.Add(Tx("Events"), d + 3);
    events.Add(Tx("System"), (d + 3) * 10 + 1);
    events.Add(Tx("IDC "), (d + 3) * 10 + 2);
    events.Add(Tx("NAC "), (d + 3) * 10 + 3);
    if (Digit <= 5)
        events.Add(Tx("Restore"), (d + 3) * 10 + 4);
    PanelNode.Add(Tx("Peripherals"), f + 5);
}

// Digit sets only the panel node's own code; the codes below are literals and must agree with the
// tables that interpret them. Each group is filled before its next sibling is added, since
// children sit in a vector and growth may move them.
void BuildTovraPanelNodes(TTreeNode &PanelNode, int Digit)
{
    PanelNode.Code = Digit;
    PanelNode.Add(Tx("Contact"), 90);
    PanelNode.Add(Tx("Banner"), 91);
    PanelNode.Add(Tx("NACs"), 92);
    PanelNode.Add(Tx("Zones"), 93);
    // The two-digit codes 90 to 99 are all taken by other children of the panel, so this node and
    // the next use three digits although they are on the same level.
    PanelNode.Add(Tx("Correlations"), 910);
    PanelNode.Add(Tx("User Keys"), 911);
    TTreeNode &cms = PanelNode.Add(Tx("CMS"), 94);
    cms.Add(Tx("Telco Dialer"), 941);
    cms.Add(Tx("Telco Account 1"), 943);
    cms.Add(Tx("Telco Account 2"), 944);
    TTreeNode &ipDialers = cms.Add(Tx("IP Dialers "), 942);
    for (int n = 1; n <= 8; ++n)
        ipDialers.Add(Tx("IP Dialer ") + QString::number(n), 9420 + n);
    TTreeNode &ipAccounts = cms.Add(Tx("IP Accounts"), 945);
    for (int n = 1; n <= 8; ++n)
        ipAccounts.Add(Tx("IP Account") + QString::number(n), 9450 + n);
    cms.Add(Tx("Off Premises Defaults"), 946);
    TTreeNode &comm = PanelNode.Add(Tx("Communication"), 95);
    comm.Add(Tx("Modem"), 951);
    comm.Add(Tx("COM Port"), 952);
    comm.Add(Tx("TCP/IP"), 953);
    PanelNode.Add(Tx("Events"), 96);
    PanelNode.Add(Tx("Printer"), 97);
    TTreeNode &annunciators = PanelNode.Add(Tx("Annunciators"), 98);
    for (int n = 1; n <= 8; ++n)
        annunciators.Add(Tx("Annunciator ") + QString::number(n), 980 + n);
    TTreeNode &devices = PanelNode.Add(Tx("Devices"), 99);
    devices.Add(Tx("Configuration"), 991);
    devices.Add(Tx("Map"), 992);
}

TTreeNode MakePanelNode(const QString &Name, const QString &PanelTypeText, int Region, int Site, int Panel)
{
    TTreeNode node;
    node.Caption = Name;
    node.Item = std::make_shared<TPanelItem>(Region, Site, Panel);
    const std::optional<TPanelType> model = ModelOf(PanelTypeText);
    node.Kind = PanelImageIndex(model ? int(*model) : -1);
    // Without a known model the panel still appears, with its name and store position, but has no
    // code and no children.
    if (!model)
        return node;
    const int digit = PanelDigit(*model);
    if (digit == 9)
        BuildTovraPanelNodes(node, digit);
    else
        BuildConventionalPanelNodes(node, digit);
    return node;
}

std::shared_ptr<TRegionItem> MakeStoreItem(const TStorePlace &Place)
{
    switch (Place.Level) {
    case 1: return std::make_shared<TRegionItem>(Place.Region);
    case 2: return std::make_shared<TSiteItem>(Place.Region, Place.Site);
    case 3: return std::make_shared<TPanelItem>(Place.Region, Place.Site, Place.Panel);
    default: return nullptr;
    }
}

// The reverse of MakeStoreItem. The region answer comes last because panel and site items are
// region items too; levels below the item's own are filled with 0.
TStorePlace PlaceOf(const TRegionItem *Item)
{
    if (!Item)
        return {};
    if (const auto *panel = dynamic_cast<const TPanelItem *>(Item))
        return {3, panel->Region(), panel->Site(), panel->Panel()};
    if (const auto *site = dynamic_cast<const TSiteItem *>(Item))
        return {2, site->Region(), site->Site(), 0};
    return {1, Item->Region(), 0, 0};
}

namespace {

// The code and kind of a panel node by its PANELTYPE text, found once per text of a tree.
class TPanelKinds
{
public:
    struct TKind
    {
        std::optional<int> Code;
        int Kind = nkFirstPanel;
    };

    const TKind &Of(const QString &PanelType)
    {
        auto found = FKinds.find(PanelType);
        if (found == FKinds.end()) {
            const std::optional<TPanelType> model = ModelOf(PanelType);
            TKind kind{model ? std::optional<int>(PanelDigit(*model)) : std::nullopt,
                       PanelImageIndex(model ? int(*model) : -1)};
            found = FKinds.emplace(PanelType, kind).first;
        }
        return found->second;
    }

private:
    std::map<QString, TKind> FKinds;
};

// Makes the plain tree: each node a TTreeNode, a panel's configuration nodes below it when asked
// for (made once per panel digit and copied).
class TTreeNodeSink : public TProjectNodeSink
{
public:
    explicit TTreeNodeSink(bool PanelParts) : FPanelParts(PanelParts) {}

    // Returns the node's index in FNodes, to be passed as Parent for its children; a negative
    // Parent sets the root.
    int Add(int Parent, const QString &Caption, std::optional<int> Code, int Kind, const TStorePlace &Place) override
    {
        // A node's children only grow while it is on the path being walked: the pointers to that
        // path stay good (a node is moved only when a later sibling of it is added).
        TTreeNode node{Caption, Code, Kind, MakeStoreItem(Place), {}};
        // The kind test is needed because project, region and site nodes also carry codes (0, 1
        // and 2); a panel of unknown model has none and gets no parts.
        if (FPanelParts && IsPanelKind(Kind) && Code)
            node.Children = PartsOf(*Code);
        TTreeNode *made = &FRoot;
        if (Parent < 0)
            FRoot = std::move(node);
        else
            made = &FNodes[size_t(Parent)]->Children.emplace_back(std::move(node));
        FNodes.push_back(made);
        return int(FNodes.size()) - 1;
    }

    // Moves the tree out, so it is called once, after the walk.
    TTreeNode Take() { return std::move(FRoot); }

private:
    const std::vector<TTreeNode> &PartsOf(int Digit)
    {
        auto found = FParts.find(Digit);
        if (found == FParts.end()) {
            TTreeNode panel;
            if (Digit == 9)
                BuildTovraPanelNodes(panel, Digit);
            else
                BuildConventionalPanelNodes(panel, Digit);
            found = FParts.emplace(Digit, std::move(panel.Children)).first;
        }
        return found->second;
    }

    bool FPanelParts;
    TTreeNode FRoot;
    std::vector<TTreeNode *> FNodes;
    std::map<int, std::vector<TTreeNode>> FParts;
};

} // namespace

void WalkProjectNodes(const TPropProject &Project, const QString &Name, TProjectNodeSink &Sink,
                      const std::function<void(int Done, int Total)> &Progress)
{
    const int root = Sink.Add(-1, Name, 0, nkProject, {});
    // The regions are counted only when someone listens to the progress.
    const int regions = Progress ? Project.RegionCount() : 0;
    constexpr int ProgressStep = 1024;
    TPanelKinds panels;
    // The nodes that hold the sites of the region walked and the panels of the site walked: an
    // entry without a name is not shown, what it holds is (a hand-made file may put several sites
    // in an unnamed region, or several panels in an unnamed site, and none of them may vanish from
    // the tree; the nodes carry their store positions).
    int siteHolder = root;
    int panelHolder = root;
    // Each region must be reported before its sites and each site before its panels, because the
    // callbacks attach to the holder set last. A site in an unnamed region 4 goes directly under
    // the root, yet its place still says region 4.
    Project.WalkOutline(
        {[&](int r, const QString &Region) {
             if (Progress && r % ProgressStep == 0)
                 Progress(r, regions);
             siteHolder = Region.isEmpty() ? root : Sink.Add(root, Region, 1, nkRegion, {1, r, 0, 0});
         },
         [&](int r, int s, const QString &Site) {
             panelHolder = Site.isEmpty() ? siteHolder : Sink.Add(siteHolder, Site, 2, nkSite, {2, r, s, 0});
         },
         [&](int r, int s, int p, const QString &Panel, const QString &PanelType) {
             const TPanelKinds::TKind &kind = panels.Of(PanelType);
             // Unlike a region or site, a panel without a name still gets a node.
             Sink.Add(panelHolder, Panel, kind.Code, kind.Kind, {3, r, s, p});
         }});
    // Reports completion whatever the step left over; a project without regions gives 0 of 0.
    if (Progress)
        Progress(regions, regions);
}

TTreeNode BuildProjectNodes(const TPropProject &Project, const QString &Name, bool PanelParts)
{
    TTreeNodeSink sink(PanelParts);
    WalkProjectNodes(Project, Name, sink);
    return sink.Take();
}

} // namespace qorv
