/*
 * Sets up the dialer's defaults, captions and limits, and ties two tone-level rows to the advanced
 * configuration. The constructor writes defaults straight into the fields, so no setter runs, and
 * leaves both tone rows hidden. Later SetAdvance_Configuration shows or hides them according to
 * the value it receives.
 */
#include "properties/PropTovraDialer.h"

#include "properties/PropLimits.h"
#include "properties/TextFormat.h"

namespace qorv {

TPropTovraDialer::TPropTovraDialer(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Dialer_");
    FDialer_Mode = TTovraDialerMode::sdSingle_Line;
    FRing_Type = TRingType::Any;
    FLine_1_Dialing = FLine_2_Dialing = TDialType::Pulse;
    // Below their minimum: they matter only for an object that no owner feeds.
    FLine_1_Cut_Duration = FLine_2_Cut_Duration = 3;
    FCalling_Party_Disconnect = 20;
    FDial_Tone_TimeOut = 20;

    SetEnumCaption("Dialer_Mode", "sdSingle_Line", "Single Line");
    SetEnumCaption("Dialer_Mode", "sdDual_Line", "Dual Line");
    SetEnumCaption("Dialer_Mode", "sdModem", "Modem");
    SetEnumCaption("Dialer_Mode", "sdNone", "None");
    SetEditorKind("Transmission_Test_Time", 6);
    // Two characters are enough for the highest value allowed below, 45.
    SetMaxLength("Transmission_Test_Frequency", 2);
    SetValueRange(*this, "Transmission_Test_Frequency", 0, 45,
                  "Transmission test frequency value must be between %d and %d");
    SetValueRange(*this, "Rings_To_Answer", 0, 15, "Rings to answer must be between %d and %d");
    HideProperty("Ground_Fault");
    HideProperty("Blind_Call_Dial");
    for (int line = 1; line <= 2; ++line) {
        const QString name = QStringLiteral("Line_%1_Cut_Duration").arg(line);
        SetPropCaption(name, QStringLiteral("Line %1 Cut Duration").arg(line));
        SetValueRange(*this, name, 10, 120);
        SetRangeErrorText(*this, name,
                          FormatText("Line %d Cut Duration value must be between %d and %d", {line, 10, 120}));
    }
    SetValueRange(*this, "Calling_Party_Disconnect", 0, 45,
                  "Calling Party Disconnect value must be between %d and %d");
    SetValueRange(*this, "Dial_Tone_TimeOut", 0, 30, "Dial tone timeout value must be between %d and %d");
    SetPropCaption("Advance_Configuration", "Advance Configuration");
    SetPropCaption("DTML_Level", "DTMF High Tone Level");
    SetPropCaption("DTMT_Level", "DTMF Twist Ratio");
    // Both enums have their levels 0 to 10 captioned by the bare number: ml7 and mt7 are both
    // shown as 7.
    for (int level = 0; level <= 10; ++level) {
        SetEnumCaption("DTML_Level", QStringLiteral("ml%1").arg(level), QString::number(level));
        SetEnumCaption("DTMT_Level", QStringLiteral("mt%1").arg(level), QString::number(level));
    }
    HideProperty("DTML_Level");
    HideProperty("DTMT_Level");
    HideProperty("Byte_Pool");
}

TNoYes TPropTovraDialer::Advance_Configuration()
{
    return Read(FAdvance_Configuration, QStringLiteral("Advance_Configuration"));
}

// Changes must come through here: writing FAdvance_Configuration directly would leave the
// visibility of the tone rows as it was. Visibility follows the value passed in and is set on
// every call, even when the value has not changed.
void TPropTovraDialer::SetAdvance_Configuration(TNoYes value)
{
    Store(FAdvance_Configuration, value, QStringLiteral("Advance_Configuration"));
    // The two tone levels are offered only in the advanced configuration.
    const bool advanced = value == TNoYes::Yes;
    SetPropertyVisible("DTML_Level", advanced);
    SetPropertyVisible("DTMT_Level", advanced);
}

} // namespace qorv
