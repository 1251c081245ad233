#pragma once
// The text forms of the loop device fields and what a text that does not convert gives.
#include <QString>

namespace qorv::device_field {

// Decimal; a text that does not convert reads 0.
struct Zero
{
    using T = int;
    static T Read(const QString &text, T cached);
    static QString Text(T value) { return QString::number(value); }
};
// Decimal; a text that does not convert keeps the cached value.
struct Keep
{
    using T = int;
    static T Read(const QString &text, T cached);
    static QString Text(T value) { return QString::number(value); }
};
// Decimal; a text that does not convert raises EConvertError to the caller.
struct Strict
{
    using T = int;
    static T Read(const QString &text, T cached);
    static QString Text(T value) { return QString::number(value); }
};
// Unsigned 32-bit decimal; a text that does not convert raises EConvertError.
struct Unsigned
{
    using T = quint32;
    static T Read(const QString &text, T cached);
    static QString Text(T value) { return QString::number(value); }
};
// "TRUE" or "FALSE"; true exactly when the upper-cased text is "TRUE".
struct TrueText
{
    using T = bool;
    static T Read(const QString &text, T cached);
    static QString Text(T value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
};
// "No" or "Yes" in any case; any other text keeps the cached value.
struct NoYes
{
    using T = bool;
    static T Read(const QString &text, T cached);
    static QString Text(T value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }
};
// A day count in the US number format ("38000.5" whatever the locale); a text that does not
// convert raises EConvertError.
struct DayCount
{
    using T = double;
    static T Read(const QString &text, T cached);
    static QString Text(T value);
};

} // namespace qorv::device_field
