#include "documents/NewDocumentText.h"

#include "foundation/BuiltinFiles.h"
#include "foundation/RegIniObj.h"
#include "foundation/StringCipher.h"

namespace qorv {

NewDocumentText::NewDocumentText(LineBreaks Breaks) : FBreaks(Breaks), FText(XmlDeclaration()) {}

void NewDocumentText::NewLine(int Blanks)
{
    FText += "\r\n";
    FText += QByteArray(Blanks, ' ');
}

void NewDocumentText::StartTag(const char *Tag, std::span<const NewAttributes> Lines, bool IsEmpty)
{
    const int indent = 2 * int(FOpen.size());
    NewLine(indent);
    FText += '<';
    FText += Tag;
    bool first = true;
    for (const NewAttributes &line : Lines) {
        if (!first)
            NewLine(indent + FBreaks.ContinuationIndent);
        first = false;
        int onLine = 0;
        for (const auto &[name, value] : line) {
            if (FBreaks.PerLine > 0 && onLine == FBreaks.PerLine) {
                NewLine(indent + FBreaks.ContinuationIndent);
                onLine = 0;
            }
            FText += ' ';
            FText += name;
            FText += "=\"";
            FText += XmlAttributeText(value);
            FText += '"';
            ++onLine;
        }
    }
    FText += IsEmpty ? "/>" : ">";
    if (!IsEmpty)
        FOpen << QByteArray(Tag);
}

void NewDocumentText::Close()
{
    Q_ASSERT(!FOpen.isEmpty());
    const QByteArray tag = FOpen.takeLast();
    NewLine(2 * int(FOpen.size()));
    FText += "</" + tag + '>';
}

QByteArray NewDocumentText::Text() const
{
    Q_ASSERT(FOpen.isEmpty());
    return FText;
}

QString TwoDigits(int N) { return QStringLiteral("%1").arg(N, 2, 10, QLatin1Char('0')); }

QStringList EncipheredSetting(const char *Setting, const char *BuiltIn, int Copies)
{
    const QString text = ReadSettingText(QLatin1String(Setting), QLatin1String(BuiltIn));
    QStringList result;
    for (int i = 0; i < Copies; ++i)
        result << EncryptString(text);
    return result;
}

} // namespace qorv
