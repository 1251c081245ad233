/*
 * Converts short addresses to slots by subtracting the table's base, with slot 0 standing for an
 * address outside it, so queries and changes share one range check.
 */
#include "diagnostics/mapping/AllocationTable.h"

namespace qorv {

int TAllocationTable::SlotOf(int ShortAddress) const
{
    // With base 128, address 129 is slot 1 and 255 is slot 127, while 128 gives 0.
    const int slot = ShortAddress - Base();
    return slot >= 1 && slot <= SlotCount ? slot : 0;
}

int TAllocationTable::FindFree() const
{
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (!FUsed[slot])
            return slot + Base();
    return -1;
}

bool TAllocationTable::IsUsed(int ShortAddress) const
{
    const int slot = SlotOf(ShortAddress);
    return slot > 0 && FUsed[slot];
}

void TAllocationTable::MarkUsed(int ShortAddress)
{
    if (const int slot = SlotOf(ShortAddress))
        FUsed[slot] = true;
}

void TAllocationTable::Release(int ShortAddress)
{
    if (const int slot = SlotOf(ShortAddress))
        FUsed[slot] = false;
}

} // namespace qorv
