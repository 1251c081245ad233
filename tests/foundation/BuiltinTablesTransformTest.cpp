// The 28 built-in transformation files: their text form, and that their selections and dataset
// definitions agree with each other and with the fields the reports and diagnostics bind to.
#include <gtest/gtest.h>

#include "BuiltinTablesTest.h"

#include <memory>

using namespace qorv::test;

namespace {

// One row per built-in file, holding what TextFormAndStructure expects of it. The name is appended
// to "transforms/" to fetch the text and also begins the path that CheckLevel compares, so
// renaming a row affects both. The direction decides which part of the file holds the dataset
// definition.
struct TransformFile {
    const char *name;
    bool reportBatch;   // written at every start; starts with its root element
    const char *direction;
    bool encoding;      // Transform carries DataEncoding "ISO-8859-1"
    int fields;         // FIELD elements of the dataset, nested levels included
};

// The list is a function-local static, so it is built once, on the first call, and later calls get
// the same vector. Adding or removing a row means changing the expected size of 28, and also the
// expected 15 if the row carries an encoding.
const std::vector<TransformFile> &Transforms()
{
    static const std::vector<TransformFile> files{
        {"ConvPanel.xtr", true, "ToCds", true, 168},
        {"BromPanel.xtr", true, "ToCds", true, 138},
        {"History.xtr", true, "ToCds", true, 7},
        {"PanelStatus.xtr", true, "ToCds", true, 43},
        {"Project.xtr", true, "ToCds", true, 50},
        {"User.xtr", true, "ToCds", true, 14},
        {"WalkTest.xtr", true, "ToCds", true, 4},
        {"Activity.xtr", true, "ToCds", true, 4},
        {"Device.xtr", true, "ToCds", false, 47},
        {"HistoryTovra.xtr", true, "ToCds", true, 7},
        {"WalkTestTovra.xtr", true, "ToCds", true, 7},
        {"DeviceStatusTovra.xtr", true, "ToCds", true, 4},
        {"SensitivityTovra.xtr", true, "ToCds", true, 6},
        {"TovraPanel.xtr", true, "ToCds", true, 322},
        {"ProjectValidationTovra.xtr", true, "ToCds", false, 2},
        {"UserKeys.xtr", false, "ToCds", true, 6},
        {"Correlations.xtr", false, "ToCds", true, 36},
        {"DeviceStateBits_Lookup_FromXML.XTR", false, "ToCds", false, 3},
        {"InternalSensorTroubleBits_Lookup_FromXML.XTR", false, "ToCds", false, 3},
        {"InternalModuleTroubleBits_Lookup_FromXML.XTR", false, "ToCds", false, 3},
        {"DeviceStatus_FromXML.XTR", false, "ToCds", false, 9},
        {"DeviceStatus_ToXML.XTR", false, "ToXml", false, 9},
        {"LoopStatus_History_FromXML.XTR", false, "ToCds", false, 4},
        {"LoopStatus_History_ToXML.XTR", false, "ToXml", false, 4},
        {"LoopStatus_Lookup_FromXML.XTR", false, "ToCds", false, 6},
        {"MappingErrors_Lookup_FromXML.XTR", false, "ToCds", false, 6},
        {"MessageCounters_Lookup_FromXML.XTR", false, "ToCds", false, 3},
        {"SystemStatus_Lookup_FromXML.XTR", false, "ToCds", false, 4},
    };
    return files;
}

// A small element tree, enough to walk a transformation file and its data packets.
struct Node : XmlAttributes {
    // Qualified name, prefix included, so a schema root compares as "xs:schema".
    QString name;
    // Each node owns its children, so the raw pointers returned by child, all and Field stay valid
    // only while the root is alive.
    std::vector<std::unique_ptr<Node>> children;
    // Character data directly inside this element, joined over all its pieces; text inside a child
    // goes to that child. This member hides the inherited text(name) function.
    QString text;

    // Needed because the text member hides the base function of that name. An absent attribute and
    // an empty one both give an empty string here; use has() to tell them apart.
    QString attr(const QString &n) const { return XmlAttributes::text(n); }
    // Looks at direct children only and returns the first match, or null when there is none.
    const Node *child(const QString &n) const
    {
        for (const auto &c : children)
            if (c->name == n)
                return c.get();
        return nullptr;
    }
    // Direct children only, in document order. CheckLevel depends on both points: it compares one
    // level at a time and pairs nested selections with nested fields by position.
    std::vector<const Node *> all(const QString &n) const
    {
        std::vector<const Node *> v;
        for (const auto &c : children)
            if (c->name == n)
                v.push_back(c.get());
        return v;
    }
};

// Returns null for text that is not well-formed, which includes empty text, and then fills error
// if one was given. On success error is left as it was. The tests also call it on text taken out
// of a node, because a transformation file carries whole XML documents as element content.
std::unique_ptr<Node> ParseNodeTree(const QByteArray &text, QString *error = nullptr)
{
    QXmlStreamReader xml(text);
    std::unique_ptr<Node> root;
    // The elements whose end tag has not been read yet, innermost last. The back of the list
    // receives new children and text; an empty list means the next start tag is the root.
    std::vector<Node *> open;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            auto node = std::make_unique<Node>();
            node->name = xml.qualifiedName().toString();
            node->read(xml.attributes());
            // Taken before the move. Ownership passes to the parent or to root, but the node
            // itself stays at the same address, even when a children vector grows.
            Node *raw = node.get();
            if (open.empty())
                root = std::move(node);
            else
                open.back()->children.push_back(std::move(node));
            open.push_back(raw);
        } else if (token == QXmlStreamReader::EndElement) {
            // The reader reports a mismatched end tag as an error, not as an end element, so each
            // pop has a matching push.
            open.pop_back();
        } else if (token == QXmlStreamReader::Characters && !open.empty()) {
            open.back()->text += xml.text();
        }
    }
    // Checked after the loop, since an error also ends the reading. The partly built tree is
    // dropped, so callers get a complete tree or nothing.
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        return nullptr;
    }
    return root;
}

// Fetches a file by name and parses it, without passing on the error text. TextFormAndStructure
// parses for itself because it reports that text and checks the raw bytes as well.
std::unique_ptr<Node> Load(const char *file)
{
    return ParseNodeTree(BuiltinDataText(QStringLiteral("transforms/") + file));
}

// The FIELDS element of the data packet that defines the file's dataset.
const Node *PacketFields(const Node &packet)
{
    const Node *metadata = packet.child("METADATA");
    return metadata ? metadata->child("FIELDS") : nullptr;
}

// Counts a nested field as one and then adds the fields inside it. A level with two plain fields
// and one nested field that holds three gives 2 + 1 + 3 = 6.
int CountFields(const Node &fields)
{
    int n = 0;
    for (const Node *f : fields.all("FIELD")) {
        ++n;
        if (const Node *nested = f->child("FIELDS"))
            n += CountFields(*nested);
    }
    return n;
}

// Follows a path of field names ("Loop/Detector/Event") through nested FIELD elements.
const Node *Field(const Node &fields, const QString &path)
{
    // For "Loop/Detector/Event" the first pass finds Loop among the top fields and moves to its
    // FIELDS, the second does the same with Detector, and the third returns the Event field
    // itself, not its FIELDS.
    const Node *level = &fields;
    const QStringList names = path.split('/');
    for (int i = 0; i < names.size(); ++i) {
        const Node *found = nullptr;
        for (const Node *f : level->all("FIELD"))
            if (f->attr("attrname") == names[i])
                found = f;
        // A missing name ends the search with null, and the last name ends it with the field. A
        // single name without a slash therefore returns in the first pass, which is how CheckLevel
        // uses it.
        if (!found || i + 1 == names.size())
            return found;
        level = found->child("FIELDS");
        // The path goes on, but this field has no inner level, so there is nothing to find.
        if (!level)
            return nullptr;
    }
    return nullptr;
}

// Compares one level of ToCds selections with the dataset level that they fill.
void CheckLevel(const Node &selectEach, const Node &fields, const QString &where)
{
    // Each recursion adds its own trace, so a failure deep in the tree shows the whole chain of
    // levels that led to it.
    SCOPED_TRACE(where.toStdString());
    // Plain fields are filled by Select elements and nested ones by SelectEach elements, so the
    // two kinds are collected apart and compared separately below.
    QStringList plain, nested;
    bool nestedSeen = false;
    for (const Node *f : fields.all("FIELD")) {
        if (f->attr("fieldtype") == "nested") {
            nestedSeen = true;
            nested << f->attr("attrname");
            EXPECT_TRUE(f->child("PARAMS"));
        } else {
            // Plain fields must come before nested ones within a level. Once a nested field has
            // been seen, any later plain field fails here.
            EXPECT_FALSE(nestedSeen) << "plain field after nested ones: " << f->attr("attrname").toStdString();
            plain << f->attr("attrname");
        }
    }
    QStringList selected;
    for (const Node *s : selectEach.all("Select")) {
        const QString dest = s->attr("dest");
        const QString from = s->attr("from");
        // The destination is an attribute of the row, such as "@Phone1"; the leading sign is cut
        // off below to get the field name. A failed ASSERT leaves only this call of CheckLevel,
        // and the caller carries on.
        ASSERT_TRUE(dest.startsWith('@')) << dest.toStdString();
        // A source also ends in an attribute, either of the current element, as in "@Phone", or of
        // one further down, as in "\Dialer@Version".
        EXPECT_TRUE(from.contains('@')) << from.toStdString();
        selected << dest.mid(1);
    }
    // Starts as all selected names and loses each one that has a plain field. What is left are
    // selections without a field, so the two checks together compare the names in both directions.
    QStringList dropped = selected;
    for (const QString &f : plain) {
        EXPECT_TRUE(selected.contains(f)) << "field without selection: " << f.toStdString();
        dropped.removeAll(f);
    }
    // Only the correlation events of the addressable panel select a value that has no field.
    if (where == "TovraPanel.xtr/Correlation/Event") {
        // The match relies on how the recursion builds the path: the file name, then
        // "/Correlation", then "/Event". FieldTypesAndWidths checks the other side, that
        // Correlation/Event has no Zone field.
        EXPECT_EQ(dropped, QStringList{"Zone"});
    } else {
        EXPECT_TRUE(dropped.isEmpty()) << dropped.join(',').toStdString();
    }

    // The nth SelectEach must fill the nth nested field, so reordering one side without the other
    // fails. The size check comes first because the loop indexes both lists with the same counter.
    const auto eaches = selectEach.all("SelectEach");
    ASSERT_EQ(eaches.size(), size_t(nested.size()));
    for (size_t i = 0; i < eaches.size(); ++i) {
        const QString dest = eaches[i]->attr("dest");
        const QString name = nested[qsizetype(i)];
        // The row element is normally named after the field, giving "Loop\ROWLoop". OPDEvent is
        // the exception, with "OPDEvent\ROWEvent".
        const QString row = name == "OPDEvent" ? QStringLiteral("Event") : name;
        EXPECT_EQ(dest, name + "\\ROW" + row);
        EXPECT_TRUE(eaches[i]->attr("from").startsWith('\\'));
        const Node *nestedField = Field(fields, name);
        ASSERT_TRUE(nestedField);
        const Node *nestedFields = nestedField->child("FIELDS");
        ASSERT_TRUE(nestedFields);
        // Goes down one level with the matching pair of selection and field list. The recursion
        // ends at a level without nested fields, where both lists are empty.
        CheckLevel(*eaches[i], *nestedFields, where + "/" + name);
    }
}

} // namespace

// Checks each file from the outside in: first the raw bytes, then the outer elements, then the XML
// documents held as text inside them, and last the selections against the dataset. A failed ASSERT
// in this body ends the whole test, so the files after it in the list are not checked in that run.
TEST(BuiltinTransforms, TextFormAndStructure)
{
    ASSERT_EQ(Transforms().size(), 28u);
    int withEncoding = 0;
    for (const auto &t : Transforms()) {
        SCOPED_TRACE(t.name);
        const QByteArray text = BuiltinDataText(QStringLiteral("transforms/") + t.name);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(HasCrLfLinesAndNoFinalLineEnd(text));
        if (t.reportBatch) {
            EXPECT_TRUE(text.startsWith("<XmlTransformation Version=\"1.0\">\r\n"));
        } else {
            // These files have the XML declaration on a line of its own before the root, while the
            // report batch starts with the root directly.
            EXPECT_TRUE(text.startsWith(XmlDeclaration() + "\r\n<XmlTransformation Version=\"1.0\">\r\n"));
        }
        EXPECT_TRUE(text.endsWith("</XmlTransformation>"));

        QString error;
        const auto root = ParseNodeTree(text, &error);
        ASSERT_TRUE(root) << error.toStdString();
        EXPECT_EQ(root->name, "XmlTransformation");
        QStringList order;
        for (const auto &c : root->children)
            order << c->name;
        // Compares the complete list of child names, so an extra, missing or reordered element
        // fails.
        EXPECT_EQ(order, (QStringList{"Transform", "XmlSchema", "CdsSkeleton", "XslTransform", "Skeleton"}));

        const Node *transform = root->child("Transform");
        EXPECT_EQ(transform->attr("Direction"), t.direction);
        // Checked in both directions: a file whose row says false must not have the attribute at
        // all, not even with an empty value.
        EXPECT_EQ(transform->has("DataEncoding"), t.encoding);
        if (t.encoding) {
            EXPECT_EQ(transform->attr("DataEncoding"), "ISO-8859-1");
            ++withEncoding;
        }
        EXPECT_TRUE(root->child("XslTransform")->text.isEmpty());

        // The schema is a document of its own inside the element's text, so it needs a second
        // parse. It is turned back into UTF-8 because the parser takes bytes.
        const auto schema = ParseNodeTree(root->child("XmlSchema")->text.toUtf8(), &error);
        ASSERT_TRUE(schema) << error.toStdString();
        EXPECT_EQ(schema->name, "xs:schema");
        ASSERT_EQ(transform->all("SelectEach").size(), 1u);
        const Node *outer = transform->child("SelectEach");
        const bool toCds = QString(t.direction) == "ToCds";
        // The path on the XML side is the source when reading into a dataset and the destination
        // when writing out of one; the other end is the packet's row path, checked further down.
        const QString rowPath = toCds ? outer->attr("from") : outer->attr("dest");
        // Skipping empty parts removes the piece before the leading backslash.
        // "\MappingError_Lookup\MappingError_LookupItem" gives the root name
        // "MappingError_Lookup".
        EXPECT_EQ(root->child("XmlSchema")->attr("RootName"), rowPath.split('\\', Qt::SkipEmptyParts).first());

        // The dataset definition is the data packet of the skeleton (ToCds) or of the CDS skeleton.
        const QString packetText = toCds ? root->child("Skeleton")->text : root->child("CdsSkeleton")->text;
        // An XML declaration is only allowed at the very start of a document, so no line break or
        // space may stand between the element's start tag and the packet.
        EXPECT_TRUE(packetText.startsWith("<?xml version=\"1.0\"?>"));
        const auto packet = ParseNodeTree(packetText.toUtf8(), &error);
        ASSERT_TRUE(packet) << error.toStdString();
        EXPECT_EQ(packet->name, "DATAPACKET");
        EXPECT_EQ(packet->attr("Version"), "2.0");
        EXPECT_TRUE(packet->child("ROWDATA"));
        ASSERT_TRUE(packet->child("METADATA") && packet->child("METADATA")->child("PARAMS"));
        const Node *fields = PacketFields(*packet);
        ASSERT_TRUE(fields);
        // This count includes nested levels, whereas the loop below looks at the types and widths
        // of the top level only.
        EXPECT_EQ(CountFields(*fields), t.fields);
        for (const Node *f : fields->all("FIELD")) {
            const QString type = f->attr("fieldtype");
            EXPECT_TRUE(type == "string" || type == "i4" || type == "i2" || type == "nested") << type.toStdString();
            if (type == "string") {
                // A missing or non-numeric WIDTH converts to 0, so this also requires every
                // top-level string field to state its width.
                EXPECT_GT(f->attr("WIDTH").toInt(), 0) << f->attr("attrname").toStdString();
            }
        }

        if (toCds) {
            EXPECT_EQ(outer->attr("dest"), "DATAPACKET\\ROWDATA\\ROW");
            EXPECT_TRUE(root->child("CdsSkeleton")->text.isEmpty());
            // Starts the recursion at the outermost row, with the file name as the first part of
            // the path.
            CheckLevel(*outer, *fields, t.name);
        } else {
            EXPECT_EQ(outer->attr("from"), "DATAPACKET\\ROWDATA\\ROW");
            QStringList selected, defined;
            for (const Node *s : outer->all("Select")) {
                // A written file copies each field to an attribute of the same name, so source and
                // destination are the same text, such as "@Active".
                EXPECT_EQ(s->attr("from"), s->attr("dest"));
                selected << s->attr("from").mid(1);
            }
            for (const Node *f : fields->all("FIELD"))
                defined << f->attr("attrname");
            // Order counts here, unlike in CheckLevel, which looks plain fields up by name. The
            // attributes of the empty result item are held to the same order below.
            EXPECT_EQ(selected, defined);
            // The empty result document: one item whose attributes are all empty.
            const auto result = ParseNodeTree(root->child("Skeleton")->text.toUtf8(), &error);
            ASSERT_TRUE(result) << error.toStdString();
            const QStringList path = rowPath.split('\\', Qt::SkipEmptyParts);
            // The result has exactly two levels: the root and one item element below it, named by
            // the two parts of the row path.
            ASSERT_EQ(path.size(), 2);
            EXPECT_EQ(result->name, path[0]);
            ASSERT_EQ(result->children.size(), 1u);
            EXPECT_EQ(result->children[0]->name, path[1]);
            QStringList attributes;
            for (const auto &a : result->children[0]->attributes) {
                attributes << a.first;
                EXPECT_TRUE(a.second.isEmpty());
            }
            EXPECT_EQ(attributes, defined);
        }
    }
    // Counts the rows marked with an encoding, so it guards the list above against an accidental
    // edit; the files themselves were compared with their rows inside the loop.
    EXPECT_EQ(withEncoding, 15);
}

// Picks out single fields by path, including nested ones, whose types and widths
// TextFormAndStructure does not look at.
TEST(BuiltinTransforms, FieldTypesAndWidths)
{
    struct Expected {
        const char *file;
        const char *field;  // path through nested fields
        const char *type;
        const char *width;  // "" when the FIELD has none
    };
    const Expected cases[] = {
        {"SensitivityTovra.xtr", "Dirty", "i4", "5"},
        {"SensitivityTovra.xtr", "COLifeTime", "string", "3"},
        {"LoopStatus_Lookup_FromXML.XTR", "ID", "i4", ""},
        {"LoopStatus_Lookup_FromXML.XTR", "Byte", "i4", ""},
        {"LoopStatus_Lookup_FromXML.XTR", "Bit", "i2", ""},
        {"LoopStatus_Lookup_FromXML.XTR", "Loop", "i4", ""},
        {"LoopStatus_Lookup_FromXML.XTR", "StatusType", "string", "7"},
        {"SystemStatus_Lookup_FromXML.XTR", "Bit", "i2", ""},
        {"SystemStatus_Lookup_FromXML.XTR", "Description", "string", "255"},
        {"DeviceStateBits_Lookup_FromXML.XTR", "BitPosition", "string", "2"},
        {"MappingErrors_Lookup_FromXML.XTR", "Description", "string", "531"},
        {"MappingErrors_Lookup_FromXML.XTR", "Data1", "string", "92"},
        {"MessageCounters_Lookup_FromXML.XTR", "Msg", "string", "31"},
        {"UserKeys.xtr", "correlation/number", "i4", ""},
        {"UserKeys.xtr", "correlation/exist", "string", "1"},
        {"Correlations.xtr", "Members/NACZone/NacType", "string", "30"},
        {"ConvPanel.xtr", "Comment", "string", "2000"},
        {"ConvPanel.xtr", "Holvo4_B", "string", "20"},
        {"ConvPanel.xtr", "BromNACEvent/Res_42_Digit_2", "string", "1"},
        {"BromPanel.xtr", "Holvo3_A", "string", "32"},
        {"BromPanel.xtr", "IDCZone/MatrixHolvoRelay", "string", "20"},
        {"Project.xtr", "Region/Site/Panel/PanelType", "string", "32"},
        {"User.xtr", "User/UserProj/Name", "string", "5000"},
        {"Device.xtr", "Device/Event/CID", "string", "3"},
        {"TovraPanel.xtr", "Model", "string", "10"},
        {"TovraPanel.xtr", "TCPIP_LineNumber", "string", "5"},
        {"TovraPanel.xtr", "Loop/Detector/StartAddress", "string", "3"},
        {"TovraPanel.xtr", "Loop/Module/StartAddress", "string", "3"},
        {"TovraPanel.xtr", "Loop/Detector/Event/Zone", "string", "10"},
        {"TovraPanel.xtr", "OPDEvent/Zone", "string", "10"},
        {"TovraPanel.xtr", "IPSetting/BytePool", "string", "32"},
        {"DeviceStatus_ToXML.XTR", "StateBits", "string", "5"},
        {"LoopStatus_History_ToXML.XTR", "Active", "string", "5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        const auto root = Load(c.file);
        ASSERT_TRUE(root);
        const bool toXml = root->child("Transform")->attr("Direction") == "ToXml";
        // The packet that defines the dataset sits in a different element for each direction, so
        // the file's own Direction attribute decides where to look.
        const Node *skeleton = toXml ? root->child("CdsSkeleton") : root->child("Skeleton");
        const auto packet = ParseNodeTree(skeleton->text.toUtf8());
        ASSERT_TRUE(packet);
        const Node *field = Field(*PacketFields(*packet), c.field);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->attr("fieldtype"), c.type);
        // Presence is tested apart from the value because attr gives an empty string for a missing
        // WIDTH as well as for an empty one. A case with "" requires that the attribute is not
        // there.
        EXPECT_EQ(field->has("WIDTH"), c.width[0] != 0);
        EXPECT_EQ(field->attr("WIDTH"), c.width);
    }

    // Fields that must not exist.
    const std::pair<const char *, const char *> absent[] = {
        {"ConvPanel.xtr", "Holvo3_A"}, {"ConvPanel.xtr", "Holvo3_B"}, {"TovraPanel.xtr", "Correlation/Event/Zone"}};
    for (const auto &[file, field] : absent) {
        const auto root = Load(file);
        // Both files listed here read into a dataset, so their packet is in Skeleton and the
        // direction need not be examined.
        const auto packet = ParseNodeTree(root->child("Skeleton")->text.toUtf8());
        EXPECT_FALSE(Field(*PacketFields(*packet), field)) << file << " " << field;
    }
}

// Pins selections whose source can't be told from the destination name, such as "@PanelVersion",
// which reads "@Version". The sources are relative to the row of the enclosing SelectEach.
TEST(BuiltinTransforms, SelectionsReadTheirSources)
{
    // (file, the dest of a Select, its from) at any depth of the selections.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"ConvPanel.xtr", "@Phone1", "@Phone"},
        {"ConvPanel.xtr", "@Name2", "\\Events\\NAC\\NACEvent@Name"},
        {"ConvPanel.xtr", "@CallingPartyDisconnect2", "\\BromDialer\\BromAdvancedConfiguration@CallingPartyDisconnect"},
        {"BromPanel.xtr", "@Version2", "\\Dialer@Version"},
        {"PanelStatus.xtr", "@DownLoadTime", "\\StatusPanel@DownLoadTime"},
        {"TovraPanel.xtr", "@PanelVersion", "@Version"},
        {"TovraPanel.xtr", "@TCPIP_Port", "\\TCPIP@TCPIPPort"},
        {"TovraPanel.xtr", "@IPDialerIPAccountNumber", "\\IPDialer\\IPAccounts\\IPAccount@Number"},
        {"TovraPanel.xtr", "@DialerDialer_RefreshRate", "\\Dialer@RefreshRate"},
        {"TovraPanel.xtr", "@ContactPostalCode", "\\Contact@PostalCode"},
        {"TovraPanel.xtr", "@BytePool", "\\IPDialer@BytePool"},
        {"TovraPanel.xtr", "@SwingerShutDown", "\\OffPremisesDefault@SwingerShutDown"},
    };
    for (const auto &[file, dest, from] : cases) {
        SCOPED_TRACE(std::string(file) + " " + dest);
        const auto root = Load(file);
        ASSERT_TRUE(root);
        // Walks everything below Transform with an explicit stack, since a selection may sit
        // inside a nested SelectEach. BytePool in TovraPanel.xtr, for example, is a field of
        // IPSetting, so the outer level alone would not be enough.
        std::vector<const Node *> pending{root->child("Transform")};
        QStringList sources;
        while (!pending.empty()) {
            const Node *n = pending.back();
            pending.pop_back();
            for (const auto &c : n->children) {
                if (c->name == "Select" && c->attr("dest") == dest)
                    sources << c->attr("from");
                pending.push_back(c.get());
            }
        }
        // Comparing with a list of one also requires the destination to be unique in the file; a
        // second Select with the same dest at another depth would fail even if its source were the
        // same.
        EXPECT_EQ(sources, QStringList{from});
    }

    // Row paths of the outer and nested selections.
    const auto tovra = Load("TovraPanel.xtr");
    // Points into the tree owned by tovra, which therefore has to stay alive until the loop over
    // the nested selections is done.
    const Node *outer = tovra->child("Transform")->child("SelectEach");
    EXPECT_EQ(outer->attr("from"), "\\TovraPanel");
    QStringList nested;
    for (const Node *e : outer->all("SelectEach"))
        nested << e->attr("dest") + " " + e->attr("from");
    // The full list in document order. CheckLevel ties the destinations to the dataset's nested
    // fields, but of the sources it only requires a leading backslash, so the actual paths are
    // fixed here.
    EXPECT_EQ(nested, (QStringList{"Zone\\ROWZone \\Zones\\Zone",
                                   "NACZone\\ROWNACZone \\NACZones\\NACZone",
                                   "Account\\ROWAccount \\Dialer\\Accounts\\Account",
                                   "IPSetting\\ROWIPSetting \\IPSettings\\IPSetting",
                                   "SystemEvent\\ROWSystemEvent \\SystemEvents\\SystemEvent",
                                   "Annunciator\\ROWAnnunciator \\Annunciators\\Annunciator",
                                   "Loop\\ROWLoop \\Devices\\Loops\\Loop",
                                   "Correlation\\ROWCorrelation \\Correlations\\Correlation",
                                   "UserKey\\ROWUserKey \\UserKeys\\UserKey",
                                   "OPDEvent\\ROWEvent \\OffPremisesDefault\\Events\\Event"}));
    EXPECT_EQ(Load("Project.xtr")->child("Transform")->child("SelectEach")->child("SelectEach")->attr("from"),
              "\\Region");
    EXPECT_EQ(Load("MappingErrors_Lookup_FromXML.XTR")->child("Transform")->child("SelectEach")->attr("from"),
              "\\MappingError_Lookup\\MappingError_LookupItem");

    // The loop-status history written out is a delta packet.
    const auto history = Load("LoopStatus_History_ToXML.XTR");
    // This file writes XML, so its dataset packet is in CdsSkeleton, not in Skeleton.
    const auto packet = ParseNodeTree(history->child("CdsSkeleton")->text.toUtf8());
    EXPECT_EQ(packet->child("METADATA")->child("PARAMS")->attr("DATASET_DELTA"), "TRUE");
}

// The type in the schema is separate from the type in the dataset, and the two need not agree: in
// UserKeys.xtr, number is xs:string here but i4 in FieldTypesAndWidths, while Bit in the
// loop-status lookup is xs:short here and i2 there.
TEST(BuiltinTransforms, SchemaTypesOfTheTypedAttributes)
{
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"SensitivityTovra.xtr", "Dirty", "xs:integer"},
        {"SensitivityTovra.xtr", "Loop", "xs:string"},
        {"LoopStatus_Lookup_FromXML.XTR", "Bit", "xs:short"},
        {"LoopStatus_Lookup_FromXML.XTR", "Loop", "xs:integer"},
        {"SystemStatus_Lookup_FromXML.XTR", "ID", "xs:integer"},
        {"LoopStatus_History_FromXML.XTR", "Active", "xs:boolean"},
        {"LoopStatus_History_ToXML.XTR", "Device", "xs:boolean"},
        {"UserKeys.xtr", "number", "xs:string"},
    };
    for (const auto &[file, attribute, type] : cases) {
        SCOPED_TRACE(std::string(file) + " " + attribute);
        const QString schema = Load(file)->child("XmlSchema")->text;
        // A plain text search, not a parse, so the order of name and type, the quotes and the
        // spacing must match exactly. It finds the declaration under any element of the schema.
        EXPECT_TRUE(schema.contains(QStringLiteral("<xs:attribute name=\"%1\" type=\"%2\"/>").arg(attribute, type)));
    }
}
