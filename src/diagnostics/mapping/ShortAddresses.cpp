#include "diagnostics/mapping/ShortAddresses.h"

#include "diagnostics/mapping/AllocationTable.h"
#include "diagnostics/mapping/LoopDevices.h"

namespace qorv {

namespace {

constexpr int LowBits = 0x7FFFFFFF;

// The four tables of one run: detectors and modules of loops 1 and 2.
class TRunTables
{
public:
    // The table of the device's kind on Loop; none for other objects.
    TAllocationTable *Of(int Loop, TPropDevice &Device)
    {
        if (Loop < 1 || Loop > 2)
            return nullptr;
        if (Device.IsDetector())
            return &FDetectors[Loop - 1];
        if (Device.IsModule())
            return &FModules[Loop - 1];
        return nullptr;
    }

private:
    TAllocationTable FDetectors[2];
    TModuleSAAllocationTable FModules[2];
};

// Step(device, its table) for every detector and module, in list order.
template <class Step>
void ForEachDevice(TTovraPanel &Panel, TRunTables &Tables, const Step &Do)
{
    ForEachLoopDevice(Panel, [&](int Loop, TPropDevice &Device) {
        if (TAllocationTable *table = Tables.Of(Loop, Device))
            Do(Device, *table);
    });
}

void KeepFirstHolders(TPropDevice &Device, TAllocationTable &Table)
{
    const int held = Device.Short_Address();
    if (held == 0)
        return;
    const int address = held & LowBits;
    if (!Table.InRange(address) || Table.IsUsed(address))
        Device.SetShort_Address(0);
    else
        Table.MarkUsed(address);
}

void FillGaps(TPropDevice &Device, TAllocationTable &Table)
{
    const int held = Device.Short_Address();
    if (held != 0 && !IsMovedShortAddress(held))
        return;
    const int free = Table.FindFree();
    if (free != -1) {
        Device.SetShort_Address(free);
        Table.MarkUsed(free);
        if (IsMovedShortAddress(held))
            Table.Release(held & LowBits);
    } else if (IsMovedShortAddress(held)) {
        // Its old slot is still reserved for it: taking it back keeps every short address unique.
        Device.SetShort_Address(held & LowBits);
    }
}

} // namespace

void AssignShortAddresses(TTovraPanel &Panel)
{
    TRunTables tables;
    ForEachDevice(Panel, tables, KeepFirstHolders);
    ForEachDevice(Panel, tables, FillGaps);
}

} // namespace qorv
