/*
 * Sets up the indexed objects of a panel, and gives the events and the banner their special
 * behaviour. Constructors register rules and defaults; where one class derives from another, the
 * base constructor runs first and the derived one replaces only what differs. The event classes
 * build their own help addresses, since their topics do not follow the property name alone. The
 * banner routes both of its lines through ReadLine and StoreLine, which set the index before the
 * owner is asked or told.
 */
#include "properties/PropKelmZones.h"

#include "properties/HelpUrl.h"

namespace qorv {

TPropIDCZone::TPropIDCZone(const TPropClass &cls) : TPropIndexed(cls)
{
    FHelpFolder = QStringLiteral("Kelm_CONV\\");
    FHelpTopicPrefix = QStringLiteral("IDCs_");

    SetMaxLength("Description", 16);
    FDescription = QStringLiteral("Description");
    FZone_Type = TZoneType::Alarm_unverified;
    FIDC_Class = TClassType::B;
    // Called once per account choice, as the caption is registered by property name and not by
    // enum type.
    SetBothAccountsCaption(*this, "Act_Reporting");
    FAct_Reporting = TAccountType::Account_1;
    SetBothAccountsCaption(*this, "Trbl_Reporting");
    FTrbl_Reporting = TAccountType::Account_1;
    FNAC_Zone_1 = FNAC_Zone_2 = FNAC_Zone_3 = FNAC_Zone_4 = TNoYes::No;
}

TPropNACZone::TPropNACZone(const TPropClass &cls) : TPropIndexed(cls)
{
    FHelpFolder = QStringLiteral("Kelm_CONV\\");
    FHelpTopicPrefix = QStringLiteral("NACs_");

    SetMaxLength("Description", 16);
    FDescription = QStringLiteral("Description");
    SetEnumCaption("Output_Type", "Temporal", Tx("Temporal (3-3-3)"));
    FOutput_Type = TOutputType::Corvane_with_Horn_Silence;
    FNAC_Class = TClassType::B;
    SetBothAccountsCaption(*this, "Trbl_Reporting");
    FTrbl_Reporting = TAccountType::Account_1;
    FSilenceable = TNoYes::Yes;
}

// The base constructor sets the class to B, and the mark added here keeps it from being edited.
TPropNAC3Zone::TPropNAC3Zone(const TPropClass &cls) : TPropNACZone(cls)
{
    SetReadOnly("NAC_Class");
}

// Also the base of the system and NAC events, so every rule and default here holds for them unless
// their constructors replace it.
TPropIDCEvent::TPropIDCEvent(const TPropClass &cls) : TPropIndexed(cls)
{
    FHelpFolder = QStringLiteral("Kelm_CONV\\");
    FHelpTopicPrefix = QStringLiteral("Event_IDC_");

    SetReadOnly("Event");
    SetEditorKind("CID", EditorKind::Cid);
    SetFixedLength(*this, "CID", 3, Tx("CID must have a length of 3 digits"));
    FCID = QStringLiteral("110");

    SetPropCaption("_42_Event_Digit_1", Tx("4/2 Event Digit 1"));
    SetEditorKind("_42_Event_Digit_1", EditorKind::Hex);
    SetFixedLength(*this, "_42_Event_Digit_1", 1, Tx("4/2 event digit 1 must have a length of 1 digit"));
    F_42_Event_Digit_1 = QStringLiteral("1");

    SetPropCaption("_42_Event_Digit_2", Tx("4/2 Event Digit 2"));
    // The second digit takes a different editor from the first, HexWithZ instead of Hex.
    SetEditorKind("_42_Event_Digit_2", EditorKind::HexWithZ);
    SetFixedLength(*this, "_42_Event_Digit_2", 1, Tx("4/2 Event digit 2 must have a length of 1 digit"));
    F_42_Event_Digit_2 = QStringLiteral("2");
}

// For "_42_Event_Digit_1" the topic is "Event_IDC_42_Event_Digit_1"; the dropped underscore avoids
// a double one after the prefix. The lambda delays reading Event, which may ask the owner, until
// the topic needs the name.
QString TPropIDCEvent::GetHelpUrl(const QString &Name)
{
    return EmbeddedHelpUrl(FHelpFolder + FHelpTopicPrefix + EventHelpTopic(Name, [this] { return Event(); }));
}

// Runs after the TPropIDCEvent constructor and overwrites its prefix and codes; the help folder,
// editors and length rules stay as set there.
TPropSystemEvent::TPropSystemEvent(const TPropClass &cls) : TSystemEventPair(cls)
{
    FHelpTopicPrefix = QStringLiteral("Event_System_");
    SetBothAccountsCaption(*this, "Account");
    FAccount = TAccountType::Account_1;
    FCID = QStringLiteral("31");
    F_42_Event_Digit_1 = QStringLiteral("6");
    F_42_Event_Digit_2 = QStringLiteral("9");
}

// Changes the help prefix alone, so the codes start as those of a zone event: CID "110" and the
// digits "1" and "2".
TPropNACEvent::TPropNACEvent(const TPropClass &cls) : TNACEventPair(cls)
{
    FHelpTopicPrefix = QStringLiteral("Event_NAC_");
}

TPropRestoreEvent::TPropRestoreEvent(const TPropClass &cls) : TPropIndexed(cls)
{
    FHelpFolder = QStringLiteral("Kelm_CONV\\");
    FHelpTopicPrefix = QStringLiteral("Event_Restore_");

    SetReadOnly("Event");
    SetPropCaption("NAC_42_Restore_First_Digit", Tx("NAC 4/2 Restore Digit 1"));
    SetEditorKind("NAC_42_Restore_First_Digit", EditorKind::Hex);
    // Registers the length without an error text of its own, as the last argument is left out.
    SetFixedLength(*this, "NAC_42_Restore_First_Digit", 1);
    FNAC_42_Restore_First_Digit = QStringLiteral("D");
    SetPropCaption("IDC_42_Restore_First_Digit", Tx("IDC 4/2 Restore Digit 1"));
    SetEditorKind("IDC_42_Restore_First_Digit", EditorKind::Hex);
    SetFixedLength(*this, "IDC_42_Restore_First_Digit", 1);
    FIDC_42_Restore_First_Digit = QStringLiteral("E");
    SetPropCaption("System_42_Restore_First_Digit", Tx("System 4/2 Restore Digit 1"));
    SetEditorKind("System_42_Restore_First_Digit", EditorKind::Hex);
    SetFixedLength(*this, "System_42_Restore_First_Digit", 1);
    FSystem_42_Restore_First_Digit = QStringLiteral("D");
}

// Uses the name unchanged, as no property here starts with an underscore: "Event" leads to
// "Event_Restore_Event".
QString TPropRestoreEvent::GetHelpUrl(const QString &Name)
{
    // The base rule, with blanks kept.
    return EmbeddedHelpUrl(FHelpFolder + FHelpTopicPrefix + Name);
}

TPropBanner::TPropBanner(const TPropClass &cls) : TPropIndexed(cls)
{
    FHelpFolder = QStringLiteral("Kelm_CONV\\");
    FHelpTopicPrefix = QStringLiteral("BANNER_");
    SetMaxLength("Line_1", 16);
    SetMaxLength("Line_2", 16);
}

// Field must stay a reference to the member: Refresh stores the owner's answer in that member
// through the line's setter, and the return then copies the new text. Passed by value, it would
// still hold the old one.
QString TPropBanner::ReadLine(int Line, const QString &Name, const QString &Field)
{
    SetIndex(Line);
    Refresh(Name);
    return Field;
}

// The index comes first because the owner's event carries it. The listener gets Field, the text
// held after the store, and is tested first since calling an empty std::function throws.
void TPropBanner::StoreLine(int Line, QString &Field, const QString &Value, const QString &Name)
{
    SetIndex(Line);
    Store(Field, Value, Name);
    if (OnLineChange)
        OnLineChange(Line, Field);
}

QString TPropBanner::Line_1()
{
    return ReadLine(1, QStringLiteral("Line_1"), FLine_1);
}

void TPropBanner::SetLine_1(QString value)
{
    StoreLine(1, FLine_1, value, QStringLiteral("Line_1"));
}

QString TPropBanner::Line_2()
{
    return ReadLine(2, QStringLiteral("Line_2"), FLine_2);
}

void TPropBanner::SetLine_2(QString value)
{
    StoreLine(2, FLine_2, value, QStringLiteral("Line_2"));
}

} // namespace qorv
