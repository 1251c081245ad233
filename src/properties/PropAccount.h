#pragma once
// A central-station account of a conventional panel's dialer; the addressable account builds on it.
// Reports through the indexed pair, Index 1 or 2.
#include "properties/PropPairs.h"
#include "properties/PropertyType.h"

namespace qorv {

#define QORV_PROPERTIES_TPropAccount(P, C, R)  \
    P(TEventFormat, Event_Format)              \
    P(QString, Account_ID)                     \
    P(QString, Primary_Phone)                  \
    P(QString, Secondary_Phone)                \
    P(int, Retry_Count)                        \
    P(int, Retry_Time)                         \
    P(TNoYes, Send_Restoral)

class TPropAccount : public TIndexedPair<TPropBase>
{
    QORV_PUBLISHED(TPropAccount, TPropBase)
public:
    explicit TPropAccount(const TPropClass &cls = Class());
};

} // namespace qorv
