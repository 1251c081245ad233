#pragma once
// A value of several fields (an IP address, a coder pattern) is one step of the panel's undo
// history: while the focus is inside the frame, what its fields write waits, and becomes one step
// (or none, when the fields' rules refuse a value) once the focus leaves the frame for another
// control of its window. A message box or another window taking the focus is no leave.
#include <QObject>

class QWidget;

namespace qorv {

class TFrameStepHold : public QObject
{
public:
    explicit TFrameStepHold(QWidget &Frame) : FFrame(Frame) {}
    // Begins to watch the focus: called once the frame's own watchers are connected, which then
    // act on a leave (a refused value put back) before the step is taken.
    void Start();
    // A frame destroyed while it held lets go.
    ~TFrameStepHold() override;

private:
    void FocusChanged(QWidget *Old, QWidget *Now);

    QWidget &FFrame;
    bool FHeld = false;
};

} // namespace qorv
