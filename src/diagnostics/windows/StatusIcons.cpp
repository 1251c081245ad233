/*
 * Draws the status balls in code, so the icons need no image files.
 */
#include "diagnostics/windows/StatusIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

#include <array>

namespace qorv {

namespace {

QPixmap Ball(const QColor &Colour)
{
    QPixmap picture(16, 16);
    // A new pixmap's contents are undefined, so the corners around the ball must be cleared first.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shine(QPointF(6, 6), 8);
    shine.setColorAt(0, Colour.lighter(170));
    shine.setColorAt(1, Colour.darker(120));
    painter.setBrush(shine);
    painter.setPen(Colour.darker(160));
    // The circle spans 1.5 to 14.5, which leaves room for its smoothed outline inside the 16
    // pixels.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return picture;
}

} // namespace

QIcon StatusIcon(int ImageIndex)
{
    // Drawn on demand: a static picture would outlive the application object.
    static const std::array<QColor, 4> colours{QColor(0, 170, 0), QColor(230, 200, 0), QColor(210, 0, 0),
                                               QColor(150, 150, 150)};
    if (ImageIndex < 2 || ImageIndex > 5)
        return QIcon();
    // Index 2 takes the first colour and 5 the last.
    return QIcon(Ball(colours[size_t(ImageIndex - 2)]));
}

} // namespace qorv
