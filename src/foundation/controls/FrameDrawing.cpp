/*
 * Fills four one-pixel strips instead of stroking an outline, so the painter's pen and brush stay
 * as the caller set them.
 */
#include "foundation/controls/FrameDrawing.h"

#include <QPainter>

namespace qorv {

void DrawFrame(QPainter &painter, const QRect &box, const QColor &topLeft, const QColor &bottomRight)
{
    painter.fillRect(box.left(), box.top(), box.width(), 1, topLeft);
    painter.fillRect(box.left(), box.top(), 1, box.height(), topLeft);
    painter.fillRect(box.left(), box.bottom(), box.width(), 1, bottomRight);
    painter.fillRect(box.right(), box.top(), 1, box.height(), bottomRight);
}

} // namespace qorv
