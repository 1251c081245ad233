#pragma once
// The pointer: a borderless picture of a hand that the main window moves over the panel front while
// a macro plays; the user can drag it aside.
#include <QPoint>
#include <QWidget>

namespace qorv {

class TFormPointer : public QWidget
{
    Q_OBJECT
public:
    explicit TFormPointer(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint FGrab;
};

} // namespace qorv
