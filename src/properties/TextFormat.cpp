/*
 * Expands placeholders in one pass from left to right. FormatText copies the plain text and hands
 * each "%" to ParsePlaceholder; a parsed placeholder and its argument then go to FormatArgument.
 * Inserted arguments are not scanned again, so a "%" inside one stays plain text.
 */
#include "properties/TextFormat.h"

namespace qorv {

namespace {

// A translated text may ask for any width: no real one needs more, and a larger one would let one
// short entry fill megabytes.
constexpr int MaxWidth = 1024;

// One parsed placeholder; -1 in a number means that part was not given.
struct TPlaceholder
{
    int Index = -1; // explicit argument index, -1 for the next one
    bool LeftAlign = false;
    int Width = -1;
    int Precision = -1;
    QChar Type;
    qsizetype End = 0; // position after the placeholder
};

// Reads a number at pos; -1 when there is none.
int ReadNumber(const QString &text, qsizetype &pos)
{
    int value = -1;
    // The bound keeps value from overflowing: reading stops once it reaches 100000, so "1234567"
    // yields 123456 and leaves the "7" unread.
    while (pos < text.size() && text.at(pos).isDigit() && value < 100000)
        value = (value < 0 ? 0 : value * 10) + text.at(pos++).digitValue();
    return value;
}

// Parses the placeholder that starts at the "%" at start; false when it is none.
bool ParsePlaceholder(const QString &text, qsizetype start, TPlaceholder &p)
{
    qsizetype pos = start + 1;
    qsizetype afterIndex = pos;
    const int index = ReadNumber(text, afterIndex);
    // Only a colon makes the number an index. In "%1:s" the 1 is an index; in "%2d" pos has not
    // moved, so the 2 is read again as the width.
    if (index >= 0 && afterIndex < text.size() && text.at(afterIndex) == QLatin1Char(':')) {
        p.Index = index;
        pos = afterIndex + 1;
    }
    if (pos < text.size() && text.at(pos) == QLatin1Char('-')) {
        p.LeftAlign = true;
        ++pos;
    }
    // qMin leaves the -1 of a missing width as it is.
    p.Width = qMin(ReadNumber(text, pos), MaxWidth);
    if (pos < text.size() && text.at(pos) == QLatin1Char('.')) {
        ++pos;
        p.Precision = qMin(ReadNumber(text, pos), MaxWidth);
        // A point must be followed by digits, so "%.d" is no placeholder.
        if (p.Precision < 0)
            return false;
    }
    if (pos >= text.size())
        return false;
    p.Type = text.at(pos).toLower();
    if (p.Type != QLatin1Char('d') && p.Type != QLatin1Char('u') && p.Type != QLatin1Char('x')
        && p.Type != QLatin1Char('s'))
        return false;
    p.End = pos + 1;
    return true;
}

bool IsNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

QString FormatArgument(const TPlaceholder &p, const QVariant &arg)
{
    QString text;
    // Text given to a numeric placeholder lands here too, but only "s" cuts it to the precision.
    if (p.Type == QLatin1Char('s') || !IsNumber(arg)) {
        text = arg.toString();
        if (p.Type == QLatin1Char('s') && p.Precision >= 0)
            text.truncate(p.Precision);
    } else {
        // Values are widened to 64 bits with their sign, so an int of -1 prints under "%x" as
        // sixteen F digits.
        const qlonglong value = arg.toLongLong();
        const bool negative = value < 0 && p.Type == QLatin1Char('d');
        QString digits = p.Type == QLatin1Char('x')
                             ? QString::number(qulonglong(value), 16).toUpper()
                             : (p.Type == QLatin1Char('u') ? QString::number(qulonglong(value))
                                                           : QString::number(value));
        // The sign comes off before the zeros go on: -5 with "%.3d" becomes "5", "005", then
        // "-005".
        if (negative)
            digits.remove(0, 1);
        if (p.Precision > digits.size())
            digits = QString(p.Precision - digits.size(), QLatin1Char('0')) + digits;
        text = negative ? QLatin1Char('-') + digits : digits;
    }
    if (p.Width > text.size()) {
        const QString blanks(p.Width - text.size(), QLatin1Char(' '));
        text = p.LeftAlign ? text + blanks : blanks + text;
    }
    return text;
}

} // namespace

QString FormatText(const QString &format, std::initializer_list<QVariant> args)
{
    QString result;
    result.reserve(format.size());
    int next = 0;
    qsizetype pos = 0;
    while (pos < format.size()) {
        const qsizetype percent = format.indexOf(QLatin1Char('%'), pos);
        if (percent < 0) {
            result += QStringView(format).mid(pos);
            break;
        }
        result += QStringView(format).mid(pos, percent - pos);
        if (percent + 1 < format.size() && format.at(percent + 1) == QLatin1Char('%')) {
            result += QLatin1Char('%');
            pos = percent + 2;
            continue;
        }
        TPlaceholder p;
        // Only the "%" itself is consumed, so in "50% off" the rest is scanned on as ordinary
        // text.
        if (!ParsePlaceholder(format, percent, p)) {
            result += QLatin1Char('%');
            pos = percent + 1;
            continue;
        }
        const int index = p.Index >= 0 ? p.Index : next;
        // An explicit index also moves the counter: in "%1:s %s" the second placeholder takes
        // argument 2.
        next = index + 1;
        if (index < int(args.size()))
            result += FormatArgument(p, args.begin()[index]);
        else
            result += QStringView(format).mid(percent, p.End - percent);
        pos = p.End;
    }
    return result;
}

} // namespace qorv
