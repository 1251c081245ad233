/*
 * Sets up the input zones, NACs, events and banner of a panel, and ties a NAC's Silenceable
 * setting to its output type. Constructors register captions, editors and limits by property name
 * and write start values directly into the fields. After that the generated accessors do most of
 * the work; the NAC's output type and class have handwritten ones, because reading the type can
 * change Silenceable and setting either one calls for a check.
 */
#include "properties/PropBromZones.h"

#include "properties/HelpUrl.h"

namespace qorv {

namespace {

// Gives one code digit its caption, editor and length of 1. Caption is passed through Tx here, but
// Text is used as given, so callers pass it through Tx themselves.
void SetReportingDigit(TPropBase &Object, const QString &Name, const char *Caption, quint8 Kind,
                       const QString &Text)
{
    Object.SetPropCaption(Name, Tx(Caption));
    Object.SetEditorKind(Name, Kind);
    SetFixedLength(Object, Name, 1, Text);
}

} // namespace

TPropBromIDCZone::TPropBromIDCZone(const TPropClass &cls) : TPropIndexed(cls)
{
    FHelpFolder = QStringLiteral("Kelm_PLUS\\");
    FHelpTopicPrefix = QStringLiteral("IDCs_");

    SetMaxLength("Description", 16);
    // The start text has 11 characters and so fits the limit of 16.
    FDescription = QStringLiteral("Description");

    SetEnumCaption("Zone_Type", "ppAlarm_unverified", Tx("Alarm unverified"));
    SetEnumCaption("Zone_Type", "ppAlarm_verified", Tx("Alarm verified"));
    SetEnumCaption("Zone_Type", "ppWaterFlow_Retard", Tx("WaterFlow Retard"));
    SetEnumCaption("Zone_Type", "ppWaterFlow_No_Retard", Tx("WaterFlow No Retard"));
    SetEnumCaption("Zone_Type", "ppWaterFlow_Retard_with_Supervisory", Tx("WaterFlow Retard w/ Supervisory"));
    SetEnumCaption("Zone_Type", "ppWaterFlow_with_Supervisory", Tx("WaterFlow w/ Supervisory"));
    SetEnumCaption("Zone_Type", "ppSupervisory", Tx("Supervisory"));
    SetEnumCaption("Zone_Type", "ppMonitor", Tx("Monitor"));
    SetEnumCaption("Zone_Type", "ppRemote_Silence_Drill", Tx("Remote Silence Drill"));
    SetEnumCaption("Zone_Type", "ppRemote_AC_Fail", Tx("Remote AC Fail"));
    SetEnumCaption("Zone_Type", "ppCross_Zone_Alarm", Tx("Cross Zone Alarm"));
    FZone_Type = TBromZoneType::ppAlarm_unverified;

    SetPropCaption("IDC_Class", Tx("Class"));
    FIDC_Class = TClassType::B;
    SetBothAccountsCaption(*this, "Act_Reporting");
    FAct_Reporting = TAccountType::Account_1;
    SetBothAccountsCaption(*this, "Trbl_Reporting");
    FTrbl_Reporting = TAccountType::Account_1;
    FNAC_Zone_1 = FNAC_Zone_2 = FNAC_Zone_3 = FNAC_Zone_4 = TNoYes::No;

    // The coder frame edits the four digits together in the row of Coder1.
    SetPropCaption("Coder1", Tx("Coder"));
    SetEditorKind("Coder1", EditorKind::Coder);
    // Built once, because the four coder properties share the same text.
    const QString coderText = RangeText("Value must be between %d and %d", 0, 15);
    for (const char *coder : {"Coder1", "Coder2", "Coder3", "Coder4"}) {
        // Two characters are enough for the largest value, 15.
        SetMaxLength(coder, 2);
        SetRange(*this, coder, 0, 15, coderText);
    }
    // Only the rows go: the three properties keep the limits set in the loop, since their values
    // are still edited through Coder1.
    HideProperty("Coder2");
    HideProperty("Coder3");
    HideProperty("Coder4");

    // One character covers the whole range of 0 to 5; a larger upper limit of two digits would
    // need this length raised as well.
    SetMaxLength("Matrix_Holvo_Relay", 1);
    SetRange(*this, "Matrix_Holvo_Relay", 0, 5, "Matrix Holvo Relay value must be between %d and %d");
    FService_Detector_Enable = TNoYes::No;
    FNon_Latching = TNoYes::No;
}

TPropBromNACZone::TPropBromNACZone(const TPropClass &cls) : TPropIndexed(cls)
{
    FHelpFolder = QStringLiteral("Kelm_PLUS\\");
    FHelpTopicPrefix = QStringLiteral("NACs_");

    SetMaxLength("Description", 16);
    SetEnumCaption("Output_Type", "ppContinuous", Tx("Continuous"));
    SetEnumCaption("Output_Type", "ppTemporal", Tx("Temporal (3-3-3)"));
    SetEnumCaption("Output_Type", "ppCorvane", Tx("Corvane"));
    SetEnumCaption("Output_Type", "ppCorvane_AV_Silence", Tx("Corvane AV Silence"));
    SetEnumCaption("Output_Type", "ppCoder", Tx("Coder"));
    SetEnumCaption("Output_Type", "ppCity_Tie", Tx("City Tie"));
    SetEnumCaption("NAC_Class", "ppA", Tx("A"));
    SetEnumCaption("NAC_Class", "ppB", Tx("B"));
    SetEnumCaption("NAC_Class", "ppParallel", Tx("Parallel"));
    SetBothAccountsCaption(*this, "Trbl_Reporting");
}

// This getter has side effects. Silenceable's own getter is a generated one and does not apply the
// rule, so the rule takes hold when the output type is read, also when it is read as text through
// the property table.
TBromOutputType TPropBromNACZone::Output_Type()
{
    // Refresh is called by itself instead of Read, since the refreshed field has to be examined
    // before it is returned.
    Refresh(QStringLiteral("Output_Type"));
    if (FOutput_Type == TBromOutputType::ppCoder || FOutput_Type == TBromOutputType::ppCity_Tie) {
        // Goes through the setter and not the field, so the forced No is stored like any other
        // change.
        SetSilenceable(TNoYes::No);
        SetReadOnly("Silenceable");
    } else if (NAC_Class() == TBromClassType::ppB) {
        // Reached only for other output types. With a class other than ppB neither branch runs,
        // and Silenceable keeps the value and access it had.
        SetWritable("Silenceable");
    }
    return FOutput_Type;
}

// Output type and class change what the other NACs may hold: the owner's check runs on every change,
// also while validation after each change is off.
void TPropBromNACZone::SetOutput_Type(TBromOutputType value)
{
    // The new type has to be in the field before the check runs, or the old one would be judged.
    Store(FOutput_Type, value, QStringLiteral("Output_Type"));
    Validate(QStringLiteral("Output_Type"));
}

TBromClassType TPropBromNACZone::NAC_Class()
{
    return Read(FNAC_Class, QStringLiteral("NAC_Class"));
}

void TPropBromNACZone::SetNAC_Class(TBromClassType value)
{
    Store(FNAC_Class, value, QStringLiteral("NAC_Class"));
    Validate(QStringLiteral("NAC_Class"));
}

TPropBromIDCEvent::TPropBromIDCEvent(const TPropClass &cls) : TPropIndexed(cls)
{
    FHelpFolder = QStringLiteral("Kelm_PLUS\\");
    FHelpTopicPrefix = QStringLiteral("Event_IDC_");

    SetReadOnly("Event");
    SetFixedLength(*this, "CID", 3, Tx("CID must have a length of 3 digits"));
    // Kept as text, so a code with a leading zero keeps its three characters.
    FCID = QStringLiteral("110");

    const QString digit1 = Tx("4/2 event digit 1 must have a length of 1 digit");
    const QString digit2 = Tx("4/2 Event digit 2 must have a length of 1 digit");
    // Activation and restore share the two error texts; the captions tell them apart. Digit 1 uses
    // the Hex editor, digit 2 HexWithZ.
    SetReportingDigit(*this, "Act_42_Digit_1", "Act 4/2 Digit 1", EditorKind::Hex, digit1);
    SetReportingDigit(*this, "Act_42_Digit_2", "Act 4/2 Digit 2", EditorKind::HexWithZ, digit2);
    SetReportingDigit(*this, "Res_42_Digit_1", "Res 4/2 Digit 1", EditorKind::Hex, digit1);
    SetReportingDigit(*this, "Res_42_Digit_2", "Res 4/2 Digit 2", EditorKind::HexWithZ, digit2);
    FAct_42_Digit_1 = FAct_42_Digit_2 = FRes_42_Digit_1 = FRes_42_Digit_2 = QStringLiteral("1");
}

QString TPropBromIDCEvent::GetHelpUrl(const QString &Name)
{
    // The parts are joined without a separator, so the folder must end in its backslash and the
    // prefix in its underscore. Event() is handed over as a callable and is not read here.
    return EmbeddedHelpUrl(FHelpFolder + FHelpTopicPrefix + EventHelpTopic(Name, [this] { return Event(); }));
}

TPropBromSystemEvent::TPropBromSystemEvent(const TPropClass &cls) : TSystemEventPair(cls)
{
    FHelpTopicPrefix = QStringLiteral("Event_System_");
    SetBothAccountsCaption(*this, "Account");
    FAccount = TAccountType::Account_1;
    // Runs after the base constructor, so Hex is the kind that remains for both second digits.
    SetEditorKind("Act_42_Digit_2", EditorKind::Hex);
    SetEditorKind("Res_42_Digit_2", EditorKind::Hex);
}

TPropBromNACEvent::TPropBromNACEvent(const TPropClass &cls) : TNACEventPair(cls)
{
    FHelpTopicPrefix = QStringLiteral("Event_NAC_");
}

TPropBromBanner::TPropBromBanner(const TPropClass &cls) : TPropBanner(cls)
{
    FHelpFolder = QStringLiteral("Kelm_PLUS\\");
}

} // namespace qorv
