#pragma once
// The pointer: a borderless picture of an arrow that the main window moves over the panel front while
// a macro plays; the user can drag it aside.
#include "ui/training/windows/DraggableWindow.h"

namespace qorv {

class TFormPointer : public TDraggableWindow
{
    Q_OBJECT
public:
    explicit TFormPointer(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qorv
