#include "properties/PropNotification.h"

namespace qorv {

TPropNotification::TPropNotification(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Event_");
    FLCD = FPrinter = TNoYes::No;
    FTelco_Account = TTovraAccountType::atNone;

    SetReadOnly("Event");
    HideProperty("LCD");
    SetEnumCaption("Telco_Account", "atNone", "None");
    SetEnumCaption("Telco_Account", "atAccount_1", "Account 1");
    SetEnumCaption("Telco_Account", "atAccount_2", "Account 2");
    SetEnumCaption("Telco_Account", "atAccount_1_2", "Account 1 & 2");
    SetEditorKind("IP_Account", 18);
    SetEditorKind("CID", 12);
    SetMinLength("CID", 3);
    SetMaxLength("CID", 3);
    SetPropCaption("Coder1", "Coder");
    SetEditorKind("Coder1", 7);
    HideProperty("Coder1");
    HideProperty("Coder2");
    HideProperty("Coder3");
    HideProperty("Coder4");
}

void TPropNotification::SetWarning(int Column, bool Value)
{
    if (Column >= 1 && Column <= int(FWarnings.size()))
        FWarnings[Column - 1] = Value;
}

bool TPropNotification::GetWarning(int Column) const
{
    return Column >= 1 && Column <= int(FWarnings.size()) && FWarnings[Column - 1];
}

} // namespace qorv
