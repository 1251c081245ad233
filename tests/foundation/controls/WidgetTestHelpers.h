#pragma once
// Small helpers shared by the control tests.
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QWidget>

namespace qorv::test {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int Count() const { return FCount; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++FCount;
        return false;
    }

private:
    int FCount = 0;
};

// What the widget shows, as an image of its own size.
inline QImage Shot(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace qorv::test
