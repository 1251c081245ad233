/*
 * Gives an IP receiver account its starting values and editing limits, all in the constructor; the
 * properties themselves come from the list in the header.
 */
#include "properties/PropTovraIPAccount.h"

#include "properties/PropLimits.h"

namespace qorv {

TPropTovraIPAccount::TPropTovraIPAccount(const TPropClass &cls) : TIPPair(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("IPAccount");
    FAccount_Restoration = TNoYes::No;
    FAccount_Reporting = TAccountNotification::Device;

    SetMaxValue("Account_Index", 8);
    HideProperty("Account_Index");
    SetEditorKind("Account_ID", 4);
    SetMinLength("Account_ID", 4);
    SetMaxLength("Account_ID", 4);
    RegisterAddressRows(*this, "IP", "IP", 8);
    SetMaxLength("TCP_IP_Port", 5);
    // Five characters would still admit 99999, so the length limit above does not replace the
    // range.
    SetValueRange(*this, "TCP_IP_Port", 1025, 65535, "Port value must be between %d and %d");
    SetPropCaption("Account_Restoration", "Account Restoration");
}

} // namespace qorv
