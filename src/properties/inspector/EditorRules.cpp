/*
 * Judges typed characters, single values and groups of fields for the editors, and leaves it to
 * the callers to beep, show a message or restore a value. The functions keep no state between
 * calls. The error codes do not share one meaning of 0: RangeErrorCode and PortConflict return it
 * when nothing is wrong, while CidErrorCode returns it for a refused length and -1 for a pass.
 * DefaultRefusalText follows the second reading.
 */
#include "properties/inspector/EditorRules.h"

#include "foundation/Common.h"
#include "properties/PropBase.h"
#include "properties/TextFormat.h"

#include <algorithm>

namespace qorv {

namespace {

bool IsDigit(QChar c)
{
    // Only ASCII digits count; QChar::isDigit would also take the digits of other scripts.
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(QChar c)
{
    return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

} // namespace

TKeyVerdict CheckTypedChar(TKeySet Set, QChar &C)
{
    switch (Set) {
    case TKeySet::Any:
        return TKeyVerdict::Accept;
    case TKeySet::Digits:
    case TKeySet::Cid:
        return IsDigit(C) ? TKeyVerdict::Accept : TKeyVerdict::RefuseWithBeep;
    case TKeySet::ModemPhone:
        return IsDigit(C) || C == u'#' || C == u'*' || C == u',' ? TKeyVerdict::Accept
                                                                 : TKeyVerdict::RefuseWithBeep;
    case TKeySet::Hex:
    case TKeySet::HexWithZ:
        if (IsHexDigit(C) || (Set == TKeySet::HexWithZ && (C == u'z' || C == u'Z'))) {
            // The caller has to insert C as it comes back: a typed "a" is accepted as "A".
            C = C.toUpper();
            return TKeyVerdict::Accept;
        }
        return TKeyVerdict::RefuseWithBeep;
    }
    return TKeyVerdict::Refuse;
}

std::optional<QChar> NameEditorChar(QChar C)
{
    static const QString Refused = QStringLiteral("!\"#$%&'()*+,./:;<>?@\\^{}|~");
    if (C == u' ')
        return QChar(u'_');
    if (Refused.contains(C))
        return std::nullopt;
    return C;
}

QString NameEditorNote(QChar C)
{
    // NameEditorChar decides alone, so note and editor cannot disagree: "a" comes back equal and
    // needs no note, a blank comes back as "_", and "/" comes back as nothing.
    const std::optional<QChar> taken = NameEditorChar(C);
    if (taken == C)
        return {};
    if (taken)
        return TranslateText(QStringLiteral("Blanks become \"_\"."));
    return TranslateText(QStringLiteral("A name cannot hold %s: left out.")).replace(QLatin1String("%s"), QString(C));
}

int IntegerOrZero(const QString &Text)
{
    // Blanks around the number are ignored, so " 12 " gives 12; an empty text, letters or a number
    // too large for int give 0.
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool LengthWithinLimits(const TPropBase &Object, const QString &Name, const QString &Text)
{
    const int maxLength = Object.GetMaxLength(Name, 0);
    // A maximum of 0 switches off the minimum as well.
    if (!Object.HasLengthLimit(Name) || maxLength == 0)
        return true;
    return Object.GetMinLength(Name) <= Text.size() && Text.size() <= maxLength;
}

bool TypedTextAccepted(const TPropBase &Object, const QString &Name, const QString &Text)
{
    // all_of is true for an empty text, so that one is judged by its length alone.
    if (Object.IsDigitsOnly(Name) && !std::all_of(Text.begin(), Text.end(), IsDigit))
        return false;
    return LengthWithinLimits(Object, Name, Text);
}

int RangeErrorCode(const TPropBase &Object, const QString &Name, const QString &Text)
{
    if (!Object.HasValueRange(Name))
        return 0;
    // A text that is no number is judged as 0: with a range of 1 to 99 an empty text gives 1, with
    // 0 to 99 it passes.
    const int value = IntegerOrZero(Text);
    if (value < Object.GetMinValue(Name))
        return 1;
    if (value > Object.GetMaxValue(Name))
        return 2;
    return 0;
}

QString DefaultRefusalText(TPropBase &Object, const QString &Name, int Code)
{
    const QString caption = TranslateText(Object.GetPropCaption(Name));
    if ((Code == 1 || Code == 2) && Object.HasValueRange(Name))
        return FormatText(TranslateText(QStringLiteral("%s must be between %d and %d")),
                          {caption, Object.GetMinValue(Name), Object.GetMaxValue(Name)});
    if (Code != 0 || !Object.HasLengthLimit(Name))
        return QString();
    const int most = Object.GetMaxLength(Name, 0);
    // A negative minimum is worded as 0.
    const int least = std::max(Object.GetMinLength(Name), 0);
    if (least == most)
        return FormatText(TranslateText(QStringLiteral("%s must be %d characters long")), {caption, most});
    return FormatText(TranslateText(QStringLiteral("%s must be from %d to %d characters long")), {caption, least, most});
}

int CidErrorCode(TPropBase &Object, const QString &Name, const QString &Text)
{
    // The order decides which code is reported when several checks fail: length and digits first,
    // then range, then use by another.
    if (!TypedTextAccepted(Object, Name, Text))
        return 0;
    // The 0 of RangeErrorCode means no objection and falls through here; returned as it is, it
    // would read as a length error.
    if (const int code = RangeErrorCode(Object, Name, Text))
        return code;
    // No property set asks for unique CID values today; this is where one would.
    if (Object.NeedsUniqueCheck(Name) && Object.IsValueInUse(Name, Text))
        return 3;
    return -1;
}

int CoderRuleBreak(const QList<int> &Numbers, int *ZeroPosition)
{
    // The first zero is enough: a number after a later zero also comes after the first. For 5, 0,
    // 0, 3 the zero is at index 1, so ZeroPosition becomes 2 and the result is 4. A valid pattern
    // leaves ZeroPosition untouched.
    const int zero = int(Numbers.indexOf(0));
    if (zero < 0)
        return 0;
    for (int k = zero + 1; k < Numbers.size(); ++k)
        if (Numbers.at(k) != 0) {
            if (ZeroPosition)
                *ZeroPosition = zero + 1;
            return k + 1;
        }
    return 0;
}

bool IsValidSubnetMask(const QStringList &Octets)
{
    static const QStringList Allowed = {QStringLiteral("255"), QStringLiteral("254"), QStringLiteral("252"),
                                        QStringLiteral("248"), QStringLiteral("240"), QStringLiteral("224"),
                                        QStringLiteral("192"), QStringLiteral("128"), QStringLiteral("000")};
    // Set once an octet is not 255; from then on only 0 may follow. 255, 255, 240, 0 passes, while
    // 255, 240, 128, 0 fails at 128 although that octet is allowed by itself.
    bool belowFull = false;
    for (const QString &octet : Octets) {
        // Padding makes "0", "00" and "000" the same octet.
        const QString padded = octet.rightJustified(3, u'0');
        if (!Allowed.contains(padded))
            return false;
        if (belowFull && padded != QLatin1String("000"))
            return false;
        belowFull = belowFull || padded != QLatin1String("255");
    }
    return true;
}

QString CentredText(const QString &Text, int MaxLength)
{
    const QString trimmed = Text.trimmed();
    // Only the left side is filled: 5 characters in 16 get 11 / 2 = 5 blanks in front. A text
    // longer than MaxLength gives no positive count and comes back trimmed but not cut.
    const int blanks = (MaxLength - int(trimmed.size())) / 2;
    return blanks > 0 ? QString(blanks, u' ') + trimmed : trimmed;
}

QStringList MemoValueToLines(const QString &Value)
{
    QString text = Value;
    text.replace(QString::fromUtf16(MemoLineSeparator), QStringLiteral("\n"));
    // The separator ends a line, so without this the last one would add an empty line. Only one is
    // removed, which keeps empty lines at the end of the memo. An empty value gives one empty
    // line.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

QString MemoLinesToValue(const QStringList &Lines)
{
    const QString separator = QString::fromUtf16(MemoLineSeparator);
    QString value;
    for (const QString &line : Lines)
        value += line + separator;
    return value;
}

QList<bool> IPAccountsDown(const QString &Text)
{
    QList<bool> down;
    // Index 0 stands for receiver 1. Separators do not matter, as only the digits are searched
    // for.
    for (int n = 1; n <= 8; ++n)
        down.append(Text.contains(QChar(u'0' + n)));
    return down;
}

QString IPAccountsText(const QList<bool> &Down, const QString &NoneText)
{
    QStringList numbers;
    // Numbers come out in ascending order whatever order they were clicked in: receivers 1, 3 and
    // 5 down give "1,3,5".
    for (int n = 1; n <= Down.size(); ++n)
        if (Down.at(n - 1))
            numbers.append(QString::number(n));
    return numbers.isEmpty() ? NoneText : numbers.join(u',');
}

QString IPAccountsToggled(const QString &Text, int N, bool Down)
{
    const QString digit = QString::number(N);
    if (!Down) {
        QString text = Text;
        const qsizetype at = text.indexOf(digit);
        // The comma stays: "1,3,5" without 3 becomes "1,,5", which IPAccountsDown reads correctly.
        if (at >= 0)
            text.remove(at, 1);
        return text;
    }
    if (Text.isEmpty())
        return Text;
    if (Text.contains(digit))
        return digit;
    return Text + u',' + digit;
}

int PortConflict(IInspectorPanel &Panel, TPropBase &Edited, const QString &Text)
{
    if (Edited.PropClass().ClassName() != QLatin1String("TPropTovraIPAccount"))
        return 0;
    try {
        bool ok = false;
        const int port = Text.trimmed().toInt(&ok);
        if (!ok)
            return 0;
        // The panel's port is compared first, so a port that both the panel and an account use
        // gives 1.
        if (port == Panel.PanelTcpIpPort())
            return 1;
        // The edited account is left out, or its own stored port would count as a conflict.
        const int own = Edited.GetPropText(QStringLiteral("Account_Index")).toInt();
        for (int n = 1; n <= 8; ++n)
            if (n != own && Panel.IPAccountTcpIpPort(n) == port)
                return 2;
    } catch (...) {
        // A panel that cannot answer counts as no conflict.
    }
    return 0;
}

} // namespace qorv
