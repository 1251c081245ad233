#include "reportengine/DataSetReader.h"

#include "documents/XmlEncoding.h"
#include "foundation/Exception.h"

#include <QDir>

#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorv {

// Fills datasets from elements; a friend of TDataSet so that rows are built in place.
class TXmlDocumentReader
{
public:
    void Fill(TDataSet &Target, const TRowSelection &Level, const std::vector<XmlElement> &RowElements)
    {
        const TOwnAttributes &own = OwnAttributes(Level);
        Target.FRows.reserve(RowElements.size());
        std::vector<bool> seen;
        for (const XmlElement &element : RowElements) {
            TDataSet::Row row = Target.EmptyRow();
            // The fields of the row element's own attributes, found in one walk of them: a device's
            // element has dozens of attributes, and the report reads most of them. An attribute the
            // element lacks reads as an empty text; the first of a name counts.
            for (const auto &[name, fields] : own)
                for (const size_t f : fields)
                    row.Values[f] = EmptyText();
            seen.assign(Level.Fields.size(), false);
            element.ForEachAttribute([&](const char *Name, const char *Value) {
                const auto fields = own.find(std::string_view(Name));
                if (fields == own.end())
                    return;
                for (const size_t f : fields->second) {
                    if (!seen[f]) {
                        seen[f] = true;
                        row.Values[f] = Text(Value);
                    }
                }
            });
            int slot = 0;
            for (size_t f = 0; f < Level.Fields.size(); ++f) {
                if (Level.Fields[f].Type == TFieldType::ftNested) {
                    const TRowSelection &nested = Level.Nested[slot];
                    std::vector<XmlElement> children;
                    Reach(element, Utf8(nested.From), 0, children);
                    Fill(row.Children[slot], nested, children);
                    ++slot;
                    continue;
                }
                const TValuePath &source = Level.Sources[f];
                if (source.Attribute.isEmpty() || source.Elements.isEmpty())
                    continue;
                const XmlElement holder = First(element, Utf8(source.Elements), 0);
                if (!holder.IsNull())
                    row.Values[f] = holder.AttributeValue(source.AttributeUtf8.constData());
            }
            Target.FRows.push_back(std::move(row));
        }
    }

    static TDataSet Layout(const TRowSelection &Level)
    {
        TDataSet layout(Level.Fields);
        for (size_t i = 0; i < Level.Nested.size(); ++i)
            layout.FNestedLayouts[i] = Layout(Level.Nested[i]);
        return layout;
    }

    // Every element that Path (from index At) reaches below From, in document order.
    static void Reach(const XmlElement &From, const std::vector<QByteArray> &Path, size_t At, std::vector<XmlElement> &Found)
    {
        if (At == Path.size()) {
            Found.push_back(From);
            return;
        }
        From.ForEachChildNamed(Path[At].constData(), [&](const XmlElement &Child) {
            Reach(Child, Path, At + 1, Found);
            return true;
        });
    }

    // The first element that Path reaches below From (From itself for an empty path); null when none.
    static XmlElement First(const XmlElement &From, const std::vector<QByteArray> &Path, size_t At)
    {
        if (At == Path.size())
            return From;
        XmlElement found;
        From.ForEachChildNamed(Path[At].constData(), [&](const XmlElement &Child) {
            found = First(Child, Path, At + 1);
            return found.IsNull();
        });
        return found;
    }

    // A path of element names as the tree spells them, made once per path of the transform (which
    // outlives the read) rather than a name made for every element looked at.
    const std::vector<QByteArray> &Utf8(const QStringList &Path)
    {
        auto known = FPaths.find(&Path);
        if (known == FPaths.end()) {
            std::vector<QByteArray> names;
            for (const QString &name : Path)
                names.push_back(name.toUtf8());
            known = FPaths.emplace(&Path, std::move(names)).first;
        }
        return known->second;
    }

private:
    // Attribute values repeat by the thousand in a panel's document ("0", "True", a zone's number):
    // each short text is made once per read and shared by the rows that hold it. The values are
    // known by their text in the document, which outlives the read.
    QString Text(const char *Value)
    {
        const std::string_view text(Value);
        if (text.size() > MaxSharedText)
            return XmlTreeText(QByteArrayView(text.data(), qsizetype(text.size())));
        const auto [made, inserted] = FTexts.try_emplace(text);
        if (inserted)
            made->second = XmlTreeText(QByteArrayView(text.data(), qsizetype(text.size())));
        return made->second;
    }

    static constexpr std::size_t MaxSharedText = 24;
    std::unordered_map<std::string_view, QString> FTexts;

    // The fields of a level that read an attribute of the row element itself, by the attribute's name.
    using TOwnAttributes = std::unordered_map<std::string_view, std::vector<size_t>>;

    static const QString &EmptyText()
    {
        static const QString empty = QString::fromUtf8("");
        return empty;
    }

    const TOwnAttributes &OwnAttributes(const TRowSelection &Level)
    {
        const auto known = FOwnAttributes.find(&Level);
        if (known != FOwnAttributes.end())
            return known->second;
        TOwnAttributes own;
        for (size_t f = 0; f < Level.Sources.size(); ++f) {
            const TValuePath &source = Level.Sources[f];
            if (Level.Fields[f].Type != TFieldType::ftNested && !source.Attribute.isEmpty() && source.Elements.isEmpty())
                own[std::string_view(source.AttributeUtf8.constData(), size_t(source.AttributeUtf8.size()))].push_back(f);
        }
        return FOwnAttributes.emplace(&Level, std::move(own)).first->second;
    }

    std::unordered_map<const TRowSelection *, TOwnAttributes> FOwnAttributes;
    std::unordered_map<const QStringList *, std::vector<QByteArray>> FPaths;
};

TDataSet ReadDataSet(const TTransform &Transform, const XmlDocumentPtr &Document)
{
    if (!Transform.ReadsDocument())
        throw Exception(QStringLiteral("Transform \"%1\" writes documents; it cannot read one").arg(Transform.Name()));
    const TRowSelection &rows = Transform.Rows();
    TDataSet result = TXmlDocumentReader::Layout(rows);
    const XmlElement root = Document->DocumentElement();
    std::vector<XmlElement> elements;
    TXmlDocumentReader reader;
    if (!root.IsNull() && root.NodeName() == rows.From.first())
        reader.Reach(root, reader.Utf8(rows.From), 1, elements);
    reader.Fill(result, rows, elements);
    return result;
}

TDataSet ReadDataSetFromFile(const QString &DocumentFile, const QString &TransformName)
{
    const TTransform &transform = BuiltinTransform(TransformName);
    return ReadDataSet(transform, XmlDocument::LoadFromFile(DocumentFile));
}

TDataSet ReadDataSetFromText(const QByteArray &Document, const QString &TransformName)
{
    const TTransform &transform = BuiltinTransform(TransformName);
    return ReadDataSet(transform, XmlDocument::LoadFromText(Document));
}

TDataSet ReadLookupDataSet(const QString &Folder, const QString &Name, const QString &KeyField)
{
    TDataSet result = ReadDataSetFromFile(QDir(Folder).filePath(Name + QStringLiteral(".XML")),
                                          Name + QStringLiteral("_FromXML.XTR"));
    if (!KeyField.isEmpty())
        result.AddKeyIndex(KeyField);
    return result;
}

QString IPAccountString(const QString &IPAccount)
{
    if (IPAccount.isEmpty())
        return QString();
    const int value = IPAccount.trimmed().toInt() & 0xFF;
    QString accounts;
    for (int account = 1; account <= 8; ++account) {
        if (value & (0x80 >> (account - 1)))
            accounts += QString::number(account) + QLatin1Char(',');
    }
    return accounts.isEmpty() ? QStringLiteral("None") : accounts;
}

namespace {

TDataSet::Calculation EmptyValue()
{
    return [](const TDataSet &, int) { return QString(); };
}

// Every "Event" dataset at any depth below Set (and "OPDEvent" of the panel).
void ForEachEventSet(TDataSet &Set, const std::function<void(TDataSet &)> &Visit)
{
    for (const TFieldDef &field : Set.Fields()) {
        if (field.Type != TFieldType::ftNested)
            continue;
        for (int row = 0; row < Set.RowCount(); ++row) {
            TDataSet &nested = Set.Nested(row, field.Name);
            if (field.Name == QLatin1String("Event") || field.Name == QLatin1String("OPDEvent"))
                Visit(nested);
            ForEachEventSet(nested, Visit);
        }
    }
}

} // namespace

TDataSet ReadTovraPanelDataSet(const XmlDocumentPtr &Document)
{
    TDataSet panel = ReadDataSet(BuiltinTransform(QStringLiteral("TovraPanel.xtr")), Document);
    for (int row = 0; row < panel.RowCount(); ++row) {
        panel.Nested(row, QStringLiteral("IPSetting"))
            .AddCalculatedField(QStringLiteral("ID"), 0, 2,
                                [](const TDataSet &, int Row) { return QString::number(Row + 1); });
        TDataSet &offPremises = panel.Nested(row, QStringLiteral("OPDEvent"));
        offPremises.AddCalculatedField(QStringLiteral("AccountName"), -1, 15, EmptyValue());
        offPremises.AddCalculatedField(QStringLiteral("IPAccountName"), -1, 15, EmptyValue());
    }
    return panel;
}

void AddIPAccountStrings(TDataSet &Panel)
{
    ForEachEventSet(Panel, [](TDataSet &Events) {
        Events.AddCalculatedField(QStringLiteral("IPAccountString"), -1, 20, [](const TDataSet &Set, int Row) {
            return IPAccountString(Set.Value(Row, QStringLiteral("IPAccount")));
        });
    });
}

} // namespace qorv
