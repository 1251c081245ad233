/*
 * Converts the texts of device fields to values, one Read for each field kind. Zero and Keep share
 * ParseInt and choose their own fallback when its flag is false; Strict and Unsigned hand the text
 * and the allowed range to prop_detail::ParseInteger.
 */
#include "panels/DeviceFieldKinds.h"
#include "foundation/UsFormat.h"

#include "foundation/Common.h"
#include "properties/EnumInfo.h"
#include "properties/PropValue.h"

#include <QLocale>

#include <limits>

namespace qorv::device_field {

namespace {

// White space around the number is accepted; an empty text or a number beyond the range of int
// clears ok.
int ParseInt(const QString &text, bool &ok)
{
    return text.trimmed().toInt(&ok, 10);
}

} // namespace

int Zero::Read(const QString &text, int)
{
    bool ok = false;
    const int value = ParseInt(text, ok);
    return ok ? value : 0;
}

int Keep::Read(const QString &text, int cached)
{
    bool ok = false;
    const int value = ParseInt(text, ok);
    return ok ? value : cached;
}

int Strict::Read(const QString &text, int)
{
    return int(prop_detail::ParseInteger(text.trimmed(), std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
}

quint32 Unsigned::Read(const QString &text, quint32)
{
    return quint32(prop_detail::ParseInteger(text.trimmed(), 0, std::numeric_limits<quint32>::max()));
}

bool TrueText::Read(const QString &text, bool)
{
    // The text is not trimmed, so "true" reads true but "TRUE " with a trailing space reads false.
    return text.toUpper() == QLatin1String("TRUE");
}

bool NoYes::Read(const QString &text, bool cached)
{
    if (text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
        return false;
    return cached;
}

double DayCount::Read(const QString &text, double)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // An empty text fails here too; the message quotes the text as it came, before trimming.
    if (!ok)
        throw EConvertError(QStringLiteral("\"%1\" is not a valid floating point value").arg(text));
    return value;
}

QString DayCount::Text(double value)
{
    return FloatToStrUS(value);
}

} // namespace qorv::device_field
