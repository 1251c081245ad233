/*
 * Paints a table whose look is decided cell by cell through callbacks, and handles its mouse and
 * keyboard use. The view calls GridCellDelegate, which works out the cell's state and passes it to
 * DrawCell; that asks the callbacks and then draws a check box, a picture, a wire or plain text. A
 * mouse press either starts a column drag, kept in FSizingColumn, or remembers the cell in
 * FPressedIndex, and a release over that same cell leads to Click. Title cells are ordinary model
 * cells, told apart by IsFixedCell, so painting, pressing and cursor movement each check for them.
 */
#include "foundation/controls/OrvelColorStringGrid.h"

#include "foundation/controls/AccessibleFactory.h"
#include "foundation/controls/ColorGridAccessible.h"
#include "foundation/controls/GridDrawing.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace qorv {

namespace {

// Hands every cell to the grid's own drawing.
class GridCellDelegate : public QStyledItemDelegate
{
public:
    explicit GridCellDelegate(TOrvelColorStringGrid *grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column();
        const int row = index.row();
        TGridDrawState state;
        // A title cell gets gdFixed alone, even inside a selected row, so DrawCell gives it the
        // title look.
        if (FGrid->IsFixedCell(col, row)) {
            state |= gdFixed;
        } else {
            if (option.state & QStyle::State_Selected)
                state |= gdSelected;
            if (index == FGrid->currentIndex() && FGrid->IsActiveControl())
                state |= gdFocused;
        }
        FGrid->DrawCell(*painter, option.rect, col, row, state);
        if (state & gdFocused) {
            painter->save();
            painter->setPen(QPen(FGrid->palette().color(QPalette::Text), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            // drawRect draws one pixel beyond the width and height, so the frame is shrunk by one
            // to stay inside the cell.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

private:
    TOrvelColorStringGrid *FGrid;
};

// A picture laid on white, for drawing combined with AND: its transparent parts keep the colour
// under them.
QPixmap OpaqueOnWhite(const QPixmap &bitmap)
{
    QPixmap opaque(bitmap.size());
    // White has all colour bits set, and AND with set bits leaves the other colour unchanged.
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawPixmap(0, 0, bitmap);
    return opaque;
}

} // namespace

QList<int> ParseCheckBoxColumns(const QString &text)
{
    // The bounds check is also what ends the inner loop when a number stands at the end of the
    // text.
    const auto isDigit = [&text](qsizetype i) {
        return i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
    };
    QList<int> columns;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isDigit(i)) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (isDigit(end))
            ++end;
        bool ok = false;
        const int column = text.mid(i, end - i).toInt(&ok);
        // A run of digits too long for an int fails to convert and is dropped like a number above
        // 255. The limit matches the 256 bits of FCheckBoxColumnSet.
        if (ok && column <= 255)
            columns.append(column);
        i = end;
    }
    return columns;
}

TOrvelColorStringGrid::TOrvelColorStringGrid(QWidget *parent) : QTableWidget(parent)
{
    InstallAccessibleFactory<TOrvelColorStringGrid, MakeColorGridAccessible>();
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The small minimum lets a column be dragged down to one pixel, the lower limit mouseMoveEvent
    // uses.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(24);
    setColumnCount(5);
    setRowCount(5);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate; the grid passed as parent deletes it.
    setItemDelegate(new GridCellDelegate(this));
    SetOptions({});
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        // Row and column are -1 when no cell is current. The Qt signal gives the row first,
        // cellSelected the column first.
        if (row >= 0 && col >= 0 && !IsFixedCell(col, row))
            emit cellSelected(col, row);
    });
}

void TOrvelColorStringGrid::SetFixedCols(int value)
{
    FFixedCols = std::max(0, value);
    viewport()->update();
}

void TOrvelColorStringGrid::SetFixedRows(int value)
{
    FFixedRows = std::max(0, value);
    viewport()->update();
}

QString TOrvelColorStringGrid::Cells(int aCol, int aRow) const
{
    // A cell that was never filled has no item and reads as empty text. QTableWidget takes the row
    // first, so the arguments change places here.
    const QTableWidgetItem *cell = item(aRow, aCol);
    return cell ? cell->text() : QString();
}

void TOrvelColorStringGrid::SetCells(int aCol, int aRow, const QString &value)
{
    if (QTableWidgetItem *cell = item(aRow, aCol))
        cell->setText(value);
    else
        setItem(aRow, aCol, new QTableWidgetItem(value));
}

void TOrvelColorStringGrid::SetOptions(TGridOptions value)
{
    FOptions = value;
    setSelectionBehavior(FOptions & goRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Without tracking, moves arrive only while a button is held, and the split cursor could not
    // appear on hovering over a border.
    setMouseTracking(FOptions & goColSizing);
    viewport()->update();
}

QColor TOrvelColorStringGrid::Color() const
{
    return palette().color(QPalette::Base);
}

void TOrvelColorStringGrid::SetColor(const QColor &value)
{
    // The colour lives in the palette's Base role and not in a field of its own, so Color reads it
    // back from there.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, value);
    setPalette(colours);
}

void TOrvelColorStringGrid::SetFixedColor(const QColor &value)
{
    FFixedColor = value;
    viewport()->update();
}

void TOrvelColorStringGrid::SetCtl3D(bool value)
{
    FCtl3D = value;
    viewport()->update();
}

void TOrvelColorStringGrid::SetCheckBoxColumns(const QString &value)
{
    FCheckBoxColumns = value;
    FCheckBoxColumnSet.reset();
    // The parser lets through 0 to 255 only, so set, which throws for a position outside the
    // bitset, always gets a valid one. Repeated numbers set the same bit again.
    for (const int column : ParseCheckBoxColumns(value))
        FCheckBoxColumnSet.set(size_t(column));
    viewport()->update();
}

bool TOrvelColorStringGrid::IsCheckBoxColumn(int aCol) const
{
    // The range is tested first because test throws for a position outside the bitset.
    return aCol >= 0 && aCol < int(FCheckBoxColumnSet.size()) && FCheckBoxColumnSet.test(size_t(aCol));
}

void TOrvelColorStringGrid::SetTitleFont(const QFont &value)
{
    FTitleFont = value;
    viewport()->update();
}

void TOrvelColorStringGrid::DrawCell(QPainter &painter, const QRect &rect, int aCol, int aRow,
                                     TGridDrawState aState)
{
    // Everything a cell sets on the painter, the AND copy mode of a bitmap included, ends with it.
    painter.save();
    QFont font = this->font();
    QBrush brush;
    QColor fontColor;
    if (aState & gdFixed) {
        font = FTitleFont;
        brush = FFixedColor;
        fontColor = palette().color(QPalette::WindowText);
    } else if ((aState & gdSelected)
               && (!(aState & gdFocused) || (FOptions & (goDrawFocusSelected | goRowSelect)))) {
        // The focused cell reaches this branch only with goDrawFocusSelected or goRowSelect;
        // otherwise it keeps the ordinary colours and is marked by the delegate's dotted frame
        // alone.
        brush = palette().color(QPalette::Highlight);
        fontColor = palette().color(QPalette::HighlightedText);
    } else {
        // Row numbers include the title rows: with one fixed row, the tinted rows are 2, 4, 6 and
        // so on, since row 0 has already taken the title branch.
        brush = FAlternatingRowColor.isValid() && aRow % 2 == 0 ? FAlternatingRowColor : Color();
        fontColor = palette().color(QPalette::Text);
    }
    if (OnGetCellColor)
        OnGetCellColor(this, aRow, aCol, aState, brush, font, fontColor);

    QPixmap bitmap;
    TOrvelAlign bitmapAlign = bLeft;
    if (OnGetImageIndex && FImages) {
        // An index left at -1 means no picture from the list. OnGetBitmap is asked afterwards, so
        // it receives this picture and may replace it.
        int imageIndex = -1;
        OnGetImageIndex(this, aRow, aCol, aState, imageIndex, bitmapAlign);
        if (imageIndex != -1)
            bitmap = TransparentCopy(FImages->Picture(imageIndex));
    }
    bool drawBackground = false;
    // Taken after OnGetCellColor, so the picture's background starts out as the cell's final brush
    // colour.
    QColor background = brush.color();
    if (OnGetBitmap)
        OnGetBitmap(this, aRow, aCol, aState, bitmap, bitmapAlign, drawBackground, background);
    TUlmWireStyle wireStyle = wsNONE;
    QColor wireColor(Qt::black);
    if (OnGetWireStyle)
        OnGetWireStyle(this, aRow, aCol, wireStyle, wireColor);
    TUlmBindStyle bindStyle;
    QColor bindColor(Qt::black);
    if (OnGetBindStyle)
        OnGetBindStyle(this, aRow, aCol, bindStyle, bindColor);
    TTextAlign textAlign = tLeft;
    int indent = 0;
    QColor textColor = fontColor;
    // The colour applies to picture and plain text cells, the alignment to picture and wire cells,
    // and the indent to picture cells alone.
    if (OnGetTextInfo)
        OnGetTextInfo(this, aRow, aCol, textAlign, indent, textColor);

    // The drawing helpers below fill the cell with the painter's current brush, so it has to be
    // set before they run.
    painter.setBrush(brush);
    painter.setFont(font);
    const QString text = Cells(aCol, aRow);
    if (IsCheckBoxColumn(aCol) && !(aState & gdFixed)) {
        const bool checked = text.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
        // The box takes the system's colours, not the grid's own.
        const QPalette system = QApplication::palette();
        DrawCheckBox(painter, rect, checked, FCtl3D && Color() != QColor(Qt::white), system.color(QPalette::Base),
                     system.color(QPalette::Disabled, QPalette::Text));
    } else {
        // A picture wins over a wire, and a wire over plain text. OnDrawCell follows plain text
        // only, while the bind style is laid over all three.
        if (!bitmap.isNull()) {
            DrawBitmapCell(painter, rect, bitmap, bitmapAlign, drawBackground, background, text, textAlign,
                           indent, textColor);
        } else if (wireStyle != wsNONE) {
            DrawWire(painter, rect, wireStyle, wireColor, textAlign);
        } else {
            DrawText(painter, rect, text, textColor);
            if (OnDrawCell)
                OnDrawCell(this, aCol, aRow, rect, aState, painter);
        }
        DrawBindStyle(painter, rect, bindStyle, bindColor);
    }
    painter.restore();
}

bool TOrvelColorStringGrid::IsActiveControl() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void TOrvelColorStringGrid::DrawText(QPainter &painter, const QRect &rect, const QString &text,
                                     const QColor &color)
{
    painter.fillRect(rect, painter.brush());
    // The clip ends with this save and restore, so an OnDrawCell handler called afterwards is not
    // bound by it.
    painter.save();
    painter.setClipRect(rect);
    painter.setPen(color);
    painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}

void TOrvelColorStringGrid::DrawBitmapCell(QPainter &painter, const QRect &rect, const QPixmap &bitmap,
                                           TOrvelAlign align, bool drawBackground, const QColor &background,
                                           const QString &text, TTextAlign textAlign, int indent,
                                           const QColor &textColor)
{
    // These are one past the last pixel, unlike QRect::right() and bottom(): a cell at left 10 and
    // 50 wide gives 60, not 59.
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    int down = 0;   // vertical offset of the side-aligned bitmaps
    int across = 0; // horizontal offset of the top- and bottom-aligned ones
    switch (align) {
    case bLeftCenter:
    case bRightCenter:
        // A picture 16 high in a cell 24 high moves down by 4; one taller than the cell gets a
        // negative offset and starts above it.
        down = (rect.height() - bitmap.height()) / 2;
        break;
    case bTopCenter:
    case bBottomCenter:
        across = (rect.width() - bitmap.width()) / 2;
        break;
    case bTopRight:
    case bBottomRight:
        across = rect.width() - bitmap.width();
        break;
    default:
        break;
    }
    painter.fillRect(rect, painter.brush());

    // The text gets what the picture leaves over: the side the picture stands on is cut off by its
    // width or height.
    QRect textArea = rect;
    QPoint at;
    switch (align) {
    case bLeft:
    case bLeftCenter:
        at = QPoint(rect.left(), rect.top() + down);
        textArea.setLeft(rect.left() + bitmap.width());
        break;
    case bRight:
    case bRightCenter:
        at = QPoint(right - bitmap.width(), rect.top() + down);
        // QRect edges are inclusive, hence the -1. With right at 60 and a picture 16 wide, the
        // picture starts at 44 and the text area ends at 43.
        textArea.setRight(right - bitmap.width() - 1);
        break;
    case bBottom:
    case bBottomCenter:
    case bBottomLeft:
    case bBottomRight:
        at = QPoint(rect.left() + across, bottom - bitmap.height());
        textArea.setBottom(bottom - bitmap.height() - 1);
        break;
    case bTop:
    case bTopCenter:
    case bTopLeft:
    case bTopRight:
        at = QPoint(rect.left() + across, rect.top());
        textArea.setTop(rect.top() + bitmap.height());
        break;
    }
    if (drawBackground) {
        // The bitmap is combined with AND onto its background colour.
        painter.fillRect(QRect(at, bitmap.size()), background);
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawPixmap(at, OpaqueOnWhite(bitmap));
        // The text below is drawn with the same painter and would otherwise be combined with AND
        // too.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        painter.drawPixmap(at, bitmap);
    }

    painter.save();
    painter.setClipRect(rect);
    painter.setPen(textColor);
    const int lineHeight = painter.fontMetrics().height();
    // One blank is the least distance from the edge, so an indent of 0 gives one and 3 gives four.
    // They go before left-aligned and after right-aligned text; centred text gets none.
    const QString blanks(indent + 1, QLatin1Char(' '));
    int top = textArea.top();
    // Only the pair "\r\n" starts a new line. Lines that run past the cell's bottom are cut off by
    // the clip.
    for (const QString &line : text.split(QLatin1String("\r\n"))) {
        const QRect lineRect(textArea.left(), top, textArea.width(), lineHeight);
        if (textAlign == tLeft)
            painter.drawText(lineRect, Qt::AlignLeft | Qt::TextSingleLine, blanks + line);
        else if (textAlign == tRight)
            painter.drawText(lineRect, Qt::AlignRight | Qt::TextSingleLine, line + blanks);
        else
            painter.drawText(lineRect, Qt::AlignHCenter | Qt::TextSingleLine, line);
        top += lineHeight;
    }
    painter.restore();
}

void TOrvelColorStringGrid::Click()
{
    const int col = currentColumn();
    const int row = currentRow();
    if (row >= 0 && col >= 0 && IsCheckBoxColumn(col) && !IsFixedCell(col, row)) {
        bool checkable = true;
        // The owner can refuse the toggle; the click then goes on to OnClick like one on an
        // ordinary cell.
        if (OnIsCheckable)
            OnIsCheckable(this, row, col, checkable);
        if (checkable) {
            // The tick is stored as the cell's text, "X" for checked and empty for unchecked, so
            // Cells reads it back. A toggle returns without emitting OnClick.
            SetCells(col, row, Cells(col, row) == QLatin1String("X") ? QString() : QStringLiteral("X"));
            viewport()->update();
            return;
        }
    }
    emit OnClick(this);
    viewport()->update();
}

int TOrvelColorStringGrid::ColumnBorderAt(const QPoint &pos) const
{
    const int row = rowAt(pos.y());
    // Borders respond in the title rows only; rowAt gives -1 below the last row.
    if (row < 0 || row >= FFixedRows)
        return -1;
    for (int col = 0; col < columnCount(); ++col) {
        const int border = columnViewportPosition(col) + columnWidth(col);
        // Two pixels either side count as a hit. An unscrolled first column 64 wide is caught from
        // x = 62 to 66. Where narrow columns put several borders in reach, the leftmost wins.
        if (std::abs(pos.x() - border) <= 2)
            return col;
    }
    return -1;
}

void TOrvelColorStringGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && (FOptions & goColSizing)) {
        // A press on a border returns before the base class sees it, so the current cell and the
        // selection stay as they are during the drag.
        FSizingColumn = ColumnBorderAt(pos);
        if (FSizingColumn >= 0)
            return;
    }
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || IsFixedCell(index.column(), index.row()))
        return; // title cells are never current
    // Other buttons clear the index, so their release cannot lead to Click. The persistent index
    // follows its cell when rows are inserted and turns invalid when the cell is removed.
    FPressedIndex = event->button() == Qt::LeftButton ? QPersistentModelIndex(index) : QPersistentModelIndex();
    QTableWidget::mousePressEvent(event);
}

void TOrvelColorStringGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (FSizingColumn >= 0) {
        // A column starting at 64 with the pointer at 150 becomes 86 wide; a pointer left of its
        // start gives the minimum of 1.
        setColumnWidth(FSizingColumn, std::max(1, pos.x() - columnViewportPosition(FSizingColumn)));
        return;
    }
    if ((FOptions & goColSizing) && ColumnBorderAt(pos) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
    QTableWidget::mouseMoveEvent(event);
}

void TOrvelColorStringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class never saw the press that began the drag, so it is not given the release
    // either, and no click follows.
    if (FSizingColumn >= 0) {
        FSizingColumn = -1;
        return;
    }
    // The index is copied and cleared before the base class runs, so it serves for one release
    // only.
    const QPersistentModelIndex pressed = FPressedIndex;
    FPressedIndex = QPersistentModelIndex();
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && pressed.isValid() && indexAt(event->position().toPoint()) == pressed)
        Click();
}

QModelIndex TOrvelColorStringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex index = QTableWidget::moveCursor(cursorAction, modifiers);
    if (!index.isValid())
        return index;
    // Moves that would land in the title area are pulled back to its edge: with one fixed row, Up
    // from row 1 asks for row 0 and gets row 1.
    const int row = std::max(index.row(), FFixedRows);
    const int col = std::max(index.column(), FFixedCols);
    // When the title rows or columns take up the whole grid there is no cell to go to, and the
    // current one is kept.
    if (row >= rowCount() || col >= columnCount())
        return currentIndex();
    return model()->index(row, col);
}

} // namespace qorv

#include "moc_ImageList.cpp"

#include "moc_OrvelColorStringGrid.cpp"
