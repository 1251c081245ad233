#include "foundation/DayCountText.h"

#include "foundation/UsFormat.h"

namespace qorv {

QString DayCountText(const QDateTime &dateTime) { return FloatToStrUS(DateTimeToDayCount(dateTime)); }

QString NowDayCountText() { return DayCountText(QDateTime::currentDateTime()); }

} // namespace qorv
