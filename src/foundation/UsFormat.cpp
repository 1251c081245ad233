// Number and date texts in the US format, whatever the user's locale: the stored date-times of the
// documents are day counts written with "." as decimal point.
#include "foundation/UsFormat.h"
#include "foundation/Common.h"

#include "foundation/Exception.h"
#include "foundation/Now.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace qorv {

namespace {

const QDate DayZero(1899, 12, 30);
constexpr qint64 MSecsPerDay = 86400000;
// The day counts of 1 January 0001 and 31 December 9999.
constexpr double MinDayCount = -693593.0;
constexpr double MaxDayCount = 2958466.0;
// General form: up to this many significant digits, and fixed point while the number has no more
// digits before its point.
constexpr int Precision = 15;

QString ConversionError()
{
    return TranslateText(QStringLiteral("Conversion Error"));
}

// A number in the US format: optional sign, digits, ".", exponent; no thousands separators.
bool ParseUsFloat(const QString &text, double &value)
{
    QLocale us = QLocale::c();
    us.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    value = us.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

// The separators of a date format become "/": "dd.MM.yyyy" gives "dd/MM/yyyy".
QString WithSlashSeparators(const QString &format)
{
    QString result;
    bool separatorPending = false;
    for (QChar c : format) {
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            if (separatorPending && !result.isEmpty())
                result += QLatin1Char('/');
            separatorPending = false;
            result += c;
        } else {
            separatorPending = true;
        }
    }
    return result;
}

// The local long time format without its time zone.
QString LocalTimeFormat()
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

QString FormatDayCountText(const QString &text, const QString &format, bool dateOnly)
{
    if (text == QLatin1String("N/A"))
        return text;
    double dayCount = 0;
    if (!ParseUsFloat(text, dayCount))
        return ConversionError();
    const QDateTime dateTime = DayCountToDateTime(dayCount);
    if (!dateTime.isValid())
        return ConversionError();
    if (!format.isEmpty())
        return QLocale().toString(dateTime, format);
    if (dateOnly)
        return QLocale().toString(dateTime.date(), LocalDateFormat());
    return QLocale().toString(dateTime, LocalDateFormat() + QLatin1Char(' ') + LocalTimeFormat());
}

} // namespace

double DateTimeToDayCount(const QDateTime &dateTime)
{
    const double days = double(DayZero.daysTo(dateTime.date()));
    const double time = double(dateTime.time().msecsSinceStartOfDay()) / double(MSecsPerDay);
    // Before day zero the fraction still counts forward from the date's midnight.
    return days < 0 ? days - time : days + time;
}

QDateTime DayCountToDateTime(double dayCount)
{
    if (!std::isfinite(dayCount) || dayCount < MinDayCount || dayCount >= MaxDayCount)
        return QDateTime();
    qint64 days = qint64(std::trunc(dayCount));
    qint64 msecs = std::llround(std::fabs(dayCount - double(days)) * double(MSecsPerDay));
    if (msecs >= MSecsPerDay) {
        msecs = 0;
        days += dayCount < 0 ? -1 : 1;
    }
    return QDateTime(DayZero.addDays(days), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

QString FloatToStrUS(double value)
{
    if (!std::isfinite(value))
        return ConversionError();
    if (value == 0)
        return QStringLiteral("0");
    // "d.ddddddddddddddde±x": the significant digits and the decimal exponent, rounded to 15 digits.
    const QString scientific = QString::number(value, 'e', Precision - 1);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    const bool negative = value < 0;
    QString digits = scientific.left(e).remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString result = negative ? QStringLiteral("-") : QString();
    if (exponent >= Precision || exponent < -4) {
        result += digits.left(1);
        if (digits.size() > 1)
            result += QLatin1Char('.') + digits.mid(1);
        return result + QLatin1Char('E') + QString::number(exponent);
    }
    if (exponent < 0)
        return result + QLatin1String("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    const qsizetype whole = exponent + 1;
    if (digits.size() <= whole)
        return result + digits + QString(whole - digits.size(), QLatin1Char('0'));
    return result + digits.left(whole) + QLatin1Char('.') + digits.mid(whole);
}

QString FloatDateTextToDateTimeText(const QString &text, const QString &format)
{
    return FormatDayCountText(text, format, false);
}

QString FloatDateTextToDateText(const QString &text, const QString &format)
{
    return FormatDayCountText(text, format, true);
}

QString LocalDateFormat()
{
    return WithSlashSeparators(QLocale().dateFormat(QLocale::ShortFormat));
}

QString UsDateTextToDateText(const QString &text)
{
    static const QRegularExpression UsDate(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})(?:/(\\d{1,4}))?\\s*$"));
    const QRegularExpressionMatch match = UsDate.match(text);
    QDate date;
    if (match.hasMatch()) {
        const int currentYear = CurrentDate().year();
        int year = match.captured(3).isEmpty() ? currentYear : match.captured(3).toInt();
        if (match.captured(3).size() <= 2 && !match.captured(3).isEmpty()) {
            // Two-digit years fall within 50 years before or after the current year.
            const int centuryBase = currentYear - 50;
            year += centuryBase / 100 * 100;
            if (year < centuryBase)
                year += 100;
        }
        date = QDate(year, match.captured(1).toInt(), match.captured(2).toInt());
    }
    if (!date.isValid())
        throw Exception(QStringLiteral("'%1' is not a valid date").arg(text));
    return QLocale().toString(date, LocalDateFormat());
}

QString DateToJulianText(const QDate &date)
{
    return QStringLiteral("%1%2")
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(date.dayOfYear(), 3, 10, QLatin1Char('0'));
}

} // namespace qorv
