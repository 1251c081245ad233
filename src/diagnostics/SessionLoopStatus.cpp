/*
 * Answers from the shared panel status: mapping from the flag of the last decoded answer, the
 * second loop from the newest stored item, or false when there is none.
 */
#include "diagnostics/SessionLoopStatus.h"

#include "diagnostics/DiagnosticsGlobals.h"
#include "diagnostics/PanelStatus.h"

namespace qorv {

bool TSessionLoopStatus::InProgress() { return TPanelStatus::Instance().MappingBusy(); }

bool TSessionLoopStatus::SecondLoop()
{
    const auto document = TPanelStatus::Instance().Document();
    return document.Count() > 0 && TestBit(TPanelStatus::GetItemBytes(document.item(0))[7], 3);
}

} // namespace qorv
