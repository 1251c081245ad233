/*
 * Reads and edits an XML tree through handles, each pairing a shared document with one pugixml
 * node. Lookups walk the tree directly, while changes go through the document, whose edit count
 * and record of changes depend on seeing them. Lookup by name comes in two kinds: one completes
 * the tree by adding a missing attribute or child, the other only looks and reports absence. Items
 * are the children of one tag, addressed by zero-based position, and the document remembers the
 * last position reached so that a list read in order is not walked from its start each time.
 */
#include "documents/XmlElement.h"

#include "documents/XmlDocument.h"
#include "documents/XmlEncoding.h"
#include "foundation/WholeCharacters.h"

#include <algorithm>
#include <cstring>

namespace qorv {

namespace {

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

bool IsForbiddenInXml(QChar c)
{
    // Judges a single UTF-16 unit, so halves of surrogate pairs pass here and the caller has to
    // deal with them.
    const char16_t u = c.unicode();
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF;
}

// An attribute value as stored: without the characters XML allows nowhere (control characters other
// than tab, LF and CR; U+FFFE, U+FFFF; half of a character beyond the basic plane), which no
// reference can carry either. One of them (a name read from a panel, say) would otherwise make the
// saved file fail to load, or be saved as "?".
QByteArray ValueUtf8(const QString &value)
{
    // A whole surrogate pair also counts as unfit here. That only sends the value through the
    // slower cleaning below, which keeps whole pairs.
    const auto unfit = [](QChar c) { return IsForbiddenInXml(c) || c.isSurrogate(); };
    if (std::none_of(value.cbegin(), value.cend(), unfit))
        return value.toUtf8();
    // Lone halves must go before the forbidden characters. In a high half, U+0001, low half, both
    // halves are lone and are dropped; taking U+0001 out first would join them into a character
    // the value never held.
    QString clean = WithoutLoneSurrogates(value);
    clean.removeIf(IsForbiddenInXml);
    return clean.toUtf8();
}

} // namespace

// pugixml finds children by name whatever their kind, and a processing instruction has a name too
// ("<?Zone ...?>"): children and items are elements only. Every node looked at is counted.
pugi::xml_node XmlElement::SkipToElement(pugi::xml_node node, const char *name) const
{
    // The search begins with the given node itself, so callers pass a first child or a next
    // sibling. A null start or no match gives a null node.
    for (; node; node = node.next_sibling()) {
        ++FDocument->FNodeVisits;
        if (node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0)
            break;
    }
    return node;
}

pugi::xml_node XmlElement::FirstElement(pugi::xml_node parent, const char *name) const
{
    return SkipToElement(parent.first_child(), name);
}

pugi::xml_node XmlElement::NextElement(pugi::xml_node node, const char *name) const
{
    return SkipToElement(node.next_sibling(), name);
}

XmlConversionError::XmlConversionError()
    : Exception("Could not convert variant of type (Null) into type (OleStr)")
{
}

XmlIndexError::XmlIndexError(int index)
    : Exception(QStringLiteral("List index out of bounds (%1)").arg(index))
{
}

XmlElement::XmlElement(XmlDocumentPtr document, pugi::xml_node node)
    : FDocument(std::move(document)), FNode(node)
{
}

pugi::xml_node XmlElement::Node() const
{
    if (!FNode)
        throw Exception("The element handle is not bound to an element");
    return FNode;
}

QString XmlElement::NodeName() const
{
    return XmlTreeText(Node().name());
}

// Const protects the handle, not the document: asking for a missing attribute adds it empty, which
// counts as an edit and so ends the position remembered by FindItem.
pugi::xml_attribute XmlElement::EnsureAttribute(const char *name) const
{
    pugi::xml_node node = Node();
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = FDocument->AddAttribute(node, name);
    return attribute;
}

QString XmlElement::GetText(const char *name) const
{
    return XmlTreeText(EnsureAttribute(name).value());
}

// Missing and empty attributes fail alike. A missing one has been added by then and stays in the
// tree after the throw.
QString XmlElement::GetValue(const char *name) const
{
    const char *value = EnsureAttribute(name).value();
    if (*value == 0)
        throw XmlConversionError();
    return XmlTreeText(value);
}

void XmlElement::SetText(const char *name, const QString &value) const
{
    SetAttributeValue(EnsureAttribute(name), ValueUtf8(value));
}

void XmlElement::SetAttributeValue(pugi::xml_attribute attribute, const QByteArray &value) const
{
    // Writing back the same value must not count as an edit. Comparing with a zero-terminated
    // string is exact because ValueUtf8 has removed any U+0000.
    if (value == attribute.value())
        return;
    FDocument->SetAttribute(Node(), attribute, value);
}

XmlElement XmlElement::Child(const char *name) const
{
    pugi::xml_node node = Node();
    pugi::xml_node child = FirstElement(node, name);
    if (!child)
        child = FDocument->InsertElement(node, name, {});
    return Wrap(child);
}

bool XmlElement::HasAttribute(const QString &name) const
{
    return static_cast<bool>(Node().attribute(Utf8(name).constData()));
}

// Adds nothing to the tree. A missing attribute reads as empty text, just as an empty one does;
// HasAttribute tells them apart.
QString XmlElement::AttributeValue(const QString &name) const
{
    return XmlTreeText(Node().attribute(Utf8(name).constData()).value());
}

QString XmlElement::AttributeValue(const char *name) const
{
    return XmlTreeText(Node().attribute(name).value());
}

QStringList XmlElement::AttributeNames() const
{
    QStringList names;
    for (pugi::xml_attribute a = Node().first_attribute(); a; a = a.next_attribute())
        names.append(XmlTreeText(a.name()));
    return names;
}

void XmlElement::AddAttribute(const QString &name, const QString &value) const
{
    // An attribute already there is overwritten, not doubled. The temporary name bytes live until
    // the whole statement ends, so the pointer stays good throughout the call.
    SetAttributeValue(EnsureAttribute(Utf8(name).constData()), ValueUtf8(value));
}

bool XmlElement::DeleteAttribute(const QString &name) const
{
    const pugi::xml_attribute attribute = Node().attribute(Utf8(name).constData());
    if (!attribute)
        return false;
    FDocument->RemoveAttribute(Node(), attribute);
    return true;
}

// When no child matches, the result is an unbound handle, and using it fails in Node().
XmlElement XmlElement::FindChild(const QString &name) const
{
    const pugi::xml_node child = FirstElement(Node(), Utf8(name).constData());
    return child ? Wrap(child) : XmlElement();
}

QList<XmlElement> XmlElement::ChildElements() const
{
    QList<XmlElement> children;
    for (pugi::xml_node child = Node().first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            children.append(Wrap(child));
    }
    return children;
}

XmlElement XmlElement::Parent() const
{
    // A removed element has no parent of its own (it only waits in the document's discard bin).
    const pugi::xml_node parent = Node().parent();
    // The type test also turns away the document node, so the document element gets an unbound
    // handle as its parent.
    return parent.type() == pugi::node_element && parent != FDocument->FDiscarded ? Wrap(parent) : XmlElement();
}

QString XmlElement::ElementText() const
{
    return XmlTreeText(Node().text().get());
}

void XmlElement::SetElementText(const QString &value) const
{
    const QByteArray text = ValueUtf8(value);
    if (text == Node().text().get())
        return;
    FDocument->SetNodeText(Node(), text);
}

XmlElement XmlElement::AppendElement(const QString &name) const
{
    return Wrap(FDocument->InsertElement(Node(), Utf8(name).constData(), {}));
}

XmlElement XmlElement::InsertElementBefore(const QString &name, const XmlElement &before) const
{
    // Uses FNode directly so that an unbound handle, whose parent is null, fails with this message
    // too.
    if (before.FNode.parent() != Node())
        throw Exception("The element to insert before is not a child of this element");
    return Wrap(FDocument->InsertElement(Node(), Utf8(name).constData(), before.FNode));
}

XmlElement XmlElement::AppendCopy(const XmlElement &prototype) const
{
    return Wrap(FDocument->AppendCopy(Node(), prototype.Node()));
}

bool XmlElement::DeleteChild(const XmlElement &childElement) const
{
    // An element already removed now has the discard bin as its parent, so deleting it a second
    // time returns false.
    if (!childElement.FNode || childElement.FNode.parent() != Node())
        return false;
    FDocument->Discard(childElement.FNode);
    return true;
}

int XmlElement::CountItems(const char *tag) const
{
    int count = 0;
    for (pugi::xml_node item = FirstElement(Node(), tag); item; item = NextElement(item, tag))
        ++count;
    return count;
}

// Returns a null node for a negative index or one past the end, leaving the choice of error to the
// caller.
pugi::xml_node XmlElement::FindItem(const char *tag, int index) const
{
    if (index < 0)
        return {};
    const pugi::xml_node parent = Node();
    XmlDocument::TReachedItem &reached = FDocument->FReached;
    // The remembered item serves only for the same parent and tag, at or before the wanted index,
    // with no edit since. After item 5, asking for 7 takes two steps; asking for 3 starts again
    // from the first item.
    const bool onward = reached.Item && reached.Edits == FDocument->FEdits && reached.Parent == parent
                        && reached.Index <= index && reached.Tag == tag;
    int at = onward ? reached.Index : 0;
    pugi::xml_node item = onward ? reached.Item : FirstElement(parent, tag);
    for (; item && at < index; ++at)
        item = NextElement(item, tag);
    if (item) {
        reached.Edits = FDocument->FEdits;
        reached.Parent = parent;
        reached.Tag = tag;
        reached.Index = index;
        reached.Item = item;
    }
    return item;
}

QList<XmlElement> XmlElement::AllItems(const char *tag) const
{
    QList<XmlElement> items;
    for (pugi::xml_node item = FirstElement(Node(), tag); item; item = NextElement(item, tag))
        items.append(Wrap(item));
    return items;
}

XmlElement XmlElement::ItemAt(const char *tag, int index) const
{
    const pugi::xml_node item = FindItem(tag, index);
    if (!item)
        throw XmlIndexError(index);
    return Wrap(item);
}

XmlElement XmlElement::AppendItem(const char *tag) const
{
    return Wrap(FDocument->InsertElement(Node(), tag, {}));
}

XmlElement XmlElement::InsertItem(const char *tag, int index) const
{
    if (index < 0)
        throw XmlIndexError(index);
    const pugi::xml_node before = FindItem(tag, index);
    if (before)
        return Wrap(FDocument->InsertElement(Node(), tag, before));
    // Reached only when no item stands at the index. With three items, 0 to 2 insert before an
    // item, 3 appends after all the parent's children, and 4 throws with the tree unchanged.
    if (index != CountItems(tag))
        throw XmlIndexError(index);
    return Wrap(FDocument->InsertElement(Node(), tag, {}));
}

void XmlElement::ClearItems(const char *tag) const
{
    for (pugi::xml_node item = FirstElement(Node(), tag); item;) {
        // The next item is found before the discard, which takes this node away from its siblings.
        const pugi::xml_node next = NextElement(item, tag);
        FDocument->Discard(item);
        item = next;
    }
}

void XmlElement::DeleteItem(const char *tag, int index) const
{
    FDocument->Discard(ItemAt(tag, index).FNode);
}

// Matches the node itself, not its content, and returns the position it had among the items of the
// tag, or -1 when it is not one of them or the handle is unbound.
int XmlElement::RemoveItem(const char *tag, const XmlElement &item) const
{
    int at = 0;
    for (pugi::xml_node node = FirstElement(Node(), tag); node; node = NextElement(node, tag), ++at) {
        if (node == item.FNode) {
            FDocument->Discard(node);
            return at;
        }
    }
    return -1;
}

} // namespace qorv
