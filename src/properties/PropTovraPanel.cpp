/*
 * Fills the panel-wide settings with starting values and describes how their rows are captioned,
 * limited, hidden or locked, all in the constructor. The hand-written accessors that follow add
 * side effects to storing and reading. Switching off the in-suite silence timer clears the
 * in-suite flag on correlation groups, and both reading and writing Daylight_Saving_Time decide
 * whether the DST row shows. The groups are reached through a pointer handed in after
 * construction, which may be null.
 */
#include "properties/PropTovraPanel.h"

#include "properties/PropLimits.h"
#include "properties/PropTovraCorrelation.h"
#include "properties/TextFormat.h"

#include <utility>

namespace qorv {

namespace {

// Built during static initialization, so no static object in another source file should construct
// a panel: this text might not exist yet.
const QString PasswordLengthText = QStringLiteral("Password must be 4 digits long");

} // namespace

TPropTovraPanel::TPropTovraPanel(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Panel_");

    // The fields are written directly rather than through the setters, so the side effects of the
    // timer and daylight-saving setters do not run during construction.
    FVersion = QStringLiteral("1");
    FAC_Fail_Delay = TTovraACFailDelay::sa15_hours;
    FAuto_Signal_Silence = TTovraAutoSignalSilence::si30;
    FIn_Suite_Auto_Signal_Silence_Timer = TTovraInSuiteAutoSignalSilenceTimer::isss10;
    FDay_Start = QStringLiteral("06:00");
    FNight_Start = QStringLiteral("00:01");
    FEvent_Notification = TEventNotification::enZoneDevice;
    FReset_Inhibit = TTovraResetInhibit::ri1_Minute;
    FConnection_Type = TConnectionType::ctModem;
    FZone_Resound = TNoYes::Yes;

    SetReadOnly("Model");
    SetPropCaption("Panel_Name", "Panel Name");
    SetEditorKind("Panel_Name", 16);
    SetMaxLength("Panel_Name", 32);
    SetErrorText("Panel_Name", 0, "Panel name must be less than 33 characters");
    SetPropCaption("Firmware_Version", "Firmware Version");
    SetReadOnly("Firmware_Version");
    SetPropCaption("Database_Version", "DataBase Version");
    SetReadOnly("Database_Version");
    SetReadOnly("Version");
    HideProperty("Version");
    SetPropCaption("QORVDBVersion", "QORV DB Version");
    SetReadOnly("QORVDBVersion");
    HideProperty("QORVDBVersion");
    SetEditorKind("Start_Date", 5);
    SetReadOnly("Start_Date");
    SetEditorKind("Last_Modified", 5);
    SetReadOnly("Last_Modified");

    SetEnumCaption("AC_Fail_Delay", "saOff", "Off");
    // Stands outside the loop because both the enumerator and its caption are singular: sa1_hour
    // here, sa2_hours from the loop.
    SetEnumCaption("AC_Fail_Delay", "sa1_hour", "1 hour");
    for (int hours = 2; hours <= 15; ++hours)
        SetEnumCaption("AC_Fail_Delay", QStringLiteral("sa%1_hours").arg(hours), QStringLiteral("%1 hours").arg(hours));
    SetPropCaption("Annunciator_Class", "Annunciator Class");
    SetEnumCaption("Auto_Signal_Silence", "siOff", "Off");
    // Each minute from 5 to 30 has its own enumerator, 26 in all: 5 turns si5 into "5 Minutes".
    // Changing the bounds means changing the enumeration too.
    for (int minutes = 5; minutes <= 30; ++minutes)
        SetEnumCaption("Auto_Signal_Silence", QStringLiteral("si%1").arg(minutes), QStringLiteral("%1 Minutes").arg(minutes));
    SetEnumCaption("In_Suite_Auto_Signal_Silence_Timer", "isssOff", "Off");
    SetEnumCaption("In_Suite_Auto_Signal_Silence_Timer", "isss1", "1 Minute");
    for (int minutes = 2; minutes <= 10; ++minutes)
        SetEnumCaption("In_Suite_Auto_Signal_Silence_Timer", QStringLiteral("isss%1").arg(minutes),
                       QStringLiteral("%1 Minutes").arg(minutes));

    // The daylight-saving rule: one placeholder row opens the dialog that edits the hidden rows.
    SetEditorKind("DST", 14);
    // The limit 255 appears again in the error text on the next line; change both together.
    SetMaxValue("DST_ADjustment", 255);
    SetErrorText("DST_ADjustment", 2, FormatText("Adjustment value must be from 0 to %d", {255}));
    HideProperty("DST_ADjustment");
    // Pairing each name with its enumeration's description lets one loop serve three enumerations.
    // The braced list needs pairs of one type: std::pair turns each literal into a plain character
    // pointer, so names of different lengths still match.
    for (const auto &[name, info] : {std::pair{"DST_Start_Month", &EnumInfoOf<TMonth>()},
                                     std::pair{"DST_End_Month", &EnumInfoOf<TMonth>()},
                                     std::pair{"DST_Start_Week", &EnumInfoOf<TDSTWeek>()},
                                     std::pair{"DST_End_Week", &EnumInfoOf<TDSTWeek>()},
                                     std::pair{"DST_Start_Weekday", &EnumInfoOf<TWeekDay>()},
                                     std::pair{"DST_End_Weekday", &EnumInfoOf<TWeekDay>()}}) {
        // Months, weeks and days are captioned with their own names.
        for (int i = 0; i < info->Count(); ++i)
            SetEnumCaption(name, info->Name(i), info->Name(i));
        HideProperty(name);
    }
    // Hours count from 0 to 23, so midnight is 0 and not 24.
    for (const char *name : {"DST_Start_Hour", "DST_End_Hour"}) {
        SetValueRange(*this, name, 0, 23, "value must be between %d and %d");
        HideProperty(name);
    }

    SetPropCaption("Day_Start", "Day Start");
    SetEditorKind("Day_Start", 6);
    SetPropCaption("Night_Start", "Night Start");
    SetEditorKind("Night_Start", 6);
    SetPropCaption("Event_Notification", "Event Notification");
    SetEnumCaption("Event_Notification", "enZone", "Zone");
    SetEnumCaption("Event_Notification", "enZoneDevice", "Zone/Device");
    SetEnumCaption("Event_Notification", "enDevice", "Device ");

    // Each address is four octet rows; the frame on the first row edits all four.
    RegisterAddressRows(*this, "Gateway", "Gateway", 8);
    RegisterAddressRows(*this, "IP", "IP", 8);
    // The first string is the stem of the property names, SubNetMask1 to SubNetMask4, and must be
    // spelled as in the header; the second is the text for display.
    RegisterAddressRows(*this, "SubNetMask", "Subnet Mask", 9);

    SetPropCaption("Language", "Language");
    SetEnumCaption("Language", "EN_US", "English");
    SetEnumCaption("Language", "FR_CA", "French");
    SetEnumCaption("Language", "ES_CO", "Spanish");
    SetEnumCaption("Language", "PT_BR", "Portuguese");
    SetPropCaption("Marketplace", "Market Place");
    SetPropCaption("Number_of_Loops", "Number of Loops");
    SetEnumCaption("Number_of_Loops", "nl1", "1");
    SetEnumCaption("Number_of_Loops", "nl2", "2");
    HideProperty("Positive_Alarm");

    // Equal minimum and maximum lengths leave exactly four digits. The values are strings, so a
    // password such as 0042 keeps its leading zeros.
    for (const char *name : {"Password", "Level_1_Password", "Level_2_Password", "Annunciator_Password"}) {
        SetEditorKind(name, 4);
        SetMinLength(name, 4);
        SetMaxLength(name, 4);
        SetErrorText(name, 0, PasswordLengthText);
        SetDigitsOnly(name);
    }
    // Has to follow the loop, which gave this row the same editor kind as the other passwords;
    // placed earlier, the loop's call would come last.
    SetEditorKind("Annunciator_Password", 12);
    SetPropCaption("Level_1_Password", "Level 1 Password");
    SetPropCaption("Level_2_Password", "Level 2 Password");
    SetPropCaption("Annunciator_Password", "Annunciator Password");
    HideProperty("Old_Password");
    // Old_Password gets no length or digit rule above, since its row is hidden, but it is still
    // marked as secret like the others.
    for (const char *name : {"Password", "Old_Password", "Level_1_Password", "Level_2_Password", "Annunciator_Password"})
        SetSecret(name);

    SetEnumCaption("Reset_Inhibit", "riOff", "Off");
    SetEnumCaption("Reset_Inhibit", "ri1_Minute", "1 Minute");
    HideProperty("Connection_Type");
    SetPropCaption("Zone_Resound", "Zone Resound");
    for (const char *name : {"User_Key_1_Type", "User_Key_2_Type", "User_Key_1_Enabled", "User_Key_2_Enabled", "Byte_Pool"})
        HideProperty(name);
    SetPropCaption("Panel_Lock_Remote_Read", "Panel Lock Remote Read");
    SetPropCaption("Voltage", "Voltage");
    // The enumerator name is made from the number: 120 gives vo120 with the caption 120. A new
    // voltage needs an enumerator that follows this pattern.
    for (const char *volts : {"120", "110", "115", "220", "230", "240"})
        SetEnumCaption("Voltage", QStringLiteral("vo") + volts, volts);
}

TTovraInSuiteAutoSignalSilenceTimer TPropTovraPanel::In_Suite_Auto_Signal_Silence_Timer()
{
    return Read(FIn_Suite_Auto_Signal_Silence_Timer, QStringLiteral("In_Suite_Auto_Signal_Silence_Timer"));
}

// Stores the value first, whatever happens to the groups. Storing isssOff a second time clears the
// groups again, as the old value is not compared.
void TPropTovraPanel::SetIn_Suite_Auto_Signal_Silence_Timer(TTovraInSuiteAutoSignalSilenceTimer value)
{
    Store(FIn_Suite_Auto_Signal_Silence_Timer, value, QStringLiteral("In_Suite_Auto_Signal_Silence_Timer"));
    // Without the timer no group can silence in suite. The last group (index
    // MaxCorrelationIndex) is left as it is.
    if (value != TTovraInSuiteAutoSignalSilenceTimer::isssOff || !FCorrelations)
        return;
    // The index is the last valid one, and the loop stops before it: with 9, groups 0 to 8 are
    // cleared and group 9 keeps its flag.
    const int count = FCorrelations->MaxCorrelationIndex();
    for (int i = 0; i < count; ++i)
        FCorrelations->CorrelationAt(i).SetInSuite_Signal_Silence(false);
}

// Reading also refreshes the visibility of the DST row. The row follows the field and not the
// local value, so the read comes first.
TNoYes TPropTovraPanel::Daylight_Saving_Time()
{
    const TNoYes value = Read(FDaylight_Saving_Time, QStringLiteral("Daylight_Saving_Time"));
    ShowDaylightSavingRow();
    return value;
}

void TPropTovraPanel::SetDaylight_Saving_Time(TNoYes value)
{
    Store(FDaylight_Saving_Time, value, QStringLiteral("Daylight_Saving_Time"));
    // Must come after Store, because the row's visibility is worked out from the stored field.
    ShowDaylightSavingRow();
}

TNoYes TPropTovraPanel::DST()
{
    // A placeholder for the dialog: it holds nothing of the document.
    return FDST;
}

void TPropTovraPanel::ShowDaylightSavingRow()
{
    // Affects the placeholder row alone. The rule's own rows, such as DST_Start_Month, stay hidden
    // whichever way the setting goes.
    SetPropertyVisible("DST", FDaylight_Saving_Time == TNoYes::Yes);
}

} // namespace qorv
