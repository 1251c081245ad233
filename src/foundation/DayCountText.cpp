/*
 * Converts a date-time to a day number, then to text; the clock variant reuses this path.
 */
#include "foundation/DayCountText.h"

#include "foundation/UsFormat.h"
#include "foundation/Now.h"

namespace qorv {

QString DayCountText(const QDateTime &dateTime) { return FloatToStrUS(DateTimeToDayCount(dateTime)); }

QString NowDayCountText() { return DayCountText(CurrentDateTime()); }

} // namespace qorv
