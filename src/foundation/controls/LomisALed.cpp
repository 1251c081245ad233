/*
 * Shows one of two prepared pictures and swaps them on a timer while the lamp is both on and set
 * to blink. FValue and FBlink hold what was asked for, FPhaseLit which picture is on show;
 * paintEvent looks only at the last. Changes of style, border or colour go through BuildImages,
 * which must run before the repaint. Assistive tools read the lamp's value, not the blink phase.
 */
#include "foundation/controls/LomisALed.h"

#include "foundation/Common.h"
#include "foundation/controls/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTimer>

namespace qorv {

namespace {

// What assistive tools learn of a lamp: its name (what it shows, as the window names it), that it
// is an indicator, and whether it is lit.
class TLedAccessible : public QAccessibleWidget
{
public:
    explicit TLedAccessible(TLomisALed *Led) : QAccessibleWidget(Led, QAccessible::Indicator) {}

    QString text(QAccessible::Text Kind) const override
    {
        const auto *led = static_cast<const TLomisALed *>(widget());
        switch (Kind) {
        case QAccessible::Name: {
            const QString name = led->accessibleName();
            // A lamp without an accessible name goes by its tool tip.
            return name.isEmpty() ? led->toolTip() : name;
        }
        case QAccessible::Value:
        case QAccessible::Description:
            return led->Value() ? TranslateText(QStringLiteral("lit")) : TranslateText(QStringLiteral("dark"));
        default:
            return QAccessibleWidget::text(Kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = static_cast<const TLomisALed *>(widget())->Value();
        return state;
    }
};

QAccessibleInterface *MakeLedAccessible(TLomisALed &Led)
{
    return new TLedAccessible(&Led);
}

} // namespace

TLomisALed::TLomisALed(QWidget *parent)
    : QWidget(parent), FBorderColor(QApplication::palette().color(QPalette::Button)),
      FTimer(new QTimer(this))
{
    InstallAccessibleFactory<TLomisALed, MakeLedAccessible>();
    connect(FTimer, &QTimer::timeout, this, &TLomisALed::BlinkStep);
    // Needed before the first paint, as it sets both the size and the pictures. The timer stays
    // idle although FBlink starts true, because FValue starts false.
    BuildImages();
}

TLomisALed::~TLomisALed()
{
    // The timer is a child object, deleted only in the QObject destructor, so it still exists
    // here.
    StopBlinking();
}

void TLomisALed::BuildImages()
{
    const QSize size = LedSize(FLEDStyle);
    setFixedSize(size); // the pictures are drawn one to one, whatever size the form gave
    FLitImage = LedPicture(FLEDStyle, FBordered, FTrueColor.rgb(), FBorderColor.rgb());
    FDarkImage = LedPicture(FLEDStyle, FBordered, FFalseColor.rgb(), FBorderColor.rgb());
}

void TLomisALed::SetLEDStyle(TLEDStyle value)
{
    // Unlike a new colour, a new shape leaves the blink cycle running.
    SetShape(FLEDStyle, value);
}

void TLomisALed::SetBordered(bool value)
{
    SetShape(FBordered, value);
}

void TLomisALed::SetValue(bool value)
{
    if (value == FValue)
        return;
    FValue = value;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // This bit names the state that changed, not its new value. Listeners read the value
        // through state(), so FValue is set before the event goes out.
        changed.checked = true;
        QAccessibleStateChangeEvent change(this, changed);
        QAccessible::updateAccessibility(&change);
    }
    if (FValue) {
        ShowPhase(true);
        if (FBlink)
            StartBlinking();
    } else {
        // A timer left running would light the lamp again at its next step.
        StopBlinking();
        ShowPhase(false);
    }
}

void TLomisALed::SetBlink(bool value)
{
    if (value == FBlink)
        return;
    // Blinking may be switched off during the dark half; this brings a lit lamp back to its lit
    // picture.
    ShowPhase(FValue);
    FBlink = value;
    if (FBlink && FValue)
        StartBlinking();
    else
        StopBlinking();
}

// A new colour restarts the blink cycle, so the change shows on both phases.
void TLomisALed::SetColor(QColor &field, const QColor &value)
{
    if (value == field)
        return;
    // This is the setting, not whether the timer runs, so a dark lamp gets its FBlink back as
    // well. Switching off first is needed because SetBlink ignores an unchanged value.
    const bool wasBlinking = FBlink;
    if (wasBlinking)
        SetBlink(false);
    // The field is one of the colour members BuildImages reads, so it has to be set first.
    field = value;
    BuildImages();
    SetBlink(wasBlinking);
    repaint();
}

void TLomisALed::SetTrueColor(const QColor &value)
{
    SetColor(FTrueColor, value);
}

void TLomisALed::SetFalseColor(const QColor &value)
{
    SetColor(FFalseColor, value);
}

void TLomisALed::SetBorderColor(const QColor &value)
{
    SetColor(FBorderColor, value);
}

void TLomisALed::SetInterval(int value)
{
    FInterval = value;
    // Restarting begins the current phase anew with the new length; an idle timer gets the
    // interval from StartBlinking.
    if (FTimer->isActive())
        FTimer->start(FInterval);
}

void TLomisALed::StartBlinking()
{
    // A running cycle keeps its phase and its timing.
    if (FTimer->isActive())
        return;
    FPhaseLit = true;
    FTimer->start(FInterval);
}

void TLomisALed::StopBlinking()
{
    FTimer->stop();
}

void TLomisALed::BlinkStep()
{
    // At the default interval of 1000 the lamp is lit for one second and dark for the next.
    ShowPhase(!FPhaseLit);
    emit OnTimer(this);
}

void TLomisALed::ShowPhase(bool lit)
{
    // The phase follows what is shown, so a later repaint draws the same picture.
    FPhaseLit = lit;
    repaint();
}

void TLomisALed::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(rect(), FPhaseLit ? FLitImage : FDarkImage);
}

void TLomisALed::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit OnMouseEnter(this);
}

void TLomisALed::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit OnMouseLeave(this);
}

void TLomisALed::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left one is held clears the flag, so that the later
    // release is no click.
    FPressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void TLomisALed::mouseReleaseEvent(QMouseEvent *event)
{
    // Worked out before the flag is cleared; a release outside the lamp does not count. The signal
    // goes out last, when the press is already forgotten.
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        emit OnClick(this);
}

} // namespace qorv

#include "moc_LomisALed.cpp"
