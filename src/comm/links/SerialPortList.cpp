/*
 * Asks the links module for the port list, which may first load it and so can throw
 * qorv::Exception.
 */
#include "comm/links/SerialPortList.h"

#include "comm/links/LinkBackends.h"

namespace qorv {

QList<TSerialPortEntry> MachineSerialPorts()
{
    return LinkBackends().MachinePorts();
}

} // namespace qorv
