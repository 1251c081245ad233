/*
 * Checks a lamp widget that shows a lit or a dark picture, together with the functions that make
 * those pictures. The picture tests work on plain images, while the widget tests put a lamp in a
 * shown window, change a property and read back a pixel, mostly (8, 8), the middle of the default
 * 16 x 16 lamp. Blinking is followed through the lamp's child timer and its OnTimer signal, so
 * those tests let events run until a tick arrives.
 */
#include "foundation/controls/LomisALed.h"

#include "WidgetTestHelpers.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qorv;
using qorv::test::PaintCounter;
using qorv::test::Shot;

namespace {

const QRgb Lime = qRgb(0x00, 0xFF, 0x00);
const QRgb Silver = qRgb(0xC0, 0xC0, 0xC0);

struct StyleCase
{
    TLEDStyle Style;
    int Width;
    int Height;
};

// Shared by the picture test and the widget's style test, so a new style added here is checked in
// both.
const StyleCase StyleCases[] = {
    {LEDSmall, 16, 16},    {LEDLarge, 22, 22},    {LEDSqSmall, 16, 16},
    {LEDSqLarge, 22, 22},  {LEDVertical, 16, 22}, {LEDHorizontal, 22, 16},
};

// Halves round down, so a 16 x 22 picture gives (8, 11). The picture tests need this point to lie
// on the lime face, because their fill starts there.
QPoint Centre(const QImage &image)
{
    return {image.width() / 2, image.height() / 2};
}

// The lookup goes by type alone, so it relies on the lamp having a single QTimer below it. Callers
// use the pointer unchecked, even on a lamp that was never lit, so the timer must exist from
// construction on.
QTimer *BlinkTimer(TLomisALed &led)
{
    return led.findChild<QTimer *>();
}

} // namespace

TEST(LedImages, EveryStyleHasAClosedLimeFaceAndTheRightSurround)
{
    for (const StyleCase &c : StyleCases) {
        for (const bool bordered : {true, false}) {
            SCOPED_TRACE(testing::Message() << "style " << c.Style << " bordered " << bordered);
            const QImage base = LedTemplate(c.Style, bordered);
            // Asserted rather than expected, because the corner reads below use c.Width - 1 and
            // c.Height - 1 as coordinates inside the picture.
            ASSERT_EQ(base.size(), QSize(c.Width, c.Height));
            ASSERT_EQ(LedSize(c.Style), QSize(c.Width, c.Height));
            EXPECT_EQ(base.pixel(Centre(base)), Lime);
            if (bordered) {
                EXPECT_EQ(base.pixel(0, 0), qRgb(0xFF, 0xFF, 0xFF));
                EXPECT_EQ(base.pixel(c.Width - 1, c.Height - 1), qRgb(0x80, 0x80, 0x80));
            } else {
                EXPECT_EQ(base.pixel(0, 0), Silver);
            }

            // The face is one region enclosed by its outline: filling it reaches every lime pixel
            // and nothing else.
            QImage face = base;
            // A gap in the outline would let the red spill onto other colours, and a lime pixel
            // cut off from the centre would stay lime. Comparing each pixel with base catches
            // both.
            FloodFill(face, Centre(face), qRgb(0xFF, 0, 0));
            int lime = 0;
            for (int y = 0; y < base.height(); ++y) {
                for (int x = 0; x < base.width(); ++x) {
                    const bool wasLime = base.pixel(x, y) == Lime;
                    lime += wasLime;
                    EXPECT_EQ(face.pixel(x, y), wasLime ? qRgb(0xFF, 0, 0) : base.pixel(x, y));
                }
            }
            // Keeps the comparison above from passing on a face of just a few pixels.
            EXPECT_GT(lime, 20);

            // The white highlights sit on the face.
            int highlights = 0;
            // The outermost pixels are skipped because the condition reads x - 1 and x + 1, and
            // because the white edge of a bordered picture is not a highlight. A white pixel
            // counts when its left or right neighbour is lime.
            for (int y = 1; y < base.height() - 1; ++y)
                for (int x = 1; x < base.width() - 1; ++x)
                    highlights += base.pixel(x, y) == qRgb(0xFF, 0xFF, 0xFF)
                                  && (base.pixel(x - 1, y) == Lime || base.pixel(x + 1, y) == Lime);
            EXPECT_GT(highlights, 0);

            // Without a border, a fill from the top-left corner must reach the opposite corner and
            // leave the face alone. The surround is thus one connected region that can be
            // recoloured from a single point.
            if (!bordered) {
                QImage surround = base;
                FloodFill(surround, QPoint(0, 0), qRgb(0, 0, 0xFF));
                EXPECT_EQ(surround.pixel(Centre(surround)), Lime);
                EXPECT_EQ(surround.pixel(c.Width - 1, c.Height - 1), qRgb(0, 0, 0xFF));
            }
        }
    }
}

TEST(LedImages, FloodFillStopsAtOtherColoursAndIgnoresPointsOutside)
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(qRgb(1, 1, 1));
    for (int y = 0; y < 3; ++y)
        image.setPixel(2, y, qRgb(9, 9, 9));
    // Column 2 is a wall between columns 0 to 1 and 3 to 4, so a fill from (0, 1) reaches (1, 2)
    // but not (3, 0).
    FloodFill(image, QPoint(0, 1), qRgb(5, 5, 5));
    EXPECT_EQ(image.pixel(1, 2), qRgb(5, 5, 5));
    EXPECT_EQ(image.pixel(3, 0), qRgb(1, 1, 1));
    // The start point lies outside the 5 x 3 image, so the call must leave the picture unchanged.
    FloodFill(image, QPoint(7, 7), qRgb(5, 5, 5));
    EXPECT_EQ(image.pixel(4, 2), qRgb(1, 1, 1));
}

class LedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(100, 60);
        led = new TLomisALed(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Parent of the lamp and therefore its owner: the lamp is deleted with the window, and the
    // fixture must not delete it.
    QWidget window;
    TLomisALed *led = nullptr;
};

// Blink is on by default, yet the timer rests: it runs only while the lamp is both lit and set to
// blink.
TEST_F(LedTest, CreatedDarkWithItsDefaults)
{
    EXPECT_EQ(led->size(), QSize(16, 16));
    EXPECT_EQ(led->TrueColor(), QColor(0, 0xFF, 0));
    EXPECT_EQ(led->FalseColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(led->Blink());
    EXPECT_TRUE(led->Bordered());
    EXPECT_FALSE(led->Value());
    EXPECT_EQ(led->Interval(), 1000);
    EXPECT_EQ(led->LEDStyle(), LEDSmall);
    EXPECT_FALSE(BlinkTimer(*led)->isActive());
    EXPECT_EQ(Shot(*led).pixel(8, 8), Silver);
}

TEST_F(LedTest, LitAtOnceThenBlinksDarkFirstOnTheRunningTimer)
{
    // No events are processed between SetValue and the count, so only a paint made inside SetValue
    // itself can satisfy it.
    PaintCounter paints(led);
    led->SetValue(true);
    EXPECT_GE(paints.Count(), 1) << "the lit lamp is drawn at once, not on a later repaint";
    EXPECT_EQ(Shot(*led).pixel(8, 8), Lime);
    QTimer *timer = BlinkTimer(*led);
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);

    // A new interval reaches the timer that is running.
    led->SetInterval(15);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 15);

    QSignalSpy ticks(led, &TLomisALed::OnTimer);
    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_EQ(ticks.first().first().value<TLomisALed *>(), led);
    EXPECT_EQ(Shot(*led).pixel(8, 8), Silver) << "the first blink step shows the dark lamp";
    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_EQ(Shot(*led).pixel(8, 8), Lime);
}

TEST_F(LedTest, TheSameValueAgainChangesNothing)
{
    led->SetValue(true);
    // With 50 seconds to go no tick can disturb the paint count, and a timer restarted by the
    // repeated SetValue would go back to the full interval.
    led->SetInterval(50000);
    QTimer *timer = BlinkTimer(*led);
    const int remaining = timer->remainingTime();
    PaintCounter paints(led);
    led->SetValue(true);
    EXPECT_EQ(paints.Count(), 0);
    EXPECT_TRUE(timer->isActive());
    EXPECT_LE(timer->remainingTime(), remaining);

    led->SetValue(false);
    const int afterDark = paints.Count();
    EXPECT_GE(afterDark, 1);
    led->SetValue(false);
    EXPECT_EQ(paints.Count(), afterDark);
}

TEST_F(LedTest, SteadyAndDarkStatesStopTheTimerAndKeepTheirPicture)
{
    led->SetBlink(false);
    led->SetValue(true);
    EXPECT_FALSE(BlinkTimer(*led)->isActive());
    led->update();
    EXPECT_EQ(Shot(*led).pixel(8, 8), Lime) << "a later repaint still shows the lit lamp";

    led->SetBlink(true);
    EXPECT_TRUE(BlinkTimer(*led)->isActive());
    led->SetBlink(false);
    EXPECT_FALSE(BlinkTimer(*led)->isActive());
    EXPECT_EQ(Shot(*led).pixel(8, 8), Lime);

    // Switching the value off stops the timer even though Blink stays on.
    led->SetBlink(true);
    led->SetValue(false);
    EXPECT_FALSE(BlinkTimer(*led)->isActive());
    EXPECT_EQ(Shot(*led).pixel(8, 8), Silver);
}

TEST_F(LedTest, AColourChangeWhileBlinkingRestartsTheCycleLit)
{
    led->SetValue(true);
    led->SetInterval(15);
    QSignalSpy ticks(led, &TLomisALed::OnTimer);
    ASSERT_TRUE(ticks.wait(5000));
    ASSERT_EQ(Shot(*led).pixel(8, 8), Silver);

    // The lamp is in its dark half here. Red at once shows that the change starts a new cycle, and
    // dark on the next tick shows that the cycle begins with a full lit step.
    led->SetTrueColor(QColor(0xFF, 0, 0));
    EXPECT_TRUE(BlinkTimer(*led)->isActive());
    EXPECT_EQ(Shot(*led).pixel(8, 8), qRgb(0xFF, 0, 0));
    ticks.clear();
    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_EQ(Shot(*led).pixel(8, 8), Silver);
}

TEST_F(LedTest, StylesSetTheSizeWhateverTheFormGave)
{
    // The odd size stands for one set from outside; choosing a style must replace it with the
    // style's own size.
    led->resize(40, 40);
    led->SetLEDStyle(LEDVertical);
    EXPECT_EQ(led->size(), QSize(16, 22));
    for (const StyleCase &c : StyleCases) {
        led->SetLEDStyle(c.Style);
        EXPECT_EQ(led->size(), QSize(c.Width, c.Height));
        EXPECT_EQ(led->DarkImage().size(), QSize(c.Width, c.Height));
    }
}

TEST_F(LedTest, BorderColourPaintsOnlyTheUnborderedSurround)
{
    const QImage bordered = led->DarkImage();
    led->SetBorderColor(QColor(0, 0, 0xFF));
    EXPECT_EQ(led->DarkImage(), bordered);
    EXPECT_EQ(led->LitImage().pixel(0, 0), qRgb(0xFF, 0xFF, 0xFF));

    // The colour was set while the border was on and had no visible effect. It is kept, and
    // appears in both pictures once the border goes.
    led->SetBordered(false);
    EXPECT_EQ(led->DarkImage().pixel(0, 0), qRgb(0, 0, 0xFF));
    EXPECT_EQ(led->LitImage().pixel(0, 0), qRgb(0, 0, 0xFF));
    EXPECT_EQ(Shot(*led).pixel(0, 0), qRgb(0, 0, 0xFF));
    EXPECT_EQ(led->LitImage().pixel(8, 8), Lime);
}

TEST_F(LedTest, ReportsTheMouseEnteringLeavingAndClicking)
{
    QSignalSpy enter(led, &TLomisALed::OnMouseEnter);
    QSignalSpy leave(led, &TLomisALed::OnMouseLeave);
    QSignalSpy click(led, &TLomisALed::OnClick);
    // Enter and leave are sent straight to the lamp, so the result does not depend on where the
    // real pointer is.
    QEnterEvent enterEvent(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QCoreApplication::sendEvent(led, &enterEvent);
    QEvent leaveEvent(QEvent::Leave);
    QCoreApplication::sendEvent(led, &leaveEvent);
    QTest::mouseClick(led, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(leave.count(), 1);
    EXPECT_EQ(click.count(), 1);
}
