/*
 * Each conversion goes through a fresh temporary object, so the property's own text conversion
 * does the work: a name is set as text and its ordinal looked up in the enum, an ordinal is put
 * straight into the field and read back as text.
 */
#include "properties/inspector/ConvDaylightSaving.h"

namespace qorv {

namespace {

int OrdinalOf(const QString &Property, const QString &Name)
{
    TConvDaylightSaving conv;
    conv.SetPropText(Property, Name);
    // The text is read back, so the enum is asked for the spelling the property itself reports.
    return conv.PropClass().Find(Property)->Enum->Ordinal(conv.GetPropText(Property));
}

} // namespace

int TConvDaylightSaving::MonthOrdinal(const QString &Name) { return OrdinalOf(QStringLiteral("Month"), Name); }
int TConvDaylightSaving::WeekOrdinal(const QString &Name) { return OrdinalOf(QStringLiteral("Week"), Name); }
int TConvDaylightSaving::DayOrdinal(const QString &Name) { return OrdinalOf(QStringLiteral("Day"), Name); }

QString TConvDaylightSaving::MonthName(int Ordinal)
{
    TConvDaylightSaving conv;
    // The cast checks no range.
    conv.FMonth = TMonth(Ordinal);
    return conv.GetPropText(QStringLiteral("Month"));
}

QString TConvDaylightSaving::WeekName(int Ordinal)
{
    TConvDaylightSaving conv;
    conv.FWeek = TDSTWeek(Ordinal);
    return conv.GetPropText(QStringLiteral("Week"));
}

QString TConvDaylightSaving::DayName(int Ordinal)
{
    TConvDaylightSaving conv;
    conv.FDay = TWeekDay(Ordinal);
    return conv.GetPropText(QStringLiteral("Day"));
}

} // namespace qorv
