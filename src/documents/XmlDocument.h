#pragma once
// One XML document in memory: loaded from a file or a text, saved as a whole, with the file name
// it was loaded from. Elements are reached through XmlElement handles, which share ownership of
// the document.
#include "documents/XmlElement.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <pugixml.hpp>

namespace qorv {

class XmlDocument : public std::enable_shared_from_this<XmlDocument>
{
public:
    // A file that is missing, unreadable or not well formed fails with the reason, "\nLine: " and the
    // line number, "\n" and the first 40 characters of that line. Well formed is as libxml2, a
    // conforming XML 1.0 parser, decides (namespace errors aside); besides, the declared encoding
    // must be UTF-8 or ISO-8859-1 (undeclared: UTF-8, or UTF-16 with a byte-order mark), and a
    // document type may declare no entities. The document keeps FileName.
    static XmlDocumentPtr LoadFromFile(const QString &FileName);
    // The same from a text in memory; the document's file name is FileName (may be empty).
    static XmlDocumentPtr LoadFromText(const QByteArray &Text, const QString &FileName = QString());

    QString FileName() const { return FFileName; }
    void SetFileName(const QString &FileName) { FFileName = FileName; }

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

    XmlElement DocumentElement();
    // The document element, when it is named RootName; otherwise fails with "Interface not supported".
    XmlElement BindRoot(const char *RootName);

    // Counts every change made through an element handle (an attribute added, set or deleted, an
    // element added, copied or removed, a text set), whether or not it changed the text: an
    // unchanged count means an unchanged document.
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
    static XmlDocumentPtr Parse(QByteArray Bytes, const QString &FileName, const std::function<QByteArray()> &Source);
    void Serialise(const std::function<void(const QByteArray &)> &Sink) const;
    // Takes a removed node out of the saved tree without freeing it (see XmlElement).
    void Discard(pugi::xml_node Node);

    QByteArray FBuffer; // the parsed text, referenced by the tree
    pugi::xml_document FDocument;
    pugi::xml_node FDiscarded;
    QString FFileName;
    quint64 FEdits = 0;
    quint64 FNodeVisits = 0;
};

// Writes Bytes as the whole file through QSaveFile; fails with a message naming the file.
void WriteDocumentFile(const QString &FileName, const QByteArray &Bytes);

} // namespace qorv
