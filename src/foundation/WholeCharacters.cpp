/*
 * Both functions look at neighbouring UTF-16 units, since a surrogate is whole only as a high one
 * directly followed by a low one.
 */
#include "foundation/WholeCharacters.h"

namespace qorv {

QString LeftWholeCharacters(const QString &text, qsizetype length)
{
    if (length <= 0)
        return {};
    if (length >= text.size())
        return text;
    // Both units exist, as 0 < length < size here; with a pair at units 2 and 3, length 3 gives 2
    // units.
    const bool splits = text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate();
    return text.left(splits ? length - 1 : length);
}

QString WithoutLoneSurrogates(const QString &text)
{
    QString whole;
    whole.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            whole += c;
            whole += text.at(++i);
        } else if (!c.isSurrogate()) {
            whole += c;
        }
    }
    return whole;
}

} // namespace qorv
