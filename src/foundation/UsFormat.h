#pragma once
// Numbers and dates as text in the US format ("." as decimal point, month first), whatever the
// user's locale.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace qorv {

// Day count since 30 December 1899 with the time of day as fraction, and back.
double DateTimeToDayCount(const QDateTime &dateTime);
// An invalid QDateTime for a count that is not finite or lies outside the years 1 to 9999.
QDateTime DayCountToDateTime(double dayCount);
// General form, at most 15 significant digits, no thousands separators: 1.5 gives "1.5".
// "Conversion Error" (translated) for a value that has no such form (NaN, infinity).
QString FloatToStrUS(double value);
// A day-count text in the US number format shown as a date-time: with format (a QDateTime format such
// as "yyyy/MM/dd HH:mm:ss") when it is not empty, else in the local date-time form with "/" as date
// separator. "N/A" is returned unchanged; a text that does not convert gives "Conversion Error".
QString FloatDateTextToDateTimeText(const QString &text, const QString &format = QString());
// As FloatDateTextToDateTimeText; with an empty format the local date form without time.
QString FloatDateTextToDateText(const QString &text, const QString &format = QString());
// A US date text (m/d/yyyy, m/d/yy or m/d) re-written in the local date form. Throws qorv::Exception
// when the text is no date.
QString UsDateTextToDateText(const QString &text);
// The local short date format with "/" as its date separator (a QDate format).
QString LocalDateFormat();
// YYDDD: last two digits of the year and the day of the year. 1 March 2013 gives "13060".
QString DateToJulianText(const QDate &date);

} // namespace qorv
