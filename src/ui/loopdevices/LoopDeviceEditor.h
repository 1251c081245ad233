#pragma once
// The state and rules of the loop device window, apart from its widgets: the tabs, the selection
// of each tab, the grids' rows, placement and change rules, and what selecting rows, selecting all
// and dropping do. The window shows what this decides.
#include "ui/loopdevices/DeviceChangeRules.h"
#include "ui/loopdevices/LoopDevicePlacement.h"
#include "ui/loopdevices/LoopGridRows.h"

#include <array>
#include <memory>
#include <vector>

namespace qorv {

class TLoopDeviceEditor
{
public:
    TLoopDeviceEditor(TTovraPanel &Panel, TDefaultDevices &Database, const IProjectUser *User);
    ~TLoopDeviceEditor();
    TLoopDeviceEditor(const TLoopDeviceEditor &) = delete;
    TLoopDeviceEditor &operator=(const TLoopDeviceEditor &) = delete;

    TTovraPanel &Panel() { return FPanel; }
    TDefaultDevices &Database() { return FDatabase; }
    const TLoopDeviceTabs &Tabs() const { return FTabs; }
    TLoopSelection &Selection() { return FSelection; }
    TLoopDevicePlacement &Placement() { return FPlacement; }
    TDeviceChangeRules &Rules() { return FRules; }
    TLoopGridRows &Grid(int Tab) { return *FGrids.at(Tab - 1); }
    TLoopGridRows &CurrentGrid() { return Grid(FCurrentTab); }

    bool MayEdit() const { return FPlacement.MayEdit(); }
    int CurrentTab() const { return FCurrentTab; }
    int CurrentLoop() const { return FTabs.Tab(FCurrentTab).Loop; }
    void SetCurrentTab(int Tab);

    // Set by scrolling a grid; drops are refused while it is set.
    bool JustScrolled = false;
    bool CanDrop() const { return MayEdit() && !JustScrolled; }

    // A data row selected (with Ctrl: toggled into the selection). The device to inspect (added to
    // the inspector's selection with Ctrl, shown alone without), none for an empty row (the tab's
    // selection is then cleared). The device's hooks are attached and its type remembered.
    struct TRowSelection
    {
        TPropDevice *Device = nullptr;
        bool AddToSelection = false;   // Ctrl: join the inspector's selection
        bool ClearNotifications = false;
    };
    TRowSelection SelectRow(int Row, bool Ctrl);
    // Every device of the current loop selected; those of the active tab, in address order, for the
    // inspector.
    std::vector<TPropDevice *> SelectAll();
    // The devices selected in the active tab, in address order.
    std::vector<TPropDevice *> SelectedDevices();

    QString TotalText() const;
    QString LoopText() const;
    // The embedded help address of a model's page: "Tovra\Device_Model_" and the caption with
    // blanks as "_".
    static QString ModelHelpPage(const QString &Caption);

private:
    TTovraPanel &FPanel;
    TDefaultDevices &FDatabase;
    TLoopDeviceTabs FTabs;
    TLoopSelection FSelection;
    TLoopDevicePlacement FPlacement;
    TDeviceChangeRules FRules;
    std::array<std::unique_ptr<TLoopGridRows>, TLoopDeviceTabs::TabCount> FGrids;
    int FCurrentTab = 1;
};

} // namespace qorv
