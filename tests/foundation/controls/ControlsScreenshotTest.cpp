// The three controls together in one small window, as a user sees them. Set QORV_SCREENSHOT to a
// file name to keep a picture of the screen (run under a real X server such as Xvfb to look at it).
#include "foundation/controls/LomisALed.h"
#include "foundation/controls/OrvelColorStringGrid.h"
#include "foundation/controls/OrvelSpinEdit.h"

#include "WidgetTestHelpers.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qorv;

namespace {

// The window is a plain member and the parent of the controls, so it deletes them; the pointers
// below are good only as long as this struct lives.
struct ShowcaseWindow
{
    ShowcaseWindow()
    {
        window.setWindowTitle(QStringLiteral("Controls"));
        auto *layout = new QVBoxLayout(&window);

        auto *lamps = new QGridLayout;
        const TLEDStyle styles[] = {LEDSmall, LEDLarge, LEDSqSmall, LEDSqLarge, LEDVertical, LEDHorizontal};
        // The column picks the style and the row the condition: row 0 is lit with a border, row 1
        // is unlit with a border, row 2 is lit without a border but with a blue border colour.
        for (int column = 0; column < 6; ++column) {
            for (int row = 0; row < 3; ++row) {
                auto *led = new TLomisALed(&window);
                // A blinking lamp would make the pixels checked later depend on the moment of the
                // grab.
                led->SetBlink(false);
                led->SetLEDStyle(styles[column]);
                led->SetBordered(row != 2);
                if (row == 2)
                    led->SetBorderColor(QColor(0x30, 0x60, 0xC0));
                led->SetValue(row != 1);
                // Only this lamp gets its own lit colour; the check on its neighbour in column 0
                // expects the default green.
                if (column == 1 && row == 0)
                    led->SetTrueColor(Qt::red);
                lamps->addWidget(led, row, column);
                leds[row][column] = led;
            }
        }
        layout->addLayout(lamps);

        auto *spins = new QHBoxLayout;
        hours = new TOrvelSpinEdit(&window);
        hours->SetMaxValue(23);
        hours->SetLeadingZeros(2);
        hours->SetValue(7);
        minutes = new TOrvelSpinEdit(&window);
        minutes->SetMaxValue(59);
        minutes->SetLeadingZeros(2);
        // The minutes are linked to the hours above them. 45 lies within the maximum of 59, so
        // setting it must leave the hours at 7.
        minutes->SetLinkSpinUpper(hours);
        minutes->SetValue(45);
        spins->addWidget(new QLabel(QStringLiteral("Time"), &window));
        spins->addWidget(hours);
        spins->addWidget(minutes);
        spins->addStretch();
        layout->addLayout(spins);

        grid = new TOrvelColorStringGrid(&window);
        // Both counts include the title row and the number column, which leaves five rows of data.
        grid->SetColCount(5);
        grid->SetRowCount(6);
        // Column 3 shows boxes instead of text: the loop below puts X into rows 1, 3 and 5 for a
        // checked box and leaves rows 2 and 4 empty.
        grid->SetCheckBoxColumns(QStringLiteral("3"));
        grid->SetAlternatingRowColor(QColor(0xE0, 0xF0, 0xE0));
        const char *titles[] = {"", "Zone", "Label", "On", "Map"};
        for (int col = 0; col < 5; ++col)
            grid->SetCells(col, 0, QLatin1String(titles[col]));
        for (int row = 1; row < 6; ++row) {
            grid->SetCells(0, row, QString::number(row));
            grid->SetCells(1, row, QStringLiteral("Zone %1").arg(row));
            grid->SetCells(2, row, row % 2 ? QStringLiteral("Lobby") : QStringLiteral("Stairs"));
            grid->SetCells(3, row, row % 2 ? QStringLiteral("X") : QString());
        }
        // For cells outside the last column, and for its title, the early return leaves style and
        // colour as they were passed in.
        grid->OnGetWireStyle = [](TOrvelColorStringGrid *, int row, int col, TUlmWireStyle &style, QColor &colour) {
            if (col != 4 || row == 0)
                return;
            // The row is the index, so there must be an entry for each of the six rows. Row 0 has
            // returned already, which makes the first entry a filler: row 1 gets wsSIDEWAYS_L and
            // row 5 wsEXPAND.
            const TUlmWireStyle map[] = {wsNONE, wsSIDEWAYS_L, wsT, wsVERT_BAR, wsSIDEWAYS_T, wsEXPAND};
            style = map[row];
            colour = Qt::blue;
        };
        grid->OnGetTextInfo = [](TOrvelColorStringGrid *, int, int, TTextAlign &align, int &, QColor &) {
            align = tCenter;
        };
        // Five columns of 64 and six rows of 24, with 4 pixels more each way, make 324 by 148.
        grid->setFixedSize(5 * 64 + 4, 6 * 24 + 4);
        layout->addWidget(grid);
    }

    QWidget window;
    TLomisALed *leds[3][6] = {};
    TOrvelSpinEdit *hours = nullptr;
    TOrvelSpinEdit *minutes = nullptr;
    TOrvelColorStringGrid *grid = nullptr;
};

// The picture is taken of the whole window, so a control's own coordinates have to be mapped to it
// before a pixel is read.
QPoint CentreIn(QWidget &window, QWidget *child)
{
    return child->mapTo(&window, QPoint(child->width() / 2, child->height() / 2));
}

} // namespace

TEST(ControlsScreenshot, TheThreeControlsDrawnTogether)
{
    ShowcaseWindow show;
    show.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&show.window));
    // Lets pending layout and paint events run, so that the positions read below match the
    // picture.
    QCoreApplication::processEvents();

    const QImage image = show.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Lamp faces take their colours at the centre pixel; the unbordered surround its border colour.
    EXPECT_EQ(image.pixel(CentreIn(show.window, show.leds[0][0])), qRgb(0, 0xFF, 0));
    EXPECT_EQ(image.pixel(CentreIn(show.window, show.leds[0][1])), qRgb(0xFF, 0, 0));
    EXPECT_EQ(image.pixel(CentreIn(show.window, show.leds[1][4])), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixel(show.leds[2][3]->mapTo(&show.window, QPoint(0, 0))), qRgb(0x30, 0x60, 0xC0));
    EXPECT_EQ(show.leds[0][4]->size(), QSize(16, 22));

    // The link carried nothing while the values were in range.
    EXPECT_EQ(show.hours->text(), "07");
    EXPECT_EQ(show.minutes->text(), "45");

    // Title cells are teal; a checked cell shows its box's black frame at the computed place.
    const QRect title = show.grid->visualRect(show.grid->model()->index(0, 2));
    // Two pixels inside the corner the cell shows its bare background, away from the centred title
    // text.
    const QPoint titleCorner = show.grid->viewport()->mapTo(&show.window, title.bottomRight() - QPoint(2, 2));
    EXPECT_EQ(image.pixel(titleCorner), qRgb(0, 0x80, 0x80));
    const QRect check = show.grid->visualRect(show.grid->model()->index(1, 3));
    // Top left pixel of a box 10 pixels wide, centred in the cell. With a cell 64 wide and 24 high
    // it lies 27 to the right of the cell's left edge and 7 below its top.
    const QPoint box((check.left() + check.left() + check.width() - 10) / 2,
                     (check.top() + check.top() + check.height() - 10) / 2);
    EXPECT_EQ(image.pixel(show.grid->viewport()->mapTo(&show.window, box)), qRgb(0, 0, 0));

    const QByteArray target = qgetenv("QORV_SCREENSHOT");
    if (!target.isEmpty()) {
        // Grabbing the screen at the frame's rectangle also catches the title bar, which grabbing
        // the widget does not.
        QScreen *screen = show.window.screen();
        QPixmap shot = screen->grabWindow(0, show.window.frameGeometry().x(), show.window.frameGeometry().y(),
                                          show.window.frameGeometry().width(), show.window.frameGeometry().height());
        // Some platforms give no picture of the screen or a blank one. The lamps have colours, so
        // a picture that is all gray cannot show this window, and the widget's own rendering is
        // saved instead.
        if (shot.isNull() || shot.toImage().allGray())
            shot = show.window.grab();
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(target)));
    }
}
