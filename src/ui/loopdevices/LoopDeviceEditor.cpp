/*
 * Ties the tabs, selection, placement and change rules of the loop device window together and
 * works out what a row selection means. Devices reach the change rules by three paths: placement's
 * creation signal, selecting a row and selecting all. The current tab is handed on to placement,
 * so both work on the same loop and address range. One selection object is passed to placement and
 * the grids, and the current grid is refreshed after a selection change here.
 */
#include "ui/loopdevices/LoopDeviceEditor.h"

#include "panels/DefaultDevices.h"
#include "panels/TovraPanel.h"
#include "properties/HelpUrl.h"

namespace qorv {

// FTabs and FSelection are declared before FPlacement in the class, so they exist when its
// constructor binds references to them; keep that order.
TLoopDeviceEditor::TLoopDeviceEditor(TTovraPanel &Panel, TDefaultDevices &Database, const IProjectUser *User)
    : FPanel(Panel), FDatabase(Database), FTabs(Panel), FPlacement(Panel, Database, FTabs, FSelection, User),
      FRules(Panel, Database, User)
{
    for (int n = 1; n <= TLoopDeviceTabs::TabCount; ++n)
        FGrids[n - 1] = std::make_unique<TLoopGridRows>(Panel, FTabs.Tab(n), n, FSelection, User);
    QObject::connect(&FPlacement, &TLoopDevicePlacement::DeviceCreated, &FRules,
                     [this](TPropDevice &Device) { FRules.Attach(Device); });
    QObject::connect(&FRules, &TDeviceChangeRules::GridChanged, &FRules, [this] { CurrentGrid().Refresh(); });
}

TLoopDeviceEditor::~TLoopDeviceEditor() = default;

void TLoopDeviceEditor::SetCurrentTab(int Tab)
{
    // An unknown number changes nothing, so FCurrentTab stays within 1 to TabCount and the index
    // Tab - 1 in Grid stays valid.
    if (Tab < 1 || Tab > TLoopDeviceTabs::TabCount)
        return;
    FCurrentTab = Tab;
    FPlacement.SetCurrentTab(Tab);
}

TLoopDeviceEditor::TRowSelection TLoopDeviceEditor::SelectRow(int Row, bool Ctrl)
{
    JustScrolled = false;
    TRowSelection result;
    TLoopGridRows &grid = CurrentGrid();
    TPropDevice *device = grid.DeviceAtRow(Row);
    if (!device) {
        FSelection.Clear(FCurrentTab);
        result.ClearNotifications = true;
        grid.Refresh();
        return result;
    }
    const int address = grid.AddressOfRow(Row);
    if (Ctrl) {
        FSelection.Toggle(FCurrentTab, address);
        // Ctrl on a row that was already selected takes it out again, and its notifications go
        // with it; the device is still returned.
        result.ClearNotifications = !FSelection.IsSelected(FCurrentTab, address);
        result.AddToSelection = true;
    } else {
        FSelection.Clear(FCurrentTab);
        FSelection.Select(FCurrentTab, address);
        result.ClearNotifications = true;
    }
    // The property list of the device's type, without touching its values.
    FDatabase.ApplyDeviceTypeDefaults(*device, false);
    // Remembered anew for each selected row, so that DeviceChanged compares a new type with this
    // device's type and not with that of the row selected before.
    FRules.RememberType(*device);
    if (device->Parent_Address() > 0)
        if (TPropDevice *parent = FPanel.Devices().DeviceByAddress(device->LoopNumber(), device->Parent_Address()))
            FDatabase.ApplyAddressDefaults(*parent, *device);
    FRules.Attach(*device);
    result.Device = device;
    grid.Refresh();
    return result;
}

std::vector<TPropDevice *> TLoopDeviceEditor::SelectAll()
{
    FSelection.Clear(FCurrentTab);
    std::vector<TPropDevice *> inTab;
    const TTovraDevices &devices = FPanel.Devices();
    const int loop = CurrentLoop();
    const TLoopTab &tab = FTabs.Tab(FCurrentTab);
    for (TPropDevice *device : devices.Devices(loop)) {
        const int address = device->Device_Address();
        if (!tab.Contains(address))
            continue;
        FSelection.Select(FCurrentTab, address);
        FRules.Attach(*device);
        inTab.push_back(device);
    }
    CurrentGrid().Refresh();
    return inTab;
}

std::vector<TPropDevice *> TLoopDeviceEditor::SelectedDevices()
{
    std::vector<TPropDevice *> selected;
    // An address without a device is left out, so the result can be shorter than the selection.
    for (const int address : FSelection.Addresses(FCurrentTab))
        if (TPropDevice *device = FPanel.Devices().DeviceByAddress(CurrentLoop(), address))
            selected.push_back(device);
    return selected;
}

QString TLoopDeviceEditor::TotalText() const
{
    const TTovraDevices &devices = FPanel.Devices();
    return TotalDevicesText(devices.DeviceCount(1) + devices.DeviceCount(2));
}

QString TLoopDeviceEditor::LoopText() const
{
    return LoopDevicesText(CurrentLoop(), FPanel.Devices().DeviceCount(CurrentLoop()));
}

QString TLoopDeviceEditor::ModelHelpPage(const QString &Caption)
{
    return EmbeddedHelpUrl(QStringLiteral("Tovra\\Device_Model_") +
                           QString(Caption).replace(QLatin1Char(' '), QLatin1Char('_')));
}

} // namespace qorv
