#pragma once
// The decorations of the colour string grid's cells: check boxes, wiring-map connector lines and
// bracket boxes. Edges are taken as the grid gives them: R and B lie just outside the cell.
#include "foundation/controls/GridTypes.h"

#include <QColor>
#include <QPixmap>
#include <QRect>

class QPainter;

namespace qorv {

// The 10 x 10 check box centred in a cell, on the cell filled with the painter's brush. A sunken box
// has a two-pixel 3D frame and a bold cross, a plain one a one-pixel black frame and a thin cross.
void DrawCheckBox(QPainter &painter, const QRect &cell, bool checked, bool sunken,
                  const QColor &windowColor, const QColor &grayTextColor);

// The x offset of the vertical wire within a cell: 8 for tLeft, 200 for tRight, else half the width.
int WireColumn(TTextAlign textAlign, int cellWidth);

// A connector line drawn on the cell filled with the painter's brush.
void DrawWire(QPainter &painter, const QRect &cell, TUlmWireStyle style, const QColor &color,
              TTextAlign textAlign);

// The bracket-box parts, drawn on top of the cell in the order of the flags.
void DrawBindStyle(QPainter &painter, const QRect &cell, TUlmBindStyle style, const QColor &color);

// A copy of an image-list picture with the colour of its bottom-left pixel transparent; a
// picture that has transparency of its own is returned as it is.
QPixmap TransparentCopy(const QPixmap &picture);

} // namespace qorv
