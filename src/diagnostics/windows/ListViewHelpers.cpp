/*
 * Sorts the top-level items of a tree widget by a column and keeps the header's mark and alignment
 * in step, with small helpers for column width and check boxes. Each column's last direction and
 * own alignment live on the header item, so they last as long as the header does. The comparison
 * takes its direction from one variable shared by all lists, which the sort must set before it
 * compares anything.
 */
#include "diagnostics/windows/ListViewHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace qorv {

namespace {

// The direction of the last sort, shared by every list sorted through here and set before each sort.
bool SortAscending = true;

// Per-column data kept on the header item.
constexpr int SortTagRole = Qt::UserRole + 1;   // 1: last sort ascending, 0: descending or none yet
constexpr int AlignmentRole = Qt::UserRole + 2; // the column's own alignment

// An index other than 0 or 1 gives an empty icon, which is how -1 clears a mark.
QIcon SortMarkImage(int ImageIndex)
{
    switch (ImageIndex) {
    case 0:
        return QApplication::style()->standardIcon(QStyle::SP_ArrowUp);
    case 1:
        return QApplication::style()->standardIcon(QStyle::SP_ArrowDown);
    default:
        return QIcon();
    }
}

} // namespace

int CompareListItemsByColumn(const QTreeWidgetItem *Item1, const QTreeWidgetItem *Item2, int ColumnIndex)
{
    const int order = QString::localeAwareCompare(Item1->text(ColumnIndex).toCaseFolded(),
                                                  Item2->text(ColumnIndex).toCaseFolded());
    // Equal texts give 0 in both directions, so the stable sort leaves them in their earlier
    // order.
    if (order == 0)
        return 0;
    const int sign = order < 0 ? -1 : 1;
    return SortAscending ? sign : -sign;
}

bool SortListViewByColumn(int Column, QTreeWidget *ListView)
{
    QTreeWidgetItem *header = ListView->headerItem();
    // A column never sorted reads as 0, so its tag becomes 1 (ascending), then 0, then 1 again.
    // Sorting another column in between does not reset it.
    const int tag = 1 - header->data(Column, SortTagRole).toInt();
    header->setData(Column, SortTagRole, tag);
    SortAscending = tag == 1;

    // The items are detached from the list, sorted as pointers and then added back, children
    // included.
    QList<QTreeWidgetItem *> items = ListView->invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(), [Column](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return CompareListItemsByColumn(a, b, Column) < 0;
    });
    ListView->addTopLevelItems(items);

    // Clearing every column first also gives the previously sorted one its own alignment back.
    for (int c = 0; c < ListView->columnCount(); ++c)
        SetHeaderSortMark(ListView, c, -1, false);
    SetHeaderSortMark(ListView, Column, SortAscending ? 0 : 1, true);
    return SortAscending;
}

void SetHeaderSortMark(QTreeWidget *ListView, int ColumnIndex, int ImageIndex, bool Show)
{
    QTreeWidgetItem *header = ListView->headerItem();
    header->setIcon(ColumnIndex, SortMarkImage(ImageIndex));
    const QVariant own = header->data(ColumnIndex, AlignmentRole);
    const Qt::Alignment alignment = Show || !own.isValid() ? Qt::Alignment(Qt::AlignLeft) : Qt::Alignment(own.toInt());
    header->setTextAlignment(ColumnIndex, alignment | Qt::AlignVCenter);
}

void SetColumnAlignment(QTreeWidget *ListView, int ColumnIndex, Qt::Alignment Alignment)
{
    ListView->headerItem()->setData(ColumnIndex, AlignmentRole, int(Alignment));
    SetHeaderSortMark(ListView, ColumnIndex, -1, false);
}

int StretchedColumnWidth(int ClientWidth, int OtherColumnsWidth, int MinWidth)
{
    // With a minimum of 100 and other columns of 350, a client width of 500 gives 150, while 400
    // gives 100 and the columns together run past the view.
    return ClientWidth > MinWidth + OtherColumnsWidth ? ClientWidth - OtherColumnsWidth : MinWidth;
}

void StretchListColumn(int ColumnIndex, int MinWidth, QTreeWidget *ListView)
{
    int others = 0;
    for (int c = 0; c < ListView->columnCount(); ++c)
        if (c != ColumnIndex)
            others += ListView->columnWidth(c);
    ListView->setColumnWidth(ColumnIndex, StretchedColumnWidth(ListView->viewport()->width(), others, MinWidth));
}

void SetCheckedSilently(QAbstractButton *CheckBox, bool Checked)
{
    const QSignalBlocker blocker(CheckBox);
    CheckBox->setChecked(Checked);
}

} // namespace qorv
