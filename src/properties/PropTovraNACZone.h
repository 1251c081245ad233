#pragma once
// An addressable panel's NAC zone (notification appliance circuit): its type, class and message
// lines, with its three default notification rows. Reports through the indexed pair.
#include "properties/PropPairs.h"
#include "properties/PropTovraNotifications.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraNACZone(P, C, R)  \
    P(TTovraNACType, NAC_Type)                      \
    P(TClassType, NAC_Class)                        \
    P(QString, Message_Line_1)                      \
    P(QString, Message_Line_2)                      \
    P(QString, Byte_Pool)

class TPropTovraNACZone : public TIndexedPair<TPropTovraNotifications>
{
    QORV_PUBLISHED(TPropTovraNACZone, TPropTovraNotifications)
public:
    explicit TPropTovraNACZone(const TPropClass &cls = Class());
};

} // namespace qorv
