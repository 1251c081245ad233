/*
 * Sets up the captions, editors, limits and defaults of a dialer, its line timing and its
 * accounts. Nearly all the work is done in the constructors, which register rules by property name
 * and put defaults straight into the F fields instead of going through the setters. The names
 * passed as text must match the property lists in the header letter for letter. CallBack_Enable is
 * the one property here with accessors of its own, because its value decides whether
 * CallBack_Number can be edited.
 */
#include "properties/PropKelmDialer.h"

#include "properties/TextFormat.h"

namespace qorv {

TPropDialer::TPropDialer(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Kelm_CONV\\");
    FHelpTopicPrefix = QStringLiteral("Dialer_");

    SetEnumCaption("Dialer_Mode", "Modem_Only", Tx("Modem/LCD"));
    FDialer_Mode = TDialerMode::Dual_Line_Dialer;

    SetEditorKind("Phone_Number", EditorKind::ModemPhone);
    SetMaxLength("Phone_Number", 32);

    // Assigned directly, so this line does not touch the read-only mark of CallBack_Number; the
    // mark is set once a value passes through SetCallBack_Enable.
    FCallBack_Enable = TNoYes::No;

    SetEditorKind("CallBack_Number", EditorKind::ModemPhone);
    SetMaxLength("CallBack_Number", 32);

    SetEnumCaption("Transmission_Test_Frequency", "tfNone", Tx("None"));
    SetEnumCaption("Transmission_Test_Frequency", "tfDaily", Tx("Daily"));
    SetEnumCaption("Transmission_Test_Frequency", "tfMonthly", Tx("Monthly"));
    FTransmission_Test_Frequency = TTransmissionTestFrequency::tfDaily;

    SetEditorKind("Transmission_Test_Time", EditorKind::Time);
    FTransmission_Test_Time = QStringLiteral("12:00");

    FRing_Type = TRingType::Any;

    // The two limits also fill the text, which reads "Rings to answer must be between 0 and 15".
    // The default has to lie within them.
    SetRange(*this, "Rings_To_Answer", 0, 15, "Rings to answer must be between %d and %d");
    FRings_To_Answer = 5;

    SetEnumCaption("AC_Fail_Delay", "ac6_hours", Tx("6 hours"));
    SetEnumCaption("AC_Fail_Delay", "ac15_hours", Tx("15 hours"));
    FAC_Fail_Delay = TACFailDelay::ac6_hours;

    SetEnumCaption("Addr_AC_Fail_Delay", "fdOff", Tx("Off"));
    SetEnumCaption("Addr_AC_Fail_Delay", "fd1_hour", Tx("1 hour"));
    // Whole phrases, because Tx looks up each caption as one text. The order matters: entry 0
    // belongs to the enum value 2.
    const char *hours[] = {"2 hours", "3 hours", "4 hours", "5 hours", "6 hours", "7 hours", "8 hours",
                           "9 hours", "10 hours", "11 hours", "12 hours", "13 hours", "14 hours", "15 hours"};
    // Relies on the enum's number being the hour count: n = 2 takes hours[0], "2 hours", and n =
    // 15 takes hours[13], "15 hours". A longer delay needs a new enum value, a new table entry and
    // a higher bound together.
    for (int n = 2; n <= 15; ++n)
        SetEnumCaption("Addr_AC_Fail_Delay", EnumName(TAddrACFailDelay(n)), Tx(hours[n - 2]));
    FAddr_AC_Fail_Delay = TAddrACFailDelay::fd3_hours;

    FLine_1_Dialing = TDialType::Tone;
    FLine_2_Dialing = TDialType::Tone;

    SetRange(*this, "Swinger_Shutdown", 0, 255, "Swinger Shutdown must be between %d and %d");
    SetRange(*this, "Addr_Transmission_Test_Frequency", 0, 45, "Test Frequency must be between %d and %d");
}

TNoYes TPropDialer::CallBack_Enable()
{
    return Read(FCallBack_Enable, QStringLiteral("CallBack_Enable"));
}

// Ties the editing state of CallBack_Number to this flag. The test looks at the field after the
// store, so the mark matches the value the object really holds.
void TPropDialer::SetCallBack_Enable(TNoYes value)
{
    // A read stores the owner's answer through here too, so the mark follows every read.
    Store(FCallBack_Enable, value, QStringLiteral("CallBack_Enable"));
    if (FCallBack_Enable == TNoYes::Yes)
        SetWritable("CallBack_Number");
    else
        SetReadOnly("CallBack_Number");
}

TPropDialerConfig::TPropDialerConfig(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Kelm_CONV\\");
    FHelpTopicPrefix = QStringLiteral("Dialer_");

    const QString lineCut = Tx("Line %d Cut Duration value must be between %d and %d");
    SetRange(*this, "Line_1_Cut_Duration", 0, 200, FormatText(lineCut, {1, 0, 200}));
    SetRange(*this, "Line_2_Cut_Duration", 0, 200, FormatText(lineCut, {2, 0, 200}));
    // Both timeouts run from 20 to 30, and their defaults below sit on the lower limit.
    SetTimeoutRanges(20, 30, 20, 30);
    FLine_1_Cut_Duration = 3;
    FLine_2_Cut_Duration = 3;
    FCalling_Party_Disconnect = 20;
    FDial_Tone_TimeOut = 20;
}

// Not virtual: the constructor above always runs it with its own limits, and a derived class with
// other limits calls it again afterwards. Such a class must also see that the defaults of 20 still
// fit.
void TPropDialerConfig::SetTimeoutRanges(int DisconnectMin, int DisconnectMax, int DialToneMin, int DialToneMax)
{
    SetRange(*this, "Calling_Party_Disconnect", DisconnectMin, DisconnectMax,
             "Calling Party Disconnect value must be between %d and %d");
    SetRange(*this, "Dial_Tone_TimeOut", DialToneMin, DialToneMax, "Dial tone timeout value must be between %d and %d");
}

TPropAccount::TPropAccount(const TPropClass &cls) : TPropIndexed(cls)
{
    FHelpFolder = QStringLiteral("Kelm_CONV\\");
    FHelpTopicPrefix = QStringLiteral("Account_");

    SetEnumCaption("Event_Format", "rf42", Tx("4/2"));
    SetEnumCaption("Event_Format", "rfCID", Tx("CID"));
    FEvent_Format = TEventFormat::rfCID;

    SetPropCaption("Account_ID", Tx("Account ID"));
    SetEditorKind("Account_ID", EditorKind::Hex);
    // The length is given twice, once as the rule and once for the message, and both must change
    // together. The default "FFFF" has exactly these four characters.
    SetFixedLength(*this, "Account_ID", 4, FormatText(Tx("Account Code Length must be equal to %d"), {4}));
    FAccount_ID = QStringLiteral("FFFF");

    SetPropCaption("Primary_Phone", Tx("Primary Phone"));
    SetEditorKind("Primary_Phone", EditorKind::ModemPhone);
    SetMaxLength("Primary_Phone", 32);
    SetPropCaption("Secondary_Phone", Tx("Secondary Phone"));
    SetEditorKind("Secondary_Phone", EditorKind::ModemPhone);
    SetMaxLength("Secondary_Phone", 32);

    // Retry_Count and Retry_Time share the range 5 to 10 and start at its lower end.
    SetRange(*this, "Retry_Count", 5, 10, "Retry Count value must be between %d and %d");
    FRetry_Count = 5;
    SetRange(*this, "Retry_Time", 5, 10, "Retry Time value must be between %d and %d");
    FRetry_Time = 5;

    SetPropCaption("Send_Restoral", Tx("Send Restoral"));
    FSend_Restoral = TNoYes::Yes;
}

} // namespace qorv
