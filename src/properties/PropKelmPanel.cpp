/*
 * Fills in the rules and defaults of a panel's settings and of its contact details. Both
 * constructors only register: they mark properties as read-only, hidden or secret, choose editors
 * and captions, and assign starting values directly to the F fields. Checking a value against
 * these rules is left to the base.
 */
#include "properties/PropKelmPanel.h"

#include "properties/PropConvSupport.h"
#include "properties/TextFormat.h"

namespace qorv {

TPropPanel::TPropPanel(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Kelm_CONV\\");
    FHelpTopicPrefix = QStringLiteral("Panel_");

    SetReadOnly("Model");
    FModel = TPanelType::KelmA;

    SetPropCaption("Panel_Name", Tx("Panel Name"));
    SetEditorKind("Panel_Name", EditorKind::ObjectName);
    SetMaxLength("Panel_Name", 32);
    // Says the same as the limit above in other words: at most 32 characters means fewer than 33.
    // Change both together.
    SetErrorText("Panel_Name", 0, Tx("Panel name must be less than 33 characters"));

    SetReadOnly("Version");
    FVersion = QStringLiteral("1");
    SetReadOnly("Dialer_Version");
    FDialer_Version = QStringLiteral("1");
    SetReadOnly("Revision_Level");
    FRevision_Level = QStringLiteral("1");

    FMarketplace = TCountry::US;

    // Hidden, yet it still has a value, so the default below counts.
    HideProperty("Daylight_Saving_Time");
    FDaylight_Saving_Time = TNoYes::Yes;

    SetEnumCaption("Auto_Signal_Silence", "asOff", Tx("Off"));
    SetEnumCaption("Auto_Signal_Silence", "as20Minutes", Tx("20 Minutes"));
    FAuto_Signal_Silence = TAutoSignalSilence::asOff;

    FAux_Power_Reset = TNoYes::No;

    SetEditorKind("Start_Date", EditorKind::Date);
    SetReadOnly("Start_Date");
    SetEditorKind("Last_Modified", EditorKind::Date);
    SetReadOnly("Last_Modified");

    SetEnumCaption("Reset_Inhibit", "ssOff", Tx("Off"));
    SetEnumCaption("Reset_Inhibit", "ss1Minute", Tx("1 Minute"));
    FReset_Inhibit = TResetInhibit::ssOff;

    // Three separate rules work together: exactly seven characters, hidden when shown, and digits
    // alone. The length rule by itself would let letters through.
    SetFixedLength(*this, "Passcode", 7, Tx("Access code must be 7 digits long"));
    SetSecret("Passcode");
    SetDigitsOnly("Passcode");

    // Gets the secret mark besides being hidden, so that the mark does not depend on whether the
    // row is shown.
    HideProperty("Old_Passcode");
    SetSecret("Old_Passcode");

    SetEnumCaption("Dialer_Model", "KelmDACT", Tx("KelmDACT"));
    SetEnumCaption("Dialer_Model", "BromDACT", Tx("Trusel-DACT"));
    FDialer_Model = TDialerModel::KelmDACT;
}

TPropPanelContact::TPropPanelContact(const TPropClass &cls) : TPropBase(cls)
{
    // The help pages come from the common folder, not from the one that TPropPanel uses.
    FHelpFolder = QStringLiteral("COMMON\\");
    FHelpTopicPrefix = QStringLiteral("Panel_Contact_");

    for (const char *name : {"Contact_Name", "Address_Line_1", "Address_Line_2", "City", "State", "Country",
                             "Phone", "Fax", "E_Mail_Address"})
        SetMaxLength(name, 32);
    // Outside the loop because its limit is 10 instead of 32. Comment gets no limit here at all,
    // only a memo editor.
    SetMaxLength("Postal_Code", 10);
    SetPropCaption("State", Tx("State/Province"));
    SetPropCaption("E_Mail_Address", Tx("E-Mail Address"));
    SetEditorKind("Comment", EditorKind::Memo);
    FCountry = TCountry::US;
}

} // namespace qorv
