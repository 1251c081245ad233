#pragma once
// Strict number reading for the diagnostics windows' rules: the documents keep numbers as text, and
// a text that is no number must show as a failure, never as 0.
#include "foundation/Exception.h"

#include <QString>

namespace qorv::diagnostics_rules {

// A decimal integer; raises "'x' is not a valid integer value".
inline qint64 StrictInteger(const QString &Text)
{
    bool ok = false;
    const qint64 value = Text.trimmed().toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(Text));
    return value;
}

// A number in the US format ("." as decimal point); raises "'x' is not a valid floating point value".
inline double StrictUsNumber(const QString &Text)
{
    bool ok = false;
    const double value = Text.trimmed().toDouble(&ok); // QString::toDouble uses the C locale
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
    return value;
}

} // namespace qorv::diagnostics_rules
