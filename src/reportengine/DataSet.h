#pragma once
// A read-only table of text values in memory, with nested tables per row: what a report or a lookup
// reads from a document through a transform. Values are held whole (a declared width never cuts
// one). Rows can be removed, sorted and filtered; a key index finds a row by one field.
#include "reportengine/Transform.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorv {

class TXmlDocumentReader;

class TDataSet
{
public:
    using Predicate = std::function<bool(const TDataSet &, int Row)>;
    using Calculation = std::function<QString(const TDataSet &, int Row)>;

    TDataSet() = default;
    explicit TDataSet(std::vector<TFieldDef> Fields);

    // ---- Fields ----
    const std::vector<TFieldDef> &Fields() const { return *FFields; }
    int FieldCount() const { return static_cast<int>(FFields->size()); }
    // -1 when there is no such field. Names match without regard to case when no name matches
    // exactly (reports ask for "operation" where the field is "Operation").
    int FieldIndex(const QString &Name) const;
    bool HasField(const QString &Name) const { return FieldIndex(Name) >= 0; }

    // ---- Rows ----
    int RowCount() const { return static_cast<int>(FRows.size()); }
    // The value of a plain field; "" for a nested field. Throws on a field that does not exist.
    QString Value(int Row, int Field) const;
    QString Value(int Row, const QString &FieldName) const;
    // A typed read of an "i4" or "i2" field (or any field holding a whole number): nothing when the
    // text is empty or not a number of that size.
    std::optional<qint32> AsI4(int Row, const QString &FieldName) const;
    std::optional<qint16> AsI2(int Row, const QString &FieldName) const;
    // The nested dataset of the named nested field in that row. Throws when the field is not nested.
    const TDataSet &Nested(int Row, const QString &FieldName) const;
    TDataSet &Nested(int Row, const QString &FieldName);

    // Appends a row of empty values (with empty nested datasets) and returns its index.
    int AppendRow();
    void SetValue(int Row, int Field, const QString &Value);
    void Remove(int Row);
    // Keeps the rows Keep accepts, in order.
    void Filter(const Predicate &Keep);
    // A stable sort on one field: as numbers for "i4" and "i2" fields (and when Numeric), else as text.
    void SortBy(const QString &FieldName, bool Numeric = false);

    // ---- Calculated fields ----
    // Inserts a string field at Position (0: first; -1 or beyond the end: last) whose value for every
    // row is Calculate's, computed now over the other fields.
    void AddCalculatedField(const QString &Name, int Position, int Width, const Calculation &Calculate);

    // ---- Key index ----
    // Makes FieldName the key when the dataset has such a field; otherwise does nothing, and every
    // lookup then fails.
    void AddKeyIndex(const QString &FieldName);
    QString KeyField() const { return FKey >= 0 ? (*FFields)[FKey].Name : QString(); }
    // The row whose key equals Value (the first of equals); -1 when none, or when there is no key.
    int FindKey(const QString &Value) const;
    int FindKey(qint64 Value) const { return FindKey(QString::number(Value)); }

private:
    struct Row
    {
        std::vector<QString> Values;    // one per field; "" for nested fields
        std::vector<TDataSet> Children; // one per nested field, in field order
    };
    int CheckedField(const QString &FieldName) const;
    int NestedSlot(int Field) const;
    void CheckRow(int Row) const;
    Row EmptyRow() const;

    friend class TXmlDocumentReader;
    // The fields, shared by the copies of a layout (the nested datasets of every row: a report
    // reads thousands). A move copies them too, so that no dataset is ever without its list.
    class TFieldList
    {
    public:
        TFieldList();
        explicit TFieldList(std::vector<TFieldDef> Fields);
        TFieldList(const TFieldList &) = default;
        TFieldList &operator=(const TFieldList &) = default;
        const std::vector<TFieldDef> &operator*() const { return *FList; }
        const std::vector<TFieldDef> *operator->() const { return FList.get(); }

    private:
        std::shared_ptr<const std::vector<TFieldDef>> FList;
    };
    TFieldList FFields;
    std::vector<TDataSet> FNestedLayouts; // an empty dataset per nested field, to copy for new rows
    std::vector<Row> FRows;
    int FKey = -1;
};

// The reports' filter expressions as predicates.
// "F = 'a' OR F = 'b'": the field's value is one of Values.
TDataSet::Predicate FieldIsOneOf(const QString &FieldName, const QStringList &Values);
// "F LIKE '%t%'": the field's value contains Text.
TDataSet::Predicate FieldContains(const QString &FieldName, const QString &Text);

} // namespace qorv
