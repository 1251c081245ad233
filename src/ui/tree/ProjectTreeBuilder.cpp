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

std::optional<TPanelType> ModelOf(const QString &Text)
{
    try {
        return PanelTypeFromName(Text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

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

int PanelImageIndex(int Model)
{
    // By TPanelType ordinal.
    static constexpr std::array<int, 20> Images{3, 5, 7, 9, 11, 13, 9, 11, 13, 9, 11, 13, 16, 20, 17, 21, 18, 22, 15, 19};
    return Model >= 0 && Model < int(Images.size()) ? Images[size_t(Model)] : 3;
}

void BuildConventionalPanelNodes(TTreeNode &PanelNode, int Digit)
{
    static constexpr std::array<int, 3> Zones{3, 5, 10};
    const int step = ModelStep(Digit);
    const int f = Digit * 10;
    PanelNode.Code = Digit;
    PanelNode.Add(Tx("Contact"), f + 0);
    PanelNode.Add(Tx("Banner"), f + 1);
    TTreeNode &idcs = PanelNode.Add(Tx("IDCs"), f + 2);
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

void BuildTovraPanelNodes(TTreeNode &PanelNode, int Digit)
{
    PanelNode.Code = Digit;
    PanelNode.Add(Tx("Contact"), 90);
    PanelNode.Add(Tx("Banner"), 91);
    PanelNode.Add(Tx("NACs"), 92);
    PanelNode.Add(Tx("Zones"), 93);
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
    if (!model)
        return node;
    const int digit = PanelDigit(*model);
    if (digit == 9)
        BuildTovraPanelNodes(node, digit);
    else
        BuildConventionalPanelNodes(node, digit);
    return node;
}

namespace {

// The panel nodes of one tree. The nodes below a panel depend on its model alone: they are made
// once per model and copied, captions shared, rather than made and translated for every panel.
class TPanelNodeMaker
{
public:
    explicit TPanelNodeMaker(bool Parts) : FParts(Parts) {}

    TTreeNode Make(const TProjectPanelEntry &Entry, int r, int s, int p)
    {
        auto found = FModels.find(Entry.PanelType);
        if (found == FModels.end())
            found = FModels.emplace(Entry.PanelType, MakePanelNode(QString(), Entry.PanelType, 0, 0, 0)).first;
        const TTreeNode &model = found->second;
        return TTreeNode{Entry.Name, model.Code, model.Kind, std::make_shared<TPanelItem>(r, s, p),
                         FParts ? model.Children : std::vector<TTreeNode>()};
    }

private:
    bool FParts;
    std::map<QString, TTreeNode> FModels;
};

void AddSite(const TProjectSiteEntry &Entry, int r, int s, TTreeNode &Parent, TPanelNodeMaker &Panels)
{
    TTreeNode *holder = &Parent;
    // A site without a name is not shown, its panels are: a hand-made file may put several in
    // it, and none of them may vanish from the tree (the nodes carry their store positions).
    if (!Entry.Name.isEmpty()) {
        holder = &Parent.Add(Entry.Name, 2, nkSite);
        holder->Item = std::make_shared<TSiteItem>(r, s);
    }
    for (int p = 0; p < int(Entry.Panels.size()); ++p)
        holder->Children.push_back(Panels.Make(Entry.Panels[size_t(p)], r, s, p));
}

} // namespace

TTreeNode BuildProjectNodes(const TPropProject &Project, const QString &Name, bool PanelParts)
{
    TTreeNode root{Name, 0, nkProject, nullptr, {}};
    const std::vector<TProjectRegionEntry> regions = Project.Outline();
    TPanelNodeMaker panels(PanelParts);
    root.Children.reserve(regions.size());
    for (int r = 0; r < int(regions.size()); ++r) {
        const TProjectRegionEntry &entry = regions[size_t(r)];
        if (!entry.Name.isEmpty()) {
            TTreeNode &region = root.Add(entry.Name, 1, nkRegion);
            region.Item = std::make_shared<TRegionItem>(r);
            for (int s = 0; s < int(entry.Sites.size()); ++s)
                AddSite(entry.Sites[size_t(s)], r, s, region, panels);
        } else {
            // A region without a name is not shown, its sites are: a hand-made file may put several
            // in it, and none of them may vanish from the tree.
            for (int s = 0; s < int(entry.Sites.size()); ++s)
                AddSite(entry.Sites[size_t(s)], r, s, root, panels);
        }
    }
    return root;
}

} // namespace qorv
