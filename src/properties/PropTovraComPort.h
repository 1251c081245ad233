#pragma once
// The serial connection to an addressable panel. The line always runs at 115200 baud, 8 data bits,
// no parity and 1 stop bit: those rows are shown but not editable.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraComPort(P, C, R)  \
    P(TComPort, Com_Port_Number)                    \
    P(int, Baud)                                    \
    P(int, DataBits)                                \
    P(TParity, Parity)                              \
    P(int, StopBits)                                \
    P(int, Refresh_Rate)

class TPropTovraComPort : public TPropBase
{
    QORV_PUBLISHED(TPropTovraComPort, TPropBase)
public:
    explicit TPropTovraComPort(const TPropClass &cls = Class());
};

} // namespace qorv
