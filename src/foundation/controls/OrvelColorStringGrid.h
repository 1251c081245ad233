#pragma once
// A text grid whose owner colours cells, gives them pictures, turns columns into check boxes and
// draws the loop wiring map in them, all decided per cell by events asked while the grid paints.
// Like a classic string grid its title rows and columns are ordinary rows and columns (FixedRows,
// FixedCols), so cell numbers count them; Cells takes the column first.
#include "foundation/controls/GridTypes.h"
#include "foundation/controls/ImageList.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QTableWidget>

#include <bitset>
#include <functional>

namespace qorv {

class TOrvelColorStringGrid;

// The column numbers of a CheckBoxColumns text in order: every run of decimal digits is one number,
// anything else separates them, numbers above 255 are dropped ("2;12x300,5" gives 2, 12, 5).
QList<int> ParseCheckBoxColumns(const QString &text);

// Per-cell events. Reference parameters come in with a starting value and are read back.
using TColorEvent = std::function<void(TOrvelColorStringGrid *sender, int aRow, int aCol,
                                       TGridDrawState aState, QBrush &aBrush, QFont &aFont,
                                       QColor &aFontColor)>;
using TImageIndexEvent = std::function<void(TOrvelColorStringGrid *sender, int aRow, int aCol,
                                            TGridDrawState aState, int &aImageIndex,
                                            TOrvelAlign &aBitmapAlign)>;
using TBitmapEvent = std::function<void(TOrvelColorStringGrid *sender, int aRow, int aCol,
                                        TGridDrawState aState, QPixmap &aBitmap, TOrvelAlign &aBitmapAlign,
                                        bool &aDrawBackGround, QColor &aBackGroundColor)>;
using TWireStyleEvent = std::function<void(TOrvelColorStringGrid *sender, int aRow, int aCol,
                                           TUlmWireStyle &aWireStyle, QColor &aWireColor)>;
using TBindingEvent = std::function<void(TOrvelColorStringGrid *sender, int aRow, int aCol,
                                         TUlmBindStyle &aBindStyle, QColor &aBindColor)>;
using TTextInfoEvent = std::function<void(TOrvelColorStringGrid *sender, int aRow, int aCol,
                                          TTextAlign &aTextAlign, int &aIndent, QColor &aTextColor)>;
// After the ordinary drawing of a text cell (not a check box, wire or bitmap cell): the owner may
// draw more on it with the painter given.
using TDrawCellEvent = std::function<void(TOrvelColorStringGrid *sender, int aCol, int aRow, const QRect &rect,
                                          TGridDrawState state, QPainter &canvas)>;
using TCheckableEvent = std::function<void(TOrvelColorStringGrid *sender, int aRow, int aCol, bool &checkable)>;

class TOrvelColorStringGrid : public QTableWidget
{
    Q_OBJECT
public:
    enum TGridOption {
        goColSizing = 0x1,         // column borders in the title rows can be dragged
        goRowSelect = 0x2,         // whole rows are selected
        goDrawFocusSelected = 0x4, // the current cell is highlighted like the rest of the selection
    };
    Q_DECLARE_FLAGS(TGridOptions, TGridOption)

    explicit TOrvelColorStringGrid(QWidget *parent = nullptr);

    int ColCount() const { return columnCount(); }
    void SetColCount(int value) { setColumnCount(value); }
    int RowCount() const { return rowCount(); }
    void SetRowCount(int value) { setRowCount(value); }
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int value);
    bool IsFixedCell(int aCol, int aRow) const { return aCol < FFixedCols || aRow < FFixedRows; }
    QString Cells(int aCol, int aRow) const;
    void SetCells(int aCol, int aRow, const QString &value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions value);
    // The background of ordinary cells.
    QColor Color() const;
    void SetColor(const QColor &value);
    QColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(const QColor &value);
    // Check boxes get a sunken 3D frame when set and the grid colour is not white.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);

    QString CheckBoxColumns() const { return FCheckBoxColumns; }
    void SetCheckBoxColumns(const QString &value);
    bool IsCheckBoxColumn(int aCol) const;
    QFont TitleFont() const { return FTitleFont; }
    void SetTitleFont(const QFont &value);
    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *value) { FImages = value; }
    // Background of the even-numbered rows; an invalid colour switches it off.
    QColor AlternatingRowColor() const { return FAlternatingRowColor; }
    void SetAlternatingRowColor(const QColor &value) { FAlternatingRowColor = value; }

    TColorEvent OnGetCellColor;
    TImageIndexEvent OnGetImageIndex;
    TBitmapEvent OnGetBitmap;
    TWireStyleEvent OnGetWireStyle;
    TBindingEvent OnGetBindStyle;
    TTextInfoEvent OnGetTextInfo;
    TCheckableEvent OnIsCheckable;
    TDrawCellEvent OnDrawCell;

    // Whether the keyboard focus is on the grid or on a control inside it; only then is the current
    // cell drawn focused.
    bool IsActiveControl() const;
    // Paints one cell; the grid's item delegate calls it for every cell it shows.
    void DrawCell(QPainter &painter, const QRect &rect, int aCol, int aRow, TGridDrawState aState);
    // A click on the current cell: toggles a checkable check-box cell, else fires OnClick.
    void Click();

signals:
    void OnClick(qorv::TOrvelColorStringGrid *sender);
    // The current cell moved to a cell outside the title rows and columns.
    void cellSelected(int aCol, int aRow);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    int ColumnBorderAt(const QPoint &pos) const;
    void DrawText(QPainter &painter, const QRect &rect, const QString &text, const QColor &color);
    void DrawBitmapCell(QPainter &painter, const QRect &rect, const QPixmap &bitmap, TOrvelAlign align,
                        bool drawBackground, const QColor &background, const QString &text,
                        TTextAlign textAlign, int indent, const QColor &textColor);

    int FFixedCols = 1;
    int FFixedRows = 1;
    TGridOptions FOptions;
    QColor FFixedColor{0x00, 0x80, 0x80};
    bool FCtl3D = true;
    QString FCheckBoxColumns;
    std::bitset<256> FCheckBoxColumnSet;
    QFont FTitleFont;
    QPointer<TImageList> FImages;
    QColor FAlternatingRowColor;
    QPersistentModelIndex FPressedIndex;
    int FSizingColumn = -1;
};

} // namespace qorv

Q_DECLARE_OPERATORS_FOR_FLAGS(qorv::TOrvelColorStringGrid::TGridOptions)
