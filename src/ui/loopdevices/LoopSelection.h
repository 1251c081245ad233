/*
 * Keeps one bit per address for each of the four tabs, so selecting an address twice changes
 * nothing and the list comes out in order. A tab or address out of range reads as not selected and
 * is ignored when written. Devices are unknown here: an empty address can be selected too.
 */
#pragma once
// The addresses selected in each of the loop device window's four tabs.
#include <bitset>
#include <vector>

namespace qorv {

class TLoopSelection
{
public:
    // Must stay one below the size of the bitsets, as Valid lets this address through and
    // std::bitset throws beyond its end.
    static constexpr int MaxAddress = 511;

    bool IsSelected(int Tab, int Address) const { return Valid(Tab, Address) && FBits[Tab - 1].test(Address); }
    void Select(int Tab, int Address)
    {
        if (Valid(Tab, Address))
            FBits[Tab - 1].set(Address);
    }
    void Unselect(int Tab, int Address)
    {
        if (Valid(Tab, Address))
            FBits[Tab - 1].reset(Address);
    }
    void Toggle(int Tab, int Address)
    {
        if (Valid(Tab, Address))
            FBits[Tab - 1].flip(Address);
    }
    void Clear(int Tab)
    {
        if (Tab >= 1 && Tab <= 4)
            FBits[Tab - 1].reset();
    }
    int Count(int Tab) const { return Tab >= 1 && Tab <= 4 ? int(FBits[Tab - 1].count()) : 0; }
    // The selected addresses of Tab, ascending.
    std::vector<int> Addresses(int Tab) const
    {
        std::vector<int> result;
        for (int a = 0; a <= MaxAddress; ++a)
            if (IsSelected(Tab, a))
                result.push_back(a);
        return result;
    }

private:
    static bool Valid(int Tab, int Address) { return Tab >= 1 && Tab <= 4 && Address >= 0 && Address <= MaxAddress; }
    std::bitset<512> FBits[4];
};

} // namespace qorv
