/*
 * Holds constant data that the panel handlers pass, together with an element, to the mapping
 * helpers; the same table serves reading and writing. A row gives the property name and the
 * attribute, then, where the plain form is not enough, the stored form and its prefix. Rows that
 * several tables share are kept in macros, which are undefined again after their last use, so a
 * change there reaches each table built from them. Two names may lead to one attribute in
 * different forms. The lists at the end are plain event names, and there the order carries
 * meaning, since an event is found by its position.
 */
#pragma once
// The name tables of the conventional panels: which property name reaches which attribute of the
// panel document, and in which stored form. Names are compared exactly; a name a table lacks is not
// handled.
#include "panels/AttributeMap.h"

namespace qorv::ConvTables {

using enum TStoredForm;

// Root attributes of the panel settings that both families hold alike.
#define QORV_CONV_PANEL_COMMON                                                                      \
    {"Panel_Name", "PanelName"}, {"Model", "Model"}, {"Version", "Version"},                        \
        {"Dialer_Version", "Dialer_Version"}, {"Revision_Level", "Revision_Level"},                 \
        {"Marketplace", "MarketCode"}, {"Daylight_Saving_Time", "DST"},                             \
        {"Auto_Signal_Silence", "autoSignalSilenceTimer", Prefixed, "as"},                          \
        {"Aux_Power_Reset", "auxPowerReset"}, {"Start_Date", "StartDate"},                          \
        {"Reset_Inhibit", "ResetInhibit", Prefixed, "ss"}, {"Last_Modified", "LastModified"},       \
        {"Passcode", "AccessCode", Enciphered}, {"Old_Passcode", "OldAccessCode", Enciphered}

// The Dialer_Model row must keep the property and the attribute under one name: the panel reads
// that name through the settings object or, before the object exists, straight from the root, and
// both ways have to give the same answer. The two passcode rows in the common part are marked
// Enciphered, so code that reads their attributes directly gets the stored form and not the
// passcode.
inline constexpr TAttributeMap KelmPanel[] = {
    QORV_CONV_PANEL_COMMON,
    {"Dialer_Model", "Dialer_Model"},
};

// The second family has one dialer model: Dialer_Model is not handled.
inline constexpr TAttributeMap BromPanel[] = {
    QORV_CONV_PANEL_COMMON,
    {"AC_Fail_Delay", "ACFailDelay"},
    {"Panel_Operating_Mode", "PanelOperatingMode"},
    {"Enable_Passcode", "EnablePasscode"},
    {"Auto_NAC_Silence", "AutoNACSilence"},
    {"Holvo_Mode", "HolvoCommonMode"},
    {"WaterFlow_Delay", "WaterFlowDelay", Prefixed, "wd"},
    {"Disable_Lockout", "DisableLockOut", Prefixed, "lo"},
};
#undef QORV_CONV_PANEL_COMMON

// Element Contact; Comment is the element Comment (handled apart).
inline constexpr TAttributeMap Contact[] = {
    {"Contact_Name", "Name"}, {"Address_Line_1", "Address1"}, {"Address_Line_2", "Address2"},
    {"City", "City"},         {"State", "State"},             {"Country", "Country"},
    {"Postal_Code", "PostalCode"}, {"Phone", "Phone"},        {"Fax", "FAX"},
    {"E_Mail_Address", "Email"},
};
// A table of its own because the text belongs to another element than the contact's other values.
// Its single row is marked LineEnds, so the value has to pass through the mapping for its line
// breaks to be treated.
inline constexpr TAttributeMap Comment[] = {{"Comment", "Comment", LineEnds}};

// AdvancedConfiguration / BromAdvancedConfiguration.
inline constexpr TAttributeMap DialerConfig[] = {
    {"Line_1_Cut_Duration", "LineCut1Duration"},
    {"Line_2_Cut_Duration", "LineCut2Duration"},
    {"Calling_Party_Disconnect", "CallingPartyDisconnect"},
    {"Dial_Tone_TimeOut", "DialToneTimeOut"},
};

// The names both dialer sections hold alike.
#define QORV_CONV_DIALER_COMMON                                                                     \
    {"Dialer_Mode", "Mode"}, {"Phone_Number", "PhoneNumber"}, {"CallBack_Enable", "CallBackRequired"}, \
        {"CallBack_Number", "CallBackPhone"}, {"Line_1_Dialing", "PulseDialing1"},                  \
        {"Line_2_Dialing", "PulseDialing2"}, {"Swinger_Shutdown", "SwingerShutdown"},               \
        {"Transmission_Test_Time", "SelfCheckTimeOfDay"},                                           \
        {"Transmission_Test_Frequency", "SelfCheckDelay", Prefixed, "tf"},                          \
        {"Ring_Type", "RingTypeToAnswer"}, {"Rings_To_Answer", "AnswerOnRingNumber"}

// Element Dialer (first-family dialer model).
inline constexpr TAttributeMap KelmDialer[] = {
    QORV_CONV_DIALER_COMMON,
    {"AC_Fail_Delay", "AC_Fail_Delay", Prefixed, "ac"},
};

// The second-family dialer model's own names.
#define QORV_BROM_DIALER_NAMES                                                                      \
    QORV_CONV_DIALER_COMMON, {"Addr_AC_Fail_Delay", "AC_Fail_Delay", Prefixed, "fd"},               \
        {"Addr_Transmission_Test_Frequency", "SelfCheckDelay"},                                     \
        {"ACCOUNT_1_RESTORE", "Account1Restore"}, {"ACCOUNT_2_RESTORE", "Account2Restore"},         \
        {"GROUND_FAULT", "GroundFault"}, {"BLIND_CALL_DIAL", "BlindCallDial"},                      \
        {"TEST_MESSAGE_FREQUENCY", "TestMessageFrequency"}, {"DST_ADJUSTMENT", "DSTAdjustment"},    \
        {"DST_START_MONTH", "DSTStartMonth"}, {"DST_END_MONTH", "DSTEndMonth"},                     \
        {"DST_START_WEEK", "DSTStartWeek"}, {"DST_END_WEEK", "DSTEndWeek"},                         \
        {"DST_START_WEEKDAY", "DSTStartDay"}, {"DST_END_WEEKDAY", "DSTEndDay"},                     \
        {"DST_START_HOUR", "DSTStartHour"}, {"DST_END_HOUR", "DSTEndHour"}

// Element BromDialer of a first-family document: also the twin dialer's own AC fail delay.
inline constexpr TAttributeMap BromDialer[] = {
    QORV_BROM_DIALER_NAMES,
    {"Conv_Brom_AC_Fail_Delay", "AC_Fail_Delay"},
};

// Element Dialer of a second-family document.
inline constexpr TAttributeMap BromFamilyDialer[] = {QORV_BROM_DIALER_NAMES};
#undef QORV_BROM_DIALER_NAMES
#undef QORV_CONV_DIALER_COMMON

// Account / BromAccount.
inline constexpr TAttributeMap Account[] = {
    {"Account_ID", "AccountCode"},
    {"Event_Format", "Format", Prefixed, "rf"},
    {"Send_Restoral", "EventRestore"},
    {"Primary_Phone", "PrimaryPhone"},
    {"Secondary_Phone", "SecondaryPhone"},
    {"Retry_Count", "RetryCount"},
    {"Retry_Time", "RetryTime"},
};

// IDCZone: the names both families hold alike.
#define QORV_CONV_IDCZONE_COMMON                                                                    \
    {"IDC_Class", "IDCClass"}, {"Description", "IDCName"}, {"Act_Reporting", "Act_Reporting"},      \
        {"Trbl_Reporting", "Trbl_Reporting"}, {"NAC_Zone_1", "NAC1"}, {"NAC_Zone_2", "NAC2"},       \
        {"NAC_Zone_3", "NAC3"}, {"NAC_Zone_4", "NAC4"}

// Zone_Type stays out of the common rows because the families store it differently in the same
// attribute, ReportType: plain here, with the prefix "pp" in the table below. Moving it into the
// macro would give one family the other's form.
inline constexpr TAttributeMap KelmIDCZone[] = {
    QORV_CONV_IDCZONE_COMMON,
    {"Zone_Type", "ReportType"},
};

// The rows after Zone_Type have no counterpart in the first-family table, so a first-family zone
// does not handle those names. The eight common rows are the same in both, NAC_Zone_1 to
// NAC_Zone_4 included.
inline constexpr TAttributeMap BromIDCZone[] = {
    QORV_CONV_IDCZONE_COMMON,
    {"Zone_Type", "ReportType", Prefixed, "pp"},
    {"Matrix_Holvo_Relay", "MatrixHolvoRelay"},
    {"Service_Detector_Enable", "ServiceDetectorEnable"},
    {"Non_Latching", "NonLatching"},
    {"Coder1", "Coder1"},
    {"Coder2", "Coder2"},
    {"Coder3", "Coder3"},
    {"Coder4", "Coder4"},
};
#undef QORV_CONV_IDCZONE_COMMON

// NACZone.
inline constexpr TAttributeMap KelmNACZone[] = {
    {"NAC_Class", "NACClass"},
    {"Description", "NACName"},
    {"Output_Type", "NACType"},
    {"Silenceable", "Silenceable"},
    {"Trbl_Reporting", "CMS_Trouble_Reporting"},
};

// Has the same five names and attributes as the first-family table, but class and output type
// carry the prefix "pp", so the tables cannot stand in for each other. In both, Trbl_Reporting
// leads to CMS_Trouble_Reporting, while the same property of an IDC zone leads to an attribute
// called Trbl_Reporting.
inline constexpr TAttributeMap BromNACZone[] = {
    {"NAC_Class", "NACClass", Prefixed, "pp"},
    {"Description", "NACName"},
    {"Output_Type", "NACType", Prefixed, "pp"},
    {"Silenceable", "Silenceable"},
    {"Trbl_Reporting", "CMS_Trouble_Reporting"},
};

// SystemEvent, IDCEvent, NACEvent (first-family dialer model); Account only for system events.
inline constexpr TAttributeMap KelmEvent[] = {
    {"Event", "Name"},
    {"_42_Event_Digit_1", "Event_Digit_1"},
    {"_42_Event_Digit_2", "Event_Digit_2"},
    {"CID", "CID"},
    {"Account", "Dialer"},
};

// The events of the second-family dialer model.
inline constexpr TAttributeMap BromEvent[] = {
    {"Event", "Name"},
    {"CID", "CID"},
    {"Account", "Dialer"},
    {"Act_42_Digit_1", "Act_42_Digit_1"},
    {"Act_42_Digit_2", "Act_42_Digit_2"},
    {"Res_42_Digit_1", "Res_42_Digit_1"},
    {"Res_42_Digit_2", "Res_42_Digit_2"},
};

// Events/Restore.
inline constexpr TAttributeMap RestoreEvent[] = {
    {"IDC_42_Restore_First_Digit", "IDC_Restore_Code"},
    {"NAC_42_Restore_First_Digit", "NAC_Restore_Code"},
    {"System_42_Restore_First_Digit", "System_Restore_Code"},
};

// Peripherals.
inline constexpr TAttributeMap RemoteModule[] = {
    {"Brask_A", "Brask_A"},   {"Drimo1_A", "Drimo1_A"}, {"Drimo2_A", "Drimo2_A"}, {"Holvo1_A", "Holvo1_A"},
    {"Holvo2_A", "Holvo2_A"}, {"Holvo3_A", "Holvo3_A"}, {"Holvo4_A", "Holvo4_A"}, {"Brask_B", "Brask_B"},
    {"Drimo1_B", "Drimo1_B"}, {"Drimo2_B", "Drimo2_B"}, {"Holvo1_B", "Holvo1_B"}, {"Holvo2_B", "Holvo2_B"},
    {"Holvo3_B", "Holvo3_B"}, {"Holvo4_B", "Holvo4_B"},
};

// The event names, in document order.
inline constexpr const char *KelmSystemEvents[] = {
    "AC_Failure",           "Annunciator_Trouble",  "Aux_Power_Trouble",     "Battery_Bad",
    "Battery_Missing",      "Charger_Trouble",      "CMS_Test_Abnormal",     "CMS_Test_Normal",
    "Dialer_Delivery_Failure", "Dialer_Disabled",   "Drill",                 "Ground_Fault",
    "Internal_Comm_Trouble", "Phone_Line_1_Trouble", "Phone_Line_2_Trouble", "Program_Mode",
    "Reset_Mode",           "Signal_Silenced",      "Trouble_Silenced",      "Walk_Test",
    "XFMR_2_Trouble",
};
// One name longer than the first-family list, 22 against 21, and some events are named
// differently. Holvo_Disable at place 18 pushes the rest back: Signal_Silenced is 18 in the list
// above but 19 here, and Walk_Test is 20 there and 21 here. An index is therefore valid for its
// own list alone.
inline constexpr const char *BromSystemEvents[] = {
    "AC_Failure",          "Peripherals_Trouble",  "Aux_Power_Trouble",     "Low_Battery",
    "Missing_Battery",     "Charger_Trouble",      "CMS_Test_Abnormal",     "CMS_Test_Normal",
    "Dialer_Delivery_Failure", "Dialer_Disabled",  "Drill",                 "Ground_Fault",
    "Internal_Comm_Trouble", "Phone_Line_1_Trouble", "Phone_Line_2_Trouble", "Program_Mode",
    "Panel_Reset",         "Holvo_Disable",        "Signal_Silenced",       "Panel_Silenced",
    "Walk_Test",           "Transformer_2_Trouble",
};
// The place in the list is the event's index, and the index selects the IDCEvent element under
// Events/IDC. Alarm is 1, Monitor 2 and WaterFlow 5. A new name in the middle would shift each
// later event onto its neighbour's element.
inline constexpr const char *KelmIDCEvents[] = {"Alarm", "Monitor", "Supervisory", "Trouble", "WaterFlow"};
// Disable in second place moves the later names on by one: Monitor is 3 here and 2 in the list
// above. The elements are the BromIDCEvent items under Events/BromIDC.
inline constexpr const char *BromIDCEvents[] = {"Alarm", "Disable", "Monitor", "Supervisory", "Trouble", "WaterFlow"};
// Two events, so Disable edits the first BromNACEvent and Trouble the second. The first-family
// dialer model has no list here, since its one NAC event is named where it is created.
inline constexpr const char *BromNACEvents[] = {"Disable", "Trouble"};

} // namespace qorv::ConvTables
