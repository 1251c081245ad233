#pragma once
// The up and down arrow buttons of a spin edit, stacked so that they share one pixel row.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace qorv {

class TMyTimerSpeedButton;

class TMySpinButton : public QWidget
{
    Q_OBJECT
public:
    explicit TMySpinButton(QWidget *parent = nullptr);

    // The arrow pictures; a null pixmap brings back the built-in arrow.
    QPixmap UpGlyph() const { return FUpGlyph; }
    void SetUpGlyph(const QPixmap &value);
    QPixmap DownGlyph() const { return FDownGlyph; }
    void SetDownGlyph(const QPixmap &value);
    // The control that takes the focus when a button is pressed.
    QWidget *FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget *value) { FFocusControl = value; }

    TMyTimerSpeedButton *UpButton() const { return FUpButton; }
    TMyTimerSpeedButton *DownButton() const { return FDownButton; }
    TMyTimerSpeedButton *FocusedButton() const { return FFocusedButton; }

    // The built-in 9 x 6 arrows: a red triangle outlined in black on a transparent ground.
    static QPixmap DefaultGlyph(bool up);

signals:
    void OnUpClick(qorv::TMySpinButton *sender);
    void OnDownClick(qorv::TMySpinButton *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TMyTimerSpeedButton *CreateButton();
    void ButtonClicked(TMyTimerSpeedButton *button);
    void ButtonPressed(TMyTimerSpeedButton *button);
    void SetFocusBtn(TMyTimerSpeedButton *button);
    void ApplyGlyph(TMyTimerSpeedButton *button, const QPixmap &glyph);
    void LayoutButtons();

    TMyTimerSpeedButton *FUpButton;
    TMyTimerSpeedButton *FDownButton;
    TMyTimerSpeedButton *FFocusedButton;
    QPixmap FUpGlyph;
    QPixmap FDownGlyph;
    QPointer<QWidget> FFocusControl;
};

} // namespace qorv
