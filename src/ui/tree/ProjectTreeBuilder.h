#pragma once
// The content of the project tree as plain nodes: the project, its named regions and sites, its
// panels and below each panel the fixed nodes of its configuration, each with its node code. The
// tree view shows these nodes; nothing here knows the view.
#include "projects/PropStorageItem.h"
#include "properties/PropertyType.h"

#include <QString>

#include <functional>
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

// Where the entry of a region (Level 1), site (2) or panel (3) node is in the store; Level 0: the
// node stands for no entry.
struct TStorePlace
{
    int Level = 0;
    int Region = 0;
    int Site = 0;
    int Panel = 0;
};
// The store item of a place (none for Level 0), and the place of an item (Level 0 for none).
std::shared_ptr<TRegionItem> MakeStoreItem(const TStorePlace &Place);
TStorePlace PlaceOf(const TRegionItem *Item);

// Receives the nodes of a tree one at a time, depth first in document order, each after its parent.
class TProjectNodeSink
{
public:
    virtual ~TProjectNodeSink() = default;
    // Parent is what Add returned for the parent, -1 for the top node; returns the node's number.
    virtual int Add(int Parent, const QString &Caption, std::optional<int> Code, int Kind, const TStorePlace &Place) = 0;
};

// The nodes BuildProjectNodes makes, without the nodes below the panels, told to Sink as the
// document is walked: nothing of the whole tree is kept on the way. Progress, when set, hears how
// many of the project's regions were walked and how many there are, now and then.
void WalkProjectNodes(const TPropProject &Project, const QString &Name, TProjectNodeSink &Sink,
                      const std::function<void(int Done, int Total)> &Progress = nullptr);

// The whole tree of the open project store under a project node captioned Name. Regions and sites
// without a name are not shown (an unnamed region only when it holds exactly one site). Without
// PanelParts the panel nodes come without the nodes below them (a view that shares them per model
// adds them).
TTreeNode BuildProjectNodes(const TPropProject &Project, const QString &Name, bool PanelParts = true);

} // namespace qorv
