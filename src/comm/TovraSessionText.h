#pragma once
// Texts of the addressable session: translated, with "%d" filled in order.
#include "foundation/Common.h"

#include <QString>

#include <initializer_list>

namespace qorv::session {

inline QString Fmt(const char *Format, std::initializer_list<int> Values)
{
    QString text = Tx(Format);
    int from = 0;
    for (const int value : Values) {
        const int at = text.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        const QString number = QString::number(value);
        text.replace(at, 2, number);
        from = at + number.size();
    }
    return text;
}

// A display text joined from translated pieces that each bring their own spaces (" for ", " Loop "):
// where two meet, one space stands between them.
inline QString Joined(std::initializer_list<QString> Pieces)
{
    QString text;
    for (const QString &piece : Pieces) {
        if (text.endsWith(u' ') && piece.startsWith(u' '))
            text += QStringView(piece).mid(1);
        else
            text += piece;
    }
    return text;
}

} // namespace qorv::session
