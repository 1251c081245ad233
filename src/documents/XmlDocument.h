#pragma once
// One XML document in memory: loaded from a file or a text, saved as a whole, with the file name
// it was loaded from. Elements are reached through XmlElement handles, which share ownership of
// the document.
#include "documents/XmlElement.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <pugixml.hpp>

namespace qorv {

class XmlDocument : public std::enable_shared_from_this<XmlDocument>
{
public:
    // A file that is missing, unreadable or not well formed fails with the reason, "\nLine: " and the
    // line number, "\n" and the first 40 characters of that line. Well formed is as libxml2, a
    // conforming XML 1.0 parser, decides (namespace errors aside); besides, the declared encoding
    // must be UTF-8 or ISO-8859-1 (undeclared: UTF-8, or UTF-16 with a byte-order mark), and a
    // document type may declare no entities. The document keeps FileName. A file built into the
    // program (a resource path, ":/...") is parsed without that check: it cannot be edited, and the
    // tests check every one of them.
    static XmlDocumentPtr LoadFromFile(const QString &FileName);
    // The same from a text in memory; the document's file name is FileName (may be empty).
    static XmlDocumentPtr LoadFromText(const QByteArray &Text, const QString &FileName = QString());
    // Makes the well-formedness check safe on more than one thread at once; called on the main
    // thread before another thread loads documents.
    static void PrepareForThreads();

    QString FileName() const { return FFileName; }
    void SetFileName(const QString &FileName) { FFileName = FileName; }
    // The digest (TextDigest) of the bytes the document was parsed from: whether a text is what its
    // file held, told without a copy of the file kept.
    quint64 SourceDigest() const { return FSourceDigest; }

    // The whole document as file bytes: the declaration it was loaded with (or none, as loaded),
    // then the elements without added indentation; top-level nodes end with CR LF. A document that
    // declares ISO-8859-1 is written in it, with characters beyond U+00FF as numeric references
    // ("&#8364;"); any other is written in UTF-8, the encoding XML assumes without a declaration.
    // Attribute values keep CR, LF and tab as "&#13;", "&#10;", "&#09;". An ISO-8859-1 document
    // whose names or markup (not values) hold a character beyond U+00FF fails with a clear message.
    QByteArray SaveToText() const;
    // Writes SaveToText() to FileName, or to the document's own file name when FileName is empty,
    // atomically (QSaveFile). The document keeps its own file name. Fails with a clear message.
    void SaveToFile(const QString &FileName = QString()) const;

    // Whether what the document says (XmlContentText of its text) differs from when it was parsed or
    // last marked saved. Edits are what tell: until the first edit that may change what it says, the
    // answer is no without writing the document out; after one, the two contents are compared, so an
    // edit taken back is no change. Reads that add empty attributes or elements are no edits.
    bool ContentChanged() const;
    // What the document says now is what its file holds (after it was written, or adopted as loaded).
    void MarkContentSaved();
    // A document that replaces Old (the same file's text put back by undo, say) is changed as far as
    // it differs from what Old's file holds.
    void TakeSavedContentFrom(const XmlDocument &Old);
    // For a document written out after every edit, which never asks ContentChanged (the activity
    // log): its first edit no longer writes the whole document out to keep what it said, and every
    // edit counts as a change.
    void StopKeepingSavedContent() { FKeepsSavedContent = false; }

    // How many documents were parsed and written out to text since the process began (for tests
    // that show how often a path reads or writes a document).
    static int ParseCount() { return Parses.load(); }
    static int SerialiseCount() { return Serialisations.load(); }
    // How many of those parses ran the well-formedness check first, and how many of the checks read
    // the text through (a text that passed lately passes again unread).
    static int CheckCount() { return Checks.load(); }
    static int CheckReadCount() { return CheckReads.load(); }

    XmlElement DocumentElement();
    // The document element, when it is named RootName; otherwise fails with "Interface not supported".
    XmlElement BindRoot(const char *RootName);

    // Counts every change made through an element handle (an attribute added, set to another value
    // or deleted, an element added, copied or removed, a text changed), whether or not it changes
    // what the document says (ContentChanged): an unchanged count means an unchanged text.
    quint64 EditCount() const { return FEdits; }
    // Step runs once, before the next change of the tree (any change EditCount counts), while the
    // document is still as it was; a new call replaces it, an empty Step forgets it. (The undo
    // history writes a panel's documents out only once the first change comes.)
    void BeforeNextEdit(std::function<void()> Step) { FBeforeNextEdit = std::move(Step); }
    // The nodes looked at so far while finding children and items by name: what a walk of the
    // document costs, whatever the machine.
    quint64 NodeVisits() const { return FNodeVisits; }

    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

private:
    XmlDocument() = default;
    friend class XmlElement;
    // Bytes: the file's bytes. Source gives them again, for a failure message of the tree parser.
    // Checked: whether the well-formedness check runs before the tree is built.
    static XmlDocumentPtr Parse(QByteArray Bytes, const QString &FileName, const std::function<QByteArray()> &Source,
                                bool Checked = true);
    void Serialise(const std::function<void(const QByteArray &)> &Sink) const;
    // Takes a removed node out of the saved tree without freeing it (see XmlElement).
    void Discard(pugi::xml_node Node);
    // Called before every edit that may change what the document says: the first one since the
    // document was parsed or marked saved keeps what it says until then.
    void WillChange();
    // Runs the step of BeforeNextEdit, if one waits.
    void TellBeforeNextEdit();
    QByteArray Content() const;

    static inline std::atomic<int> Parses = 0;
    static inline std::atomic<int> Serialisations = 0;
    static inline std::atomic<int> Checks = 0;
    static inline std::atomic<int> CheckReads = 0;

    QByteArray FBuffer; // the parsed text, referenced by the tree
    pugi::xml_document FDocument;
    pugi::xml_node FDiscarded;
    QString FFileName;
    quint64 FSourceDigest = 0;
    quint64 FEdits = 0;
    quint64 FNodeVisits = 0;
    // The item an index last reached (XmlElement::FindItem), good until the next edit: a list read
    // item by item by its position goes on from there instead of from its first item.
    struct TReachedItem
    {
        quint64 Edits = 0;
        pugi::xml_node Parent;
        std::string Tag;
        int Index = 0;
        pugi::xml_node Item;
    };
    TReachedItem FReached;
    // What the file holds, once an edit made it differ from the document: kept only then.
    QByteArray FSavedContent;
    bool FEdited = false;
    bool FKeepsSavedContent = true;
    std::function<void()> FBeforeNextEdit;
};

// While one lives, the documents read on this thread tell Report how far the reading of their text
// got (Done of Total bytes), a piece at a time, and once more when the tree is made: a long read can
// show its progress as it goes. What Report throws stops the reading and reaches its caller.
class TXmlReadProgress
{
public:
    explicit TXmlReadProgress(std::function<void(qint64 Done, qint64 Total)> Report);
    ~TXmlReadProgress();
    TXmlReadProgress(const TXmlReadProgress &) = delete;
    TXmlReadProgress &operator=(const TXmlReadProgress &) = delete;

    // Tells the innermost reporter of this thread, if any.
    static void Tell(qint64 Done, qint64 Total);

private:
    std::function<void(qint64, qint64)> FReport;
    TXmlReadProgress *FOuter;
};

// A 64-bit digest of Bytes, their length included: two texts with the same digest are, beyond any
// chance that matters for telling a change, the same text. Not for telling texts apart that
// someone may have made to collide.
quint64 TextDigest(QByteArrayView Bytes);

// Writes Bytes as the whole file through QSaveFile; fails with a message naming the file.
void WriteDocumentFile(const QString &FileName, const QByteArray &Bytes);

} // namespace qorv
