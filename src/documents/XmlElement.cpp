#include "documents/XmlElement.h"

#include "documents/XmlDocument.h"

#include <algorithm>
#include <cstring>

namespace qorv {

namespace {

QByteArray Utf8(const QString &Text)
{
    return Text.toUtf8();
}

bool IsForbiddenInXml(QChar C)
{
    const char16_t u = C.unicode();
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF;
}

// An attribute value as stored: without the characters XML allows nowhere (control characters other
// than tab, LF and CR; U+FFFE, U+FFFF), which no reference can carry either. One of them (a name
// read from a panel, say) would otherwise make the saved file fail to load.
QByteArray ValueUtf8(const QString &Value)
{
    if (std::none_of(Value.cbegin(), Value.cend(), IsForbiddenInXml))
        return Value.toUtf8();
    QString clean = Value;
    clean.removeIf(IsForbiddenInXml);
    return clean.toUtf8();
}

// pugixml finds children by name whatever their kind, and a processing instruction has a name too
// ("<?Zone ...?>"): children and items are elements only.
pugi::xml_node SkipToElement(pugi::xml_node Node, const char *Name)
{
    while (Node && !(Node.type() == pugi::node_element && std::strcmp(Node.name(), Name) == 0))
        Node = Node.next_sibling();
    return Node;
}

pugi::xml_node FirstElement(pugi::xml_node Parent, const char *Name)
{
    return SkipToElement(Parent.first_child(), Name);
}

pugi::xml_node NextElement(pugi::xml_node Node, const char *Name)
{
    return SkipToElement(Node.next_sibling(), Name);
}

} // namespace

XmlConversionError::XmlConversionError()
    : Exception("Could not convert variant of type (Null) into type (OleStr)")
{
}

XmlIndexError::XmlIndexError(int Index)
    : Exception(QStringLiteral("List index out of bounds (%1)").arg(Index))
{
}

XmlElement::XmlElement(XmlDocumentPtr Document, pugi::xml_node Node)
    : FDocument(std::move(Document)), FNode(Node)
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
    return QString::fromUtf8(Node().name());
}

pugi::xml_attribute XmlElement::EnsureAttribute(const char *Name) const
{
    pugi::xml_node node = Node();
    pugi::xml_attribute attribute = node.attribute(Name);
    if (!attribute)
        attribute = node.append_attribute(Name);
    return attribute;
}

QString XmlElement::GetText(const char *Name) const
{
    return QString::fromUtf8(EnsureAttribute(Name).value());
}

QString XmlElement::GetValue(const char *Name) const
{
    const char *value = EnsureAttribute(Name).value();
    if (*value == 0)
        throw XmlConversionError();
    return QString::fromUtf8(value);
}

void XmlElement::SetText(const char *Name, const QString &Value) const
{
    EnsureAttribute(Name).set_value(ValueUtf8(Value).constData());
}

XmlElement XmlElement::Child(const char *Name) const
{
    pugi::xml_node node = Node();
    pugi::xml_node child = FirstElement(node, Name);
    if (!child)
        child = node.append_child(Name);
    return Wrap(child);
}

bool XmlElement::HasAttribute(const QString &Name) const
{
    return static_cast<bool>(Node().attribute(Utf8(Name).constData()));
}

QString XmlElement::AttributeValue(const QString &Name) const
{
    return QString::fromUtf8(Node().attribute(Utf8(Name).constData()).value());
}

QStringList XmlElement::AttributeNames() const
{
    QStringList names;
    for (pugi::xml_attribute a = Node().first_attribute(); a; a = a.next_attribute())
        names.append(QString::fromUtf8(a.name()));
    return names;
}

void XmlElement::AddAttribute(const QString &Name, const QString &Value) const
{
    EnsureAttribute(Utf8(Name).constData()).set_value(ValueUtf8(Value).constData());
}

bool XmlElement::DeleteAttribute(const QString &Name) const
{
    return Node().remove_attribute(Utf8(Name).constData());
}

XmlElement XmlElement::FindChild(const QString &Name) const
{
    const pugi::xml_node child = FirstElement(Node(), Utf8(Name).constData());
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
    return parent.type() == pugi::node_element && parent != FDocument->FDiscarded ? Wrap(parent) : XmlElement();
}

XmlElement XmlElement::AppendElement(const QString &Name) const
{
    return Wrap(Node().append_child(Utf8(Name).constData()));
}

XmlElement XmlElement::InsertElementBefore(const QString &Name, const XmlElement &Before) const
{
    if (Before.FNode.parent() != Node())
        throw Exception("The element to insert before is not a child of this element");
    return Wrap(Node().insert_child_before(Utf8(Name).constData(), Before.FNode));
}

XmlElement XmlElement::AppendCopy(const XmlElement &Prototype) const
{
    return Wrap(Node().append_copy(Prototype.Node()));
}

bool XmlElement::DeleteChild(const XmlElement &ChildElement) const
{
    if (!ChildElement.FNode || ChildElement.FNode.parent() != Node())
        return false;
    FDocument->Discard(ChildElement.FNode);
    return true;
}

int XmlElement::CountItems(const char *Tag) const
{
    int count = 0;
    for (pugi::xml_node item = FirstElement(Node(), Tag); item; item = NextElement(item, Tag))
        ++count;
    return count;
}

pugi::xml_node XmlElement::FindItem(const char *Tag, int Index) const
{
    if (Index >= 0) {
        int at = 0;
        for (pugi::xml_node item = FirstElement(Node(), Tag); item; item = NextElement(item, Tag)) {
            if (at++ == Index)
                return item;
        }
    }
    return {};
}

XmlElement XmlElement::ItemAt(const char *Tag, int Index) const
{
    const pugi::xml_node item = FindItem(Tag, Index);
    if (!item)
        throw XmlIndexError(Index);
    return Wrap(item);
}

XmlElement XmlElement::AppendItem(const char *Tag) const
{
    return Wrap(Node().append_child(Tag));
}

XmlElement XmlElement::InsertItem(const char *Tag, int Index) const
{
    if (Index < 0)
        throw XmlIndexError(Index);
    const pugi::xml_node before = FindItem(Tag, Index);
    if (before)
        return Wrap(Node().insert_child_before(Tag, before));
    if (Index != CountItems(Tag))
        throw XmlIndexError(Index);
    return Wrap(Node().append_child(Tag));
}

void XmlElement::ClearItems(const char *Tag) const
{
    for (pugi::xml_node item = FirstElement(Node(), Tag); item;) {
        const pugi::xml_node next = NextElement(item, Tag);
        FDocument->Discard(item);
        item = next;
    }
}

void XmlElement::DeleteItem(const char *Tag, int Index) const
{
    FDocument->Discard(ItemAt(Tag, Index).FNode);
}

int XmlElement::RemoveItem(const char *Tag, const XmlElement &Item) const
{
    int at = 0;
    for (pugi::xml_node item = FirstElement(Node(), Tag); item; item = NextElement(item, Tag), ++at) {
        if (item == Item.FNode) {
            FDocument->Discard(item);
            return at;
        }
    }
    return -1;
}

} // namespace qorv
