/*
 * Presents a TOrvelColorStringGrid to assistive tools as a table whose children are single cells.
 * The table object makes a cell object when a position is first asked for, registers it with Qt
 * and remembers its id, so later requests meet the same object until a table change drops them
 * all. A cell object holds just a guarded grid pointer and its position, and reads text, state and
 * rectangle from the grid at each call. Child numbers include one extra header row and column, at
 * position -1, so child() and indexOfChild() must stay exact inverses.
 */
#include "foundation/controls/ColorGridAccessible.h"

#include "foundation/controls/OrvelColorStringGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace qorv {

namespace {

// A cell's text as one line: the grid draws a "\r\n" as a line break.
QString OneLine(const QString &Text)
{
    // Works on a copy because replace() changes its string in place; "Loop\r\nStatus" becomes
    // "Loop Status".
    return QString(Text).replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed();
}

// One cell of the grid, by row and column. Row or column -1 is the view's own header of that column
// or row (hidden in these grids, whose titles are cells): assistive tools count them as Qt's other
// tables do, so that the positions the view reports point at the same cells.
class TGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    TGridCellAccessible(TOrvelColorStringGrid *Grid, int Row, int Col) : FGrid(Grid), FRow(Row), FCol(Col) {}

    // Tests just the upper bounds, so the header positions at -1 count as valid; IsCell() adds the
    // lower bounds.
    bool isValid() const override { return FGrid && FRow < FGrid->rowCount() && FCol < FGrid->columnCount(); }
    // No QObject stands behind a cell, so the table has to find it again by its id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FGrid ? FGrid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return FGrid ? QAccessible::queryAccessibleInterface(FGrid) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text Kind) const override
    {
        if (!IsCell())
            return QString();
        // Cells() and IsFixedCell() take the column first, whereas index() and OnIsCheckable take
        // the row first.
        const QString shown = OneLine(FGrid->Cells(FCol, FRow));
        const bool titled = FGrid->FixedRows() > 0;
        switch (Kind) {
        case QAccessible::Name:
            // A check box says what it is for: its column's title.
            if (IsCheckBox() && titled)
                return OneLine(FGrid->Cells(FCol, 0));
            return shown;
        case QAccessible::Value:
            // The mark of a check box is told by state() as checked, so its "X" is not given as a
            // value.
            return IsCheckBox() ? QString() : shown;
        default:
            return QString();
        }
    }

    QRect rect() const override
    {
        if (!IsCell())
            return QRect();
        // visualRect() is in viewport coordinates and the tools expect screen coordinates; mapping
        // the corner is enough, as the size stays the same.
        const QRect cell = FGrid->visualRect(Index());
        return QRect(FGrid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    // The order of the tests decides the corner: with one fixed row and one fixed column, row 0
    // column 0 is a column header, row 3 column 0 a row header and row 3 column 2 a plain cell.
    QAccessible::Role role() const override
    {
        if (FRow < 0 && FCol < 0)
            return QAccessible::Pane;
        if (FRow < 0 || (IsCell() && FRow < FGrid->FixedRows()))
            return QAccessible::ColumnHeader;
        if (FCol < 0 || (IsCell() && FCol < FGrid->FixedCols()))
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Catches the hidden headers at -1 as well as a cell whose grid is gone or has shrunk,
        // before the grid is used below.
        if (!IsCell()) {
            state.invisible = true;
            return state;
        }
        // A cell scrolled out of view is invisible too, yet still gets its selection and check
        // states below.
        if (!FGrid->viewport()->rect().intersects(FGrid->visualRect(Index())) || !FGrid->isVisible())
            state.invisible = true;
        // Title cells stop here and are never reported as selectable, focusable or checkable.
        if (FGrid->IsFixedCell(FCol, FRow))
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        // Follows the grid's current cell, whether or not the grid itself has the keyboard focus.
        state.focused = FGrid->currentIndex() == Index();
        if (IsCheckBox()) {
            state.checkable = true;
            // The cell's text is the mark: "X" or "x" means checked, an empty or other text
            // unchecked.
            state.checked = FGrid->Cells(FCol, FRow).compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
            // Without a handler each check box counts as changeable; a handler may decide
            // otherwise for this one cell.
            bool checkable = true;
            if (FGrid->OnIsCheckable)
                FGrid->OnIsCheckable(FGrid, FRow, FCol, checkable);
            state.readOnly = !checkable;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType Type) override
    {
        // The cast is needed: the class has two bases, and a plain this turned into void * would
        // not point at the table-cell part.
        return Type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override { return IsCell() && FGrid->selectionModel()->isSelected(Index()); }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FCol; }
    int rowIndex() const override { return FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    bool IsCell() const { return isValid() && FRow >= 0 && FCol >= 0; }
    // Uses the grid without a null test, so callers check IsCell() first; the same holds for
    // Index().
    bool IsCheckBox() const { return FGrid->IsCheckBoxColumn(FCol) && !FGrid->IsFixedCell(FCol, FRow); }
    QModelIndex Index() const { return FGrid->model()->index(FRow, FCol); }

    // Becomes null when the grid is destroyed, which makes isValid() false for a cell object that
    // outlives it.
    QPointer<TOrvelColorStringGrid> FGrid;
    // Row and column never change: when the table changes, the object is dropped instead of being
    // moved.
    const int FRow;
    const int FCol;
};

class TColorGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TColorGridAccessible(TOrvelColorStringGrid *Grid) : QAccessibleWidget(Grid, QAccessible::Table) {}
    // The cells have no QObject whose end would release them, so the table deletes them itself.
    ~TColorGridAccessible() override { ForgetCells(); }

    void *interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    // The children: the view's corner, its column headers, then each row's header and cells.
    int childCount() const override { return (Grid()->rowCount() + 1) * (Grid()->columnCount() + 1); }
    QAccessibleInterface *child(int Index) const override
    {
        if (Index < 0 || Index >= childCount())
            return nullptr;
        const int across = Grid()->columnCount() + 1;
        // With three columns, across is 4: child 0 is the corner (-1, -1), and child 6 is row 6 /
        // 4 - 1 = 0, column 6 % 4 - 1 = 1.
        return Cell(Index / across - 1, Index % across - 1);
    }
    int indexOfChild(const QAccessibleInterface *Child) const override
    {
        // An interface that is not one of these cells gives null here and so the answer -1.
        const auto *cell = dynamic_cast<const TGridCellAccessible *>(Child);
        if (!cell || !cell->isValid())
            return -1;
        // Undoes child(): with three columns, row 0 column 1 gives 1 * 4 + 1 + 1 = 6.
        return (cell->rowIndex() + 1) * (Grid()->columnCount() + 1) + cell->columnIndex() + 1;
    }
    QAccessibleInterface *childAt(int X, int Y) const override
    {
        // The point comes in screen coordinates; one that hits no cell gives an invalid index and
        // so null.
        const QModelIndex index = Grid()->indexAt(Grid()->viewport()->mapFromGlobal(QPoint(X, Y)));
        return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = Grid()->currentIndex();
        return current.isValid() ? Cell(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int Row, int Column) const override
    {
        // Unlike child(), this refuses the header positions at -1; the test has to be here because
        // Cell() makes an object for whatever position it is given.
        if (Row < 0 || Column < 0 || Row >= rowCount() || Column >= columnCount())
            return nullptr;
        return Cell(Row, Column);
    }
    int selectedCellCount() const override { return int(Grid()->selectionModel()->selectedIndexes().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &index : Grid()->selectionModel()->selectedIndexes())
            cells << Cell(index.row(), index.column());
        return cells;
    }
    QString columnDescription(int Column) const override
    {
        // Reads the topmost title row alone, even if more rows are fixed; without a fixed row, row
        // 0 is data and must not serve as a title.
        return Grid()->FixedRows() > 0 ? OneLine(Grid()->Cells(Column, 0)) : QString();
    }
    QString rowDescription(int Row) const override
    {
        return Grid()->FixedCols() > 0 ? OneLine(Grid()->Cells(0, Row)) : QString();
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return Grid()->columnCount(); }
    int rowCount() const override { return Grid()->rowCount(); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        // The selection model lists a column here only when all its rows are selected, so single
        // selected cells do not count.
        for (const QModelIndex &index : Grid()->selectionModel()->selectedColumns())
            columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex &index : Grid()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }
    bool isColumnSelected(int Column) const override { return Grid()->selectionModel()->isColumnSelected(Column); }
    bool isRowSelected(int Row) const override { return Grid()->selectionModel()->isRowSelected(Row); }
    bool selectRow(int Row) override
    {
        Grid()->selectRow(Row);
        return true;
    }
    bool selectColumn(int Column) override
    {
        Grid()->selectColumn(Column);
        return true;
    }
    bool unselectRow(int Row) override { return Unselect(Grid()->model()->index(Row, 0), QItemSelectionModel::Rows); }
    bool unselectColumn(int Column) override
    {
        return Unselect(Grid()->model()->index(0, Column), QItemSelectionModel::Columns);
    }
    // Rows or columns came or went: the cells are made afresh at their new places.
    void modelChange(QAccessibleTableModelChangeEvent *) override { ForgetCells(); }

private:
    // The cast holds because the constructor accepts no other type of widget.
    TOrvelColorStringGrid *Grid() const { return static_cast<TOrvelColorStringGrid *>(widget()); }

    QAccessibleInterface *Cell(int Row, int Col) const
    {
        // The row fills the upper 32 bits and the column the lower. Going through quint32 stops a
        // column of -1 from spreading into the row's half: row 2, column -1 gives
        // 0x00000002FFFFFFFF.
        const quint64 key = (quint64(quint32(Row)) << 32) | quint32(Col);
        // An id whose object has been deleted yields null, and a new cell then replaces it under
        // the same key.
        if (const auto known = FCells.constFind(key); known != FCells.cend())
            if (QAccessibleInterface *cell = QAccessible::accessibleInterface(*known))
                return cell;
        auto *cell = new TGridCellAccessible(Grid(), Row, Col);
        // Registering hands the object to Qt, which gives back the id under which it is later
        // found and deleted.
        FCells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    void ForgetCells()
    {
        // Pointers to cells handed out earlier are dead after this loop, and the ids are useless,
        // hence the clear(). as_const keeps the loop from detaching the hash.
        for (const QAccessible::Id id : std::as_const(FCells))
            QAccessible::deleteAccessibleInterface(id);
        FCells.clear();
    }
    // Index is any one cell of the row or column, and Span widens the deselection to the whole of
    // it. A position outside the grid gives an invalid index and the answer false.
    bool Unselect(const QModelIndex &Index, QItemSelectionModel::SelectionFlag Span)
    {
        if (!Index.isValid())
            return false;
        Grid()->selectionModel()->select(Index, QItemSelectionModel::Deselect | Span);
        return true;
    }

    // The cells made so far, by row and column: each keeps its id while the grid lives.
    mutable QHash<quint64, QAccessible::Id> FCells;
};

} // namespace

// Makes a new object at each call and keeps no hold on it; the signature fits the Make argument of
// InstallAccessibleFactory.
QAccessibleInterface *MakeColorGridAccessible(TOrvelColorStringGrid &Grid)
{
    return new TColorGridAccessible(&Grid);
}

} // namespace qorv
