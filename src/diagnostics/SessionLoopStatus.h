#pragma once
// The loop-status history as the addressable session asks it: whether the panel is mapping or
// discovering new devices (a mapping upload is then refused and a read leaves the actual data), and
// whether the panel has a second loop (its progress is then polled too). It asks the history of the
// process each time, so it follows the panel the history was last pointed at; with no history made
// yet it raises "Call TPanelStatus.Create() to instantiate object".
#include "comm/TovraSessionServices.h"

namespace qorv {

class TSessionLoopStatus : public ITovraLoopStatus
{
public:
    bool InProgress() override;
    // Bit 3 of B8 of the newest loop-status item.
    bool SecondLoop() override;
};

} // namespace qorv
