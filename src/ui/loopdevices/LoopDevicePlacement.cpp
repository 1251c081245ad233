/*
 * Creates, deletes and re-addresses the devices of one loop tab while keeping blocks and pairs
 * whole. Each public change first asks MayEdit, then works out which addresses the unit covers,
 * checks the room and only then touches the panel's devices. The tab set from outside decides the
 * loop and the address limits, and the quantity decides how many units an add makes. Blocks are
 * found again later through Start_Address or, for zone interfaces, by walking down the
 * neighbouring addresses, so every create and move has to store the start and the pair links
 * correctly.
 */
#include "ui/loopdevices/LoopDevicePlacement.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "panels/DefaultDevices.h"
#include "panels/TovraPanel.h"
#include "projects/ProjectUser.h"
#include "ui/Prompter.h"
#include "ui/loopdevices/SerialNumbers.h"

#include <vector>

namespace qorv {

namespace {

// Addresses that one unit of a zone interface input model takes. Adding, deleting and moving all
// use this length, so they must agree on it.
constexpr int ZoneInterfaceBlock = 18;
// Limit for one loop, counting the modules already there plus the quantity being added. The
// warning in AddDevices spells the number out in its text, so the two have to change together.
constexpr int MaxRelModules = 10;

int ModelOf(TPropDevice &Device)
{
    return Ord(Device.Model());
}

QString Formatted(const QString &Text, int Value)
{
    // Translated before the number goes in, so the lookup sees the fixed text with its %d and not
    // a different text for each value.
    return TranslateText(Text).replace(QStringLiteral("%d"), QString::number(Value));
}

} // namespace

QString NewDeviceMessageLine(int Loop, int Address)
{
    // The address is padded with zeros to three digits: loop 1, address 7 gives "Loop 1 Device
    // 007".
    return QStringLiteral("Loop %1 Device %2").arg(Loop).arg(Address, 3, 10, QLatin1Char('0'));
}

TLoopDevicePlacement::TLoopDevicePlacement(TTovraPanel &Panel, TDefaultDevices &Database, const TLoopDeviceTabs &Tabs,
                                           TLoopSelection &Selection, const IProjectUser *User)
    : FPanel(Panel), FDatabase(Database), FTabs(Tabs), FSelection(Selection), FUser(User)
{
}

void TLoopDevicePlacement::SetQuantityText(const QString &Text)
{
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    // Empty text, words, zero and negative numbers all count as 1, so the quantity is never below
    // one: " 4 " gives 4, "-3" gives 1.
    FQuantity = ok && value > 0 ? value : 1;
}

bool TLoopDevicePlacement::MayEdit() const
{
    return MayChangeProject(FUser);
}

TPropDevice *TLoopDevicePlacement::At(int Address) const
{
    return FPanel.Devices().DeviceByAddress(CurrentLoop(), Address);
}

void TLoopDevicePlacement::Show(const QString &Text) const
{
    // Without a prompter the text is dropped; callers refuse through their return value, not
    // through this message.
    if (IPrompter *prompter = Prompter())
        prompter->Warning(MessageCaption(), Text);
}

bool TLoopDevicePlacement::AreAddressesFree(int First, int Count) const
{
    // The whole run has to lie inside the tab: First 5 with Count 3 covers 5 to 7, hence the - 1.
    // A run that reaches past either limit counts as not free, even if no device is there.
    if (First < FirstAddressOfTab() || First + Count - 1 > LastAddressOfTab())
        return false;
    for (int a = First; a < First + Count; ++a)
        if (At(a))
            return false;
    return true;
}

int TLoopDevicePlacement::RelModuleCount(int Loop) const
{
    const TTovraDevices &devices = FPanel.Devices();
    int count = 0;
    for (int i = 0; i < devices.DeviceCount(Loop); ++i)
        if (devices.DeviceAt(Loop, i)->Model() == TDeviceModel::Wexo_M43)
            ++count;
    // A module fills several addresses, so devices are counted and then divided: 20 devices at 10
    // addresses each make 2 modules. The lower bound of 1 keeps a zero address count from dividing
    // by zero.
    return count / std::max(1, FDatabase.GetNumberAddresses(Ord(TDeviceModel::Wexo_M43)));
}

// Walks down from Device for as long as the next lower address holds a member of the same block.
// Zone interface blocks can stand directly next to each other, so the outputs mark the border.
// Take a block at 19 to 36 with outputs at 35 and 36, and another output at 18: from 36 the one at
// 18 is the third output, so the walk ends and returns 19.
int TLoopDevicePlacement::ZoneInterfaceBlockStart(TPropDevice &Device) const
{
    const TTovraDevices &devices = FPanel.Devices();
    const int loop = Device.LoopNumber();
    const bool startIsInput = IsZoneInterfaceInput(ModelOf(Device));
    int address = Device.Device_Address();
    int outputs = IsZoneInterfaceOutputModel(ModelOf(Device)) ? 1 : 0;
    while (TPropDevice *lower = devices.DeviceByAddress(loop, address - 1)) {
        const int model = ModelOf(*lower);
        // Coming from an input, an output below it belongs to the preceding block: from input 20,
        // with an input at 19 and an output at 18, the start is 19.
        if (startIsInput && IsZoneInterfaceOutputModel(model))
            break;
        if (IsZoneInterfaceOutputModel(model))
            ++outputs;
        // A gap ends the walk in the loop condition; here a third output or a device of another
        // kind does.
        if (outputs > 2 || !IsZoneInterfaceModel(model))
            break;
        --address;
    }
    return address;
}

void TLoopDevicePlacement::PrepareCreated(TPropDevice &Device, int Loop, int Start)
{
    Device.SetCard_Address(Loop);
    Device.SetStart_Address(Start);
    Device.SetMessage_Line_1(NewDeviceMessageLine(Loop, Device.Device_Address()));
    // Emitted last, so a handler that attaches change hooks finds the loop, start and message line
    // already set.
    emit DeviceCreated(Device);
}

TPropDevice *TLoopDevicePlacement::AddFromList(int Address, int Model, int &SelectedAddress)
{
    SelectedAddress = Address;
    if (!MayEdit())
        return nullptr;
    if (IsZoneInterfaceOutputModel(Model)) {
        // Room for the input block and the outputs first, so that a refusal leaves no block behind.
        const int needed = ZoneInterfaceBlock + FQuantity;
        // For a quantity of 2 this asks for 18 + 2 = 20 free addresses. With Address 1 the input
        // block takes 1 to 18 and the outputs begin at 19.
        if (FDatabase.FindPrototype(Model) && !AreAddressesFree(Address, needed)) {
            Show(Formatted(QStringLiteral("Need %d empty slot for this operation"), needed));
            return nullptr;
        }
        if (!AddZoneInterfaceOutput(Model, Address))
            return nullptr;
    }
    // Address was moved past the input block for an output model, so the highlighted row becomes
    // that of the first output.
    SelectedAddress = Address;
    // The row the user picked stays the highlighted one, so it is that row's device that is shown,
    // not the last of a quantity.
    TPropDevice *last = AddDevices(CurrentLoop(), Address, Model);
    TPropDevice *picked = last ? At(Address) : nullptr;
    return picked ? picked : last;
}

bool TLoopDevicePlacement::AddZoneInterfaceOutput(int Model, int &Address)
{
    int input = 0;
    if (Model == Ord(TDeviceModel::Tarn_M72_OPT))
        input = Ord(TDeviceModel::Tarn_M72_IPT);
    else if (Model == Ord(TDeviceModel::Wexo_M78_OPT))
        input = Ord(TDeviceModel::Wexo_M78_IPT);
    else
        return false;
    // One input block, whatever the quantity box says.
    const int quantity = std::exchange(FQuantity, 1);
    TPropDevice *block = AddDevices(CurrentLoop(), Address, input);
    // Put back before the result is looked at, so a refused block does not leave the user's
    // quantity at 1.
    FQuantity = quantity;
    if (!block)
        return false;
    // Address is also the way back to the caller: it moves on only after the block was made, and
    // the outputs start there.
    Address += ZoneInterfaceBlock;
    return true;
}

// Makes FQuantity units one after another from Address and returns the first device of the last
// unit, or null when refused. With Address 5, a unit of 2 and a quantity of 3, the units start at
// 5, 7 and 9, and the device at 9 is returned. The room for all units is checked before the first
// is created, so a lack of space leaves nothing half done. The tab's selection is cleared even
// when the add is then refused.
TPropDevice *TLoopDevicePlacement::AddDevices(int Loop, int Address, int Model)
{
    if (!MayEdit())
        return nullptr;
    const int quantity = FQuantity;
    FSelection.Clear(FTab);
    TPropDevice *prototype = FDatabase.FindPrototype(Model);
    if (!prototype)
        return nullptr;
    if (Model == Ord(TDeviceModel::Wexo_M43) && quantity + RelModuleCount(Loop) > MaxRelModules) {
        Show(Formatted(QStringLiteral("Maximum of 10 REL modules can be added to Loop %d"), Loop));
        return nullptr;
    }
    const bool zoneInterface = IsZoneInterfaceModel(Model);
    const int unitSize = IsZoneInterfaceInput(Model) ? ZoneInterfaceBlock : std::max(1, FDatabase.GetNumberAddresses(Model));
    // Room for every unit: a device never reaches past the tab's last address.
    const int needed = unitSize * quantity;
    if (!AreAddressesFree(Address, needed)) {
        Show(Formatted(QStringLiteral("Need %d empty slot for this operation"), needed));
        return nullptr;
    }
    TTovraDevices &devices = FPanel.Devices();
    TPropDevice *result = nullptr;
    for (int unit = 0; unit < quantity; ++unit) {
        const int first = Address + unit * unitSize;
        // The offset counts from 1 within the unit, while first stays the same for all its members
        // and becomes their Start_Address.
        const auto create = [&](int address, int offset) -> TPropDevice & {
            TPropDevice *device = devices.CreateDevice({Loop, address, offset, true, Model});
            if (!device)
                throw Exception(QStringLiteral("The model has no prototype"));
            PrepareCreated(*device, Loop, first);
            return *device;
        };
        // Zone interface members and single devices stand alone; other units are built from linked
        // pairs, so a unit of 4 at address 5 links 5 with 6 and 7 with 8.
        if (zoneInterface || unitSize == 1) {
            for (int offset = 1; offset <= unitSize; ++offset)
                create(first + offset - 1, offset);
        } else {
            for (int offset = 1; offset + 1 <= unitSize; offset += 2) {
                const int a = first + offset - 1;
                TPropDevice &parent = create(a, offset);
                // The second member is made as the panel makes it when it loads a pair, so that
                // it is bound to the panel like every other device.
                LinkPair(parent, create(a + 1, offset + 1));
            }
        }
        result = devices.DeviceByAddress(Loop, first);
    }
    return result;
}

void TLoopDevicePlacement::Remove(int Loop, int Address)
{
    FPanel.Devices().RemoveDevice(Loop, Address, true);
    // The tab is looked up from the address, since the device need not be on the current tab; 0
    // means that no tab holds it. Unselecting here keeps the selection free of removed addresses.
    if (const int tab = FTabs.TabOf(Loop, Address))
        FSelection.Unselect(tab, Address);
}

// Deleting one member takes its whole unit along. Zone interfaces are found by walking down,
// Wexo_M43 modules by Start_Address, and pairs by their links.
void TLoopDevicePlacement::DeleteDeviceAt(int Loop, int Address)
{
    if (!MayEdit())
        return;
    TPropDevice *device = FPanel.Devices().DeviceByAddress(Loop, Address);
    if (!device)
        return;
    if (IsZoneInterfaceModel(ModelOf(*device))) {
        const int start = ZoneInterfaceBlockStart(*device);
        for (int a = start; a < start + ZoneInterfaceBlock; ++a)
            Remove(Loop, a);
    } else if (device->Model() == TDeviceModel::Wexo_M43) {
        const int start = device->Start_Address();
        const int count = std::max(1, FDatabase.GetNumberAddresses(ModelOf(*device)));
        for (int a = start; a < start + count; ++a)
            Remove(Loop, a);
    } else {
        // Both links are copied before anything is removed, so the second removal does not depend
        // on what the first did to them. Deleting 12 with parent 11 removes 11, then 12.
        const int parent = device->Parent_Address();
        const int child = device->Child_Address();
        if (parent > 0)
            Remove(Loop, parent);
        if (child > 0)
            Remove(Loop, child);
        Remove(Loop, Address);
    }
}

void TLoopDevicePlacement::DeleteSelected()
{
    if (!MayEdit())
        return;
    // Worked on as a copy, because Remove takes addresses out of the selection during the loop. An
    // address that already went with its block finds no device and is skipped.
    const std::vector<int> addresses = FSelection.Addresses(FTab);
    guarded(QStringLiteral("DeleteSelected "), [&] {
        for (int address : addresses)
            if (FTabs.Tab(FTab).Contains(address))
                DeleteDeviceAt(CurrentLoop(), address);
    });
    FSelection.Clear(FTab);
}

// From may be any member of a block; To is where the block's first address goes. With a block that
// starts at 5, moving 7 to 20 puts 5 at 20 and 7 at 22.
bool TLoopDevicePlacement::ChangeAddress(int From, int To)
{
    if (!MayEdit() || From == To)
        return false;
    TPropDevice *device = At(From);
    if (!device)
        return false;
    const bool zoneInterface = IsZoneInterfaceModel(ModelOf(*device));
    int start = device->Start_Address();
    if (zoneInterface) {
        start = ZoneInterfaceBlockStart(*device);
        if (LastAddressOfTab() < To + ZoneInterfaceBlock - 1) {
            Show(Formatted(QStringLiteral("Need %d empty slot for this operation"), ZoneInterfaceBlock));
            return false;
        }
    }
    // From here on device is the first member, whichever one was picked.
    device = At(start);
    if (!device)
        return false;
    const int span = zoneInterface ? ZoneInterfaceBlock : std::max(1, device->NumberAddresses());
    if (span == 1 && At(To)) {
        Show(TranslateText(QStringLiteral("Cannot move device to an existing address")));
        return false;
    }
    if (To < FirstAddressOfTab() || To + span - 1 > LastAddressOfTab()) {
        Show(Formatted(QStringLiteral("Need %d empty slot for this operation"), span));
        return false;
    }
    // Turns true only once the move has gone through, so a move that breaks off inside the guarded
    // call reports false.
    bool moved = false;
    guarded(QStringLiteral("ChangeAddress "), [&] {
        if (span == 1) {
            FPanel.Devices().ChangeDeviceAddress(*device, To);
            device->SetStart_Address(To);
            FCurrentAddress = To;
            moved = true;
        } else {
            moved = MoveBlock(*device, start, To);
        }
    });
    return moved;
}

bool TLoopDevicePlacement::MoveBlock(TPropDevice &Device, int Start, int To)
{
    const bool zoneInterface = IsZoneInterfaceModel(ModelOf(Device));
    const int span = zoneInterface ? ZoneInterfaceBlock : Device.NumberAddresses();
    const int end = Start + span - 1;
    int first = To, count = span;
    // An upward move that overlaps the block needs only the addresses beyond its old end. A span
    // of 4 from 10 to 12 covers 12 to 15; 12 and 13 are its own, so just 14 and 15 are checked.
    if (Start < To && To <= end) {
        first = end + 1;
        count = To - Start;
    } else if (To < Start && Start - To <= Device.NumberAddresses() + 1) {
        first = To;
        count = Start - To;
    }
    if (!AreAddressesFree(first, count)) {
        Show(TranslateText(QStringLiteral("Cannot move device to an existing address")));
        return false;
    }
    if (span == 2 && !zoneInterface)
        MoveDualAddressDevice(Device, To);
    else
        MoveMultiAddressDevice(Device, To);
    return true;
}

void TLoopDevicePlacement::MoveDualAddressDevice(TPropDevice &Device, int To)
{
    TTovraDevices &devices = FPanel.Devices();
    const int loop = Device.LoopNumber();
    // Device can be either half; a parent address above 0 marks the second one, and the move then
    // starts from its parent.
    TPropDevice *first = Device.Parent_Address() > 0 ? devices.DeviceByAddress(loop, Device.Parent_Address()) : &Device;
    if (!first)
        return;
    const int old = first->Device_Address();
    TPropDevice *second = first->Child_Address() > 0 ? devices.DeviceByAddress(loop, first->Child_Address()) : nullptr;
    if (!second) {
        // A lone first member moves by itself.
        devices.ChangeDeviceAddress(*first, To);
        FCurrentAddress = To;
        return;
    }
    // The first half holds only a child link and the second only a parent link; a leftover value
    // would make the line above pick the wrong half on the next move.
    first->SetChild_Address(To + 1);
    first->SetParent_Address(0);
    second->SetParent_Address(To);
    second->SetChild_Address(0);
    // Re-addressed in the order that never puts both on one address.
    if (To < old) {
        devices.ChangeDeviceAddress(*first, To);
        devices.ChangeDeviceAddress(*second, To + 1);
    } else {
        // Moving 10 and 11 to 11, the second goes to 12 first, which frees 11 for the first.
        devices.ChangeDeviceAddress(*second, To + 1);
        devices.ChangeDeviceAddress(*first, To);
    }
    first->SetStart_Address(To);
    second->SetStart_Address(To);
    FCurrentAddress = To;
}

void TLoopDevicePlacement::MoveMultiAddressDevice(TPropDevice &Device, int To)
{
    TTovraDevices &devices = FPanel.Devices();
    const int loop = Device.LoopNumber();
    const bool zoneInterface = IsZoneInterfaceModel(ModelOf(Device));
    const int start = zoneInterface ? ZoneInterfaceBlockStart(Device) : Device.Start_Address();
    const int span = zoneInterface ? ZoneInterfaceBlock : Device.NumberAddresses();
    struct TMember
    {
        TPropDevice *Device;
        int Offset;
    };
    // Collected with their offsets before any address changes, since a lookup by address during
    // the move could find the wrong member. Empty addresses are skipped and the others keep their
    // offsets.
    std::vector<TMember> members;
    for (int k = 0; k < span; ++k)
        if (TPropDevice *member = devices.DeviceByAddress(loop, start + k))
            members.push_back({member, k});
    for (const TMember &m : members) {
        if (zoneInterface)
            continue;
        const int k = m.Offset;
        TPropDevice &d = *m.Device;
        // Even offsets pair with the next one, odd offsets with the one before. The existing link
        // tells which half is the parent, so the roles survive: moving from 10 to 30, the device
        // at 12 with child 13 gets child 33, and 13 gets parent 32.
        if (k % 2 == 0) {
            if (d.Parent_Address() > 0) {
                d.SetParent_Address(To + k + 1);
                d.SetChild_Address(0);
            } else {
                d.SetChild_Address(To + k + 1);
                d.SetParent_Address(0);
            }
        } else {
            if (d.Child_Address() > 0) {
                d.SetChild_Address(To + k - 1);
                d.SetParent_Address(0);
            } else {
                d.SetParent_Address(To + k - 1);
                d.SetChild_Address(0);
            }
        }
    }
    // Moving up, the last member goes first, so no member lands on one not yet moved.
    if (To > start)
        std::reverse(members.begin(), members.end());
    // A block at 10 to 13 moved to 12 goes 13 to 15, 12 to 14, 11 to 13 and 10 to 12.
    for (const TMember &m : members)
        devices.ChangeDeviceAddress(*m.Device, To + m.Offset);
    // Every member carries the new first address, which ChangeAddress and DeleteDeviceAt read to
    // find the block again.
    for (const TMember &m : members)
        m.Device->SetStart_Address(To);
    FCurrentAddress = To;
}

} // namespace qorv

#include "moc_LoopDevicePlacement.cpp"
