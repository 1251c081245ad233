/*
 * Adds auto-repeat and a dotted focus frame to a tool button. A left press starts the timer when
 * FAllowTimer is set, RepeatTick emits further clicks at shrinking intervals, and the release
 * stops it.
 */
#include "foundation/controls/MyTimerSpeedButton.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <exception>

namespace qorv {

TMyTimerSpeedButton::TMyTimerSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TMyTimerSpeedButton::SetFocusRect(bool value)
{
    if (value == FFocusRect)
        return;
    FFocusRect = value;
    update();
}

void TMyTimerSpeedButton::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    if (!FAllowTimer || event->button() != Qt::LeftButton)
        return;
    // Made once and reused, so the timeout is connected a single time; the button owns the timer
    // as its parent.
    if (!FRepeatTimer) {
        FRepeatTimer = new QTimer(this);
        connect(FRepeatTimer, &QTimer::timeout, this, &TMyTimerSpeedButton::RepeatTick);
    }
    FRepeatInterval = SecondRepeatInterval;
    FRepeatTimer->start(FirstRepeatInterval);
}

void TMyTimerSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    QToolButton::mouseReleaseEvent(event);
    if (FRepeatTimer)
        FRepeatTimer->stop();
}

void TMyTimerSpeedButton::RepeatTick()
{
    // The first tick sets 100 ms and stores 97 for the next. The steps end 7, 4, and 4 is no
    // longer above 5, so it stays.
    FRepeatTimer->setInterval(FRepeatInterval);
    if (FRepeatInterval > 5)
        FRepeatInterval -= 3;
    // With the pointer dragged off the held button no click is sent, but the timer keeps running
    // and resumes clicking on return.
    if (!isDown())
        return;
    // The click's handlers catch at their own edge. Should one still throw, the timer's slot is the
    // edge of the event loop: the repeat stops and the failure is logged.
    try {
        emit clicked();
        return;
    } catch (const std::exception &e) {
        qWarning().noquote() << "A repeated click failed:" << e.what();
    } catch (...) {
        qWarning() << "A repeated click failed";
    }
    FRepeatTimer->stop();
}

void TMyTimerSpeedButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!FFocusRect)
        return;
    // drawRect reaches one pixel past the width and height, so -4 leaves the same three-pixel
    // margin as 3 does.
    QRect frame = rect().adjusted(3, 3, -4, -4);
    if (isDown())
        frame.translate(2, 2);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(frame);
}

} // namespace qorv

#include "moc_MyTimerSpeedButton.cpp"
