#pragma once
// Turns the ordinals of the daylight-saving lists into value names and back.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

#define QORV_PROPERTIES_TConvDaylightSaving(P, C, R) \
    P(TMonth, Month)                                   \
    P(TDSTWeek, Week)                                  \
    P(TWeekDay, Day)

// Never bound to an owner: each conversion sets the field (or the property from a name) and reads
// the property (or the field).
class TConvDaylightSaving : public TPropBase
{
    QORV_PUBLISHED(TConvDaylightSaving, TPropBase)
public:
    explicit TConvDaylightSaving(const TPropClass &cls = Class()) : TPropBase(cls) {}

    // The ordinal of a value name; a text that names no value raises EConvertError.
    static int MonthOrdinal(const QString &Name);
    static int WeekOrdinal(const QString &Name);
    static int DayOrdinal(const QString &Name);
    // The value name of an ordinal.
    static QString MonthName(int Ordinal);
    static QString WeekName(int Ordinal);
    static QString DayName(int Ordinal);
};

} // namespace qorv
