/*
 * Turns stored masks, numbers and texts into what a report column prints. The functions share no
 * state, and text that does not parse as a number yields an empty list, a fallback or the text
 * itself.
 */
#include "reports/difference/DiffFormats.h"

#include "foundation/BitArrayHelper.h"
#include "foundation/Common.h"
#include "panels/TovraTables.h"
#include "reportengine/PrintedText.h"

#include <QStringList>

namespace qorv {

namespace {

// Correlation numbers end at 199 whatever the bit count.
constexpr int HighestCorrelation = 199;

} // namespace

QString CorrelationList(const QString &Mask, int BitCount)
{
    if (BitCount <= 0)
        return QString();
    const TBitArrayHelper bits(Mask, BitCount);
    const int last = qMin(BitCount, HighestCorrelation);
    QStringList entries;
    int number = 1;
    while (number <= last) {
        if (!bits.GetBit(number - 1)) {
            ++number;
            continue;
        }
        int end = number;
        // Bit end belongs to number end + 1, so this tests the next number: with bits 0 to 2 set,
        // end goes from 1 to 3 and the outer loop resumes at 4.
        while (end < last && bits.GetBit(end))
            ++end;
        entries << (end == number ? QString::number(number) : QStringLiteral("%1-%2").arg(number).arg(end));
        number = end + 1;
    }
    return entries.join(QLatin1Char(','));
}

QString FirstLine(const QString &Text)
{
    return Text.left(DiffLineWidth);
}

QString ContinuationLine(const QString &Text)
{
    return Text.size() > DiffLineWidth ? Text.mid(DiffLineWidth) : QString();
}

QString ZoneList(const QString &Value, int First, int Last)
{
    bool ok = false;
    const qint64 zones = Value.trimmed().toLongLong(&ok);
    QStringList numbers;
    // A shift by 64 or more is undefined, hence the second bound; First must be at least 1 for the
    // same reason. Value 5 over zones 1 to 8 gives "1,3".
    for (int zone = First; ok && zone <= Last && zone <= 64; ++zone)
        if ((quint64(zones) >> (zone - 1)) & 1u)
            numbers << QString::number(zone);
    return numbers.join(QLatin1Char(','));
}

QString IPAccountText(const QString &Value)
{
    const QString text = PrintedText(Value);
    bool ok = false;
    // Parsing follows the translation, so 256 or -1 comes back as the translated text.
    const int bits = text.trimmed().toInt(&ok);
    return ok && bits >= 0 && bits < 256 ? IPAccountBitsToStr(quint8(bits)) : text;
}

int WholeNumber(const QString &Text, int Fallback)
{
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    return ok ? value : Fallback;
}

QString AccountFormatText(const QString &Format)
{
    return Format == QLatin1String("42") ? QStringLiteral("4/2") : Format;
}

} // namespace qorv
