#pragma once
// The serial ports the machine has, as the system lists them: device path and description.
// Pseudo-terminals are not among them; the COM-port dialog lets the user type such a path.
#include "comm/ComportChoice.h"

namespace qorv {

QList<TSerialPortEntry> MachineSerialPorts();

} // namespace qorv
