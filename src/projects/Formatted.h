#pragma once
// A message text of the catalogue, translated, with each "%s" filled in turn by the next value.
#include "foundation/Common.h"

#include <QString>
#include <QStringList>

namespace qorv {

// A message text of the catalogue, translated.
inline QString Translated(const char *Text)
{
    return TranslateText(QLatin1String(Text));
}

inline QString Formatted(const QString &Text, const QStringList &Values)
{
    QString result = TranslateText(Text);
    qsizetype from = 0;
    for (const QString &value : Values) {
        const qsizetype at = result.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        result.replace(at, 2, value);
        from = at + value.size();
    }
    return result;
}

inline QString Formatted(const QString &Text, const QString &Value)
{
    return Formatted(Text, QStringList{Value});
}

} // namespace qorv
