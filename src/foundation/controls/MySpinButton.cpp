/*
 * Joins two repeating buttons into one up-and-down control. A mouse press is seen first by the
 * event filter, which moves the keyboard focus, and then by the button itself, whose clicks
 * ButtonClicked turns into OnUpClick or OnDownClick. The keys go the same way by calling click()
 * on a button. FFocusedButton remembers which button Space presses and which one shows the focus
 * rectangle.
 */
#include "foundation/controls/MySpinButton.h"

#include "foundation/controls/MyTimerSpeedButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qorv {

TMySpinButton::TMySpinButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    FUpButton = CreateButton();
    FDownButton = CreateButton();
    // Must be set before any focus or key event, because the handlers use this pointer without a
    // null check.
    FFocusedButton = FUpButton;
    SetUpGlyph(QPixmap());
    SetDownGlyph(QPixmap());
    resize(20, 25);
}

TMyTimerSpeedButton *TMySpinButton::CreateButton()
{
    auto *button = new TMyTimerSpeedButton(this);
    button->SetAllowTimer(true);
    button->installEventFilter(this);
    connect(button, &TMyTimerSpeedButton::clicked, this, [this, button] { ButtonClicked(button); });
    button->show();
    return button;
}

QPixmap TMySpinButton::DefaultGlyph(bool up)
{
    QImage image(9, 6, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb red = qRgb(0xFF, 0x00, 0x00);
    const QRgb black = qRgb(0x00, 0x00, 0x00);
    // Rows from the tip: the triangle widens by one pixel on each side per row.
    for (int row = 0; row < 5; ++row) {
        // The up arrow fills rows 0 to 4 and the down arrow rows 5 to 1, so each leaves one row
        // empty at its base. For row 2 the pixels run from x = 2 to x = 6, at y = 2 for up and y =
        // 3 for down.
        const int y = up ? row : 5 - row;
        const int left = 4 - row;
        const int right = 4 + row;
        for (int x = left; x <= right; ++x) {
            const bool edge = x == left || x == right || row == 4;
            image.setPixel(x, y, edge ? black : red);
        }
    }
    return QPixmap::fromImage(image);
}

void TMySpinButton::ApplyGlyph(TMyTimerSpeedButton *button, const QPixmap &glyph)
{
    button->setIcon(QIcon(glyph));
    button->setIconSize(glyph.size());
}

void TMySpinButton::SetUpGlyph(const QPixmap &value)
{
    FUpGlyph = value.isNull() ? DefaultGlyph(true) : value;
    ApplyGlyph(FUpButton, FUpGlyph);
}

void TMySpinButton::SetDownGlyph(const QPixmap &value)
{
    FDownGlyph = value.isNull() ? DefaultGlyph(false) : value;
    ApplyGlyph(FDownButton, FDownGlyph);
}

void TMySpinButton::ButtonClicked(TMyTimerSpeedButton *button)
{
    if (button == FUpButton)
        emit OnUpClick(this);
    else
        emit OnDownClick(this);
}

bool TMySpinButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && (watched == FUpButton || watched == FDownButton))
        ButtonPressed(static_cast<TMyTimerSpeedButton *>(watched));
    // The base class returns false, so the press still reaches the button and can start its
    // repeat.
    return QWidget::eventFilter(watched, event);
}

void TMySpinButton::ButtonPressed(TMyTimerSpeedButton *button)
{
    SetFocusBtn(button);
    // The pointer becomes null when the control is destroyed; the focus then falls to this widget,
    // provided its policy accepts Tab. The constructor sets NoFocus, so that needs a later change
    // of policy.
    QWidget *target = FFocusControl;
    if (target && (target->focusPolicy() & Qt::TabFocus) && target->isEnabled() && target->isVisible()
        && !target->hasFocus())
        target->setFocus(Qt::MouseFocusReason);
    else if ((focusPolicy() & Qt::TabFocus) && isEnabled() && isVisible() && !hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void TMySpinButton::SetFocusBtn(TMyTimerSpeedButton *button)
{
    if (!(focusPolicy() & Qt::TabFocus) || !isEnabled() || !isVisible() || button == FFocusedButton)
        return;
    // The old button loses its rectangle before the pointer moves on, so the two never show one
    // together.
    FFocusedButton->SetFocusRect(false);
    FFocusedButton = button;
    if (hasFocus())
        FFocusedButton->SetFocusRect(true);
}

void TMySpinButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        FFocusedButton->click();
        break;
    case Qt::Key_Up:
        SetFocusBtn(FUpButton);
        FUpButton->click();
        break;
    case Qt::Key_Down:
        SetFocusBtn(FDownButton);
        FDownButton->click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TMySpinButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    FFocusedButton->SetFocusRect(true);
}

void TMySpinButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    FFocusedButton->SetFocusRect(false);
}

void TMySpinButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutButtons();
}

void TMySpinButton::LayoutButtons()
{
    if (width() < 15) {
        resize(15, height()); // comes back here with the new width
        return;
    }
    // The lower button starts one pixel early to share a row. At height 25, half is 12: the upper
    // covers rows 0 to 11, the lower rows 11 to 24.
    const int half = height() / 2;
    FUpButton->setGeometry(0, 0, width(), half);
    FDownButton->setGeometry(0, half - 1, width(), height() - half + 1);
}

} // namespace qorv

#include "moc_MySpinButton.cpp"
