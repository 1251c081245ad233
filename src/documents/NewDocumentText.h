#pragma once
// The writer of new panel documents' texts: the XML declaration, then one element a line, indented two
// blanks per level, lines joined by CR LF and no line end after the last. Attribute values are escaped
// for ISO-8859-1.
#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace qorv {

using NewAttribute = std::pair<const char *, QString>; // name, value as the user sees it
using NewAttributes = std::vector<NewAttribute>;

// How a start tag is laid over lines when it does not stay on one.
struct LineBreaks
{
    int PerLine = 0;            // more attributes than this continue on the next line; 0: no limit
    int ContinuationIndent = 0; // blanks before a continued line's attributes, beyond the tag's indent
};

class NewDocumentText
{
public:
    explicit NewDocumentText(LineBreaks breaks = {});

    void Open(const char *tag, const NewAttributes &list = {}) { StartTag(tag, {&list, 1}, false); }
    void Empty(const char *tag, const NewAttributes &list) { StartTag(tag, {&list, 1}, true); }
    // A start tag laid out by the caller: each group of attributes goes on a line of its own.
    void OpenOverLines(const char *tag, std::initializer_list<NewAttributes> lines)
    {
        StartTag(tag, {lines.begin(), lines.size()}, false);
    }
    // The end tag of the innermost open element; throws qorv::Exception when none is open.
    void Close();

    // The whole text; throws qorv::Exception while an element is still open.
    QByteArray Text() const;

private:
    void NewLine(int blanks);
    void StartTag(const char *tag, std::span<const NewAttributes> lines, bool isEmpty);

    LineBreaks FBreaks;
    QByteArray FText;
    QByteArrayList FOpen;
};

// Pairs attribute names with a positional list of values. Throws qorv::Exception naming the element
// and the first position without a partner when the lists differ in length.
NewAttributes PairedAttributes(const char *tag, std::span<const char *const> names,
                               std::span<const QString> values);

// A number of at least two digits, with a leading zero ("01").
QString TwoDigits(int n);

// A default secret of new documents, kept as a setting whose default is BuiltIn: read once and
// enciphered once for each of the Copies attributes that carry it, so that each gets a cipher text of
// its own.
QStringList EncipheredSetting(const char *setting, const char *builtIn, int copies = 1);

} // namespace qorv
