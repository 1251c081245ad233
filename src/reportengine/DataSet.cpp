/*
 * Holds rows of text in memory under a field list that copies of a layout share, with a nested
 * dataset per row for each nested field. Name lookups become field numbers through CheckedField,
 * and a nested field's number becomes an index into the row's Children through NestedSlot. Each
 * row keeps one value per field, nested ones included, so a field number indexes FFields and
 * Values alike. The key is stored as a field number rather than a table of rows, so removing,
 * filtering or sorting rows needs no rebuild.
 */
#include "reportengine/DataSet.h"

#include "foundation/Exception.h"

#include <algorithm>
#include <limits>

namespace qorv {

TDataSet::TFieldList::TFieldList()
{
    // One empty list serves every default-constructed dataset, so the pointer is never null and
    // Fields() can always dereference it.
    static const auto none = std::make_shared<const std::vector<TFieldDef>>();
    FList = none;
}

TDataSet::TFieldList::TFieldList(std::vector<TFieldDef> Fields)
    : FList(std::make_shared<const std::vector<TFieldDef>>(std::move(Fields)))
{
}

TDataSet::TDataSet(std::vector<TFieldDef> Fields)
    : FFields(std::move(Fields))
{
    // These entries start without fields of their own; TXmlDocumentReader::Layout replaces them
    // with the real nested layouts. Their order is the one NestedSlot counts in.
    for (const TFieldDef &field : *FFields) {
        if (field.Type == TFieldType::ftNested)
            FNestedLayouts.emplace_back();
    }
}

int TDataSet::FieldIndex(const QString &Name) const
{
    // The exact pass runs over all fields first: with "id" and "ID" present, asking for "ID" gives
    // 1, where a single caseless pass would stop at 0.
    for (size_t i = 0; i < FFields->size(); ++i) {
        if ((*FFields)[i].Name == Name)
            return static_cast<int>(i);
    }
    for (size_t i = 0; i < FFields->size(); ++i) {
        if ((*FFields)[i].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int TDataSet::CheckedField(const QString &FieldName) const
{
    const int field = FieldIndex(FieldName);
    if (field < 0)
        throw Exception(QStringLiteral("Field '%1' not found").arg(FieldName));
    return field;
}

// Counts the nested fields before Field, since Children holds entries for nested fields only. With
// plain, nested, plain, nested, field 3 gives slot 1.
int TDataSet::NestedSlot(int Field) const
{
    if (Field < 0 || Field >= FieldCount() || (*FFields)[Field].Type != TFieldType::ftNested)
        throw Exception(QStringLiteral("Field '%1' is not a nested dataset")
                            .arg(Field >= 0 && Field < FieldCount() ? (*FFields)[Field].Name : QString::number(Field)));
    int slot = 0;
    for (int i = 0; i < Field; ++i)
        slot += (*FFields)[i].Type == TFieldType::ftNested;
    return slot;
}

void TDataSet::CheckRow(int Row) const
{
    if (Row < 0 || Row >= RowCount())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Row));
}

QString TDataSet::Value(int Row, int Field) const
{
    CheckRow(Row);
    if (Field < 0 || Field >= FieldCount())
        throw Exception(QStringLiteral("Field index out of range (%1)").arg(Field));
    return FRows[Row].Values[Field];
}

QString TDataSet::Value(int Row, const QString &FieldName) const
{
    return Value(Row, CheckedField(FieldName));
}

std::optional<qint32> TDataSet::AsI4(int Row, const QString &FieldName) const
{
    bool ok = false;
    const qint32 value = Value(Row, FieldName).trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

std::optional<qint16> TDataSet::AsI2(int Row, const QString &FieldName) const
{
    bool ok = false;
    // Text outside the 16-bit range fails the conversion: "40000" gives nothing here but 40000
    // from AsI4.
    const qint16 value = Value(Row, FieldName).trimmed().toShort(&ok);
    return ok ? std::optional<qint16>(value) : std::nullopt;
}

const TDataSet &TDataSet::Nested(int Row, const QString &FieldName) const
{
    CheckRow(Row);
    return FRows[Row].Children[NestedSlot(CheckedField(FieldName))];
}

TDataSet &TDataSet::Nested(int Row, const QString &FieldName)
{
    CheckRow(Row);
    return FRows[Row].Children[NestedSlot(CheckedField(FieldName))];
}

TDataSet::Row TDataSet::EmptyRow() const
{
    Row row;
    row.Values.resize(FFields->size());
    // Copying the layouts gives the row its own empty nested datasets, while their field lists
    // stay shared.
    row.Children = FNestedLayouts;
    return row;
}

int TDataSet::AppendRow()
{
    FRows.push_back(EmptyRow());
    return RowCount() - 1;
}

void TDataSet::SetValue(int Row, int Field, const QString &Value)
{
    CheckRow(Row);
    // Nested fields are refused too, which keeps their text empty as Value promises.
    if (Field < 0 || Field >= FieldCount() || (*FFields)[Field].Type == TFieldType::ftNested)
        throw Exception(QStringLiteral("Field index out of range (%1)").arg(Field));
    FRows[Row].Values[Field] = Value;
}

void TDataSet::Remove(int Row)
{
    CheckRow(Row);
    FRows.erase(FRows.begin() + Row);
}

// Accepted rows are moved out as the loop goes, so Keep should read only the row it is given:
// earlier ones may already be emptied.
void TDataSet::Filter(const Predicate &Keep)
{
    std::vector<struct Row> kept;
    for (int i = 0; i < RowCount(); ++i) {
        if (Keep(*this, i))
            kept.push_back(std::move(FRows[i]));
    }
    FRows = std::move(kept);
}

void TDataSet::SortBy(const QString &FieldName, bool Numeric)
{
    const int field = CheckedField(FieldName);
    const TFieldType type = (*FFields)[field].Type;
    if (Numeric || type == TFieldType::ftI4 || type == TFieldType::ftI2) {
        // A text that is no number sorts after every number, in its text order.
        auto key = [field](const struct Row &row) {
            bool ok = false;
            const qint64 value = row.Values[field].trimmed().toLongLong(&ok);
            return ok ? value : std::numeric_limits<qint64>::max();
        };
        std::stable_sort(FRows.begin(), FRows.end(), [&](const struct Row &a, const struct Row &b) {
            const qint64 ka = key(a), kb = key(b);
            // Equal numbers fall back to text order, so "07" comes before "7"; this also orders
            // the texts that share the maximum key.
            return ka != kb ? ka < kb : a.Values[field] < b.Values[field];
        });
    } else {
        std::stable_sort(FRows.begin(), FRows.end(),
                         [field](const struct Row &a, const struct Row &b) { return a.Values[field] < b.Values[field]; });
    }
}

void TDataSet::AddCalculatedField(const QString &Name, int Position, int Width, const Calculation &Calculate)
{
    // All values are computed before the layout changes, so Calculate still sees the old field
    // numbers and complete rows.
    std::vector<QString> values;
    values.reserve(FRows.size());
    for (int i = 0; i < RowCount(); ++i)
        values.push_back(Calculate(*this, i));
    const int at = Position < 0 || Position > FieldCount() ? FieldCount() : Position;
    // The shared list is const, so a changed copy replaces it for this dataset alone; others
    // holding the old list are unaffected.
    std::vector<TFieldDef> fields = *FFields;
    fields.insert(fields.begin() + at, TFieldDef{Name, TFieldType::ftString, Width});
    FFields = TFieldList(std::move(fields));
    for (size_t i = 0; i < FRows.size(); ++i)
        FRows[i].Values.insert(FRows[i].Values.begin() + at, values[i]);
    // The key follows its field: key 2 becomes 3 after an insert at 0, and stays 2 after one at 3.
    // With no key, -1 is below any position.
    if (FKey >= at)
        ++FKey;
}

void TDataSet::AddKeyIndex(const QString &FieldName)
{
    const int field = FieldIndex(FieldName);
    // An unknown or nested field leaves an earlier key in place.
    if (field >= 0 && (*FFields)[field].Type != TFieldType::ftNested)
        FKey = field;
}

int TDataSet::FindKey(const QString &Value) const
{
    if (FKey < 0)
        return -1;
    // A scan in row order, so among duplicate keys the answer can change after SortBy.
    for (int i = 0; i < RowCount(); ++i) {
        if (FRows[i].Values[FKey] == Value)
            return i;
    }
    return -1;
}

TDataSet::Predicate FieldIsOneOf(const QString &FieldName, const QStringList &Values)
{
    // The name and list are captured by value, so the predicate can outlive the arguments. The
    // comparison is case-sensitive, and an unknown field throws once a row is tested.
    return [FieldName, Values](const TDataSet &Set, int Row) { return Values.contains(Set.Value(Row, FieldName)); };
}

TDataSet::Predicate FieldContains(const QString &FieldName, const QString &Text)
{
    // Case-sensitive, and an empty Text accepts every row.
    return [FieldName, Text](const TDataSet &Set, int Row) { return Set.Value(Row, FieldName).contains(Text); };
}

} // namespace qorv
