#pragma once
// Helpers of the diagnostics windows' rules: strict number reading (the documents keep numbers as
// text, and a text that is no number must show as a failure, never as 0), and a collection's items
// in one pass (item(i) walks from the start each time).
#include "foundation/Exception.h"

#include <QString>

#include <vector>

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

// The items of a collection element, in document order.
template <class Collection>
auto CollectionItems(const Collection &Element)
{
    using Item = decltype(Element.item(0));
    std::vector<Item> items;
    for (const auto &child : Element.ChildElements())
        if (child.NodeName() == QLatin1String(Collection::ItemTag))
            items.push_back(child.template As<Item>());
    return items;
}

} // namespace qorv::diagnostics_rules
