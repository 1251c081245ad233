#pragma once
// The content of the project tree as plain nodes: the project, its named regions and sites, its
// panels and below each panel the fixed nodes of its configuration, each with its node code. The
// tree view shows these nodes; nothing here knows the view.
#include "projects/PropStorageItem.h"
#include "properties/PropertyType.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace qorv {

class TPropProject;

// The node kinds, which are also the image indexes of the tree's image list: 0 the project, 1 a
// region, 2 a site, 3 to 22 a panel (by model), -1 every node below a panel.
enum TNodeKindValue : int { nkPart = -1, nkProject = 0, nkRegion = 1, nkSite = 2, nkFirstPanel = 3 };

inline bool IsPanelKind(int Kind) { return Kind >= nkFirstPanel; }

struct TTreeNode
{
    QString Caption;
    std::optional<int> Code; // none for a panel of an unknown model
    int Kind = nkPart;
    // The store positions of region, site and panel nodes (a TRegionItem, TSiteItem or TPanelItem);
    // kept on the node because hidden levels make sibling indexes differ from store positions.
    std::shared_ptr<TRegionItem> Item;
    std::vector<TTreeNode> Children;

    TTreeNode &Add(const QString &ChildCaption, int ChildCode, int ChildKind = nkPart)
    {
        Children.push_back(TTreeNode{ChildCaption, ChildCode, ChildKind, nullptr, {}});
        return Children.back();
    }
};

// The panel digit of a model: 3 to 8 for the conventional models (TarnA-C and DuntA-C share BromA-C's
// digits), 9 for every addressable model.
int PanelDigit(TPanelType Model);
// The tree image of a panel of that model; 3 for a value outside the table.
int PanelImageIndex(int Model);

// Gives a panel node its code and the nodes of its configuration.
void BuildConventionalPanelNodes(TTreeNode &PanelNode, int Digit);
void BuildTovraPanelNodes(TTreeNode &PanelNode, int Digit);
// The panel node of an entry: caption, kind, code and subtree by its model; a PANELTYPE that names
// no model gives a node without code or children.
TTreeNode MakePanelNode(const QString &Name, const QString &PanelTypeText, int Region, int Site, int Panel);

// The whole tree of the open project store under a project node captioned Name. Regions and sites
// without a name are not shown (an unnamed region only when it holds exactly one site). Without
// PanelParts the panel nodes come without the nodes below them (a view that shares them per model
// adds them).
TTreeNode BuildProjectNodes(const TPropProject &Project, const QString &Name, bool PanelParts = true);

} // namespace qorv
