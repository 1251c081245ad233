#pragma once
// The rules of the addressable panel pages (the page control pcTovra): the pictures of the NACs, IP
// accounts and annunciators, the annunciator and loop settings edited on the pages, the Devices
// tab's controls, who may edit there, the clicks that select a tree node, and the name the dialer
// events are exported under. Each works on the panel's objects; the window only shows the result.
#include "properties/PropertyType.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qorv {

class TTovraPanel;

// Operators and Visitors only look at a panel.
bool IsLookOnlyLevel(TAuthority Level);

// ---- Pictures ----

// IP account Number (1 to 8): image 1 of the accounts' list when its Account_ID is set, image 0
// when it is "FFFF" (no account).
int IPAccountPicture(TTovraPanel &Panel, int Number);

struct TAnnunciatorView
{
    int Picture = 1;      // 0 when the annunciator is on (Annunciator_Type not 0), else 1
    bool Enabled = false; // the "Enabled" box
};
TAnnunciatorView AnnunciatorView(TTovraPanel &Panel, int Number);
// The "Enabled" box clicked: Annunciator_Type 1 when checked, 0 when not; the tree node to select.
int SetAnnunciatorEnabled(TTovraPanel &Panel, int Number, bool Checked);

struct TNacPictures
{
    bool Nac3Visible = false;
    bool Nac4Visible = false;
};
// NAC 3 shows when the panel has three NACs or more and NAC 1 is class B; NAC 4 likewise with NAC
// 2. A hidden NAC 3 or 4 of a panel with more than two NACs is driven by no correlation: its
// Correlation_OUT becomes "0".
TNacPictures RefreshNacPictures(TTovraPanel &Panel);

// ---- Devices tab ----

struct TLoopView
{
    bool Mapping = false;        // "Enable Mapping" checked
    bool MappingVisible = false; // hidden in editions 3 and 6
    bool ClassA = false;
    bool ClassB = false;
};

struct TDevicesTabView
{
    TLoopView Loops[2];
    bool Loop2Visible = false;  // the "Loop 2" group: the panel has two loops
    int FastGroupIndex = -1;    // the "Fast Group Range" item
    bool LutreVisible = false;  // the sensor-family box is never offered
    bool LutreChecked = false;
    bool LoopGroupsEnabled = false; // both loop groups: not for Operators and Visitors
};
TDevicesTabView DevicesTabView(TTovraPanel &Panel, int Edition, TAuthority Level);

// The Devices tab's edits of loop 1 or 2.
void SetLoopMapping(TTovraPanel &Panel, int Loop, bool Checked);
void SetLoopClassA(TTovraPanel &Panel, int Loop, bool Checked);
void SetLoopClassB(TTovraPanel &Panel, int Loop, bool Checked);
// The "Fast Group Range" item Index chosen (none chosen: -1, nothing changes).
void SetFastGroupRange(TTovraPanel &Panel, int Index);

// ---- Navigation ----

// A page click that selects the tree node Code under the current panel: Ctrl adds it to the
// selection (and turns multi-selection on) unless the click is plain.
struct TPageNavigation
{
    int Code = 0;
    bool Plain = false;
};

// The clicks of data/ui/TovraNavigation.txt, by control name.
class TTovraNavigationTable
{
public:
    static const TTovraNavigationTable &Builtin();
    explicit TTovraNavigationTable(const QList<QStringList> &Rows);

    std::optional<TPageNavigation> Find(const QString &Control) const;
    // Every control of the table, in its order.
    QStringList Controls() const;

private:
    struct TEntry
    {
        QString Control;
        TPageNavigation Navigation;
    };
    std::vector<TEntry> FEntries;
};

// The NAC pictures and panels (Tag 1 to 4) show their NAC in the inspector; the Tag of such a
// control name, none for any other control.
std::optional<int> NacPictureTag(const QString &Control);

// ---- Export of dialer events ----

// The name the export proposes: the tree's top node, "_" and the panel's name.
QString DialerEventsFileName(const QString &TopNode, const QString &PanelName);

} // namespace qorv
