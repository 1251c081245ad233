#include "properties/PropTovraLoop.h"

#include "properties/PropMetadata.h"

namespace qorv {

TPropTovraLoop::TPropTovraLoop(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Loop");
    FMapping = TNoYes::No;
    FLoop_Class = TClassType::B;
    FFast_Group_Range = TLoopFastGroupRange::grNone;
    // Said as the Devices tab says them; loop 1 has no range of its own.
    SetEnumCaptions(QStringLiteral("Fast_Group_Range"),
                    MakeEnumCaptions({{QStringLiteral("grNone"), QStringLiteral("None")},
                                      {QStringLiteral("gr1To25"), QStringLiteral("1 To 25")},
                                      {QStringLiteral("gr101To125"), QStringLiteral("101 To 125")}}));
}

} // namespace qorv
