#pragma once
// Which short addresses of one kind of device on one loop are taken. Detectors use 1 to 127, modules
// 129 to 255 (slot + 128). An address outside a table's range is never used: asking about it answers
// false, marking or releasing it does nothing.
#include <array>

namespace qorv {

class TAllocationTable
{
public:
    static constexpr int SlotCount = 127;

    virtual ~TAllocationTable() = default;

    int Count() const { return SlotCount; }
    // Whether ShortAddress belongs to this table at all.
    bool InRange(int ShortAddress) const { return SlotOf(ShortAddress) > 0; }
    // The short address of the lowest free slot; -1 when every slot is used.
    int FindFree() const;
    bool IsUsed(int ShortAddress) const;
    void MarkUsed(int ShortAddress);
    void Release(int ShortAddress);

protected:
    // The first short address of the table (slot 1).
    virtual int Base() const { return 0; }

private:
    // The slot of ShortAddress; 0 when it is outside the table.
    int SlotOf(int ShortAddress) const;

    std::array<bool, SlotCount + 1> FUsed{}; // slot 0 never used
};

class TModuleSAAllocationTable : public TAllocationTable
{
protected:
    int Base() const override { return 128; }
};

} // namespace qorv
