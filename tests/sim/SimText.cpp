/*
 * Turns control-line words into numbers and a passcode into packed bytes.
 */
#include "SimText.h"

namespace {

int HexValue(QChar c)
{
    bool ok = false;
    const int v = QString(c).toInt(&ok, 16);
    return ok ? v : 0;
}

} // namespace

QByteArray Packed(const QString &password)
{
    QString text = password;
    while (text.size() < 8)
        text += QLatin1Char('0');
    // "1234" is padded to "12340000" and becomes 21 43 00 00.
    QByteArray out;
    for (qsizetype i = 1; i < text.size(); i += 2)
        out += char(HexValue(text[i - 1]) + 16 * HexValue(text[i]));
    return out;
}

bool ParseInts(const QStringList &words, qsizetype from, int *values, int count)
{
    // The word count is checked before anything is written; values are then stored one by one as
    // they parse.
    if (words.size() != from + count)
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        values[i] = words[from + i].toInt(&ok, 0);
        if (!ok)
            return false;
    }
    return true;
}
