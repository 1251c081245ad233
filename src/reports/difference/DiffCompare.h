#pragma once
// Comparing the two sides of a difference report: the panel as read ("actual") and the project
// ("expected"), each a dataset of the same layout whose rows pair by position.
#include "reportengine/DataSet.h"

#include <QLoggingCategory>

namespace qorv {

// The trace of the difference reports (debug messages, off unless enabled): dataset names, counts
// and times, never a value.
Q_DECLARE_LOGGING_CATEGORY(LogDiffReport)

// Equal after trimming outer blanks and upper-casing.
bool SameText(const QString &A, const QString &B);

// Removes every pair of equal rows from both sides; rows that differ stay, so row i of one side still
// belongs with row i of the other. Fields compare by position: plain ones as SameText, nested ones
// by pruning them first (rows left on either side make the parents differ). Where one side has no
// row at a position, an empty row stands in: a row of one side only stays unless it is all empty.
// Writes "<Name> Deleted <n>, Kept <m>" to the trace; answers the deleted count.
int PruneEqualRows(TDataSet &Actual, TDataSet &Expected, const QString &Name);

// A pair of datasets and the position being printed. A side without a row there, or without the
// field, reads "".
class TDiffPair
{
public:
    TDiffPair(const TDataSet &Actual, const TDataSet &Expected, int Row = 0)
        : FActual(&Actual), FExpected(&Expected), FRow(Row)
    {
    }

    // The rows that pair: as many as the longer side has.
    int Count() const { return qMax(FActual->RowCount(), FExpected->RowCount()); }
    bool Empty() const { return Count() == 0; }
    int Row() const { return FRow; }
    TDiffPair At(int Row) const { return TDiffPair(*FActual, *FExpected, Row); }
    bool HasActualRow() const { return FRow < FActual->RowCount(); }

    QString Actual(const QString &Field) const { return ValueOf(*FActual, Field); }
    QString Expected(const QString &Field) const { return ValueOf(*FExpected, Field); }
    // The nested datasets of this position's rows (an empty one for a side without the row).
    TDiffPair Nested(const QString &Field) const;
    // Any plain field differs upper-cased, outer blanks counting.
    bool RowDiffers() const;

private:
    QString ValueOf(const TDataSet &Side, const QString &Field) const;
    static const TDataSet &NestedOf(const TDataSet &Side, int Row, const QString &Field);

    const TDataSet *FActual;
    const TDataSet *FExpected;
    int FRow;
};

} // namespace qorv
