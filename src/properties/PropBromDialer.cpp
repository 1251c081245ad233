/*
 * Sets up the dialer, timing and account objects of one panel family. Each constructor lets its
 * base class finish first, then adjusts captions, limits, visibility and start values by property
 * name. Start values are written straight into the fields, so they pass through no setter and no
 * Store.
 */
#include "properties/PropBromDialer.h"

#include "properties/TextFormat.h"

namespace qorv {

namespace {

// Each value's caption is its own name, for the start and the end property alike.
template <class E>
void SetOwnNameCaptions(TPropBase &Object, const QString &Start, const QString &End)
{
    // Walks the positions 0 to Count() - 1 and casts each to E, so E must number its values from 0
    // without gaps.
    for (int n = 0; n < EnumInfoOf<E>().Count(); ++n) {
        const QString name = EnumName(E(n));
        Object.SetEnumCaption(Start, name, name);
        Object.SetEnumCaption(End, name, name);
    }
}

} // namespace

TPropBromDialer::TPropBromDialer(const TPropClass &cls) : TPropDialer(cls)
{
    FHelpFolder = QStringLiteral("Kelm_PLUS\\");
    FHelpTopicPrefix = QStringLiteral("Dialer_");

    // Registered under the names the owner sees; metadata lookups ignore case.
    FAccount_1_Restore = TNoYes::Yes;
    FAccount_2_Restore = TNoYes::Yes;
    FGround_Fault = TNoYes::Yes;
    SetPropCaption("BLIND_CALL_DIAL", Tx("Force Dial"));
    FBlind_Call_Dial = TNoYes::Yes;
    SetPropCaption("TEST_MESSAGE_FREQUENCY", Tx("Transmission Test Frequency"));
    SetRange(*this, "TEST_MESSAGE_FREQUENCY", 0, 45, "Test message frequency value must be between %d and %d");
    FTest_Message_Frequency = 1;

    // The daylight-saving rule is edited in its dialog, through the Daylight_Saving_Time row.
    SetMaxValue("DST_ADJUSTMENT", 255);
    // The 255 in this text must stay equal to the maximum set just above, or the message names the
    // wrong limit.
    SetErrorText("DST_ADJUSTMENT", 2, FormatText(Tx("Adjustment value must be from 0 to %d"), {255}));
    FDST_ADjustment = 60;
    SetOwnNameCaptions<TMonth>(*this, "DST_START_MONTH", "DST_END_MONTH");
    // Together the start values below make one rule: from the first Sunday in April at hour 2 to
    // the last Sunday in October at hour 2.
    FDST_Start_Month = TMonth::April;
    FDST_End_Month = TMonth::October;
    SetOwnNameCaptions<TDSTWeek>(*this, "DST_START_WEEK", "DST_END_WEEK");
    FDST_Start_Week = TDSTWeek::First;
    FDST_End_Week = TDSTWeek::Last;
    SetOwnNameCaptions<TWeekDay>(*this, "DST_START_WEEKDAY", "DST_END_WEEKDAY");
    FDST_Start_Weekday = TWeekDay::Sunday;
    FDST_End_Weekday = TWeekDay::Sunday;
    SetRange(*this, "DST_START_HOUR", 0, 23, "value must be between %d and %d");
    FDST_Start_Hour = 2;
    SetRange(*this, "DST_END_HOUR", 0, 23, "value must be between %d and %d");
    FDST_End_Hour = 2;
    // The hidden properties keep their fields and accessors. A further DST property has to join
    // this list, or it shows up as a row of its own.
    for (const char *name : {"DST_ADJUSTMENT", "DST_START_MONTH", "DST_END_MONTH", "DST_START_WEEK", "DST_END_WEEK",
                             "DST_START_WEEKDAY", "DST_END_WEEKDAY", "DST_START_HOUR", "DST_END_HOUR"})
        HideProperty(name);
    SetEditorKind("DAYLIGHT_SAVING_TIME", EditorKind::DaylightSaving);

    // The integer test frequency takes the place of the first family's choice.
    HideProperty("Transmission_Test_Frequency");
    SetMaxLength("Phone_Number", 32);
    SetMaxLength("CallBack_Number", 32);
}

// A plain text of the object: the dialog behind this row works on the nine DST properties.
QString TPropBromDialer::Daylight_Saving_Time()
{
    // Returns the field without Read, so no Refresh comes first, unlike in the generated getters.
    return FDaylight_Saving_Time;
}

void TPropBromDialer::SetDaylight_Saving_Time(QString value)
{
    // Store is not called, so setting this text skips the change handling that the generated
    // setters go through.
    FDaylight_Saving_Time = std::move(value);
}

TPropConvBromDialer::TPropConvBromDialer(const TPropClass &cls) : TPropBromDialer(cls)
{
    SetPropCaption("Conv_Brom_AC_Fail_Delay", Tx("AC Fail Delay"));
    SetRange(*this, "Conv_Brom_AC_Fail_Delay", 0, 15, "AC Fail Delay value must be between %d and %d");
    FConv_Brom_AC_Fail_Delay = 0;
}

TPropBromDialerConfig::TPropBromDialerConfig(const TPropClass &cls) : TPropDialerConfig(cls)
{
    FHelpFolder = QStringLiteral("Kelm_PLUS\\");
    SetTimeoutRanges(0, 45, 10, 30);
    FCalling_Party_Disconnect = 1;
}

TPropConvBromDialerConfig::TPropConvBromDialerConfig(const TPropClass &cls) : TPropDialerConfig(cls)
{
    FHelpFolder = QStringLiteral("Kelm_PLUS\\");
}

TPropBromAccount::TPropBromAccount(const TPropClass &cls) : TPropAccount(cls)
{
    FHelpFolder = QStringLiteral("Kelm_PLUS\\");
    SetMaxLength("Primary_Phone", 32);
    SetMaxLength("Secondary_Phone", 32);
}

// Derives from TPropAccount directly, so the 32-character phone limits set by TPropBromAccount do
// not come along.
TPropConvBromDialerAccount::TPropConvBromDialerAccount(const TPropClass &cls) : TPropAccount(cls)
{
    FHelpFolder = QStringLiteral("Kelm_PLUS\\");
    HideProperty("Send_Restoral");
}

} // namespace qorv
