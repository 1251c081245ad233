/*
 * Turns mouse events on watched widgets into moves of a whole page control or of one picture, and
 * steps an animated light on a timer. A press stores the pointer's place in FStart and sets a
 * flag, moves act only while the flag is set, and a release clears it. Page moves go through
 * DragStep, with the limits asked for afresh on each move; picture moves are not bounded.
 */
#include "ui/windows/replicas/ReplicaDragging.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTabWidget>

namespace qorv {

// Any corrected edge sets Stop. With a page 300 wide and Right 800, a wanted x of 550 would put
// the right edge at 850, so x becomes 500 and the drag ends; an edge exactly on 800 passes
// unchanged.
TDragStep DragStep(const QSize &Page, QPoint Wanted, const TDragLimits &Limits)
{
    TDragStep step{Wanted, false};
    if (step.TopLeft.x() < 0) {
        step.TopLeft.setX(0);
        step.Stop = true;
    }
    if (step.TopLeft.x() + Page.width() > Limits.Right) {
        step.TopLeft.setX(Limits.Right - Page.width());
        step.Stop = true;
    }
    if (step.TopLeft.y() < 0) {
        step.TopLeft.setY(0);
        step.Stop = true;
    }
    if (step.TopLeft.y() + Page.height() > Limits.Bottom) {
        step.TopLeft.setY(Limits.Bottom - Page.height());
        step.Stop = true;
    }
    return step;
}

TReplicaDragger::TReplicaDragger(std::function<TDragLimits()> Limits, QObject *parent)
    : QObject(parent), FLimits(std::move(Limits))
{
}

void TReplicaDragger::Watch(QWidget *Control) { Control->installEventFilter(this); }

bool TReplicaDragger::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    // Qt numbers press, release, double-click and move in sequence, so this range lets through
    // mouse events alone and the cast below holds. A double-click gets past it and falls to the
    // default case.
    if (!control || event->type() < QEvent::MouseButtonPress || event->type() > QEvent::MouseMove)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            FStart = mouse->position().toPoint();
            PanelDragging = true;
        }
        break;
    case QEvent::MouseMove: {
        control->unsetCursor();
        if (!PanelDragging)
            break;
        QWidget *page = control;
        while (page && !qobject_cast<QTabWidget *>(page))
            page = page->parentWidget();
        if (!page)
            break;
        // The position is relative to the control, which travels with the page, so its distance
        // from FStart is the step still to make: FStart (10,10), pointer (14,10) and page at
        // (100,50) give (104,50).
        const QPoint wanted = page->pos() + mouse->position().toPoint() - FStart;
        const TDragStep step = DragStep(page->size(), wanted, FLimits());
        page->move(step.TopLeft);
        if (step.Stop)
            PanelDragging = false;
        break;
    }
    case QEvent::MouseButtonRelease: PanelDragging = false; break;
    default: break;
    }
    // False passes the event on, so a watched control still reacts to its own clicks.
    return false;
}

void TPictureDragger::Watch(QWidget *Picture) { Picture->installEventFilter(this); }

bool TPictureDragger::eventFilter(QObject *watched, QEvent *event)
{
    auto *picture = qobject_cast<QWidget *>(watched);
    if (!picture || event->type() < QEvent::MouseButtonPress || event->type() > QEvent::MouseMove)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        FStart = mouse->position().toPoint();
        ModemDragging = true;
        // True ends the event here, unlike in the page dragger, and any button starts the drag.
        return true;
    case QEvent::MouseMove:
        if (ModemDragging)
            picture->move(picture->pos() + mouse->position().toPoint() - FStart);
        return ModemDragging;
    case QEvent::MouseButtonRelease:
        ModemDragging = false;
        return true;
    default: return false;
    }
}

namespace {

// A frame of the modem light: the modem with one of four lights lit.
QPixmap ModemFrame(int Lit)
{
    QPixmap pixmap(48, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(QColor(200, 200, 190));
    painter.setPen(QColor(60, 60, 60));
    painter.drawRoundedRect(1, 6, 45, 22, 4, 4);
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(i == Lit ? QColor(Qt::green) : QColor(40, 80, 40));
        painter.drawEllipse(6 + i * 10, 20, 6, 6);
    }
    return pixmap;
}

} // namespace

TModemLight::TModemLight(QLabel *Modem, QObject *parent) : QObject(parent), FModem(Modem)
{
    for (int i = 0; i < 4; ++i)
        ilModem.Add(ModemFrame(i));
    TimerModemLight.setInterval(1000);
    connect(&TimerModemLight, &QTimer::timeout, this, &TModemLight::TimerModemLightTimer);
    if (FModem)
        FModem->setPixmap(ilModem.Picture(0));
}

void TModemLight::TimerModemLightTimer()
{
    if (!FModem || !FModem->isVisible())
        return;
    // Frames count from 1 but list entries from 0: frame 1 goes to 2, and 4 gives 4 % 4 + 1 = 1. A
    // hidden picture returns above, so the sequence resumes where it stopped.
    ModemLightFrame = ModemLightFrame % 4 + 1;
    FModem->hide();
    FModem->setPixmap(ilModem.Picture(ModemLightFrame - 1));
    FModem->show();
}

} // namespace qorv

#include "moc_ReplicaDragging.cpp"
