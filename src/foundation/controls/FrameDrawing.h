#pragma once
// The one-pixel frames that give the lamps and the check boxes their raised or sunken look.
#include <QColor>
#include <QRect>

class QPainter;

namespace qorv {

// A frame on the edge pixels of box: topLeft along the top row and the left column, bottomRight
// along the bottom row and the right column, which take the two corners they share with the others.
// Light on top and dark below looks raised; the other way round looks sunken.
void DrawFrame(QPainter &painter, const QRect &box, const QColor &topLeft, const QColor &bottomRight);

} // namespace qorv
