/*
 * Gives an annunciator its starting type and expander count, its captions and length limits, and
 * hides the rows not meant for the user.
 */
#include "properties/PropTovraAnnunciator.h"

namespace qorv {

TPropTovraAnnunciator::TPropTovraAnnunciator(const TPropClass &cls) : TIndexedPair(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Annunciator_");
    FAnnunciator_Type = TOskelType::Off;
    FExpanders = TNumExpanders::ne0;

    HideUserKeyFields();
    SetPropCaption("Annunciator_Type", "Annunciator Type");
    SetPropCaption("Expanders", "Expanders");
    // Captions are keyed by the identifier of the enum value: ne1 is shown as 1.
    SetEnumCaption("Expanders", "ne0", "0");
    SetEnumCaption("Expanders", "ne1", "1");
    SetEnumCaption("Expanders", "ne2", "2");
    SetMaxLength("Message_Line_1", 20);
    SetMaxLength("Message_Line_2", 20);
    HideProperty("Byte_Pool");
}

} // namespace qorv
