#pragma once
// Date-times as the day-count text that documents store them in.
#include <QDateTime>
#include <QString>

namespace qorv {

// Days since 30 December 1899 with the time of day as fraction, in the US number format (noon of a
// day ends in ".5").
QString DayCountText(const QDateTime &dateTime);
// The current local time as DayCountText; every call reads the clock afresh.
QString NowDayCountText();

} // namespace qorv
