/*
 * Draws an arrow as a window of its own shape and places it in the middle of the primary screen at
 * first. The mask and the painting use the same path, so they must change together.
 */
#include "ui/training/windows/FormPointer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace qorv {

namespace {

// An arrow with its tip at the top-left corner, where the pointer's position is.
QPainterPath PointerShape()
{
    // The points reach to x = 58 and y = 78, within the fixed 115 x 80 window.
    QPainterPath path;
    path.moveTo(2, 2);
    path.lineTo(2, 70);
    path.lineTo(20, 52);
    path.lineTo(34, 78);
    path.lineTo(46, 72);
    path.lineTo(32, 46);
    path.lineTo(58, 46);
    path.closeSubpath();
    return path;
}

} // namespace

TFormPointer::TFormPointer(QWidget *parent) : TDraggableWindow(parent)
{
    setObjectName(QStringLiteral("FormPointer"));
    setFixedSize(115, 80);
    setAttribute(Qt::WA_TranslucentBackground);
    // The small square keeps the window's corner at (0, 0) in the mask, as the tip itself starts
    // at (2, 2).
    setMask(QRegion(PointerShape().toFillPolygon().toPolygon()).united(QRect(0, 0, 4, 4)));
    // Without a screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TFormPointer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(255, 255, 210));
    painter.drawPath(PointerShape());
}


} // namespace qorv

#include "moc_FormPointer.cpp"
