#pragma once
// Helpers of the report-style lists (QTreeWidget with columns) and check boxes that the diagnostics
// windows and the relation editors share: sorting by a clicked column with a mark in the header,
// stretching one column over the rest of the width, and setting a check box without its handlers
// hearing of it.
#include <QString>

class QAbstractButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qorv {

// Sorts the list's items by the column, toggling that column's own direction (its first sort is
// ascending), marks the column in the header (image 0 ascending, 1 descending) and clears the other
// marks. True when the new order is ascending.
bool SortListViewByColumn(int Column, QTreeWidget *ListView);
// Locale-aware, case-insensitive comparison of the column's texts (column 0: the captions),
// reversed while the last sort was descending; 0 for equal texts.
int CompareListItemsByColumn(const QTreeWidgetItem *Item1, const QTreeWidgetItem *Item2, int ColumnIndex);
// With Show, the header item shows image ImageIndex (none for -1) and its text left-aligned; without,
// it takes the column's own alignment again.
void SetHeaderSortMark(QTreeWidget *ListView, int ColumnIndex, int ImageIndex, bool Show);
// The column's own alignment, which the header shows while no sort mark is on it (default left).
void SetColumnAlignment(QTreeWidget *ListView, int ColumnIndex, Qt::Alignment Alignment);

// Gives the column the client width less the other columns' widths, but never less than MinWidth.
void StretchListColumn(int ColumnIndex, int MinWidth, QTreeWidget *ListView);
int StretchedColumnWidth(int ClientWidth, int OtherColumnsWidth, int MinWidth);

// Sets the checked state with the box's signals blocked: no click or toggle handler runs.
void SetCheckedSilently(QAbstractButton *CheckBox, bool Checked);

} // namespace qorv
