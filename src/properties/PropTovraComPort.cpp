/*
 * Sets up the serial connection with its fixed line settings, leaving the port number and the
 * refresh rate as the rows not locked here.
 */
#include "properties/PropTovraComPort.h"

#include "properties/PropLimits.h"

namespace qorv {

TPropTovraComPort::TPropTovraComPort(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("COM_Port_");
    FCom_Port_Number = TComPort::COM1;
    // Baud, DataBits, Parity and StopBits are made read-only below, so the user sees these values
    // and cannot correct a wrong one.
    FBaud = 115200;
    FDataBits = 8;
    FParity = TParity::prNone;
    FStopBits = 1;

    SetPropCaption("Com_Port_Number", "Com Port Number");
    SetPropCaption("Baud", "Baud");
    SetReadOnly("Baud");
    SetPropCaption("DataBits", "Data Bits");
    SetReadOnly("DataBits");
    SetPropCaption("Parity", "Parity");
    SetEnumCaption("Parity", "prNone", "None");
    SetEnumCaption("Parity", "prOdd", "Odd");
    SetEnumCaption("Parity", "prEven", "Even");
    SetReadOnly("Parity");
    SetPropCaption("StopBits", "Stop Bits");
    SetReadOnly("StopBits");
    RegisterRefreshRate(*this);
}

} // namespace qorv
