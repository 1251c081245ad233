/*
 * Drives a spin edit, its two-button control and the repeating button with direct calls and
 * synthetic mouse, key and focus events, then compares the shown text with the value read back.
 * Most tests give a field a range and then take one of two paths: SetValue, which limits or
 * carries at once, or setText, which leaves out-of-range text standing until the field loses the
 * focus. Linked fields show the carry: a step past one end of the lower field moves the upper by
 * one. The later tests cover the button's layout, the timing of its repeat and what a screen
 * reader is told.
 */
#include "foundation/controls/MySpinButton.h"
#include "foundation/controls/MyTimerSpeedButton.h"
#include "foundation/controls/OrvelSpinEdit.h"
#include "foundation/Exception.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace qorv;

namespace {

// Counts beeps instead of sounding them.
class SpinEdit : public TOrvelSpinEdit
{
public:
    using TOrvelSpinEdit::TOrvelSpinEdit;
    int Beeps = 0;

protected:
    // Counting makes a refused key something a test can compare, where a sound would leave no
    // trace.
    void Beep() override { ++Beeps; }
};

// The minimum goes in first, so Range(edit, 5, 10) on a fresh field passes through a minimum above
// the old maximum. The setters have to accept that.
void Range(TOrvelSpinEdit &edit, int minValue, int maxValue)
{
    edit.SetMinValue(minValue);
    edit.SetMaxValue(maxValue);
}

// Minutes from 0 to 59 that carry into hours from 0 to 23.
struct Clock
{
    explicit Clock(int hour)
    {
        // The range must come before the value: while the range is still empty, any hour would end
        // up as 0.
        Range(hours, 0, 23);
        hours.SetValue(hour);
        Range(minutes, 0, 59);
        minutes.SetLinkSpinUpper(&hours);
    }
    // Declared before minutes, so it is destroyed after it and the link held by minutes has a
    // living target throughout.
    SpinEdit hours;
    SpinEdit minutes;
};

// Sends the focus event straight to the field, so its leave handling has finished on return and no
// window needs to be shown or active.
void LeaveField(TOrvelSpinEdit &edit)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit, &out);
}

} // namespace

TEST(SpinEdit, StartsAtZeroAndAnEmptyRangeAlwaysShowsItsOnlyValue)
{
    SpinEdit edit;
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.Increment(), 1);
    EXPECT_TRUE(edit.EditorEnabled());
    // Values above, below and at 0 all land on 0, because minimum and maximum coincide until a
    // range is set.
    for (const int value : {5, -3, 0, 1000}) {
        edit.SetValue(value);
        EXPECT_EQ(edit.text(), "0");
    }
    edit.UpClick();
    EXPECT_EQ(edit.text(), "0");
}

TEST(SpinEdit, CarriesIntoAndBorrowsFromTheLinkedSpinEdit)
{
    struct Case
    {
        int UpperStart;
        int Written;
        const char *Shown;
        int UpperAfter;
    };
    // The lower field wraps only if the upper is not at its limit after the step. With the hours
    // at 1, writing -1 takes them to 0, their minimum, so the minutes stay at 0 instead of going
    // to 59. From 22, writing 60 takes them to 23 and the minutes stop at 59.
    const Case cases[] = {
        {5, 60, "0", 6},   // carry, wraps to the minimum
        {5, -1, "59", 4},  // borrow, wraps to the maximum
        {1, -1, "0", 0},   // the upper reaches its minimum: no wrap
        {22, 60, "59", 23}, // the upper reaches its maximum: no wrap
        {5, 30, "30", 5},  // in range: the upper is left alone
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.UpperStart << " / " << c.Written);
        Clock clock(c.UpperStart);
        clock.minutes.SetValue(c.Written);
        EXPECT_EQ(clock.minutes.text(), c.Shown);
        EXPECT_EQ(clock.hours.Value(), c.UpperAfter);
    }
}

TEST(SpinEdit, TheArrowButtonsCarryThroughTheLinkToo)
{
    Clock clock(5);
    // 59 is in range and leaves the hours at 5. The click then asks for 60, giving 0 and hour 6,
    // and the step down asks for -1, giving 59 and hour 5 again.
    clock.minutes.SetValue(59);
    QTest::mouseClick(clock.minutes.Button()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(clock.minutes.text(), "0");
    EXPECT_EQ(clock.hours.text(), "6");
    clock.minutes.DownClick();
    EXPECT_EQ(clock.minutes.text(), "59");
    EXPECT_EQ(clock.hours.text(), "5");
}

TEST(SpinEdit, TheLinkNeverDanglesNorLoops)
{
    SpinEdit minutes;
    Range(minutes, 0, 59);
    auto upper = std::make_unique<SpinEdit>();
    Range(*upper, 0, 23);
    minutes.SetLinkSpinUpper(upper.get());
    // Destroying the upper field must clear the link by itself. Without an upper field to carry
    // into, 60 is then held at the maximum of 59 and does not wrap.
    upper.reset();
    EXPECT_EQ(minutes.LinkSpinUpper(), nullptr);
    minutes.SetValue(60);
    EXPECT_EQ(minutes.text(), "59");

    SpinEdit a;
    SpinEdit b;
    a.SetLinkSpinUpper(&b);
    // The link back to a would close a ring through which a carry could run forever, so it is
    // refused. Linking a to itself also ends with no link, even though a pointed to b before.
    b.SetLinkSpinUpper(&a);
    EXPECT_EQ(b.LinkSpinUpper(), nullptr);
    a.SetLinkSpinUpper(&a);
    EXPECT_EQ(a.LinkSpinUpper(), nullptr);
}

TEST(SpinEdit, LeavingTheFieldCarriesOnceAndPads)
{
    Clock clock(5);
    // Carrying waits for the focus to leave. Were the same 60 handled twice on the way out, the
    // hours would read 7 and not 6.
    clock.minutes.setText("60");
    LeaveField(clock.minutes);
    EXPECT_EQ(clock.minutes.text(), "0");
    EXPECT_EQ(clock.hours.text(), "6");

    clock.minutes.setText("-1");
    LeaveField(clock.minutes);
    EXPECT_EQ(clock.minutes.text(), "59");
    EXPECT_EQ(clock.hours.text(), "5");

    SpinEdit padded;
    Range(padded, 0, 999);
    padded.SetLeadingZeros(3);
    padded.setText("7");
    LeaveField(padded);
    EXPECT_EQ(padded.text(), "007");

    // A value in range with its full width is left as typed.
    padded.setText("0042");
    LeaveField(padded);
    EXPECT_EQ(padded.text(), "0042");
}

TEST(SpinEdit, HexadecimalAndPaddedDisplay)
{
    SpinEdit edit;
    Range(edit, 0, 4095);
    edit.SetShowHex(true);
    edit.SetLeadingZeros(4);
    edit.SetValue(255);
    EXPECT_EQ(edit.text(), "00FF");
    EXPECT_EQ(edit.Value(), 255);
    edit.SetLeadingZeros(0);
    EXPECT_EQ(edit.text(), "FF");
    edit.setText("abc");
    EXPECT_EQ(edit.Value(), 0xABC);
    edit.setText("zz");
    EXPECT_EQ(edit.Value(), 0) << "not hexadecimal: the minimum";

    // A minimum of 16 tells "falls back to the minimum" apart from "reads as 0", which the range
    // from 0 above could not.
    Range(edit, 16, 4095);
    for (const char *text : {"zz", "", "0x10", "-"}) {
        edit.setText(text);
        EXPECT_EQ(edit.Value(), 16) << text;
    }

    // Switching the display reads the value under the old setting.
    edit.SetValue(255);
    // The field shows FF at this point. Read as decimal that is no number, so the 255 would be
    // lost if the setting changed before the value was read.
    edit.SetShowHex(false);
    EXPECT_EQ(edit.text(), "255");
    edit.SetLeadingZeros(5);
    EXPECT_EQ(edit.text(), "00255");
}

// Unlike hexadecimal text, unreadable decimal text gives 0 even when 0 is below the minimum, here
// 5. Value() does not limit what it reads either, so -7 comes back as it stands.
TEST(SpinEdit, DecimalTextThatIsNoNumberReadsZero)
{
    SpinEdit edit;
    Range(edit, 5, 10);
    for (const char *text : {"abc", "", "1.5"}) {
        edit.setText(text);
        EXPECT_EQ(edit.Value(), 0) << text;
    }
    edit.setText("-7");
    EXPECT_EQ(edit.Value(), -7);
}

TEST(SpinEdit, DefaultTextStandsForValuesBelowTheMinimum)
{
    SpinEdit edit;
    Range(edit, 1, 10);
    edit.SetUseDefaultText(true);
    edit.SetDefaultText("None");
    // One step down from 1 gives 0, which is below the minimum and shows as the text. The text is
    // no number and reads as 0, so the next step up arrives at 1.
    edit.SetValue(1);
    edit.DownClick();
    EXPECT_EQ(edit.text(), "None");
    EXPECT_EQ(edit.Value(), 0);
    edit.UpClick();
    EXPECT_EQ(edit.text(), "1");

    // Leaving a field that shows the text keeps it and borrows nothing.
    SpinEdit upper;
    Range(upper, 0, 9);
    upper.SetValue(5);
    edit.SetLinkSpinUpper(&upper);
    // Without the default text, a value below the minimum would borrow from the linked field; here
    // the upper must still be 5 both after the write and after leaving.
    edit.SetValue(-4);
    EXPECT_EQ(edit.text(), "None");
    LeaveField(edit);
    EXPECT_EQ(edit.text(), "None");
    EXPECT_EQ(upper.Value(), 5);
}

TEST(SpinEdit, ReadOnlyFieldBeepsAndStays)
{
    SpinEdit edit;
    Range(edit, 0, 9);
    edit.SetValue(4);
    edit.setReadOnly(true);
    edit.UpClick();
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "4");
    EXPECT_EQ(edit.Beeps, 2);
}

TEST(SpinEdit, TypingIsCheckedCharacterByCharacter)
{
    SpinEdit edit;
    Range(edit, -100, 100);
    // The field starts out showing a number, so it is emptied first to keep the typed keys from
    // joining that text.
    edit.clear();
    QTest::keyClicks(&edit, "-1a2");
    EXPECT_EQ(edit.text(), "-12");
    EXPECT_EQ(edit.Beeps, 1);
    // Return is refused with a beep and adds nothing, which brings the count to 2, the first being
    // for the letter a.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "-12");
    EXPECT_EQ(edit.Beeps, 2);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "-1");

    SpinEdit hex;
    Range(hex, 0, 0xFFFF);
    hex.SetShowHex(true);
    hex.clear();
    // Hexadecimal digits are taken in either case and kept as typed. The g and the minus sign each
    // beep, since a sign has no place in this display.
    QTest::keyClicks(&hex, "1fAg-");
    EXPECT_EQ(hex.text(), "1fA");
    EXPECT_EQ(hex.Beeps, 2);
}

TEST(SpinEdit, ArrowKeysStepAndStayInTheField)
{
    // A list or grid holding the field as its editor must not see the arrows too.
    struct Parent : QWidget
    {
        // Qt passes a key event that a child ignores on to its parent, so this count stays at 0
        // only if the field accepts the arrows.
        int Keys = 0;
        void keyPressEvent(QKeyEvent *) override { ++Keys; }
    } parent;
    auto *edit = new SpinEdit(&parent);
    Range(*edit, 0, 100);
    edit->SetIncrement(5);
    edit->SetValue(10);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "15");
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "5");
    EXPECT_EQ(parent.Keys, 0);
}

TEST(SpinEdit, WithTheEditorDisabledOnlyButtonsAndArrowsChangeIt)
{
    SpinEdit edit;
    Range(edit, 0, 100);
    edit.SetValue(12);
    edit.SetEditorEnabled(false);
    QTest::keyClicks(&edit, "3");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.Beeps, 2);
    // With everything selected, Delete and Cut would have text to remove, so an unchanged 12 shows
    // that they were blocked.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "12");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "13");
}

TEST(SpinEdit, ReportsValueChanges)
{
    SpinEdit edit;
    Range(edit, 0, 50);
    // Attached after the range is set, so that nothing the setup emits is counted.
    QSignalSpy changes(&edit, &TOrvelSpinEdit::valueChanged);
    edit.SetValue(42);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().first().toInt(), 42);
}

TEST(SpinButton, StacksItsButtonsSharingOneRow)
{
    TMySpinButton button;
    EXPECT_EQ(button.size(), QSize(20, 25));
    button.show();
    button.resize(15, 25);
    // The up button covers rows 0 to 11 and the down button rows 11 to 24. Their heights of 12 and
    // 14 add up to one more than 25 because they share row 11.
    EXPECT_EQ(button.UpButton()->geometry(), QRect(0, 0, 15, 12));
    EXPECT_EQ(button.DownButton()->geometry(), QRect(0, 11, 15, 14));
    button.resize(8, 20);
    EXPECT_EQ(button.width(), 15);
    EXPECT_EQ(button.UpGlyph().size(), QSize(9, 6));

    // The built-in arrows: red inside a black outline on a transparent ground.
    const QImage up = TMySpinButton::DefaultGlyph(true).toImage();
    // Column 4 is the middle of the 9 columns, where the up arrow has its tip on row 0 and the
    // down arrow on row 5.
    EXPECT_EQ(up.pixelColor(4, 0), QColor(Qt::black));
    EXPECT_EQ(up.pixelColor(4, 2), QColor(Qt::red));
    EXPECT_EQ(up.pixelColor(0, 0).alpha(), 0);
    const QImage down = TMySpinButton::DefaultGlyph(false).toImage();
    EXPECT_EQ(down.pixelColor(4, 5), QColor(Qt::black));
    EXPECT_EQ(down.pixelColor(4, 3), QColor(Qt::red));

    QSignalSpy ups(&button, &TMySpinButton::OnUpClick);
    QSignalSpy downs(&button, &TMySpinButton::OnDownClick);
    QTest::mouseClick(button.DownButton(), Qt::LeftButton);
    EXPECT_EQ(ups.count(), 0);
    EXPECT_EQ(downs.count(), 1);
}

TEST(SpinButton, SpaceAndArrowKeysClickWhenItHasTheFocus)
{
    QWidget window;
    auto *button = new TMySpinButton(&window);
    button->setFocusPolicy(Qt::StrongFocus);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy ups(button, &TMySpinButton::OnUpClick);
    QSignalSpy downs(button, &TMySpinButton::OnDownClick);
    // An arrow key both moves the inner focus to its button and clicks it. Space then clicks the
    // focused button again, hence two down clicks.
    QTest::keyClick(button, Qt::Key_Down);
    EXPECT_EQ(button->FocusedButton(), button->DownButton());
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(downs.count(), 2);
    QTest::keyClick(button, Qt::Key_Up);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(button->FocusedButton(), button->UpButton());
}

TEST(SpinButton, RepeatAcceleratesFrom170To4Milliseconds)
{
    SpinEdit edit;
    Range(edit, 0, 1000);
    TMyTimerSpeedButton *up = edit.Button()->UpButton();
    QTest::mousePress(up, Qt::LeftButton);
    QTimer *timer = up->RepeatTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());

    QList<int> intervals{timer->interval()};
    for (int tick = 0; tick < 34; ++tick) {
        // Calling the tick by name runs it at once, so the sequence does not depend on real time.
        // The name has to match a method known to Qt's meta-object system.
        QMetaObject::invokeMethod(up, "RepeatTick");
        intervals.append(timer->interval());
    }
    // 170 is the interval after the press. The 34 ticks then give 32 values from 100 down to 7 in
    // steps of 3, and 4 twice, which shows that it stays at 4.
    QList<int> expected{170};
    for (int interval = 100; interval >= 7; interval -= 3)
        expected.append(interval);
    expected.append(4);
    expected.append(4);
    EXPECT_EQ(intervals, expected);
    EXPECT_EQ(edit.Value(), 34) << "every tick while held clicks once";

    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(edit.Value(), 35) << "the release is the ordinary click";

    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_EQ(timer->interval(), 170) << "a new press starts again";
    QSignalSpy clicks(up, &QAbstractButton::clicked);
    ASSERT_TRUE(clicks.wait(5000)) << "the timer itself repeats the click";
    QTest::mouseRelease(up, Qt::LeftButton);
}

TEST(SpinButton, AFailingRepeatStopsInsteadOfEndingTheProgram)
{
    TMyTimerSpeedButton button;
    button.SetAllowTimer(true);
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, &button, [&clicks] {
        ++clicks;
        throw qorv::Exception("The value cannot change");
    });
    // The button is not released again: a release is an ordinary click and would run the throwing
    // handler a second time.
    QTest::mousePress(&button, Qt::LeftButton);
    // The timer delivers the tick through the event loop, as it would for a user.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks > 0 && !button.RepeatTimer()->isActive(); }, 5000));
    EXPECT_EQ(clicks, 1);
}

TEST(SpinEdit, TheButtonSitsAtTheRightInsideTheField)
{
    SpinEdit edit;
    edit.show();
    edit.resize(80, 30);
    const QRect button = edit.Button()->geometry();
    EXPECT_EQ(button.width(), 15);
    // The button may stand up to 4 pixels in from the right edge, which leaves room for a frame.
    // The text margin of 17 keeps the text clear of its 15 pixels.
    EXPECT_GE(button.left(), 80 - 15 - 4);
    EXPECT_LE(button.right(), 79);
    EXPECT_EQ(edit.textMargins().right(), 17);
    edit.resize(80, 2);
    EXPECT_GE(edit.height(), edit.MinimumFieldHeight());
}

TEST(SpinEditAccessible, ASpinBoxNamedByItsLabelWithItsValueAndRange)
{
    QWidget form;
    auto *label = new QLabel("&Minutes", &form);
    auto *edit = new SpinEdit(&form);
    // The buddy link supplies the spoken name, without the ampersand that marks the shortcut.
    label->setBuddy(edit);
    Range(*edit, 0, 59);
    edit->SetIncrement(5);
    edit->SetValue(10);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(edit);
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->role(), QAccessible::SpinBox);
    EXPECT_EQ(spoken->text(QAccessible::Name), "Minutes");
    EXPECT_EQ(spoken->text(QAccessible::Value), "10");
    EXPECT_TRUE(spoken->state().editable);
    QAccessibleValueInterface *value = spoken->valueInterface();
    ASSERT_TRUE(value);
    EXPECT_EQ(value->currentValue().toInt(), 10);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 59);
    EXPECT_EQ(value->minimumStepSize().toInt(), 5);
    value->setCurrentValue(30);
    EXPECT_EQ(edit->Value(), 30);
    // Its actions are the arrow buttons'.
    QAccessibleActionInterface *actions = spoken->actionInterface();
    ASSERT_TRUE(actions);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(edit->Value(), 35);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(edit->Value(), 30);

    // The default text below the minimum is what is read; a field only the arrows change is read-only.
    edit->SetUseDefaultText(true);
    edit->SetDefaultText("None");
    edit->SetValue(-5);
    EXPECT_EQ(spoken->text(QAccessible::Value), "None");
    edit->SetEditorEnabled(false);
    EXPECT_FALSE(spoken->state().editable);
    EXPECT_TRUE(spoken->state().readOnly);
}
