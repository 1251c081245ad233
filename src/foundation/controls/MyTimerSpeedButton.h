#pragma once
// A flat button that repeats its click while it is held down, faster and faster: first after
// 170 ms, then after 100 ms, each further interval 3 ms shorter, down to 4 ms.
#include <QToolButton>

class QTimer;

namespace qorv {

// The repeat intervals in milliseconds: the first after a press, and the second.
inline constexpr int FirstRepeatInterval = 170;
inline constexpr int SecondRepeatInterval = 100;

class TMyTimerSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TMyTimerSpeedButton(QWidget *parent = nullptr);

    bool AllowTimer() const { return FAllowTimer; }
    void SetAllowTimer(bool value) { FAllowTimer = value; }
    // Draws a dotted focus rectangle while the owning spin button holds the keyboard focus.
    bool FocusRect() const { return FFocusRect; }
    void SetFocusRect(bool value);

    // The repeat timer; null until the first press.
    QTimer *RepeatTimer() const { return FRepeatTimer; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void RepeatTick();

private:
    bool FAllowTimer = false;
    bool FFocusRect = false;
    QTimer *FRepeatTimer = nullptr;
    int FRepeatInterval = SecondRepeatInterval;
};

} // namespace qorv
