#pragma once
// An IP receiver account of an addressable panel. Reports through the IP pair, Index 1 to 8.
#include "properties/PropPairs.h"
#include "properties/PropertyType.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraIPAccount(P, C, R)  \
    P(int, Account_Index)                             \
    P(QString, Account_ID)                            \
    P(int, IP1)                                       \
    P(int, IP2)                                       \
    P(int, IP3)                                       \
    P(int, IP4)                                       \
    P(int, TCP_IP_Port)                               \
    P(TNoYes, Account_Restoration)                    \
    P(TAccountNotification, Account_Reporting)

class TPropTovraIPAccount : public TIPPair<TPropBase>
{
    QORV_PUBLISHED(TPropTovraIPAccount, TPropBase)
public:
    explicit TPropTovraIPAccount(const TPropClass &cls = Class());
};

} // namespace qorv
