#pragma once
// The off-premise notification defaults of an addressable panel, with nine default rows.
#include "properties/PropTovraNotifications.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraOffPremiseDefaults(P, C, R)  \
    P(int, Swinger_Shut_Down)                                  \
    P(QString, Byte_Pool)

class TPropTovraOffPremiseDefaults : public TPropTovraNotifications
{
    QORV_PUBLISHED(TPropTovraOffPremiseDefaults, TPropTovraNotifications)
public:
    explicit TPropTovraOffPremiseDefaults(const TPropClass &cls = Class());
};

} // namespace qorv
