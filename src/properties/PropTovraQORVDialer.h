#pragma once
// The telephone connection this system uses to reach an addressable panel.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraQORVDialer(P, C, R)  \
    P(QString, Phone_Number)                           \
    C(TNoYes, CallBack_Enable)                         \
    P(QString, CallBack_Number)                        \
    P(int, Refresh_Rate)

class TPropTovraQORVDialer : public TPropBase
{
    QORV_PUBLISHED(TPropTovraQORVDialer, TPropBase)
public:
    explicit TPropTovraQORVDialer(const TPropClass &cls = Class());
};

} // namespace qorv
