/*
 * Filters typed characters and checks a finished number against two limits, without keeping state.
 */
#include "ui/NumberRule.h"

#include "properties/PropValue.h"

namespace qorv {

bool NumberCharAccepted(QChar C)
{
    return (C >= u'0' && C <= u'9') || C == u'\b' || C == u'\r';
}

TNumberCheck CheckNumber(const QString &Text, int Minimum, int Maximum)
{
    const qint64 value = prop_detail::ParseInteger(Text, INT_MIN, INT_MAX);
    if (value > Maximum)
        return {false, QString::number(Maximum), Maximum};
    if (value < Minimum)
        return {false, QString::number(Minimum), Minimum};
    // The value lies between two int limits here, so narrowing it from 64 bits loses nothing.
    return {true, Text, int(value)};
}

} // namespace qorv
