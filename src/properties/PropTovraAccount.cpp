/*
 * Sets up an addressable panel's account on top of the conventional one: help location, default
 * reporting, captions and limits.
 */
#include "properties/PropTovraAccount.h"

#include "properties/PropLimits.h"

namespace qorv {

TPropTovraAccount::TPropTovraAccount(const TPropClass &cls) : TPropAccount(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Account_");
    FAccount_Reporting = TAccountNotification::Device;

    // Apart from Account_Reporting, the rows named here are inherited, so the texts must match the
    // names TPropAccount uses.
    SetReadOnly("Event_Format");
    SetPropCaption("Send_Restoral", "Account Restorations");
    SetValueRange(*this, "Retry_Time", 1, 45, "Retry Time value must be between %d and %d");
    SetMaxLength("Primary_Phone", 20);
    SetMaxLength("Secondary_Phone", 20);
    SetPropCaption("Account_Reporting", "Account Reporting");
}

} // namespace qorv
