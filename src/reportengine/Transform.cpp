/*
 * Parses transformation files into row selections and serves the built-in ones from a cache. Parse
 * reads the XML shell, then the data packet held as text inside it, which fixes the fields; only
 * then are the Select elements matched to those fields by name. Each accepted path is also
 * recorded from the document root, and UnresolvedPaths later walks those records through the
 * layout tree built from the file's own schema or sample. Malformed input ends in an exception
 * that names the transform, so no half-filled TTransform is returned.
 */
#include "reportengine/Transform.h"

#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"


#include <map>
#include <memory>
#include <pugixml.hpp>

namespace qorv {

namespace {

// The fixed packet side of a transform in both directions: a reader must write its rows here, a
// writer must take them from here.
const char RowDest[] = "DATAPACKET\\ROWDATA\\ROW";

QString Text(const char *Utf8)
{
    return QString::fromUtf8(Utf8);
}

// Being noreturn lets FieldType end in a call to it without a return value, and lets callers go on
// as if the checked condition held.
[[noreturn]] void Fail(const QString &Transform, const QString &What)
{
    throw Exception(QStringLiteral("Transform \"%1\": %2").arg(Transform, What));
}

[[noreturn]] void FailPath(const QString &Transform, const QString &Path)
{
    Fail(Transform, QStringLiteral("path \"%1\" is not of the written form").arg(Path));
}

// Rejects only what would blur the path syntax: an empty segment, the separators, and white space.
// It is no full check of XML naming rules.
bool IsName(const QString &Segment)
{
    if (Segment.isEmpty())
        return false;
    for (const QChar c : Segment) {
        if (c == QLatin1Char('@') || c == QLatin1Char('\\') || c == QLatin1Char('/') || c.isSpace())
            return false;
    }
    return true;
}

// "\A\B": a backslash before each element name, at least one element.
// Whole is the path as written, for the message.
QStringList ElementPath(const QString &Transform, const QString &Path, const QString &Whole = QString())
{
    if (!Path.startsWith(QLatin1Char('\\')))
        FailPath(Transform, Whole.isEmpty() ? Path : Whole);
    // "\A\B" loses its first backslash and splits into A and B. A lone "\", a doubled or a
    // trailing backslash leaves an empty segment, which IsName refuses, so the returned list has
    // at least one entry and callers may use first().
    const QStringList names = Path.mid(1).split(QLatin1Char('\\'));
    for (const QString &name : names) {
        if (!IsName(name))
            FailPath(Transform, Whole.isEmpty() ? Path : Whole);
    }
    return names;
}

// "@Attr" or "\A\B@Attr".
TValuePath ValuePath(const QString &Transform, const QString &Path)
{
    const qsizetype at = Path.indexOf(QLatin1Char('@'));
    // Exactly one "@" is allowed, since it alone marks where the elements end and the attribute
    // starts.
    if (at < 0 || Path.indexOf(QLatin1Char('@'), at + 1) >= 0)
        FailPath(Transform, Path);
    TValuePath value;
    value.Attribute = Path.mid(at + 1);
    if (!IsName(value.Attribute))
        FailPath(Transform, Path);
    value.AttributeUtf8 = value.Attribute.toUtf8();
    // For "\Modem@PhoneNumber" the "@" is at 6: the left 6 characters give the element Modem, the
    // rest the attribute. With "@" at 0 Elements stays empty, meaning the row element itself.
    if (at > 0)
        value.Elements = ElementPath(Transform, Path.left(at), Path);
    return value;
}

TFieldType FieldType(const QString &Transform, const QString &Name, const QString &Type)
{
    if (Type == QLatin1String("string"))
        return TFieldType::ftString;
    if (Type == QLatin1String("i4"))
        return TFieldType::ftI4;
    if (Type == QLatin1String("i2"))
        return TFieldType::ftI2;
    if (Type == QLatin1String("nested"))
        return TFieldType::ftNested;
    Fail(Transform, QStringLiteral("field \"%1\" has the unknown type \"%2\"").arg(Name, Type));
}

// The text of a CDATA section (or plain text) held by Element.
QByteArray SectionText(pugi::xml_node Element)
{
    // Pieces are joined because a text may be spread over several CDATA sections. A missing
    // element gives an empty text, which LoadPacket then refuses as unreadable.
    QByteArray text;
    for (pugi::xml_node n = Element.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_cdata || n.type() == pugi::node_pcdata)
            text += n.value();
    }
    return text;
}

// The FIELDS element of a data packet held as text by Element.
struct Packet
{
    pugi::xml_document Document;
    // A handle into Document's tree, valid only while this Packet lives.
    pugi::xml_node Fields;
};

void LoadPacket(const QString &Transform, pugi::xml_node Element, Packet &Result)
{
    const QByteArray text = SectionText(Element);
    if (!Result.Document.load_buffer(text.constData(), text.size()))
        Fail(Transform, QStringLiteral("its data packet cannot be read"));
    // pugixml returns a null node for a missing child and lets the chain go on, so one test at the
    // end covers all three levels.
    Result.Fields = Result.Document.child("DATAPACKET").child("METADATA").child("FIELDS");
    if (!Result.Fields)
        Fail(Transform, QStringLiteral("its data packet declares no fields"));
}

// Fills Fields in declared order and keeps Sources the same length, so one index serves both. A
// nested field holds its place in Fields with an empty source, and its own fields go to a new
// entry in Nested. This must finish before any Select is read, as those are resolved against the
// declared names.
void ReadFields(const QString &Transform, pugi::xml_node Fields, TRowSelection &Level)
{
    for (pugi::xml_node f = Fields.child("FIELD"); f; f = f.next_sibling("FIELD")) {
        TFieldDef field;
        field.Name = Text(f.attribute("attrname").value());
        field.Type = FieldType(Transform, field.Name, Text(f.attribute("fieldtype").value()));
        field.Width = f.attribute("WIDTH").as_int();
        if (field.Name.isEmpty())
            Fail(Transform, QStringLiteral("a field has no name"));
        Level.Fields.push_back(field);
        Level.Sources.emplace_back();
        if (field.Type == TFieldType::ftNested) {
            TRowSelection nested;
            nested.Name = field.Name;
            ReadFields(Transform, f.child("FIELDS"), nested);
            Level.Nested.push_back(std::move(nested));
        }
    }
}

// Names are compared with case; if a name is declared twice, the first one is found. Returns -1
// when there is none.
int FieldIndex(const TRowSelection &Level, const QString &Name)
{
    for (size_t i = 0; i < Level.Fields.size(); ++i) {
        if (Level.Fields[i].Name == Name)
            return static_cast<int>(i);
    }
    return -1;
}

// Fills Level's sources and nested row paths from a reading SelectEach. Prefix is the element path
// of Level's rows from the document root; every path read is recorded from there.
void ReadSelections(const QString &Transform, pugi::xml_node SelectEach, TRowSelection &Level,
                    const QStringList &Prefix, std::vector<QStringList> &ReadPaths)
{
    for (pugi::xml_node s = SelectEach.first_child(); s; s = s.next_sibling()) {
        const QString dest = Text(s.attribute("dest").value());
        const QString from = Text(s.attribute("from").value());
        if (QLatin1String(s.name()) == QLatin1String("Select")) {
            if (!dest.startsWith(QLatin1Char('@')))
                FailPath(Transform, dest);
            // A value for a field the data packet does not declare has nowhere to go and is dropped,
            // as the packet decides the dataset's fields (TovraPanel.xtr selects a correlation
            // event's "Zone", which its packet lacks).
            const int index = FieldIndex(Level, dest.mid(1));
            if (index < 0) {
                // The result is discarded; the call is made so that a malformed path is refused
                // even when its value is dropped.
                ValuePath(Transform, from);
                continue;
            }
            if (Level.Fields[index].Type == TFieldType::ftNested)
                Fail(Transform, QStringLiteral("\"%1\" names a nested field").arg(dest));
            // A later Select for the same field replaces this source, though the paths of both
            // stay in ReadPaths.
            Level.Sources[index] = ValuePath(Transform, from);
            // With Prefix Panel, the source "\Modem@PhoneNumber" is recorded as Panel, Modem,
            // @PhoneNumber. The "@" is kept so that Resolves can tell an attribute from an
            // element.
            ReadPaths.push_back(Prefix + Level.Sources[index].Elements
                                + QStringList{QLatin1Char('@') + Level.Sources[index].Attribute});
        } else if (QLatin1String(s.name()) == QLatin1String("SelectEach")) {
            // Only the first segment of dest names the nested field: "Events\Row" gives "Events".
            const QString name = dest.section(QLatin1Char('\\'), 0, 0);
            auto nested = std::find_if(Level.Nested.begin(), Level.Nested.end(),
                                       [&name](const TRowSelection &n) { return n.Name == name; });
            if (nested == Level.Nested.end())
                Fail(Transform, QStringLiteral("\"%1\" names no nested field").arg(dest));
            // Stored relative to the parent row, while the recorded path and the prefix for the
            // next level run from the document root.
            nested->From = ElementPath(Transform, from);
            ReadPaths.push_back(Prefix + nested->From);
            ReadSelections(Transform, s, *nested, Prefix + nested->From, ReadPaths);
        }
    }
}

// The layout a transform declares: element names with their attributes and child elements.
struct LayoutNode
{
    QString Name;
    QStringList Attributes;
    std::vector<LayoutNode> Children;
};

// From an XML Schema: each xs:element with its nearest enclosed xs:element and xs:attribute entries.
void SchemaNode(pugi::xml_node Element, LayoutNode &Node)
{
    Node.Name = Text(Element.attribute("name").value());
    // The stack walks through wrapper elements such as xs:complexType and xs:sequence, which have
    // no counterpart in a document. A nested xs:element is not pushed but gets its own node, so
    // its attributes are not credited to this one.
    std::vector<pugi::xml_node> pending{Element};
    while (!pending.empty()) {
        const pugi::xml_node at = pending.back();
        pending.pop_back();
        for (pugi::xml_node c = at.first_child(); c; c = c.next_sibling()) {
            const QLatin1String name(c.name());
            if (name == QLatin1String("xs:element")) {
                Node.Children.emplace_back();
                SchemaNode(c, Node.Children.back());
            } else if (name == QLatin1String("xs:attribute")) {
                Node.Attributes.append(Text(c.attribute("name").value()));
            } else {
                pending.push_back(c);
            }
        }
    }
}

// From a sample document: its elements and attributes as they stand.
void SampleNode(pugi::xml_node Element, LayoutNode &Node)
{
    Node.Name = Text(Element.name());
    for (pugi::xml_attribute a = Element.first_attribute(); a; a = a.next_attribute())
        Node.Attributes.append(Text(a.name()));
    for (pugi::xml_node c = Element.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) {
            Node.Children.emplace_back();
            SampleNode(c, Node.Children.back());
        }
    }
}

// Matches Path from entry At downwards. An "@" entry must be the last and be declared on the node
// reached. Siblings may share a name, so a failed branch does not end the search: the next child
// of that name is tried.
bool Resolves(const LayoutNode &Node, const QStringList &Path, qsizetype At)
{
    if (At == Path.size())
        return true;
    const QString &step = Path[At];
    if (step.startsWith(QLatin1Char('@')))
        return At + 1 == Path.size() && Node.Attributes.contains(step.mid(1));
    for (const LayoutNode &child : Node.Children) {
        if (child.Name == step && Resolves(child, Path, At + 1))
            return true;
    }
    return false;
}

} // namespace

TTransform TTransform::Parse(const QString &Name, const QByteArray &Text)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(Text.constData(), Text.size());
    if (!parsed)
        Fail(Name, QStringLiteral("not a transformation file (%1)").arg(QString::fromUtf8(parsed.description())));
    const pugi::xml_node root = document.child("XmlTransformation");
    const pugi::xml_node transform = root.child("Transform");
    const pugi::xml_node selectEach = transform.child("SelectEach");
    // The lookups above yield null nodes when something is absent, so all three can be tested
    // together here.
    if (!root || !transform || !selectEach)
        Fail(Name, QStringLiteral("not a transformation file"));

    TTransform result;
    result.FName = Name;
    const QString direction = QString::fromUtf8(transform.attribute("Direction").value());
    if (direction != QLatin1String("ToCds") && direction != QLatin1String("ToXml"))
        Fail(Name, QStringLiteral("unknown direction \"%1\"").arg(direction));
    result.FToCds = direction == QLatin1String("ToCds");

    Packet packet;
    // The packet sits in a different element per direction: a reader's "Skeleton" is the data
    // packet, while a writer keeps it in "CdsSkeleton" and uses "Skeleton" for the sample of its
    // result.
    LoadPacket(Name, root.child(result.FToCds ? "Skeleton" : "CdsSkeleton"), packet);
    ReadFields(Name, packet.Fields, result.FRows);

    const QString from = QString::fromUtf8(selectEach.attribute("from").value());
    const QString dest = QString::fromUtf8(selectEach.attribute("dest").value());
    if (result.FToCds) {
        if (dest != QLatin1String(RowDest))
            FailPath(Name, dest);
        result.FRootName = QString::fromUtf8(root.child("XmlSchema").attribute("RootName").value());
        result.FLayout = SectionText(root.child("XmlSchema"));
        result.FRows.From = ElementPath(Name, from);
        result.FReadPaths.push_back(result.FRows.From);
        ReadSelections(Name, selectEach, result.FRows, result.FRows.From, result.FReadPaths);
    } else {
        // A writer: each row becomes an element at dest; its fields become that element's attributes.
        if (from != QLatin1String(RowDest))
            FailPath(Name, from);
        // The roles are swapped for a writer: From holds the elements to be written, and Sources
        // the attribute each field goes to.
        result.FRows.From = ElementPath(Name, dest);
        result.FRootName = result.FRows.From.first();
        result.FLayout = SectionText(root.child("Skeleton"));
        result.FReadPaths.push_back(result.FRows.From);
        for (pugi::xml_node s = selectEach.child("Select"); s; s = s.next_sibling("Select")) {
            const QString field = QString::fromUtf8(s.attribute("from").value());
            const int index = FieldIndex(result.FRows, field.mid(1));
            // The "@" test is needed besides the index, because mid(1) drops the first character
            // whatever it is: "xName" would otherwise pass for the field Name.
            if (!field.startsWith(QLatin1Char('@')) || index < 0)
                Fail(Name, QStringLiteral("\"%1\" names no field").arg(field));
            result.FRows.Sources[index] = ValuePath(Name, QString::fromUtf8(s.attribute("dest").value()));
            result.FReadPaths.push_back(result.FRows.From + result.FRows.Sources[index].Elements
                                        + QStringList{QLatin1Char('@') + result.FRows.Sources[index].Attribute});
        }
    }
    // Only a reader can fail here, since a writer's root name was taken from this same path.
    if (result.FRows.From.first() != result.FRootName)
        Fail(Name, QStringLiteral("rows from \"%1\" are not below the root \"%2\"").arg(from, result.FRootName));
    return result;
}

QStringList TTransform::UnresolvedPaths() const
{
    pugi::xml_document layout;
    layout.load_buffer(FLayout.constData(), FLayout.size());
    // A nameless node above the root, so that the first entry of each path, the root element, is
    // matched like any other child.
    LayoutNode top;
    if (FToCds) {
        // A schema may declare several top-level elements; each is a possible root.
        for (pugi::xml_node e = layout.child("xs:schema").child("xs:element"); e; e = e.next_sibling("xs:element")) {
            top.Children.emplace_back();
            SchemaNode(e, top.Children.back());
        }
    } else {
        top.Children.emplace_back();
        SampleNode(layout.document_element(), top.Children.back());
    }
    QStringList unresolved;
    for (const QStringList &path : FReadPaths) {
        // Joined with backslashes throughout, so an attribute reads "\Panel\Modem\@PhoneNumber",
        // with a separator that the written form does not have.
        if (!Resolves(top, path, 0))
            unresolved.append(QLatin1Char('\\') + path.join(QLatin1Char('\\')));
    }
    return unresolved;
}

QStringList BuiltinTransformNames()
{
    QStringList names;
    for (const TBuiltinFile &file : BuiltinFiles()) {
        if (file.FileName.endsWith(QLatin1String(".xtr"), Qt::CaseInsensitive))
            names.append(file.FileName);
    }
    return names;
}

// The returned reference stays valid until the program ends, as entries are never removed or
// replaced.
const TTransform &BuiltinTransform(const QString &FileName)
{
    // Parsed on first use and kept: reports and lookups ask for the same few transforms again and again.
    static std::map<QString, std::unique_ptr<TTransform>> parsed;
    const QString key = FileName.toLower();
    auto found = parsed.find(key);
    if (found != parsed.end())
        return *found->second;
    for (const TBuiltinFile &file : BuiltinFiles()) {
        // The suffix test keeps other built-in files from being parsed as transforms. If Parse
        // throws, nothing is stored and the next call parses again. The name given to Parse is the
        // file's own spelling, not the caller's.
        if (file.FileName.toLower() == key && key.endsWith(QLatin1String(".xtr")))
            return *parsed.emplace(key, std::make_unique<TTransform>(TTransform::Parse(file.FileName, file.Builder())))
                        .first->second;
    }
    throw Exception(QStringLiteral("There is no built-in transform \"%1\"").arg(FileName));
}

} // namespace qorv
