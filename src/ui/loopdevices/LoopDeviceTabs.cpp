/*
 * Works out the tab layout of both loops once, at construction, and then answers from that table
 * which visible tab holds an address. The panel constructor only gathers the three facts the
 * layout depends on and passes them to the plain one. The column widths are simple arithmetic on
 * the grid's width, with a second version that raises them to given minimums.
 */
#include "ui/loopdevices/LoopDeviceTabs.h"

#include <algorithm>

#include "foundation/Common.h"
#include "panels/TovraModels.h"

namespace qorv {

TLoopDeviceTabs::TLoopDeviceTabs(bool SingleTab, int AddressesPerLoop, int LoopCount) : FSingleTab(SingleTab)
{
    // Both loops are filled in even on a one-loop panel, so all four tabs can be read without a
    // check; a loop the panel lacks is only hidden.
    for (int loop = 1; loop <= 2; ++loop) {
        TLoopTab &detectors = FTabs[(loop - 1) * 2];
        TLoopTab &modules = FTabs[(loop - 1) * 2 + 1];
        detectors.Loop = modules.Loop = loop;
        const bool shown = loop <= LoopCount;
        if (SingleTab) {
            detectors = {shown, QStringLiteral("Loop %1 Devices").arg(loop), loop, 1, AddressesPerLoop};
            // First 1 and Last 0 give a Count of 0, so this tab contains no address.
            modules = {false, QStringLiteral("Loop %1 Modules").arg(loop), loop, 1, 0};
        } else {
            // 250 addresses give 1 to 125 and 126 to 250; an odd one goes to the modules.
            const int half = AddressesPerLoop / 2;
            detectors = {shown, QStringLiteral("Loop %1 Detectors").arg(loop), loop, 1, half};
            modules = {shown, QStringLiteral("Loop %1 Modules").arg(loop), loop, half + 1, AddressesPerLoop};
        }
    }
}

TLoopDeviceTabs::TLoopDeviceTabs(TTovraPanel &Panel)
    : TLoopDeviceTabs(HasSingleDeviceTab(Panel), Panel.AddressesPerLoop(), Panel.LoopCount())
{
}

int TLoopDeviceTabs::TabOf(int Loop, int Address) const
{
    for (int n = 1; n <= TabCount; ++n)
        if (Tab(n).Visible && Tab(n).Loop == Loop && Tab(n).Contains(Address))
            return n;
    return 0;
}

bool ListsAllModels(TTovraPanel &Panel)
{
    return dynamic_cast<TPanelTarn *>(&Panel) || dynamic_cast<TPanelHobe *>(&Panel);
}

bool HasSingleDeviceTab(TTovraPanel &Panel)
{
    const TPanelType model = Panel.GetModel();
    return ListsAllModels(Panel) || model == TPanelType::RuvoA || model == TPanelType::LornA;
}

QString TotalDevicesText(int Count)
{
    return TranslateText(QStringLiteral("Total Devices : ")) + QString::number(Count);
}

QString LoopDevicesText(int Loop, int Count)
{
    return TranslateText(QStringLiteral("(loop %d) Number of Devices : ")).replace(QStringLiteral("%d"), QString::number(Loop)) +
           QString::number(Count);
}

std::array<int, 5> LoopGridColumnWidths(int Width)
{
    std::array<int, 5> widths{};
    widths[0] = Width / 15 - 5;
    widths[1] = Width / 10 - 10;
    widths[3] = Width / 5;
    widths[4] = Width / 5;
    // Width 800 gives 48, 70, 352, 160 and 160, which leaves 10 pixels free.
    widths[2] = Width - widths[0] - widths[1] - widths[3] - widths[4] - 10;
    return widths;
}

std::array<int, 5> LoopGridColumnWidths(int Width, const std::array<int, 5> &Minimum)
{
    std::array<int, 5> widths = LoopGridColumnWidths(Width);
    int others = 0;
    for (int c : {0, 1, 3, 4}) {
        widths[c] = std::max(widths[c], Minimum[c]);
        others += widths[c];
    }
    widths[2] = std::max(Width - others - 10, Minimum[2]);
    return widths;
}

} // namespace qorv
