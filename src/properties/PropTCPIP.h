#pragma once
// The TCP/IP connection this system uses to reach an addressable panel.
#include "properties/PropBase.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTCPIP(P, C, R)  \
    P(int, IP1)                              \
    P(int, IP2)                              \
    P(int, IP3)                              \
    P(int, IP4)                              \
    P(int, TCP_IP_Port)                      \
    P(int, Refresh_Rate)

class TPropTCPIP : public TPropBase
{
    QORV_PUBLISHED(TPropTCPIP, TPropBase)
public:
    explicit TPropTCPIP(const TPropClass &cls = Class());
};

} // namespace qorv
