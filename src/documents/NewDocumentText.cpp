/*
 * Builds the text of a new XML document piece by piece and prepares values for it. Opening an
 * element writes its start tag and puts its name on a stack; closing takes the innermost name off,
 * so the stack gives both the indent and the matching end tag. The text is handed out only when
 * the stack is empty.
 */
#include "documents/NewDocumentText.h"

#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "foundation/RegIniObj.h"
#include "foundation/StringCipher.h"

namespace qorv {

NewDocumentText::NewDocumentText(LineBreaks breaks) : FBreaks(breaks), FText(XmlDeclaration()) {}

// The break is written before a line, not after it, so the text never ends in one of its own.
void NewDocumentText::NewLine(int blanks)
{
    FText += "\r\n";
    FText += QByteArray(blanks, ' ');
}

void NewDocumentText::StartTag(const char *tag, std::span<const NewAttributes> lines, bool isEmpty)
{
    const int indent = 2 * int(FOpen.size());
    NewLine(indent);
    FText += '<';
    FText += tag;
    bool first = true;
    for (const NewAttributes &line : lines) {
        if (!first)
            NewLine(indent + FBreaks.ContinuationIndent);
        first = false;
        int onLine = 0;
        for (const auto &[name, value] : line) {
            // Breaking only when a further attribute follows avoids an empty last line: with
            // PerLine 3, seven attributes give lines of 3, 3 and 1, and six give 3 and 3. The
            // count starts anew for each group.
            if (FBreaks.PerLine > 0 && onLine == FBreaks.PerLine) {
                NewLine(indent + FBreaks.ContinuationIndent);
                onLine = 0;
            }
            // This blank is written on continued lines too: a tag indent of 2 and a
            // ContinuationIndent of 4 put the name after 7 blanks.
            FText += ' ';
            FText += name;
            FText += "=\"";
            FText += XmlAttributeText(value);
            FText += '"';
            ++onLine;
        }
    }
    FText += isEmpty ? "/>" : ">";
    if (!isEmpty)
        FOpen << QByteArray(tag);
}

void NewDocumentText::Close()
{
    if (FOpen.isEmpty())
        throw Exception("New document: an end tag without an open element");
    const QByteArray tag = FOpen.takeLast();
    // The name is already off the stack here, so the end tag lines up with its start tag: with two
    // elements open, the inner one closes at 2 blanks.
    NewLine(2 * int(FOpen.size()));
    FText += "</" + tag + '>';
}

QByteArray NewDocumentText::Text() const
{
    if (!FOpen.isEmpty())
        throw Exception(QStringLiteral("New document: element %1 is not closed").arg(QLatin1String(FOpen.last())));
    return FText;
}

NewAttributes PairedAttributes(const char *tag, std::span<const char *const> names,
                               std::span<const QString> values)
{
    // The size of the shorter list is the index of the first item without a partner: 3 names and 2
    // values report the name at index 2 as position 3.
    if (values.size() < names.size())
        throw Exception(QStringLiteral("New document: element %1 has no value for attribute %2 (position %3)")
                            .arg(QLatin1String(tag), QLatin1String(names[values.size()]))
                            .arg(values.size() + 1));
    if (values.size() > names.size())
        throw Exception(QStringLiteral("New document: element %1 has no attribute for value %2 (position %3)")
                            .arg(QLatin1String(tag), values[names.size()])
                            .arg(names.size() + 1));
    NewAttributes result;
    result.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        result.emplace_back(names[i], values[i]);
    return result;
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QStringList EncipheredSetting(const char *setting, const char *builtIn, int copies)
{
    const QString text = ReadSettingText(QLatin1String(setting), QLatin1String(builtIn));
    QStringList result;
    for (int i = 0; i < copies; ++i)
        result << EncryptString(text);
    return result;
}

} // namespace qorv
