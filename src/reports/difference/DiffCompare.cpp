/*
 * Reduces two datasets to the rows that differ, then reads what is left side by side.
 * PruneEqualRows and RowsEqual call each other to descend through nested datasets, changing both
 * sides in place as they go. TDiffPair afterwards only points at the datasets it is given, so
 * those must outlive it and keep their row order while it is in use.
 */
#include "reports/difference/DiffCompare.h"

namespace qorv {

Q_LOGGING_CATEGORY(LogDiffReport, "qorv.diffreport", QtInfoMsg)

bool SameText(const QString &A, const QString &B)
{
    return A.trimmed().compare(B.trimmed(), Qt::CaseInsensitive) == 0;
}

namespace {

// Whether the rows at Row (either may be missing) are equal; prunes their nested datasets.
bool RowsEqual(TDataSet &Actual, TDataSet &Expected, int Row)
{
    const bool hasActual = Row < Actual.RowCount();
    const bool hasExpected = Row < Expected.RowCount();
    // PruneEqualRows calls this only while at least one side still has a row here, so the chosen
    // layout belongs to a row that exists.
    const TDataSet &layout = hasActual ? Actual : Expected;
    for (int field = 0; field < layout.FieldCount(); ++field) {
        const TFieldDef &def = layout.Fields()[std::size_t(field)];
        if (def.Type == TFieldType::ftNested) {
            if (hasActual && hasExpected) {
                PruneEqualRows(Actual.Nested(Row, def.Name), Expected.Nested(Row, def.Name), def.Name);
                if (Actual.Nested(Row, def.Name).RowCount() > 0 || Expected.Nested(Row, def.Name).RowCount() > 0)
                    return false;
            } else {
                TDataSet &present = hasActual ? Actual.Nested(Row, def.Name) : Expected.Nested(Row, def.Name);
                TDataSet none(present.Fields());
                PruneEqualRows(present, none, def.Name);
                if (present.RowCount() > 0)
                    return false;
            }
            continue;
        }
        const QString a = hasActual ? Actual.Value(Row, field) : QString();
        const QString e = hasExpected ? Expected.Value(Row, field) : QString();
        if (!SameText(a, e))
            return false;
    }
    return true;
}

} // namespace

int PruneEqualRows(TDataSet &Actual, TDataSet &Expected, const QString &Name)
{
    int deleted = 0;
    int row = 0;
    while (row < Actual.RowCount() || row < Expected.RowCount()) {
        if (!RowsEqual(Actual, Expected, row)) {
            // The index moves only past a kept pair, since a removal brings the next pair to the
            // same position: A, B, C against A, X, C leaves B and X, with two deleted.
            ++row;
            continue;
        }
        if (row < Actual.RowCount())
            Actual.Remove(row);
        if (row < Expected.RowCount())
            Expected.Remove(row);
        ++deleted;
    }
    qCDebug(LogDiffReport, "%s Deleted %d, Kept %d", qUtf8Printable(Name), deleted, Actual.RowCount());
    return deleted;
}

QString TDiffPair::ValueOf(const TDataSet &Side, const QString &Field) const
{
    if (FRow >= Side.RowCount())
        return QString();
    const int field = Side.FieldIndex(Field);
    return field < 0 ? QString() : Side.Value(FRow, field);
}

const TDataSet &TDiffPair::NestedOf(const TDataSet &Side, int Row, const QString &Field)
{
    // A pair keeps a pointer to this set, so it has to be static; a local would be gone on return.
    static const TDataSet none;
    if (Row >= Side.RowCount() || Side.FieldIndex(Field) < 0)
        return none;
    return Side.Nested(Row, Field);
}

TDiffPair TDiffPair::Nested(const QString &Field) const
{
    return TDiffPair(NestedOf(*FActual, FRow, Field), NestedOf(*FExpected, FRow, Field));
}

bool TDiffPair::RowDiffers() const
{
    const TDataSet &layout = HasActualRow() ? *FActual : *FExpected;
    for (const TFieldDef &def : layout.Fields()) {
        if (def.Type == TFieldType::ftNested)
            continue;
        if (Actual(def.Name).toUpper() != Expected(def.Name).toUpper())
            return true;
    }
    return false;
}

} // namespace qorv
