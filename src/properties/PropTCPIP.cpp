#include "properties/PropTCPIP.h"

#include "properties/PropLimits.h"

namespace qorv {

TPropTCPIP::TPropTCPIP(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("TCPIP_");

    // Only the first octet carries the bound of 255; the address frame checks all four.
    RegisterAddressRows(*this, "IP", "IP", 8, 1);
    SetValueRange(*this, "TCP_IP_Port", 1025, 65535, "Port value must be between %d and %d");
    RegisterRefreshRate(*this);
}

} // namespace qorv
