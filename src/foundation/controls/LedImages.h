#pragma once
// The lamp pictures of the LED indicator: a template per style in five fixed colours (lime face,
// white highlights, black outline, grey shading, silver surround), and the flood fill that recolours
// the face and the surround.
#include <QImage>
#include <QPoint>
#include <QSize>

namespace qorv {

enum TLEDStyle { LEDSmall, LEDLarge, LEDSqSmall, LEDSqLarge, LEDVertical, LEDHorizontal };

// The control size of a style: 16 x 16, 22 x 22, 16 x 16, 22 x 22, 16 x 22, 22 x 16.
QSize LedSize(TLEDStyle style);

// The uncoloured lamp of a style. The face is pure lime connected to the centre pixel
// (width / 2, height / 2); the bordered variant has a raised one-pixel frame (white top and left,
// dark grey bottom and right), the unbordered one a silver surround that reaches the pixel (0, 0).
QImage LedTemplate(TLEDStyle style, bool bordered);

// The template with its face filled with lamp and, unbordered, its surround with border. Pictures
// are kept once made (GUI thread only): a panel front shows many LEDs in few colours.
QImage LedPicture(TLEDStyle style, bool bordered, QRgb lamp, QRgb border);

// Replaces the 4-connected surface of the colour found at start with fillColor.
void FloodFill(QImage &image, QPoint start, QRgb fillColor);

} // namespace qorv
