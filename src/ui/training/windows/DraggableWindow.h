#pragma once
// A borderless window on top that the user drags anywhere on it (the pointer and the narrator).
#include <QMouseEvent>
#include <QWidget>

namespace qorv {

class TDraggableWindow : public QWidget
{
public:
    explicit TDraggableWindow(QWidget *parent)
        : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { FGrab = event->globalPosition().toPoint() - pos(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() & Qt::LeftButton)
            move(event->globalPosition().toPoint() - FGrab);
    }

private:
    QPoint FGrab;
};

} // namespace qorv
