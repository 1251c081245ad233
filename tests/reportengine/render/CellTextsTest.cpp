// Cell texts laid out once and drawn again look as the painter's own word-wrapped text does, in
// every alignment, wrapped, broken at line feeds, clipped, and drawn a second time from the layout.
#include "reportengine/render/CellTexts.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace qorv;

namespace {

// Draws each case into two equal blank images, once with the painter's own drawText and once
// through TCellTexts, and compares them pixel by pixel. Both sides draw the text twice, the second
// time moved, so that a reused layout is compared as well.
struct TCellCase
{
    const char *Name;
    QString Text;
    Qt::Alignment Align;
    QRectF Box;
    bool Bold;
};

QImage Blank()
{
    QImage image(420, 160, QImage::Format_RGB32);
    image.setDotsPerMeterX(5906); // 150 dpi
    image.setDotsPerMeterY(5906);
    image.fill(Qt::white);
    return image;
}

QFont CaseFont(bool Bold)
{
    // Bold also switches on underline, so one flag covers both. Hinting is off to keep letter
    // shapes from being fitted to the pixel grid.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9);
    font.setBold(Bold);
    font.setUnderline(Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TEST(CellTexts, DrawAsThePaintersWrappedTextDoes)
{
    const QString longText = QStringLiteral("A text long enough to wrap over several lines of its narrow cell");
    const TCellCase cases[] = {
        {"left", QStringLiteral("Zone 12"), Qt::AlignLeft, QRectF(10.5, 10.25, 200, 30), false},
        {"right", QStringLiteral("Smoke Detector"), Qt::AlignRight, QRectF(10, 10, 300.5, 40), false},
        {"centre, bold and underlined", QStringLiteral("Loop 1"), Qt::AlignHCenter, QRectF(3, 20, 250, 25), true},
        {"wrapped, right", longText, Qt::AlignRight, QRectF(20, 5, 120.25, 150), false},
        {"wrapped, centre", longText, Qt::AlignHCenter, QRectF(20, 5, 150, 150), false},
        {"line feeds", QStringLiteral("First\nSecond\r\nThird"), Qt::AlignLeft, QRectF(5, 5, 300, 150), false},
        {"clipped", longText, Qt::AlignLeft, QRectF(20, 40, 100, 30), false},
    };
    for (const TCellCase &cell : cases) {
        SCOPED_TRACE(cell.Name);
        const QFont font = CaseFont(cell.Bold);
        QImage expected = Blank();
        {
            QPainter painter(&expected);
            painter.setFont(font);
            // Vertical centring and word wrap are added here because Draw is given only the
            // horizontal alignment and must supply both itself.
            painter.drawText(cell.Box, int(cell.Align | Qt::AlignVCenter | Qt::TextWordWrap), cell.Text);
            // The half pixel in the shift shows whether a kept layout is placed afresh or tied to
            // its first position.
            painter.drawText(cell.Box.translated(7.5, 3), int(cell.Align | Qt::AlignVCenter | Qt::TextWordWrap),
                             cell.Text);
        }
        QImage drawn = Blank();
        {
            QPainter painter(&drawn);
            painter.setFont(font);
            // One object serves both draws; a new one for the second would have no layout to
            // reuse.
            TCellTexts texts(painter);
            texts.Draw(cell.Box, cell.Text, font, cell.Align);
            // The second time comes from the layout of the first.
            texts.Draw(cell.Box.translated(7.5, 3), cell.Text, font, cell.Align);
        }
        // Without this, two images left blank would count as equal.
        EXPECT_NE(drawn, Blank());
        EXPECT_EQ(drawn, expected);
    }
}

} // namespace
