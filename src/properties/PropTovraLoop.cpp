#include "properties/PropTovraLoop.h"

namespace qorv {

TPropTovraLoop::TPropTovraLoop(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Loop");
    FMapping = TNoYes::No;
    FLoop_Class = TClassType::B;
    FFast_Group_Range = TLoopFastGroupRange::grNone;
}

} // namespace qorv
