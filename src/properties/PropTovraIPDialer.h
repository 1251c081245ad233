#pragma once
// An IP reporting channel of an addressable panel. Reports through the IP pair, Index 1 to 8.
#include "properties/PropPairs.h"
#include "properties/PropertyType.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraIPDialer(P, C, R)  \
    P(TReceiverType, Receiver_Type)                  \
    P(int, Receiver_Number)                          \
    P(int, Line_Number)                              \
    P(int, Hello_Time)                               \
    P(int, Time_Out)                                 \
    P(QString, Byte_Pool)

class TPropTovraIPDialer : public TIPPair<TPropBase>
{
    QORV_PUBLISHED(TPropTovraIPDialer, TPropBase)
public:
    explicit TPropTovraIPDialer(const TPropClass &cls = Class());
};

} // namespace qorv
