/*
 * Paints small decorations into grid cells and gives pictures a transparent background.
 * DrawCheckBox and DrawWire first fill the cell with the painter's current brush, so the caller
 * sets that brush beforehand. DrawBindStyle fills nothing, so it has to come after whatever paints
 * the cell. These routines may leave another pen or brush on the painter; a caller that needs its
 * own must set them again.
 */
#include "foundation/controls/GridDrawing.h"

#include "foundation/controls/FrameDrawing.h"

#include <QBitmap>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace qorv {

namespace {

// The cell's edges with R and B just outside it.
struct Edges
{
    // R and B differ from QRect's right() and bottom(): a cell at 10 that is 20 wide has R = 30,
    // while right() is 29.
    explicit Edges(const QRect &cell)
        : L(cell.left()), T(cell.top()), R(cell.left() + cell.width()), B(cell.top() + cell.height())
    {
    }
    int L, T, R, B;
};

void Line(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &color, int width)
{
    // A flat cap stops at the end points; the default square cap would lengthen a two-pixel line
    // by one pixel at both ends.
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(x1, y1, x2, y2);
}

// The outline of a box from (x1, y1) to just before (x2, y2): a one-pixel pen draws a rectangle or
// ellipse one pixel wider and higher than the QRect it is given.
QRect BoxInside(int x1, int y1, int x2, int y2)
{
    // From (2, 2) to (10, 10) this gives 7 x 7, which the pen draws as 8 x 8, covering pixels 2 to
    // 9.
    return {x1, y1, x2 - x1 - 1, y2 - y1 - 1};
}

} // namespace

void DrawCheckBox(QPainter &painter, const QRect &cell, bool checked, bool sunken,
                  const QColor &windowColor, const QColor &grayTextColor)
{
    painter.fillRect(cell, painter.brush());
    const Edges e(cell);
    // An odd spare pixel goes to the right or bottom: a cell 21 wide at 0 gives l = 5, with 5
    // pixels free before the box and 6 after it.
    const int l = (e.L + e.R - 10) / 2;
    const int t = (e.T + e.B - 10) / 2;
    painter.fillRect(l, t, 10, 10, windowColor);
    if (sunken) {
        DrawFrame(painter, QRect(l, t, 10, 10), QColor(0x80, 0x80, 0x80), Qt::white);
        DrawFrame(painter, QRect(l + 1, t + 1, 8, 8), Qt::black, grayTextColor);
        if (checked) {
            // Three parallel lines along each diagonal of the 6 x 6 inside.
            for (int i = 0; i < 6; ++i) {
                for (int d = -1; d <= 1; ++d) {
                    const int y = i + d;
                    // The outer two of the three lines leave the inside at its ends; skipping
                    // those rows keeps the cross off the frame.
                    if (y < 0 || y > 5)
                        continue;
                    painter.fillRect(l + 2 + i, t + 2 + y, 1, 1, Qt::black);
                    painter.fillRect(l + 7 - i, t + 2 + y, 1, 1, Qt::black);
                }
            }
        }
        return;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(l, t, 9, 9);
    if (checked) {
        painter.drawLine(l, t, l + 9, t + 9);
        painter.drawLine(l + 9, t, l, t + 9);
    }
}

int WireColumn(TTextAlign textAlign, int cellWidth)
{
    switch (textAlign) {
    case tLeft:
        return 8;
    case tRight:
        return 200;
    case tCenter:
        break;
    }
    return cellWidth / 2;
}

void DrawWire(QPainter &painter, const QRect &cell, TUlmWireStyle style, const QColor &color,
              TTextAlign textAlign)
{
    painter.fillRect(cell, painter.brush());
    const Edges e(cell);
    const int h = (e.B - e.T) / 2;
    const int c = WireColumn(textAlign, cell.width());
    const int x = e.L + c;
    const int y = e.T + h;
    const QColor black(Qt::black);
    // The NO_ styles still draw the arm they name, but in black instead of the wire's colour.
    switch (style) {
    case wsT:
        Line(painter, e.L - 1, y, e.R, y, color, 2);
        Line(painter, x, y, x, e.B, color, 2);
        break;
    case wsT_NO_RIGHT:
        Line(painter, e.L - 1, y, e.R - c, y, color, 2);
        Line(painter, e.R - c, y, e.R, y, black, 2);
        Line(painter, x, y, x, e.B, color, 2);
        break;
    case wsT_NO_BOTTOM:
        Line(painter, e.L - 1, y, e.R, y, color, 2);
        Line(painter, x, y, x, e.B, black, 2);
        break;
    case wsVERT_BAR:
        Line(painter, x, e.T, x, e.B, color, 2);
        break;
    case wsSIDEWAYS_T:
        Line(painter, x, e.T, x, e.B, color, 2);
        Line(painter, x, y, e.R, y, color, 2);
        break;
    case wsSIDEWAYS_T_NO_RIGHT:
        Line(painter, x, e.T, x, e.B, color, 2);
        Line(painter, x, y, e.R, y, black, 2);
        break;
    case wsSIDEWAYS_T_NO_BOTTOM:
        // The change to black is measured from the bottom: at a height of 21, h is 10 and it comes
        // at T + 11, one row below y; at an even height it falls on y.
        Line(painter, x, e.T, x, e.B - h, color, 2);
        Line(painter, x, e.B - h, x, e.B, black, 2);
        Line(painter, x, y, e.R, y, color, 2);
        break;
    case wsSIDEWAYS_L:
        Line(painter, e.L - 1, y, x, y, color, 2);
        Line(painter, x, y, x, e.B, color, 2);
        break;
    case wsHORI_BAR:
        Line(painter, e.L - 1, y, e.R, y, color, 2);
        break;
    case wsMULTI_LINK:
        // Two lines of two pixels, four apart, leave a gap of two pixels between them.
        Line(painter, x - 2, e.T, x - 2, e.B, color, 2);
        Line(painter, x + 2, e.T, x + 2, e.B, color, 2);
        break;
    case wsEXPAND: {
        const int r = std::min(c, h);
        // The extra pixel at even widths keeps the circle centred on x. With L = 0, tCenter and r
        // = 8, widths 20 and 21 both give x = 10 and right = 19, so the outline spans columns 2 to
        // 18.
        const int right = e.R - c + r + (cell.width() % 2 == 0 ? 1 : 0);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, 1));
        painter.drawEllipse(BoxInside(x - r, y - r, right, e.B - h + r));
        Line(painter, x, y - r, x, y + r, color, 1);
        Line(painter, x - r, y, x + r, y, color, 1);
        break;
    }
    case wsSQUARE:
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, 1));
        painter.drawRect(BoxInside(e.L + 2, e.T + 2, e.R - 1, e.B - 1));
        Line(painter, x, e.T + 2, x, e.B - 3, color, 1);
        Line(painter, e.L + 2, y, e.R - 3, y, color, 1);
        break;
    case wsNONE:
        break;
    }
}

void DrawBindStyle(QPainter &painter, const QRect &cell, TUlmBindStyle style, const QColor &color)
{
    const Edges e(cell);
    painter.setBrush(Qt::NoBrush);
    // The top part rises four pixels above the cell, so it shows only if the painter's clip admits
    // that strip and the row above is not painted later. Both polylines share the top row, which
    // makes the sides two pixels thick and the top one.
    if (style & bsBOX_TOP) {
        painter.setPen(QPen(color, 1));
        painter.drawPolyline(QPolygon({QPoint(e.L, e.B), QPoint(e.L, e.T - 4), QPoint(e.R - 1, e.T - 4),
                                       QPoint(e.R - 1, e.B)}));
        painter.drawPolyline(QPolygon({QPoint(e.L + 1, e.B), QPoint(e.L + 1, e.T - 4),
                                       QPoint(e.R - 2, e.T - 4), QPoint(e.R - 2, e.B)}));
    }
    if (style & bsBOX_MIDDLE) {
        // Centred here, a two-pixel line covers the same columns as the paired polylines of the
        // top and bottom parts, so the sides run on from row to row.
        Line(painter, e.L + 1, e.T, e.L + 1, e.B + 1, color, 2);
        Line(painter, e.R - 1, e.T, e.R - 1, e.B + 1, color, 2);
    }
    if (style & bsBOX_BOTTOM) {
        painter.setPen(QPen(color, 1));
        painter.drawPolyline(QPolygon({QPoint(e.L, e.T), QPoint(e.L, e.B - 1), QPoint(e.R - 1, e.B - 1),
                                       QPoint(e.R - 1, e.T - 1)}));
        painter.drawPolyline(QPolygon({QPoint(e.L + 1, e.T), QPoint(e.L + 1, e.B - 1),
                                       QPoint(e.R - 2, e.B - 1), QPoint(e.R - 2, e.T - 1)}));
    }
    if (style & bsEOL) {
        QPolygon zigzag;
        // Odd points lie high and even ones low, so the line starts and ends high, from L + 5 to L
        // + 45 whatever the cell's width.
        for (int k = 1; k <= 9; ++k)
            zigzag << QPoint(e.L + 5 * k, k % 2 == 1 ? e.B - 11 : e.B - 1);
        painter.setPen(QPen(color, 1));
        painter.drawPolyline(zigzag);
    }
}

QPixmap TransparentCopy(const QPixmap &picture)
{
    // A null picture has to leave here, as it has no bottom-left pixel to read.
    if (picture.isNull() || picture.hasAlphaChannel())
        return picture;
    QPixmap copy = picture;
    const QColor key = picture.toImage().pixelColor(0, picture.height() - 1);
    // The mask takes in all pixels of the key colour, also those enclosed by the drawing. Setting
    // it detaches the copy, so the caller's picture stays unchanged.
    copy.setMask(picture.createMaskFromColor(key, Qt::MaskInColor));
    return copy;
}

} // namespace qorv
