/*
 * Builds a correlation group by handing the base class its single default notification row.
 */
#include "properties/PropTovraCorrelation.h"

namespace qorv {

namespace {

constexpr TDefaultNotification CorrelationRows[] = {
    {"Disable", "570", AllIPAccounts},
};

} // namespace

TPropTovraCorrelation::TPropTovraCorrelation(const TPropClass &cls)
    : TPropTovraNotifications(cls, CorrelationRows)
{
}

} // namespace qorv
