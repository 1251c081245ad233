#pragma once
// A central-station account of an addressable panel's dialer: the conventional account with longer
// phone numbers, a wider retry time and the kind of reporting.
#include "properties/PropKelmDialer.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraAccount(P, C, R)  \
    P(TAccountNotification, Account_Reporting)

class TPropTovraAccount : public TPropAccount
{
    QORV_PUBLISHED(TPropTovraAccount, TPropAccount)
public:
    explicit TPropTovraAccount(const TPropClass &cls = Class());
};

} // namespace qorv
