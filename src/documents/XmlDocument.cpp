#include "documents/XmlDocument.h"

#include "documents/XmlEncoding.h"
#include "foundation/AtomicFile.h"

#include <QFile>

#include <cstring>
#include <vector>
#include <functional>

namespace qorv {

namespace {

constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments
                                  | pugi::parse_pi | pugi::parse_doctype;

// Gives the text as it was before parsing (the parser works in place), for failure messages only.
using SourceText = std::function<QByteArray()>;
// Receives the bytes of a document being written, in order.
using ByteSink = std::function<void(const QByteArray &)>;

// The loader's failure text: reason, line number and the start of the offending line. Offset counts
// bytes of the text as the parser saw it (UTF-8).
[[noreturn]] void ThrowParseError(const QString &reason, const SourceText &source, qsizetype offset)
{
    int line = 0;
    QString text;
    if (offset >= 0) {
        const QByteArray utf8 = XmlBytesToUtf8(source());
        offset = qMin(offset, utf8.size());
        // lastIndexOf takes -1 as "from the end": an error at the very first byte is on line 1.
        const qsizetype start = offset > 0 ? utf8.lastIndexOf('\n', offset - 1) + 1 : 0;
        qsizetype end = utf8.indexOf('\n', offset);
        if (end < 0)
            end = utf8.size();
        line = static_cast<int>(QByteArrayView(utf8).first(start).count('\n')) + 1;
        QByteArray sourceLine = utf8.mid(start, end - start);
        if (sourceLine.endsWith('\r'))
            sourceLine.chop(1);
        text = QString::fromUtf8(sourceLine).left(40);
    }
    throw Exception(reason + QStringLiteral("\nLine: ") + QString::number(line) + QLatin1Char('\n') + text);
}

bool IsAllowedCharacter(qint64 code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
        || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The number of the character reference "&#...;" at Data[At], saturated beyond Unicode; -1 when it
// is not a complete reference (the parser keeps such text as it is).
qint64 CharacterReference(const unsigned char *data, qsizetype size, qsizetype at)
{
    qsizetype i = at + 2;
    const bool hex = i < size && data[i] == 'x';
    i += hex ? 1 : 0;
    const qsizetype digits = i;
    qint64 code = 0;
    for (; i < size; ++i) {
        const unsigned char c = data[i];
        const int digit = c >= '0' && c <= '9'           ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : -1;
        if (digit < 0)
            break;
        code = qMin<qint64>(code * (hex ? 16 : 10) + digit, 0x110000);
    }
    return i > digits && i < size && data[i] == ';' ? code : -1;
}

// The offset of the first character that XML never allows, written (a control character other
// than tab, CR and LF: binary input) or as a reference (those, zero, surrogates, beyond U+10FFFF,
// which the parser would cut short or turn into malformed text). References are checked wherever
// they stand, comments included. -1 when there is none.
qsizetype FindForbiddenCharacter(const QByteArray &utf8)
{
    const auto *data = reinterpret_cast<const unsigned char *>(utf8.constData());
    const qsizetype size = utf8.size();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char c = data[i];
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return i;
        if (c == '&' && i + 1 < size && data[i + 1] == '#') {
            const qint64 code = CharacterReference(data, size, i);
            if (code >= 0 && !IsAllowedCharacter(code))
                return i;
        }
    }
    return -1;
}

bool HasDuplicateAttribute(pugi::xml_node element)
{
    // Loop devices carry some 76 attributes: keep the names in a flat array that is reused, so the
    // pairwise check stays within cache and allocates nothing after the first large element.
    thread_local std::vector<const char *> names;
    names.clear();
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const char *name = a.name();
        for (const char *earlier : names) {
            if (earlier[0] == name[0] && std::strcmp(earlier, name) == 0)
                return true;
        }
        names.push_back(name);
    }
    return false;
}

// Visits Top and every node below it in document order, without recursion: deeply nested input must
// not exhaust the stack.
template <class Visit>
void WalkTree(pugi::xml_node top, Visit &&visitor)
{
    pugi::xml_node node = top;
    while (node) {
        visitor(node);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != top && !node.next_sibling())
            node = node.parent();
        if (node == top)
            break;
        node = node.next_sibling();
    }
}

// Checks the parser leaves to us: one document element, no attribute twice on one element.
void CheckStructure(const pugi::xml_document &document, const SourceText &source)
{
    pugi::xml_node root;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            continue;
        if (root)
            ThrowParseError(QStringLiteral("Only one top level element is allowed in an XML document."), source,
                            node.offset_debug());
        root = node;
    }
    WalkTree(root, [&source](pugi::xml_node node) {
        if (HasDuplicateAttribute(node))
            ThrowParseError(QStringLiteral("Duplicate attribute."), source, node.offset_debug());
    });
}

// The tree holds valid UTF-8 only, where every character beyond U+00FF starts with a byte from 0xC4 on.
bool HasCharacterBeyondLatin1(const char *utf8)
{
    for (; *utf8; ++utf8) {
        if (static_cast<unsigned char>(*utf8) >= 0xC4)
            return true;
    }
    return false;
}

// In ISO-8859-1 a character beyond U+00FF can only be written as a numeric reference, which XML
// allows in attribute values and text alone. A name, comment, processing instruction or CDATA
// section holding one (a file with a UTF-8 byte-order mark that declares ISO-8859-1) fails the save
// clearly instead of giving a file that no longer loads.
void CheckLatin1Markup(pugi::xml_node top)
{
    WalkTree(top, [](pugi::xml_node node) {
        const char *bad = nullptr;
        if (HasCharacterBeyondLatin1(node.name()))
            bad = node.name();
        else if (node.type() != pugi::node_pcdata && HasCharacterBeyondLatin1(node.value()))
            bad = node.value();
        for (pugi::xml_attribute a = node.first_attribute(); a && !bad; a = a.next_attribute()) {
            if (HasCharacterBeyondLatin1(a.name()))
                bad = a.name();
            else if (node.type() == pugi::node_declaration && HasCharacterBeyondLatin1(a.value()))
                bad = a.value();
        }
        if (bad)
            throw Exception(QStringLiteral("Cannot write \"%1\" in ISO-8859-1: only attribute values and text "
                                           "can hold characters beyond it")
                                .arg(QString::fromUtf8(bad).left(40)));
    });
}

// Receives the serialised UTF-8 text, encodes it for the file (ISO-8859-1, or UTF-8 as it is) and
// hands it on in large chunks.
class EncodingWriter : public pugi::xml_writer
{
public:
    EncodingWriter(bool latin1, ByteSink sink)
        : FLatin1(latin1), FSink(std::move(sink))
    {
        FChunk.reserve(ChunkSize + 4096);
    }
    void write(const void *data, size_t size) override
    {
        if (FLatin1)
            FEncoder.Encode(static_cast<const char *>(data), static_cast<qsizetype>(size), FChunk);
        else
            FChunk.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
        if (FChunk.size() >= ChunkSize)
            Flush();
    }
    void Flush()
    {
        if (!FChunk.isEmpty())
            FSink(FChunk);
        FChunk.resize(0);
    }

private:
    static constexpr qsizetype ChunkSize = 64 * 1024;
    bool FLatin1;
    XmlTextEncoder FEncoder;
    ByteSink FSink;
    QByteArray FChunk;
};

// Writes what Produce hands to its sink as the whole file, through QSaveFile: the old file stays
// as it was unless everything was written.
void WriteThroughSaveFile(const QString &fileName, const std::function<void(const ByteSink &)> &produce)
{
    if (fileName.isEmpty())
        throw Exception("Cannot save a document without a file name");
    QString reason;
    const bool written = WriteFileAtomically(
        fileName,
        [&produce](QIODevice &file) {
            bool complete = true;
            produce([&](const QByteArray &chunk) {
                if (complete && file.write(chunk) != chunk.size())
                    complete = false;
            });
            return complete;
        },
        &reason);
    if (!written)
        throw Exception(QStringLiteral("Cannot write the file \"%1\": %2").arg(fileName, reason));
}

} // namespace

XmlDocumentPtr XmlDocument::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        ThrowParseError(QStringLiteral("Cannot open the file \"%1\": %2").arg(fileName, file.errorString()), {}, -1);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        ThrowParseError(QStringLiteral("Cannot read the file \"%1\": %2").arg(fileName, file.errorString()), {}, -1);
    file.close();
    QByteArray utf8 = XmlBytesToUtf8(bytes);
    bytes = QByteArray(); // the parser may then work on the only copy
    return Parse(std::move(utf8), fileName, [fileName] {
        QFile again(fileName);
        return again.open(QIODevice::ReadOnly) ? again.readAll() : QByteArray();
    });
}

XmlDocumentPtr XmlDocument::LoadFromText(const QByteArray &text, const QString &fileName)
{
    return Parse(XmlBytesToUtf8(text), fileName, [&text] { return text; });
}

XmlDocumentPtr XmlDocument::Parse(QByteArray utf8, const QString &fileName, const std::function<QByteArray()> &source)
{
    const qsizetype bad = FindForbiddenCharacter(utf8);
    if (bad >= 0)
        ThrowParseError(QStringLiteral("An invalid character was found in the document."), source, bad);

    XmlDocumentPtr document(new XmlDocument);
    // The parser works in place on the document's own copy of the text, kept as long as the tree.
    document->FBuffer = std::move(utf8);
    const pugi::xml_parse_result result = document->FDocument.load_buffer_inplace(
        document->FBuffer.data(), static_cast<size_t>(document->FBuffer.size()), ParseOptions, pugi::encoding_utf8);
    if (!result)
        ThrowParseError(QString::fromUtf8(result.description()), source, static_cast<qsizetype>(result.offset));
    CheckStructure(document->FDocument, source);
    document->FFileName = fileName;
    return document;
}

void XmlDocument::Serialise(const std::function<void(const QByteArray &)> &sink) const
{
    const pugi::xml_node declaration = FDocument.first_child();
    const bool latin1 = declaration.type() == pugi::node_declaration
                        && IsLatin1EncodingName(declaration.attribute("encoding").value());
    if (latin1) {
        for (pugi::xml_node node = FDocument.first_child(); node; node = node.next_sibling()) {
            if (node != FDiscarded)
                CheckLatin1Markup(node);
        }
    }
    EncodingWriter writer(latin1, sink);
    for (pugi::xml_node node = FDocument.first_child(); node; node = node.next_sibling()) {
        if (node == FDiscarded)
            continue;
        node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
        writer.write("\r\n", 2);
    }
    writer.Flush();
}

QByteArray XmlDocument::SaveToText() const
{
    QByteArray text;
    Serialise([&text](const QByteArray &chunk) { text.append(chunk); });
    return text;
}

void XmlDocument::SaveToFile(const QString &fileName) const
{
    WriteThroughSaveFile(fileName.isEmpty() ? FFileName : fileName, [this](const ByteSink &sink) { Serialise(sink); });
}

XmlElement XmlDocument::DocumentElement()
{
    return XmlElement(shared_from_this(), FDocument.document_element());
}

XmlElement XmlDocument::BindRoot(const char *rootName)
{
    const pugi::xml_node root = FDocument.document_element();
    if (!root || std::strcmp(root.name(), rootName) != 0)
        throw Exception("Interface not supported");
    return XmlElement(shared_from_this(), root);
}

void XmlDocument::Discard(pugi::xml_node node)
{
    if (!FDiscarded)
        FDiscarded = FDocument.append_child("qorv-discarded");
    FDiscarded.append_move(node);
}

void WriteDocumentFile(const QString &fileName, const QByteArray &bytes)
{
    WriteThroughSaveFile(fileName, [&bytes](const ByteSink &sink) { sink(bytes); });
}

} // namespace qorv
