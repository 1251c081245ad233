#pragma once
// The device tabs of the loop device window: which of the four show, their captions and the
// addresses each holds, by panel model and number of loops; and the texts and column widths that
// follow the tabs.
#include <QString>

#include <array>

namespace qorv {

class TTovraPanel;

struct TLoopTab
{
    bool Visible = false;
    QString Caption;
    int Loop = 1;
    int First = 1; // the address of the first grid row
    int Last = 0;  // the address of the last grid row
    int Count() const { return Last - First + 1; }
    bool Contains(int Address) const { return Address >= First && Address <= Last; }
};

class TLoopDeviceTabs
{
public:
    static constexpr int TabCount = 4;

    // SingleTab: one tab per loop holding every address (the Modules tabs hidden); else the
    // detectors take the first half of the addresses and the modules the second.
    TLoopDeviceTabs(bool SingleTab, int AddressesPerLoop, int LoopCount);
    explicit TLoopDeviceTabs(TTovraPanel &Panel);

    // Tab 1 loop 1 detectors (or devices), 2 loop 1 modules, 3 loop 2 detectors, 4 loop 2 modules.
    const TLoopTab &Tab(int Number) const { return FTabs.at(Number - 1); }
    bool SingleTab() const { return FSingleTab; }
    // The tab of Loop that holds Address; 0 when none does.
    int TabOf(int Loop, int Address) const;

private:
    std::array<TLoopTab, TabCount> FTabs;
    bool FSingleTab;
};

// The Tarn and Gavy lines, and the small Ruvo and Lorn models, keep all of a loop's devices in one
// tab.
bool HasSingleDeviceTab(TTovraPanel &Panel);
// The Tarn and Gavy lines list every model on one tab whatever the edition.
bool ListsAllModels(TTovraPanel &Panel);

// The status bar: "Total Devices : " with both loops' count; "(loop %d) Number of Devices : " with
// the current loop and its count.
QString TotalDevicesText(int Count);
QString LoopDevicesText(int Loop, int Count);

// The widths of the five grid columns for a grid Width wide.
std::array<int, 5> LoopGridColumnWidths(int Width);
// The same, but no column narrower than its Minimum (what its title and its texts need): "Device
// Type" takes what the others leave, at least its own minimum. The columns may then be wider than
// the grid, which scrolls.
std::array<int, 5> LoopGridColumnWidths(int Width, const std::array<int, 5> &Minimum);

} // namespace qorv
