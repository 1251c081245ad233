#pragma once
// One XML document in memory: loaded from a file or a text, saved as a whole, with the file name
// it was loaded from. Elements are reached through XmlElement handles, which share ownership of
// the document.
#include "documents/XmlElement.h"
#include "foundation/PlainFile.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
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
    // The document of FileName to read from: Held itself, unparsed, when it says what that file
    // holds (SaysWhatFileHolds), else the file loaded. What it gives may be Held: it is read, never
    // changed.
    static XmlDocumentPtr LoadFromFile(const QString &FileName, const XmlDocumentPtr &Held);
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
    // Whether the tree is what the file at FileName holds: it was parsed from that file or last
    // written to it, and neither the tree (EditCount) nor the file was changed or replaced since.
    bool SaysWhatFileHolds(const QString &FileName) const;

    // Whether what the document says (XmlContentText of its text) differs from when it was parsed or
    // last marked saved, known from the changes made since without writing the document out: a
    // value changed and changed back is no change, nor are reads that add empty attributes or
    // elements, nor an element taken out and put back where it was.
    bool ContentChanged() const;
    // What the document says now is what its file holds (after it was written, or adopted as loaded).
    void MarkContentSaved();
    // A document that replaces Old (the same file's text put back by undo, say) is unchanged when
    // it says what Old's file holds, and changed otherwise until it is marked saved.
    void TakeSavedContentFrom(XmlDocument &Old);
    // For a document written out after every edit, which never asks ContentChanged (the activity
    // log): it keeps none of its changes, and every edit counts as a change.
    void StopKeepingSavedContent();
    // Opening completes a document in memory where its file lacks parts, and viewing it is no
    // change: for a document unchanged since its save, the changes made between these two are not
    // kept for ContentChanged (keeping each of a large completion was a good part of opening it),
    // and a completion that ends whole leaves the document counted as saved; one cut short leaves
    // it changed. The changes kept for TakeChanges are kept as ever.
    void BeginSavedCompletion();
    void EndSavedCompletion(bool Whole);

    // One change of the tree, with what it replaced: enough to take it back and make it again.
    struct TChange
    {
        enum TKind : quint8 { Attribute, Text, Insert, Remove };
        TKind Kind = Attribute;
        // Whether it may change what the document says (a read that adds an empty attribute or
        // element does not).
        bool Content = true;
        // The element changed, or the node inserted or removed.
        pugi::xml_node Node;
        // Attribute: its name and the attribute it follows (empty: the first); Attribute and Text:
        // the value before and after, and whether there was one (Had, Has).
        std::string Name, Previous, Before, After;
        bool Had = false, Has = false;
        // Insert and Remove: where the node stands in the tree (Next null: last).
        pugi::xml_node Parent, Next;
    };
    using TChanges = std::vector<TChange>;
    // While kept (the undo history keeps its panels' documents so), every change of the tree is
    // also kept for TakeChanges: the changes of one act, taken back and made again without writing
    // the document out. Elements stay the same objects throughout, so handles to them stay good.
    void KeepChanges(bool On);
    // The changes kept since the last take, in order; none are kept afterwards.
    TChanges TakeChanges() { return std::exchange(FKept, {}); }
    // Whether the changes kept now make the document say something else than before them (more
    // than reads that completed it, or values written back); and whether any are kept.
    bool HasContentChanges() const;
    bool HasKeptChanges() const { return !FKept.empty(); }
    // Takes Changes back, last first, from the document as they left it; or makes them again, in
    // order, on the document as they found it. Neither is kept for TakeChanges.
    void Revert(const TChanges &Changes);
    void Replay(const TChanges &Changes);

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
    // or deleted, an element added, copied or removed, a text changed), or by Revert and Replay,
    // whether or not it changes what the document says (ContentChanged): an unchanged
    // count means an unchanged text.
    quint64 EditCount() const { return FEdits; }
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
    QByteArray Content() const;

    // The changes XmlElement makes, each kept in the journal. Content: whether it may change what
    // the document says (a read that adds an empty attribute or element does not).
    pugi::xml_attribute AddAttribute(pugi::xml_node Node, const char *Name);
    void SetAttribute(pugi::xml_node Node, pugi::xml_attribute Attribute, const QByteArray &Value);
    void RemoveAttribute(pugi::xml_node Node, pugi::xml_attribute Attribute);
    void SetNodeText(pugi::xml_node Node, const QByteArray &Value);
    // A new element Name under Parent, before Before (null: last).
    pugi::xml_node InsertElement(pugi::xml_node Parent, const char *Name, pugi::xml_node Before);
    pugi::xml_node AppendCopy(pugi::xml_node Parent, pugi::xml_node Prototype);
    // Takes a removed node out of the saved tree without freeing it (see XmlElement).
    void Discard(pugi::xml_node Node);

    void Record(TChange Change);
    void Apply(const TChange &Change, bool Forward);
    // Whether the document says something else now than before Changes, the last changes made.
    bool SaysOtherThanBefore(const TChanges &Changes) const;
    // The changes since the save applied backwards (Back) or again: the document as saved, and back.
    void WalkSinceSaved(bool Back);
    // Where removed nodes wait: a node of the tree that is never saved.
    pugi::xml_node Bin();

    static inline std::atomic<int> Parses = 0;
    static inline std::atomic<int> Serialisations = 0;
    static inline std::atomic<int> Checks = 0;
    static inline std::atomic<int> CheckReads = 0;

    QByteArray FBuffer; // the parsed text, referenced by the tree
    pugi::xml_document FDocument;
    pugi::xml_node FDiscarded;
    QString FFileName;
    quint64 FSourceDigest = 0;
    // The file the tree was parsed from or last written to, as it stood then, and the edits made
    // by then.
    struct TFiled
    {
        TFileIdentity File;
        quint64 Edits = 0;
    };
    mutable std::optional<TFiled> FFiled;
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
    // The changes since the document was parsed or marked saved (for ContentChanged), and those
    // kept for TakeChanges.
    TChanges FSinceSaved;
    TChanges FKept;
    bool FKeep = false;
    // What the file holds is not where the changes since the save lead back to (the document
    // replaced one whose file says something else).
    bool FSavedLost = false;
    // Without saved content: whether the document was changed since it was marked saved.
    bool FKeepsSavedContent = true;
    bool FEdited = false;
    bool FCompleting = false;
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
