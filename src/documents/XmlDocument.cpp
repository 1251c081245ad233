#include "documents/XmlDocument.h"

#include "documents/XmlContent.h"
#include "documents/XmlEncoding.h"
#include "documents/XmlWalk.h"
#include "foundation/AtomicFile.h"
#include "foundation/PlainFile.h"

#include <QFile>
#include <QHashFunctions>
#include <QScopeGuard>
#include <QStringConverter>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace qorv {

namespace {

constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments
                                  | pugi::parse_pi | pugi::parse_doctype;

// Gives the text as it was before parsing (the parser works in place), for failure messages only.
using SourceText = std::function<QByteArray()>;
// Receives the bytes of a document being written, in order.
using ByteSink = std::function<void(const QByteArray &)>;

[[noreturn]] void ThrowLoadError(const QString &Reason, int Line, const QString &Text)
{
    throw Exception(Reason + QStringLiteral("\nLine: ") + QString::number(Line) + QLatin1Char('\n') + Text);
}

// The first 40 characters of the line that holds byte Offset of the UTF-8 text, and its number.
QString LineAtOffset(const QByteArray &Utf8, qsizetype Offset, int &Line)
{
    Offset = qBound<qsizetype>(0, Offset, Utf8.size());
    // lastIndexOf takes -1 as "from the end": an error at the very first byte is on line 1.
    const qsizetype start = Offset > 0 ? Utf8.lastIndexOf('\n', Offset - 1) + 1 : 0;
    qsizetype end = Utf8.indexOf('\n', Offset);
    if (end < 0)
        end = Utf8.size();
    Line = static_cast<int>(QByteArrayView(Utf8).first(start).count('\n')) + 1;
    QByteArray source = Utf8.mid(start, end - start);
    if (source.endsWith('\r'))
        source.chop(1);
    return QString::fromUtf8(source).left(40);
}

// The loader's failure text: reason, line number and the start of the offending line. Offset counts
// bytes of the text as the parser saw it (UTF-8).
[[noreturn]] void ThrowParseError(const QString &Reason, const SourceText &Source, qsizetype Offset)
{
    int line = 0;
    QString text;
    if (Offset >= 0)
        text = LineAtOffset(XmlBytesToUtf8(Source()), Offset, line);
    ThrowLoadError(Reason, line, text);
}

// The same for a failure on line Line (counted from 1) of the file's bytes. A parser that meets the
// end of the text reports the line after the last one that holds anything; the user needs to see
// where the document stopped.
[[noreturn]] void ThrowParseErrorOnLine(const QString &Reason, const QByteArray &Bytes, qint64 Line)
{
    const QByteArray utf8 = XmlBytesToUtf8(Bytes);
    qsizetype last = utf8.size() - 1;
    while (last > 0 && QChar::isSpace(static_cast<unsigned char>(utf8.at(last))))
        --last;
    const qint64 lastLine = QByteArrayView(utf8).first(qMax<qsizetype>(last, 0)).count('\n') + 1;
    Line = qBound<qint64>(1, Line, lastLine);
    qsizetype offset = 0;
    for (qint64 i = 1; i < Line; ++i)
        offset = utf8.indexOf('\n', offset) + 1;
    int line = 0;
    const QString text = LineAtOffset(utf8, offset, line);
    ThrowLoadError(Reason, line, text);
}

// Only these encodings are read and written back as declared; any other would be saved as UTF-8
// under a declaration that names it.
bool IsSupportedEncoding(const QByteArray &Name)
{
    return Name.isEmpty() || Name.compare("UTF-8", Qt::CaseInsensitive) == 0 || IsLatin1EncodingName(Name);
}

// What the gate learns while libxml2 reads the document.
struct TGateReport
{
    xmlParserCtxtPtr Context = nullptr;
    QString Reason;
    int Line = 0;
    bool Entities = false;
};

void RecordError(void *Report, xmlErrorPtr Error)
{
    auto *report = static_cast<TGateReport *>(Report);
    // Namespace errors do not make a document malformed: the loader reads names as they stand.
    if (!report->Reason.isEmpty() || Error->domain == XML_FROM_NAMESPACE || Error->level < XML_ERR_ERROR)
        return;
    // The first line of the message: the rest shows bytes, which the loader's message shows itself.
    report->Reason = QString::fromUtf8(Error->message).trimmed().section(QLatin1Char('\n'), 0, 0);
    report->Line = Error->line;
}

void RefuseEntities(void *Report, const xmlChar *, int, const xmlChar *, const xmlChar *, xmlChar *)
{
    auto *report = static_cast<TGateReport *>(Report);
    if (!report->Entities) {
        report->Entities = true;
        report->Line = xmlSAX2GetLineNumber(report->Context);
    }
    xmlStopParser(report->Context);
}

// The well-formedness gate: libxml2, a conforming parser, reads the whole document (building
// nothing) before pugixml builds the tree. pugixml is lenient (an undefined entity stays as text,
// "]]>" or "--" pass), and whatever it let through would be saved changed. The gate also refuses
// what the tree cannot keep: an encoding other than UTF-8 and ISO-8859-1, and entity declarations,
// whose references pugixml does not expand. Utf8 is the text the tree is built from.
void CheckWellFormed(const QByteArray &Bytes, const QByteArray &Utf8)
{
    // Read from the text as decoded, so that a UTF-16 file declaring "UTF-16" is seen too.
    const QByteArray declared = DeclaredEncoding(XmlBytesToUtf8(Bytes.first(qMin<qsizetype>(Bytes.size(), 1024))));
    if (!IsSupportedEncoding(declared))
        ThrowParseErrorOnLine(QStringLiteral("Unsupported encoding %1").arg(QString::fromLatin1(declared)), Bytes, 1);
    // A file in ISO-8859-1 without a byte-order mark is read as the UTF-8 it was converted to, byte for
    // character as libxml2 would convert it itself: converting it once more was a tenth of the check.
    const bool converted = IsLatin1EncodingName(declared) && !QStringConverter::encodingForData(Bytes);
    const QByteArray &text = converted ? Utf8 : Bytes;

    TGateReport report;
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.serror = RecordError;
    handler.entityDecl = RefuseEntities;
    // libxml2 may build a scratch document of its own while it reads a document type (entity values
    // in its compatibility mode) even when no handler asks for one: it is freed with the context.
    const auto freeContext = [](xmlParserCtxtPtr context) {
        if (context->myDoc)
            xmlFreeDoc(context->myDoc);
        xmlFreeParserCtxt(context);
    };
    const std::unique_ptr<xmlParserCtxt, decltype(freeContext)> context(
        xmlCreatePushParserCtxt(&handler, &report, nullptr, 0, nullptr), freeContext);
    if (!context)
        throw Exception("Out of memory");
    report.Context = context.get();
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOWARNING | (converted ? XML_PARSE_IGNORE_ENC : 0));
    // In pieces: the push parser counts in int, and refuses as a "Huge input lookup" any input it holds
    // unread beyond 10,000,000 bytes, which a piece that large would be (a project of 40,000 regions
    // is 16 MB). Small pieces: the parser copies each into a buffer of its own, which for pieces of
    // a megabyte grew into fresh memory on every piece and cost more than the reading itself. The
    // progress is told a megabyte at a time.
    constexpr qsizetype Piece = 1 << 14;
    constexpr qsizetype TellEvery = 1 << 20;
    const char *data = text.constData();
    qsizetype left = text.size();
    qsizetype told = 0;
    do {
        const int size = static_cast<int>(qMin(left, Piece));
        left -= size;
        xmlParseChunk(context.get(), data, size, left == 0);
        data += size;
        if (const qsizetype done = text.size() - left; done - told >= TellEvery || left == 0) {
            told = done;
            TXmlReadProgress::Tell(done, text.size());
        }
    } while (left > 0 && !report.Entities && context->wellFormed);
    if (report.Entities)
        ThrowParseErrorOnLine(QStringLiteral("Entity declarations are not supported."), Bytes, report.Line);
    if (!context->wellFormed)
        ThrowParseErrorOnLine(report.Reason.isEmpty() ? QStringLiteral("The document is not well formed.") : report.Reason,
                              Bytes, report.Line);
}

// The last texts that passed the gate, known by a digest keyed with this process's random seed. A
// panel's file is read when its node is selected and again by its reports and its next selection,
// mostly unchanged; the same bytes then pass without libxml2 reading them again, which was most of
// the cost of loading a large document. The digest, not the text, is kept: a text kept beside the
// tree (which the parser builds in the text itself) was a second copy of every large document, and
// fresh memory to fill at each first load. The key is secret to the process, so a text cannot be
// made to pass as another; any change to a text is read in full.
class TPassedTexts
{
public:
    static quint64 Digest(QByteArrayView Bytes)
    {
        static const size_t key = QHashSeed::globalSeed();
        return quint64(qHash(Bytes, key ^ size_t(Bytes.size())));
    }

    bool Contains(quint64 Digest, qsizetype Size) const
    {
        const std::lock_guard lock(FLock);
        return std::find(FTexts.begin(), FTexts.end(), TText{Digest, Size}) != FTexts.end();
    }

    void Add(quint64 Digest, qsizetype Size)
    {
        const std::lock_guard lock(FLock);
        FTexts.push_front({Digest, Size});
        if (FTexts.size() > Kept)
            FTexts.pop_back();
    }

private:
    struct TText
    {
        quint64 Digest = 0;
        qsizetype Size = 0;
        bool operator==(const TText &) const = default;
    };
    static constexpr size_t Kept = 64;
    mutable std::mutex FLock;
    std::deque<TText> FTexts;
};

thread_local TXmlReadProgress *CurrentReadProgress = nullptr;

TPassedTexts &PassedTexts()
{
    static TPassedTexts texts;
    return texts;
}

// The tree holds valid UTF-8 only, where every character beyond U+00FF starts with a byte from 0xC4 on.
bool HasCharacterBeyondLatin1(const char *Utf8)
{
    for (; *Utf8; ++Utf8) {
        if (static_cast<unsigned char>(*Utf8) >= 0xC4)
            return true;
    }
    return false;
}

// In ISO-8859-1 a character beyond U+00FF can only be written as a numeric reference, which XML
// allows in attribute values and text alone. A name, comment, processing instruction or CDATA
// section holding one (a file with a UTF-8 byte-order mark that declares ISO-8859-1) fails the save
// clearly instead of giving a file that no longer loads.
void CheckLatin1Markup(pugi::xml_node Top)
{
    WalkTree(Top, [](pugi::xml_node Node) {
        const char *bad = nullptr;
        if (HasCharacterBeyondLatin1(Node.name()))
            bad = Node.name();
        else if (Node.type() != pugi::node_pcdata && HasCharacterBeyondLatin1(Node.value()))
            bad = Node.value();
        for (pugi::xml_attribute a = Node.first_attribute(); a && !bad; a = a.next_attribute()) {
            if (HasCharacterBeyondLatin1(a.name()))
                bad = a.name();
            else if (Node.type() == pugi::node_declaration && HasCharacterBeyondLatin1(a.value()))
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
    EncodingWriter(bool Latin1, ByteSink Sink)
        : FLatin1(Latin1), FSink(std::move(Sink))
    {
        FChunk.reserve(ChunkSize + 4096);
    }
    void write(const void *Data, size_t Size) override
    {
        if (FLatin1)
            FEncoder.Encode(static_cast<const char *>(Data), static_cast<qsizetype>(Size), FChunk);
        else
            FChunk.append(static_cast<const char *>(Data), static_cast<qsizetype>(Size));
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
void WriteThroughSaveFile(const QString &FileName, const std::function<void(const ByteSink &)> &Produce)
{
    if (FileName.isEmpty())
        throw Exception("Cannot save a document without a file name");
    QString reason;
    const bool written = WriteFileAtomically(
        FileName,
        [&Produce](QIODevice &file) {
            bool complete = true;
            Produce([&](const QByteArray &Chunk) {
                if (complete && file.write(Chunk) != Chunk.size())
                    complete = false;
            });
            return complete;
        },
        &reason);
    if (!written)
        throw Exception(QStringLiteral("Cannot write the file \"%1\": %2").arg(FileName, reason));
}

} // namespace

XmlDocumentPtr XmlDocument::LoadFromFile(const QString &FileName)
{
    std::optional<TFileIdentity> identity;
    std::optional<QByteArray> plain = ReadPlainFile(FileName, &identity);
    QByteArray bytes;
    if (plain) {
        bytes = std::move(*plain);
    } else {
        QFile file(FileName);
        if (!file.open(QIODevice::ReadOnly))
            ThrowParseError(QStringLiteral("Cannot open the file \"%1\": %2").arg(FileName, file.errorString()), {}, -1);
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            ThrowParseError(QStringLiteral("Cannot read the file \"%1\": %2").arg(FileName, file.errorString()), {}, -1);
    }
    const bool builtIn = FileName.startsWith(QLatin1String(":/"));
    XmlDocumentPtr document = Parse(
        std::move(bytes), FileName,
        [FileName] {
            QFile again(FileName);
            return again.open(QIODevice::ReadOnly) ? again.readAll() : QByteArray();
        },
        !builtIn);
    if (identity)
        document->FFiled = TFiled{*identity, document->FEdits};
    return document;
}

XmlDocumentPtr XmlDocument::LoadFromFile(const QString &FileName, const XmlDocumentPtr &Held)
{
    return Held && Held->SaysWhatFileHolds(FileName) ? Held : LoadFromFile(FileName);
}

bool XmlDocument::SaysWhatFileHolds(const QString &FileName) const
{
    return FFiled && FFiled->Edits == FEdits && FileIdentityOf(FileName) == FFiled->File;
}

TXmlReadProgress::TXmlReadProgress(std::function<void(qint64 Done, qint64 Total)> Report)
    : FReport(std::move(Report)), FOuter(CurrentReadProgress)
{
    CurrentReadProgress = this;
}

TXmlReadProgress::~TXmlReadProgress() { CurrentReadProgress = FOuter; }

void TXmlReadProgress::Tell(qint64 Done, qint64 Total)
{
    if (CurrentReadProgress && CurrentReadProgress->FReport)
        CurrentReadProgress->FReport(Done, Total);
}

void XmlDocument::PrepareForThreads()
{
    xmlInitParser();
}

XmlDocumentPtr XmlDocument::LoadFromText(const QByteArray &Text, const QString &FileName)
{
    return Parse(Text, FileName, [&Text] { return Text; });
}

XmlDocumentPtr XmlDocument::Parse(QByteArray Bytes, const QString &FileName, const std::function<QByteArray()> &Source,
                                  bool Checked)
{
    ++Parses;
    XmlDocumentPtr document(new XmlDocument);
    document->FSourceDigest = TextDigest(Bytes);
    // The parser works in place on the document's own copy of the text, kept as long as the tree.
    document->FBuffer = XmlBytesToUtf8(Bytes);
    if (Checked) {
        ++Checks;
        const quint64 digest = TPassedTexts::Digest(Bytes);
        if (!PassedTexts().Contains(digest, Bytes.size())) {
            ++CheckReads;
            CheckWellFormed(Bytes, document->FBuffer);
            PassedTexts().Add(digest, Bytes.size());
        }
    }
    Bytes = QByteArray(); // the parser may then work on the only copy
    const qsizetype size = document->FBuffer.size();
    const pugi::xml_parse_result result = document->FDocument.load_buffer_inplace(
        document->FBuffer.data(), static_cast<size_t>(size), ParseOptions, pugi::encoding_utf8);
    if (!result)
        ThrowParseError(QString::fromUtf8(result.description()), Source, static_cast<qsizetype>(result.offset));
    // The tree is made: a reader that stops the reading (from its report) may do so still.
    TXmlReadProgress::Tell(size, size);
    document->FFileName = FileName;
    return document;
}

void XmlDocument::Serialise(const std::function<void(const QByteArray &)> &Sink) const
{
    ++Serialisations;
    const pugi::xml_node declaration = FDocument.first_child();
    const bool latin1 = declaration.type() == pugi::node_declaration
                        && IsLatin1EncodingName(declaration.attribute("encoding").value());
    if (latin1) {
        for (pugi::xml_node node = FDocument.first_child(); node; node = node.next_sibling()) {
            if (node != FDiscarded)
                CheckLatin1Markup(node);
        }
    }
    EncodingWriter writer(latin1, Sink);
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
    Serialise([&text](const QByteArray &Chunk) { text.append(Chunk); });
    return text;
}

void XmlDocument::SaveToFile(const QString &FileName) const
{
    const QString target = FileName.isEmpty() ? FFileName : FileName;
    FFiled.reset();
    WriteThroughSaveFile(target, [this](const ByteSink &Sink) { Serialise(Sink); });
    // Read back, the file gives this tree again: the writer keeps every value (references for
    // what its encoding lacks, and for line breaks and tabs in attributes).
    if (const std::optional<TFileIdentity> written = FileIdentityOf(target))
        FFiled = TFiled{*written, FEdits};
}

QByteArray XmlDocument::Content() const
{
    return XmlContentText(SaveToText());
}

namespace {

// An attribute's value as far as what the document says goes: a missing one says what an empty one says.
const char *ValueOf(pugi::xml_attribute Attribute)
{
    return Attribute ? Attribute.value() : "";
}

// Whether an element says anything: a value or a text, its own or a descendant's.
bool HasContent(pugi::xml_node Node)
{
    for (pugi::xml_attribute attribute = Node.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (*attribute.value())
            return true;
    for (pugi::xml_node child = Node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element ? HasContent(child) : *child.value() != 0)
            return true;
    return false;
}

XmlDocument::TChange Inverse(XmlDocument::TChange Change)
{
    std::swap(Change.Before, Change.After);
    std::swap(Change.Had, Change.Has);
    if (Change.Kind == XmlDocument::TChange::Insert)
        Change.Kind = XmlDocument::TChange::Remove;
    else if (Change.Kind == XmlDocument::TChange::Remove)
        Change.Kind = XmlDocument::TChange::Insert;
    return Change;
}

} // namespace

bool XmlDocument::ContentChanged() const
{
    if (!FKeepsSavedContent)
        return FEdited;
    return FSavedLost || SaysOtherThanBefore(FSinceSaved);
}

bool XmlDocument::HasContentChanges() const
{
    return SaysOtherThanBefore(FKept);
}

bool XmlDocument::SaysOtherThanBefore(const TChanges &Changes) const
{
    if (std::none_of(Changes.begin(), Changes.end(), [](const TChange &Change) { return Change.Content; }))
        return false;
    // How each node and value touched stood before: as its first change found it.
    std::unordered_map<const void *, const TChange *> firstMove;
    std::map<std::pair<const void *, std::string>, const TChange *> firstValue;
    for (const TChange &change : Changes) {
        if (change.Kind == TChange::Insert || change.Kind == TChange::Remove)
            firstMove.emplace(change.Node.internal_object(), &change);
        else if (change.Content)
            firstValue.emplace(std::pair(change.Node.internal_object(), change.Kind == TChange::Text ? std::string() : change.Name),
                               &change);
    }
    const auto inTreeNow = [this](pugi::xml_node Node) {
        for (; Node && Node.type() != pugi::node_document; Node = Node.parent())
            if (Node == FDiscarded)
                return false;
        return static_cast<bool>(Node);
    };
    const auto inTreeThen = [this, &firstMove](pugi::xml_node Node) {
        while (Node && Node.type() != pugi::node_document && Node != FDiscarded) {
            const auto moved = firstMove.find(Node.internal_object());
            if (moved == firstMove.end()) {
                Node = Node.parent();
            } else if (moved->second->Kind == TChange::Insert) {
                return false;
            } else {
                Node = moved->second->Parent;
            }
        }
        return Node && Node != FDiscarded;
    };
    for (const auto &[node, change] : firstMove) {
        const pugi::xml_node now(static_cast<pugi::xml_node_struct *>(const_cast<void *>(node)));
        const bool was = inTreeThen(now), is = inTreeNow(now);
        if (was != is) {
            if (HasContent(now))
                return true;
        } else if (is && (change->Kind == TChange::Insert || now.parent() != change->Parent || now.next_sibling() != change->Next)) {
            return true;
        }
    }
    for (const auto &[key, change] : firstValue) {
        const pugi::xml_node node(static_cast<pugi::xml_node_struct *>(const_cast<void *>(key.first)));
        const bool was = inTreeThen(node), is = inTreeNow(node);
        const std::string then = was ? change->Before : std::string();
        const char *now = !is ? "" : key.second.empty() ? node.text().get() : ValueOf(node.attribute(key.second.c_str()));
        if (then != now)
            return true;
    }
    return false;
}

void XmlDocument::MarkContentSaved()
{
    FEdited = false;
    FSinceSaved.clear();
    FSavedLost = false;
}

void XmlDocument::StopKeepingSavedContent()
{
    FKeepsSavedContent = false;
    FSinceSaved.clear();
}

void XmlDocument::BeginSavedCompletion()
{
    MarkContentSaved();
    FCompleting = true;
}

void XmlDocument::EndSavedCompletion(bool Whole)
{
    FCompleting = false;
    if (Whole)
        MarkContentSaved();
    else
        FSavedLost = true;
}

void XmlDocument::WalkSinceSaved(bool Back)
{
    if (Back)
        for (auto change = FSinceSaved.rbegin(); change != FSinceSaved.rend(); ++change)
            Apply(*change, false);
    else
        for (const TChange &change : FSinceSaved)
            Apply(change, true);
}

void XmlDocument::TakeSavedContentFrom(XmlDocument &Old)
{
    bool same = false;
    if (Old.FKeepsSavedContent && !Old.FSavedLost) {
        Old.WalkSinceSaved(true);
        const auto back = qScopeGuard([&Old] { Old.WalkSinceSaved(false); });
        same = Old.Content() == Content();
    }
    FSinceSaved.clear();
    FEdited = !same;
    FSavedLost = !same;
}

void XmlDocument::KeepChanges(bool On)
{
    FKeep = On;
    FKept.clear();
}

void XmlDocument::Record(TChange Change)
{
    ++FEdits;
    FEdited = FEdited || Change.Content;
    if (FKeep)
        FKept.push_back(Change);
    if (FKeepsSavedContent && !FCompleting)
        FSinceSaved.push_back(std::move(Change));
}

void XmlDocument::Revert(const TChanges &Changes)
{
    ++FEdits;
    for (auto change = Changes.rbegin(); change != Changes.rend(); ++change) {
        Apply(*change, false);
        if (FKeepsSavedContent)
            FSinceSaved.push_back(Inverse(*change));
    }
}

void XmlDocument::Replay(const TChanges &Changes)
{
    ++FEdits;
    for (const TChange &change : Changes) {
        Apply(change, true);
        if (FKeepsSavedContent)
            FSinceSaved.push_back(change);
    }
}

pugi::xml_node XmlDocument::Bin()
{
    if (!FDiscarded)
        FDiscarded = FDocument.append_child("qorv-discarded");
    return FDiscarded;
}

namespace {

std::string PreviousName(pugi::xml_attribute Attribute)
{
    const pugi::xml_attribute previous = Attribute.previous_attribute();
    return previous ? previous.name() : std::string();
}

} // namespace

pugi::xml_attribute XmlDocument::AddAttribute(pugi::xml_node Node, const char *Name)
{
    const pugi::xml_attribute attribute = Node.append_attribute(Name);
    Record({TChange::Attribute, false, Node, Name, PreviousName(attribute), {}, {}, false, true, {}, {}});
    return attribute;
}

void XmlDocument::SetAttribute(pugi::xml_node Node, pugi::xml_attribute Attribute, const QByteArray &Value)
{
    TChange change{TChange::Attribute, true, Node, Attribute.name(), {}, Attribute.value(), Value.toStdString(), true, true, {}, {}};
    Attribute.set_value(Value.constData());
    Record(std::move(change));
}

void XmlDocument::RemoveAttribute(pugi::xml_node Node, pugi::xml_attribute Attribute)
{
    // An empty attribute says what its absence says.
    TChange change{TChange::Attribute, *Attribute.value() != 0, Node, Attribute.name(), PreviousName(Attribute),
                   Attribute.value(), {}, true, false, {}, {}};
    Node.remove_attribute(Attribute);
    Record(std::move(change));
}

void XmlDocument::SetNodeText(pugi::xml_node Node, const QByteArray &Value)
{
    pugi::xml_text text = Node.text();
    TChange change{TChange::Text, true, Node, {}, {}, text.get(), Value.toStdString(), static_cast<bool>(text.data()), true, {}, {}};
    text.set(Value.constData());
    Record(std::move(change));
}

pugi::xml_node XmlDocument::InsertElement(pugi::xml_node Parent, const char *Name, pugi::xml_node Before)
{
    const pugi::xml_node node = Before ? Parent.insert_child_before(Name, Before) : Parent.append_child(Name);
    Record({TChange::Insert, false, node, {}, {}, {}, {}, false, false, Parent, Before});
    return node;
}

pugi::xml_node XmlDocument::AppendCopy(pugi::xml_node Parent, pugi::xml_node Prototype)
{
    const pugi::xml_node node = Parent.append_copy(Prototype);
    Record({TChange::Insert, true, node, {}, {}, {}, {}, false, false, Parent, {}});
    return node;
}

void XmlDocument::Discard(pugi::xml_node Node)
{
    TChange change{TChange::Remove, true, Node, {}, {}, {}, {}, false, false, Node.parent(), Node.next_sibling()};
    Bin().append_move(Node);
    Record(std::move(change));
}

void XmlDocument::Apply(const TChange &Change, bool Forward)
{
    pugi::xml_node node = Change.Node;
    switch (Change.Kind) {
    case TChange::Attribute: {
        const bool has = Forward ? Change.Has : Change.Had;
        pugi::xml_attribute attribute = node.attribute(Change.Name.c_str());
        if (!has) {
            node.remove_attribute(attribute);
            break;
        }
        // Where it stood, when what it followed is there; else last.
        const pugi::xml_attribute previous = node.attribute(Change.Previous.c_str());
        if (!attribute)
            attribute = Change.Previous.empty() ? node.prepend_attribute(Change.Name.c_str())
                        : previous              ? node.insert_attribute_after(Change.Name.c_str(), previous)
                                                : node.append_attribute(Change.Name.c_str());
        attribute.set_value((Forward ? Change.After : Change.Before).c_str());
        break;
    }
    case TChange::Text:
        if (Forward ? Change.Has : Change.Had)
            node.text().set((Forward ? Change.After : Change.Before).c_str());
        else
            node.remove_child(node.text().data());
        break;
    case TChange::Insert:
    case TChange::Remove:
        if (Forward == (Change.Kind == TChange::Insert)) {
            pugi::xml_node parent = Change.Parent;
            if (Change.Next && Change.Next.parent() == parent)
                parent.insert_move_before(node, Change.Next);
            else
                parent.append_move(node);
        } else {
            Bin().append_move(node);
        }
        break;
    }
}

XmlElement XmlDocument::DocumentElement()
{
    return XmlElement(shared_from_this(), FDocument.document_element());
}

XmlElement XmlDocument::BindRoot(const char *RootName)
{
    const pugi::xml_node root = FDocument.document_element();
    if (!root || std::strcmp(root.name(), RootName) != 0)
        throw Exception("Interface not supported");
    return XmlElement(shared_from_this(), root);
}

quint64 TextDigest(QByteArrayView Bytes)
{
    return quint64(qHash(Bytes, size_t(Bytes.size())));
}

void WriteDocumentFile(const QString &FileName, const QByteArray &Bytes)
{
    WriteThroughSaveFile(FileName, [&Bytes](const ByteSink &Sink) { Sink(Bytes); });
}

} // namespace qorv
