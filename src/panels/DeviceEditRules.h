#pragma once
// What both device editors, the loop device window and the loop map, do to a device being edited.
namespace qorv {

class TPropDevice;

// The two supervisory heat/smoke types carry their alternate operation in the alternate input and
// personality: with AltOperation Yes the alternate input is a plain one (input type 1, third input
// 0, personality 1); with No it is the supervisory smoke input of the latching or non-latching kind
// (personality 50 or 51, input type 3, third input 79). Devices of other types are left as they are.
void ApplyAltOperation(TPropDevice &Device);

// Model, Device_Type, Serial_Number (not in editions 3 and 6) and the two message lines, shown
// again after the database defaults hid every property.
void ShowBasicDeviceFields(TPropDevice &Device);

} // namespace qorv
