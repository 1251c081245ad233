/*
 * Gives a new account its starting values, then registers the captions, limits and error text that
 * the inspector and editors read.
 */
#include "properties/PropAccount.h"

#include "properties/PropLimits.h"
#include "properties/TextFormat.h"

namespace qorv {

TPropAccount::TPropAccount(const TPropClass &cls) : TIndexedPair(cls)
{
    FHelpFolder = QStringLiteral("Kelm_CONV\\");
    FHelpTopicPrefix = QStringLiteral("Account_");
    // Assigned to the fields directly, not through Store, so neither an owner nor the edit
    // observer is told.
    FEvent_Format = TEventFormat::rfCID;
    FAccount_ID = QStringLiteral("FFFF");
    // Both retry values start at 5, the low end of the 5 to 10 range registered below.
    FRetry_Count = 5;
    FRetry_Time = 5;
    FSend_Restoral = TNoYes::Yes;

    SetEnumCaption("Event_Format", "rf42", "4/2");
    SetEnumCaption("Event_Format", "rfCID", "CID");
    SetPropCaption("Account_ID", "Account ID");
    SetEditorKind("Account_ID", 4);
    // Equal minimum and maximum fix the length at 4, which the default "FFFF" meets.
    SetMinLength("Account_ID", 4);
    SetMaxLength("Account_ID", 4);
    SetErrorText("Account_ID", 0, FormatText("Account Code Length must be equal to %d", {4}));
    SetPropCaption("Primary_Phone", "Primary Phone");
    SetEditorKind("Primary_Phone", 3);
    SetMaxLength("Primary_Phone", 32);
    SetPropCaption("Secondary_Phone", "Secondary Phone");
    SetEditorKind("Secondary_Phone", 3);
    SetMaxLength("Secondary_Phone", 32);
    SetValueRange(*this, "Retry_Count", 5, 10, "Retry Count value must be between %d and %d");
    SetValueRange(*this, "Retry_Time", 5, 10, "Retry Time value must be between %d and %d");
    SetPropCaption("Send_Restoral", "Send Restoral");
}

} // namespace qorv
