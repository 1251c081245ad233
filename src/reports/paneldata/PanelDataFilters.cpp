/*
 * Turns a request's filter text, start date and event type into one test that is run per row.
 * FilterExpression parses the text by recursive descent: the reader holds one token, Next replaces
 * it, and the grammar methods return closures over the parts they have read. Parsing is finished
 * before a row is tested, so an unreadable expression throws while the filter is being built,
 * whereas an unreadable date or number in a row merely fails its test.
 */
#include "reports/paneldata/PanelDataFilters.h"

#include "foundation/Exception.h"

#include <optional>

namespace qorv {

namespace {

// QChar::isDigit would also accept the digits of other scripts.
bool IsAsciiDigit(QChar C)
{
    return C >= QLatin1Char('0') && C <= QLatin1Char('9');
}

struct TRowDate
{
    int Day, Month, Year;
};

// For "7/12/2024" the slashes are at 1 and 4, so the parts are "7", "12" and the four characters
// from position 5.
std::optional<TRowDate> ReadRowDate(const QString &Text)
{
    for (const QChar c : Text) {
        if (!IsAsciiDigit(c) && c != QLatin1Char('/'))
            return std::nullopt;
    }
    const qsizetype first = Text.indexOf(QLatin1Char('/'));
    const qsizetype second = first < 0 ? -1 : Text.indexOf(QLatin1Char('/'), first + 1);
    // Covers a missing slash (-1), an empty day (0) and an empty month, as in "7//2024", where
    // second is first + 1.
    if (first <= 0 || second <= first + 1)
        return std::nullopt;
    const QString year = Text.mid(second + 1, 4);
    if (year.size() < 4 || year.contains(QLatin1Char('/')))
        return std::nullopt;
    bool dayOk = false, monthOk = false, yearOk = false;
    const TRowDate date{Text.left(first).toInt(&dayOk), Text.mid(first + 1, second - first - 1).toInt(&monthOk),
                        year.toInt(&yearOk)};
    // The parts hold only digits by now, so a failed read means a number too large for int.
    if (!dayOk || !monthOk || !yearOk)
        return std::nullopt;
    return date;
}

// ---- Filter expressions ----

enum class TToken { tkName, tkText, tkNumber, tkOperator, tkOpen, tkClose, tkAnd, tkOr, tkEnd };

struct TLexeme
{
    TToken Kind;
    QString Text;
};

class TExpressionReader
{
public:
    // Loads the first token, so that the grammar methods can start by looking at FToken. An
    // unreadable first token already throws here.
    explicit TExpressionReader(const QString &Expression) : FText(Expression) { Next(); }

    TDataSet::Predicate Read()
    {
        TDataSet::Predicate whole = Disjunction();
        // Anything left over, such as a second comparison without "and" or "or" before it, makes
        // the whole text unreadable.
        if (FToken.Kind != TToken::tkEnd)
            Fail();
        return whole;
    }

private:
    [[noreturn]] void Fail() const
    {
        throw Exception(QStringLiteral("Cannot read the filter \"%1\"").arg(FText));
    }

    // Replaces FToken with the token at FAt and leaves FAt just behind it. At the end of the text
    // it gives tkEnd, however often it is called.
    void Next()
    {
        while (FAt < FText.size() && FText[FAt].isSpace())
            ++FAt;
        if (FAt >= FText.size()) {
            FToken = {TToken::tkEnd, {}};
            return;
        }
        const QChar c = FText[FAt];
        if (c == QLatin1Char('\'')) {
            QString text;
            for (++FAt;; ++FAt) {
                if (FAt >= FText.size())
                    Fail();
                if (FText[FAt] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the text: 'It''s' gives It's.
                    if (FAt + 1 < FText.size() && FText[FAt + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        ++FAt;
                        continue;
                    }
                    ++FAt;
                    break;
                }
                text += FText[FAt];
            }
            FToken = {TToken::tkText, text};
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            FToken = {c == QLatin1Char('(') ? TToken::tkOpen : TToken::tkClose, c};
            ++FAt;
        } else if (QStringLiteral("=<>").contains(c)) {
            const QString two = FText.mid(FAt, 2);
            // Two characters are tried first, so that "<=" is not split into "<" and "=".
            const bool pair = two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=");
            FToken = {TToken::tkOperator, pair ? two : QString(c)};
            FAt += pair ? 2 : 1;
        } else if (IsAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            const qsizetype start = FAt++;
            while (FAt < FText.size() && (IsAsciiDigit(FText[FAt]) || FText[FAt] == QLatin1Char('.')))
                ++FAt;
            FToken = {TToken::tkNumber, FText.mid(start, FAt - start)};
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = FAt++;
            while (FAt < FText.size() && (FText[FAt].isLetterOrNumber() || FText[FAt] == QLatin1Char('_')))
                ++FAt;
            const QString name = FText.mid(start, FAt - start);
            // The joining words are matched in any letter case, so no field can be called "and" or
            // "or".
            const TToken kind = name.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0  ? TToken::tkAnd
                                : name.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0 ? TToken::tkOr
                                                                                               : TToken::tkName;
            FToken = {kind, name};
        } else {
            Fail();
        }
    }

    // Binds loosest: in "A = 1 or B = 2 and C = 3", Conjunction takes B and C together before this
    // loop joins them to A.
    TDataSet::Predicate Disjunction()
    {
        TDataSet::Predicate left = Conjunction();
        while (FToken.Kind == TToken::tkOr) {
            Next();
            // The second operand is parsed while the closure is made, not when a row is tested.
            // The closure needs its own copy of left, because left is then replaced by the closure
            // itself.
            left = [first = left, second = Conjunction()](const TDataSet &Data, int Row) {
                return first(Data, Row) || second(Data, Row);
            };
        }
        return left;
    }

    TDataSet::Predicate Conjunction()
    {
        TDataSet::Predicate left = Factor();
        while (FToken.Kind == TToken::tkAnd) {
            Next();
            left = [first = left, second = Factor()](const TDataSet &Data, int Row) {
                return first(Data, Row) && second(Data, Row);
            };
        }
        return left;
    }

    // Reads a group in parentheses or one comparison. The field must stand on the left: "20 <=
    // Dirty" is refused.
    TDataSet::Predicate Factor()
    {
        if (FToken.Kind == TToken::tkOpen) {
            Next();
            TDataSet::Predicate inner = Disjunction();
            if (FToken.Kind != TToken::tkClose)
                Fail();
            Next();
            return inner;
        }
        if (FToken.Kind != TToken::tkName)
            Fail();
        const QString field = FToken.Text;
        Next();
        if (FToken.Kind != TToken::tkOperator)
            Fail();
        const QString op = FToken.Text;
        Next();
        const TLexeme value = FToken;
        if (value.Kind != TToken::tkText && value.Kind != TToken::tkNumber)
            Fail();
        Next();
        return value.Kind == TToken::tkText ? TextComparison(field, op, value.Text) : NumberComparison(field, op, value.Text);
    }

    // Order is negative, zero or positive for a field value below, equal to or above the filter's
    // value. The last return serves ">=", the one operator of Next not tested before it.
    static bool Holds(const QString &Op, int Order)
    {
        if (Op == QLatin1String("="))
            return Order == 0;
        if (Op == QLatin1String("<>"))
            return Order != 0;
        if (Op == QLatin1String("<"))
            return Order < 0;
        if (Op == QLatin1String("<="))
            return Order <= 0;
        if (Op == QLatin1String(">"))
            return Order > 0;
        return Order >= 0;
    }

    static TDataSet::Predicate TextComparison(const QString &Field, const QString &Op, const QString &Text)
    {
        // With the ordering operators a final "*" is an ordinary character.
        const bool partial = Text.endsWith(QLatin1Char('*')) && (Op == QLatin1String("=") || Op == QLatin1String("<>"));
        if (partial) {
            const QString prefix = Text.chopped(1);
            const bool equal = Op == QLatin1String("=");
            return [Field, prefix, equal](const TDataSet &Data, int Row) {
                // For "<>" equal is false, so a row passes when its value lacks the prefix.
                return Data.Value(Row, Field).startsWith(prefix) == equal;
            };
        }
        return [Field, Op, Text](const TDataSet &Data, int Row) {
            return Holds(Op, QString::compare(Data.Value(Row, Field), Text));
        };
    }

    TDataSet::Predicate NumberComparison(const QString &Field, const QString &Op, const QString &Number) const
    {
        bool ok = false;
        const double limit = Number.toDouble(&ok);
        if (!ok)
            Fail();
        return [Field, Op, limit](const TDataSet &Data, int Row) {
            bool read = false;
            const double value = Data.Value(Row, Field).trimmed().toDouble(&read);
            // Testing read first makes an unreadable field fail "<>" too, instead of comparing as
            // 0.
            return read && Holds(Op, value < limit ? -1 : value > limit ? 1 : 0);
        };
    }

    QString FText;
    // Position of the first character not yet taken into a token.
    qsizetype FAt = 0;
    TLexeme FToken{TToken::tkEnd, {}};
};

} // namespace

bool DateOnOrAfter(const QString &DateText, const QDate &From)
{
    const std::optional<TRowDate> date = ReadRowDate(DateText);
    if (!date)
        return false;
    // The first part that differs decides: "5/3/2024" is after 10 February 2024 because month 3 is
    // above 2, whatever the days.
    if (date->Year != From.year())
        return date->Year > From.year();
    if (date->Month != From.month())
        return date->Month > From.month();
    return date->Day >= From.day();
}

TDataSet::Predicate FilterExpression(const QString &Expression)
{
    return TExpressionReader(Expression).Read();
}

TDataSet::Predicate ReportRowFilter(const QString &Expression, const QDate &From, const QString &EventType)
{
    // Stays unset for a blank text, which the row test takes as no expression.
    TDataSet::Predicate expression;
    if (!Expression.trimmed().isEmpty())
        expression = FilterExpression(Expression);
    return [expression, From, EventType](const TDataSet &Data, int Row) {
        if (expression && !expression(Data, Row))
            return false;
        if (From.isValid() && !DateOnOrAfter(Data.Value(Row, QStringLiteral("Date")), From))
            return false;
        return EventType.isEmpty() || Data.Value(Row, QStringLiteral("State")) == EventType;
    };
}

} // namespace qorv
