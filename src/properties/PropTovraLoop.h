#pragma once
// A device loop of an addressable panel.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraLoop(P, C, R)  \
    P(TNoYes, Mapping)                           \
    P(TClassType, Loop_Class)                    \
    P(TLoopFastGroupRange, Fast_Group_Range)

class TPropTovraLoop : public TPropBase
{
    QORV_PUBLISHED(TPropTovraLoop, TPropBase)
public:
    explicit TPropTovraLoop(const TPropClass &cls = Class());

    // The loop number, 1 or 2, set by the panel and read by its loop handlers.
    int Index() const { return FIndex; }
    void SetIndex(int index) { FIndex = index; }

private:
    int FIndex = 0;
};

} // namespace qorv
