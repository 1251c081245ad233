/*
 * Sets up a NAC zone in two steps. The table of default notification rows goes to the base
 * constructor, and the body then adds captions, length limits and the starting NAC type.
 */
#include "properties/PropTovraNACZone.h"

namespace qorv {

namespace {

// Needs static storage and fixed contents, since the base class remembers the built rows under the
// address of this table.
constexpr TDefaultNotification NACZoneRows[] = {
    {"Disable", "570", AllIPAccounts},
    {"Test", "604", AllIPAccounts},
    {"Trouble", "570", ""},
};

} // namespace

TPropTovraNACZone::TPropTovraNACZone(const TPropClass &cls) : TIndexedPair(cls, NACZoneRows)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    // Replaces the prefix set by the notifications base, whose constructor has already run.
    FHelpTopicPrefix = QStringLiteral("NACs_");
    FNAC_Type = TTovraNACType::ntContinuous_Non_Silenceable;

    HideUserKeyFields();
    SetPropCaption("NAC_Type", "NAC Type");
    // The enumerators are named by strings that the compiler does not check, so renaming one in
    // TTovraNACType means changing its string here too.
    SetEnumCaption("NAC_Type", "ntContinuous_Non_Silenceable", "Continuous Non-Silenceable");
    SetEnumCaption("NAC_Type", "ntContinuous_Silenceable", "Continuous Silenceable");
    SetEnumCaption("NAC_Type", "ntCorvane_Non_Silenceable", "Corvane - Non-Silenceable");
    SetEnumCaption("NAC_Type", "ntCorvane_Audible_Visible_Silence", "Corvane - Audible Visible Silence");
    SetEnumCaption("NAC_Type", "ntCorvane_Audible_Silence", "Corvane - Silenceable");
    SetEnumCaption("NAC_Type", "ntTemporal_Non_Silenceable", "Temporal - Nonsilenceable");
    SetEnumCaption("NAC_Type", "ntTemporal_Silenceable", "Temporal - Silenceable");
    SetEnumCaption("NAC_Type", "ntCoder_Basic", "Coder - Basic");
    SetEnumCaption("NAC_Type", "ntCoder_Continuous", "Coder - Continuous");
    SetEnumCaption("NAC_Type", "ntCoder_120_SPM", "Coder - 120 SPM");
    SetEnumCaption("NAC_Type", "ntCoder_Temporal", "Coder - Temporal");
    SetEnumCaption("NAC_Type", "ntCity_Tie", "City Tie");
    SetEnumCaption("NAC_Type", "ntContinuous_Non_Silenceable_Latched", "Continuous Non-Silenceable (Latched)");
    SetEnumSorted("NAC_Type", true);
    SetMaxLength("Message_Line_1", 20);
    SetMaxLength("Message_Line_2", 20);
    HideProperty("Byte_Pool");
}

} // namespace qorv
