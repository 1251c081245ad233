#pragma once
// The element wrapper that every document binding builds on: a handle to one element of a loaded
// document. Copies are cheap and share the element; every handle keeps its document alive.
//
// The accessor primitives follow the document rules: reading an attribute adds it, empty, when the
// element lacks it; a value read of a missing or empty attribute fails with the conversion error; a
// child accessor appends a missing child as the last child. Elements are never freed while a handle
// could still reach them: a removed element leaves the saved tree but stays valid in memory, so a
// stale handle reads and writes a detached element (one without a parent) instead of freed memory.
#include "foundation/Exception.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <pugixml.hpp>

namespace qorv {

// A string literal as a template argument: XmlCollection<TXMLZoneType, "Zone">, DefaultOnRead<"No">.
template <std::size_t N>
struct FixedString
{
    char Text[N];
    constexpr FixedString(const char (&literal)[N]) { std::copy_n(literal, N, Text); }
};

class XmlDocument;
using XmlDocumentPtr = std::shared_ptr<XmlDocument>;

// "Could not convert variant of type (Null) into type (OleStr)": a value read of an attribute
// that has no value.
class XmlConversionError : public Exception
{
public:
    XmlConversionError();
};

// "List index out of bounds (%d)".
class XmlIndexError : public Exception
{
public:
    explicit XmlIndexError(int index);
};

class XmlElement
{
public:
    XmlElement() = default;
    XmlElement(XmlDocumentPtr document, pugi::xml_node node);

    bool IsNull() const { return !FNode; }
    QString NodeName() const;
    XmlDocumentPtr OwnerDocument() const { return FDocument; }
    // Nothing is cached outside the tree, so there is nothing to drop; kept for callers that
    // resynchronise after a change.
    void Resync() const {}
    bool operator==(const XmlElement &other) const { return FNode == other.FNode; }

    // The accessor kinds of every binding.
    QString GetText(const char *name) const;                      // text getter
    QString GetValue(const char *name) const;                     // value getter
    void SetText(const char *name, const QString &value) const;   // setter
    XmlElement Child(const char *name) const;                     // child accessor

    // Raw operations for data-version upgrades and generic walks. None of them adds anything on read.
    bool HasAttribute(const QString &name) const;
    QString AttributeValue(const QString &name) const;   // "" when absent
    QString AttributeValue(const char *name) const;      // the same by a name in UTF-8
    QStringList AttributeNames() const;                  // in document order
    // Calls Visitor(name, value) for every attribute in document order, both in UTF-8 as the tree
    // holds them: one walk for a reader that wants many of an element's attributes.
    template <class Visit>
    void ForEachAttribute(Visit &&Visitor) const
    {
        for (pugi::xml_attribute a = Node().first_attribute(); a; a = a.next_attribute())
            Visitor(a.name(), a.value());
    }
    void AddAttribute(const QString &name, const QString &value) const; // appended; set when present
    bool DeleteAttribute(const QString &name) const;
    XmlElement FindChild(const QString &name) const;     // null handle when absent
    QList<XmlElement> ChildElements() const;
    // Calls Visitor(child) for every child element named Name (UTF-8, as the tree holds names), in
    // document order, until it returns false: a walk that makes no list and no name of the others.
    template <class Visit>
    void ForEachChildNamed(const char *Name, Visit &&Visitor) const
    {
        for (pugi::xml_node child = FirstElement(Node(), Name); child; child = NextElement(child, Name))
            if (!Visitor(Wrap(child)))
                return;
    }
    XmlElement Parent() const;
    XmlElement AppendElement(const QString &name) const;
    XmlElement InsertElementBefore(const QString &name, const XmlElement &before) const;
    XmlElement AppendCopy(const XmlElement &prototype) const; // deep copy, also from another document
    bool DeleteChild(const XmlElement &childElement) const;
    // The element's own text (documents that keep values as element texts); "" when it has none.
    QString ElementText() const;
    void SetElementText(const QString &value) const;

    // The same element seen through another binding class.
    template <class T>
    T As() const
    {
        T bound;
        static_cast<XmlElement &>(bound) = *this;
        return bound;
    }

protected:
    // Collection operations by item tag: items are the child elements named Tag, in document order.
    int CountItems(const char *tag) const;
    // Every item in document order, in one walk of the children: reaching them one by one through
    // ItemAt would walk from the first child for each.
    QList<XmlElement> AllItems(const char *tag) const;
    XmlElement ItemAt(const char *tag, int index) const;
    XmlElement AppendItem(const char *tag) const;
    XmlElement InsertItem(const char *tag, int index) const;
    void ClearItems(const char *tag) const;
    void DeleteItem(const char *tag, int index) const;
    int RemoveItem(const char *tag, const XmlElement &item) const;

private:
    friend class XmlDocument;
    pugi::xml_node Node() const;
    pugi::xml_node SkipToElement(pugi::xml_node node, const char *name) const;
    pugi::xml_node FirstElement(pugi::xml_node parent, const char *name) const;
    pugi::xml_node NextElement(pugi::xml_node node, const char *name) const;
    pugi::xml_attribute EnsureAttribute(const char *name) const;
    // Sets the value; an equal value is no edit of the document.
    void SetAttributeValue(pugi::xml_attribute attribute, const QByteArray &value) const;
    pugi::xml_node FindItem(const char *tag, int index) const;
    XmlElement Wrap(pugi::xml_node node) const { return XmlElement(FDocument, node); }

    XmlDocumentPtr FDocument;
    pugi::xml_node FNode;
};

// A collection element: its items are the children named Tag, bound as ItemType.
template <class ItemType, FixedString Tag>
class XmlCollection : public XmlElement
{
public:
    static constexpr const char *ItemTag = Tag.Text;

    int Count() const { return CountItems(ItemTag); }
    QList<ItemType> Items() const
    {
        QList<ItemType> items;
        for (const XmlElement &item : AllItems(ItemTag))
            items.append(item.template As<ItemType>());
        return items;
    }
    XmlElement Nodes(int index) const { return ItemAt(ItemTag, index); }
    ItemType item(int index) const { return ItemAt(ItemTag, index).template As<ItemType>(); }
    ItemType Add() const { return AppendItem(ItemTag).template As<ItemType>(); }
    ItemType Insert(int index) const { return InsertItem(ItemTag, index).template As<ItemType>(); }
    void Clear() const { ClearItems(ItemTag); }
    void Delete(int index) const { DeleteItem(ItemTag, index); }
    int Remove(const XmlElement &item) const { return RemoveItem(ItemTag, item); }
};

} // namespace qorv
