/*
 * Makes lamp pictures in two steps: LedTemplate draws a shape in fixed colours, and LedPicture
 * recolours its face and surround with FloodFill. The fills rely on closed rings between the two
 * areas and on exact colours, so a gap in an outline or a smoothed edge would spoil the result.
 * Finished pictures stay in a static cache inside LedPicture.
 */
#include "foundation/controls/LedImages.h"

#include "foundation/controls/FrameDrawing.h"

#include <QHash>
#include <QList>
#include <QPainter>
#include <cmath>

namespace qorv {

namespace {

const QRgb Lime = qRgb(0x00, 0xFF, 0x00);
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);
const QRgb Black = qRgb(0x00, 0x00, 0x00);
const QRgb Grey = qRgb(0x80, 0x80, 0x80);
const QRgb Silver = qRgb(0xC0, 0xC0, 0xC0);

bool IsRound(TLEDStyle style)
{
    return style == LEDSmall || style == LEDLarge;
}

// A round lamp: face, one-pixel outline and one-pixel bezel as rings around the centre. Adjacent
// pixels differ in distance by at most 1, so each ring closes the area inside it.
void DrawRoundLamp(QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    const double c = (w - 1) / 2.0;
    // The centre is taken from the width for both axes, so the image must be square. At 16 x 16, c
    // is 7.5 and outline 6: the face reaches to distance 5, the black ring to 6 and the bezel to
    // 7.
    const double outline = std::min(w, h) / 2.0 - 2.0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - c, y - c);
            if (d <= outline - 1.0)
                image.setPixel(x, y, Lime);
            else if (d <= outline)
                image.setPixel(x, y, Black);
            else if (d <= outline + 1.0)
                image.setPixel(x, y, (x - c) + (y - c) < 0 ? Grey : White); // a sunken socket
        }
    }
    // The highlight lies up and left of the centre: size 16 gives int(4.5) + 1 = 5, size 22 gives
    // int(6.0) + 1 = 7.
    const int spot = int(c - outline / 2.0) + 1;
    image.setPixel(spot, spot, White);
    image.setPixel(spot + 1, spot, White);
    image.setPixel(spot, spot + 1, White);
}

// A square or oblong lamp: a sunken socket two pixels in from every edge, its black outline and the
// face inside.
void DrawOblongLamp(QPainter &painter, const QRect &bounds)
{
    const QRect socket = bounds.adjusted(2, 2, -2, -2);
    painter.fillRect(socket, QColor(Lime));
    DrawFrame(painter, socket, QColor(Grey), QColor(White));
    DrawFrame(painter, socket.adjusted(1, 1, -1, -1), QColor(Black), QColor(Black));
    painter.fillRect(5, 5, 2, 1, QColor(White));
    painter.fillRect(5, 6, 1, 1, QColor(White));
}

} // namespace

QSize LedSize(TLEDStyle style)
{
    switch (style) {
    case LEDLarge:
    case LEDSqLarge:
        return {22, 22};
    case LEDVertical:
        return {16, 22};
    case LEDHorizontal:
        return {22, 16};
    case LEDSmall:
    case LEDSqSmall:
        break;
    }
    return {16, 16};
}

QImage LedTemplate(TLEDStyle style, bool bordered)
{
    QImage image(LedSize(style), QImage::Format_RGB32);
    image.fill(Silver);
    if (IsRound(style))
        DrawRoundLamp(image);
    QPainter painter(&image);
    if (!IsRound(style))
        DrawOblongLamp(painter, image.rect());
    if (bordered)
        DrawFrame(painter, image.rect(), QColor(White), QColor(Grey));
    // End before the return: the painter's destructor would run only after the result has been
    // made from the image.
    painter.end();
    return image;
}

QImage LedPicture(TLEDStyle style, bool bordered, QRgb lamp, QRgb border)
{
    // With one value for all border colours, bordered lamps of the same colour share a single
    // cache entry.
    if (bordered)
        border = 0; // the surround keeps the frame's colours
    const quint64 key = (quint64(lamp) << 32) | border;
    // The array bound relies on LEDHorizontal being the last style; one added after it would index
    // past the end.
    static QHash<quint64, QImage> cache[2][LEDHorizontal + 1];
    QImage &picture = cache[bordered][style][key];
    // The lookup inserts a null image for a new key, which marks a picture still to be made.
    if (picture.isNull()) {
        picture = LedTemplate(style, bordered);
        FloodFill(picture, QPoint(picture.width() / 2, picture.height() / 2), lamp);
        if (!bordered)
            FloodFill(picture, QPoint(0, 0), border);
    }
    return picture;
}

void FloodFill(QImage &image, QPoint start, QRgb fillColor)
{
    if (!image.rect().contains(start))
        return;
    const QRgb target = image.pixel(start);
    // Without this return, filled pixels would still match target and be queued again without end.
    if (target == fillColor)
        return;
    QList<QPoint> pending{start};
    image.setPixel(start, fillColor);
    while (!pending.isEmpty()) {
        const QPoint p = pending.takeLast();
        for (const QPoint next : {QPoint(p.x() + 1, p.y()), QPoint(p.x() - 1, p.y()),
                                  QPoint(p.x(), p.y() + 1), QPoint(p.x(), p.y() - 1)}) {
            if (image.rect().contains(next) && image.pixel(next) == target) {
                // Colouring a pixel before queueing it keeps it from being queued a second time by
                // another neighbour.
                image.setPixel(next, fillColor);
                pending.append(next);
            }
        }
    }
}

} // namespace qorv
