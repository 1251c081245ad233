#pragma once
// Moving a replica page control with the mouse inside the client area, dragging the modem and module
// pictures, and the modem light's animation.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <functional>

#include "foundation/controls/ImageList.h"

class QLabel;
class QWidget;

namespace qorv {

// Where a dragged page control may go: its right edge up to Right, its bottom up to Bottom, its left
// and top not below 0 (all in the client area's coordinates).
struct TDragLimits
{
    int Right = 0;
    int Bottom = 0;
};

struct TDragStep
{
    QPoint TopLeft;
    bool Stop = false; // a limit was hit: the drag ends
};

// The page control's place when its top left is asked to go to Wanted.
TDragStep DragStep(const QSize &Page, QPoint Wanted, const TDragLimits &Limits);

class TReplicaDragger : public QObject
{
    Q_OBJECT
public:
    explicit TReplicaDragger(std::function<TDragLimits()> Limits, QObject *parent = nullptr);

    // Mouse-down, move and up on Control drag the nearest page control among it and its parents.
    void Watch(QWidget *Control);
    void StopDrag() { PanelDragging = false; }

    bool PanelDragging = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<TDragLimits()> FLimits;
    QPoint FStart;
};

// The modem picture and the module pictures move with the pointer, without limits.
class TPictureDragger : public QObject
{
    Q_OBJECT
public:
    explicit TPictureDragger(QObject *parent = nullptr) : QObject(parent) {}
    void Watch(QWidget *Picture);
    bool ModemDragging = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint FStart;
};

// The modem light: four frames shown in turn once a second while the timer runs and the picture is
// visible.
class TModemLight : public QObject
{
    Q_OBJECT
public:
    explicit TModemLight(QLabel *Modem, QObject *parent = nullptr);
    void TimerModemLightTimer();

    int ModemLightFrame = 1;
    TImageList ilModem;
    QTimer TimerModemLight;

private:
    QLabel *FModem;
};

} // namespace qorv
