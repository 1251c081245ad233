#pragma once
// Short addresses of the loop devices: the number the panel uses for a device on the loop wire,
// unique per loop and kind (detectors 1 to 127, modules 129 to 255), 0 for none. Bit 31 set marks a
// device moved to another device address since it got its short address; the low bits keep the old
// one.
namespace qorv {

class TTovraPanel;
class TPropDevice;

inline constexpr unsigned ShortAddressMovedFlag = 0x80000000u;

// Whether the device was moved since it got ShortAddress (bit 31).
inline bool IsMovedShortAddress(int ShortAddress)
{
    return (unsigned(ShortAddress) & ShortAddressMovedFlag) != 0;
}

// Gives every detector and module of the panel a unique short address, per loop and kind. Devices
// are taken in list order (ascending device address):
// - pass 1 keeps a valid short address for its first holder; a later holder, an address outside its
//   kind's range, and a moved device whose old address is already held, lose theirs (0);
// - pass 2 gives every device without one, and every moved device, the lowest free short address,
//   then frees a moved device's old one for the devices after it. A moved device that finds its
//   table full gets its old short address back, unflagged, and keeps its slot, so that no two
//   devices ever share a short address; a device without one then keeps 0.
void AssignShortAddresses(TTovraPanel &Panel);

} // namespace qorv
