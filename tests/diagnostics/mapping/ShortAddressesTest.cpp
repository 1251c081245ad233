// Short-address assignment over tables of loops: the first holder keeps its address, the others and
// moved devices get the lowest free one, and no two devices of a kind on a loop share one.
#include "MappingFixture.h"

#include "diagnostics/mapping/AllocationTable.h"
#include "diagnostics/mapping/ShortAddresses.h"

#include <set>

namespace qorv::test {

namespace {

// A moved device carries its mark and its old address in one value: Moved(7) is 0x80000007, a
// negative int. The bits are joined as unsigned because 0x80000000 does not fit an int.
constexpr int Moved(int Old) { return int(0x80000000u | unsigned(Old)); }

struct TDev
{
    int Loop;
    int Address;
    char Kind; // 'D' detector, 'M' module
    // The short address set before the assignment; 0 means that the device has none yet.
    int Held;
    int Expected;
};

struct TCase
{
    const char *Name;
    std::vector<TDev> Devices;
};

class ShortAddressesTest : public MappingFixture
{
};

TEST(AllocationTable, RangesAndBounds)
{
    TAllocationTable detectors;
    TModuleSAAllocationTable modules;
    EXPECT_EQ(detectors.Count(), 127);
    // An empty table hands out its lowest address: 1 for detectors and 129 for modules.
    EXPECT_EQ(detectors.FindFree(), 1);
    EXPECT_EQ(modules.FindFree(), 129);
    modules.MarkUsed(129);
    EXPECT_TRUE(modules.IsUsed(129));
    EXPECT_EQ(modules.FindFree(), 130);
    // Addresses outside the module range are ignored by marking and releasing alike, and read as
    // not used.
    for (int outside : {-1, 0, 128, 256, 1000}) {
        modules.MarkUsed(outside);
        modules.Release(outside);
        EXPECT_FALSE(modules.IsUsed(outside)) << outside;
    }
    // 129 is valid for modules but not for detectors. Marking it here must not disturb the
    // detector table, whose first free address is still 1.
    for (int outside : {0, 128, 129, -5})
        detectors.MarkUsed(outside);
    EXPECT_EQ(detectors.FindFree(), 1);
    for (int a = 1; a <= 127; ++a)
        detectors.MarkUsed(a);
    // With all 127 addresses taken the search reports -1. Releasing 64 makes that the one free
    // address, so it comes back next.
    EXPECT_EQ(detectors.FindFree(), -1);
    detectors.Release(64);
    EXPECT_EQ(detectors.FindFree(), 64);
}

TEST_F(ShortAddressesTest, TablesOfLoops)
{
    // Each device row gives loop, address, kind, held and expected short address. In the case with
    // 1 to 9 taken, the moved device's old 7 stays reserved while it looks for a new address, so
    // it gets 10; then 7 is free and goes to the device at address 10. Where an earlier device
    // already holds 7, that one keeps it and the moved device takes 1.
    const TCase cases[] = {
        {"all unaddressed, in address order",
         {{1, 1, 'D', 0, 1}, {1, 2, 'D', 0, 2}, {1, 3, 'M', 0, 129}, {1, 4, 'D', 0, 3}, {1, 5, 'M', 0, 130}}},
        {"two holding 5: the lower address keeps it",
         {{1, 3, 'D', 2, 2}, {1, 6, 'D', 5, 5}, {1, 9, 'D', 5, 1}}},
        {"detector 5 and module 133 apart", {{1, 1, 'D', 5, 5}, {1, 2, 'M', 133, 133}, {1, 3, 'M', 5, 129}}},
        {"each loop keeps a detector at 1", {{1, 4, 'D', 1, 1}, {2, 4, 'D', 1, 1}, {2, 5, 'D', 1, 2}}},
        {"moved with 1 to 9 taken gets 10, 7 goes to a later device",
         {{1, 1, 'D', 1, 1}, {1, 2, 'D', 2, 2}, {1, 3, 'D', 3, 3}, {1, 4, 'D', 4, 4}, {1, 5, 'D', 5, 5},
          {1, 6, 'D', 6, 6}, {1, 7, 'D', Moved(7), 10}, {1, 8, 'D', 8, 8}, {1, 9, 'D', 9, 9}, {1, 10, 'D', 0, 7}}},
        {"moved whose old address is held earlier",
         {{1, 3, 'D', 7, 7}, {1, 5, 'D', Moved(7), 1}, {1, 6, 'D', 0, 2}}},
        {"outside the range: fresh addresses",
         {{1, 1, 'M', 300, 129}, {1, 2, 'D', 200, 1}, {1, 3, 'M', 128, 130}, {1, 4, 'D', Moved(0), 2},
          {1, 5, 'D', Moved(140), 3}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TPropDevice *> devices;
        for (const TDev &d : c.Devices) {
            TPropDevice &device = d.Kind == 'D' ? Detector(d.Loop, d.Address) : Module(d.Loop, d.Address);
            // The pointers are kept in table order, so index i below pairs a device with its
            // expected value.
            device.SetShort_Address(d.Held);
            devices.push_back(&device);
        }
        AssignShortAddresses(Panel());
        for (std::size_t i = 0; i < devices.size(); ++i)
            EXPECT_EQ(devices[i]->Short_Address(), c.Devices[i].Expected) << "address " << c.Devices[i].Address;
        // The cases share one panel. Devices left behind would keep their short addresses occupied
        // and change the results of the next case.
        Panel().Devices().ClearAllDevices();
    }
}

TEST_F(ShortAddressesTest, AMovedDeviceInAFullTableTakesItsOldAddressBack)
{
    // The other 126 devices hold all addresses except 7, which the moved device reserves. No new
    // address is free, so it falls back to 7, now without the moved mark.
    for (int a = 1; a <= 127; ++a)
        Detector(1, a).SetShort_Address(a == 7 ? Moved(7) : a);
    AssignShortAddresses(Panel());
    EXPECT_EQ(Panel().Devices().DeviceByAddress(1, 7)->Short_Address(), 7);
    std::set<int> seen;
    // insert reports false for a value already in the set, so a duplicate short address fails at
    // the index of its second holder.
    for (int i = 0; i < Panel().Devices().DeviceCount(1); ++i)
        EXPECT_TRUE(seen.insert(Panel().Devices().DeviceAt(1, i)->Short_Address()).second) << i;
}

TEST_F(ShortAddressesTest, StoredInThePanelDocument)
{
    Detector(1, 4).SetShort_Address(0);
    AssignShortAddresses(Panel());
    // The value is read from the device's document element, not through the property, to show that
    // the assignment reaches the stored data.
    EXPECT_EQ(Panel().Devices().ElementOf(*Panel().Devices().DeviceAt(1, 0)).GetText("ShortAddress"), "1");
}

} // namespace

} // namespace qorv::test
