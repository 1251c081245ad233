#pragma once
// How the loop device window adds devices at addresses, deletes them and moves them. A loop address
// holds at most one device; some models take a block of consecutive addresses (pairs, releasing
// modules, zone-interface blocks of 18), and a block moves and goes as a whole. Every change goes
// straight into the panel, which keeps its loop lists and document in step; memberships live in the
// devices, so a moved device keeps them.
//
// Users below Editor may look but not change: every operation here refuses them.
#include "ui/loopdevices/LoopDeviceTabs.h"
#include "ui/loopdevices/LoopSelection.h"

#include <QObject>

namespace qorv {

class IProjectUser;
class TDefaultDevices;
class TPropDevice;
class TTovraPanel;

class TLoopDevicePlacement : public QObject
{
    Q_OBJECT
public:
    TLoopDevicePlacement(TTovraPanel &Panel, TDefaultDevices &Database, const TLoopDeviceTabs &Tabs,
                         TLoopSelection &Selection, const IProjectUser *User);

    // The active tab (1 to 4): its loop and address range bound every operation.
    void SetCurrentTab(int Tab) { FTab = Tab; }
    int CurrentTab() const { return FTab; }
    int CurrentLoop() const { return FTabs.Tab(FTab).Loop; }
    int FirstAddressOfTab() const { return FTabs.Tab(FTab).First; }
    int LastAddressOfTab() const { return FTabs.Tab(FTab).Last; }
    // The quantity box's text: how many units AddDevices places (1 when it is no number).
    void SetQuantityText(const QString &Text);
    int Quantity() const { return FQuantity; }
    // The row that the last move made current; 0 before any.
    int CurrentAddress() const { return FCurrentAddress; }

    bool MayEdit() const;

    // A model dropped from the list on Address: for a zone-interface output model its input block
    // first (nothing at all for the NAC variants), then AddDevices. The device to show, the one at
    // SelectedAddress (the address the tab's selection then holds); none when nothing was added.
    TPropDevice *AddFromList(int Address, int Model, int &SelectedAddress);
    // Quantity units of Model from Address on Loop; the device at the first address of the last unit,
    // none (with the reason shown) when nothing was added.
    TPropDevice *AddDevices(int Loop, int Address, int Model);
    // Wexo_M78_OPT and Tarn_M72_OPT: adds the input block of 18 at Address and moves Address past
    // it. False for the NAC variants (the caller stops) and when the block could not be added.
    bool AddZoneInterfaceOutput(int Model, int &Address);

    void DeleteDeviceAt(int Loop, int Address);
    // Every selected row of the active tab; a failure is shown ("DeleteSelected " + message).
    void DeleteSelected();
    // Moves the device (or its whole block) at From to To; the reasons for refusing, and a failure
    // halfway ("ChangeAddress " + message), are shown. True when the device moved.
    bool ChangeAddress(int From, int To);
    void MoveDualAddressDevice(TPropDevice &Device, int To);
    void MoveMultiAddressDevice(TPropDevice &Device, int To);

    // Count addresses from First lie inside the active tab and hold no device on its loop.
    bool AreAddressesFree(int First, int Count) const;
    int ZoneInterfaceBlockStart(TPropDevice &Device) const;
    int RelModuleCount(int Loop) const;

signals:
    // Every device the placement creates, placed and named (the window shows it and attaches its
    // rules).
    void DeviceCreated(TPropDevice &Device);

private:
    TPropDevice *At(int Address) const;
    void Remove(int Loop, int Address);
    void Show(const QString &Text) const;
    void PrepareCreated(TPropDevice &Device, int Loop, int Start);
    bool MoveBlock(TPropDevice &Device, int Start, int To);

    TTovraPanel &FPanel;
    TDefaultDevices &FDatabase;
    const TLoopDeviceTabs &FTabs;
    TLoopSelection &FSelection;
    const IProjectUser *FUser;
    int FTab = 1;
    int FQuantity = 1;
    int FCurrentAddress = 0;
};

// "Loop %d Device %3.3d": the first message line of a new device.
QString NewDeviceMessageLine(int Loop, int Address);

} // namespace qorv
