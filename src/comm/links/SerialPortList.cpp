#include "comm/links/SerialPortList.h"

#include <QSerialPortInfo>

namespace qorv {

QList<TSerialPortEntry> MachineSerialPorts()
{
    QList<TSerialPortEntry> ports;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts()) {
        const QString description = port.description().isEmpty() ? port.manufacturer() : port.description();
        ports.append({port.systemLocation(), description});
    }
    return ports;
}

} // namespace qorv
