#pragma once
// The loading notice of a project over the main window ("Loading project. . ." with how far it
// got): shown and painted at once, then again as the work goes on, every PaintStep at most. The
// notice is modal and takes the user's input when it paints; while the work can stop, it offers
// Cancel. A waiting notice of other work stays as it is.
#include <QElapsedTimer>

class QWidget;

namespace qorv {

class TProjectLoadingNotice
{
public:
    explicit TProjectLoadingNotice(QWidget &Window) : FWindow(Window) {}

    // Shows or repaints the notice at Percent; with Stop it offers Cancel, and the answer is whether
    // Cancel was clicked.
    bool Show(int Percent, bool Stop = false);
    void End();
    // The notice is up, shown by Show.
    bool Up() const { return FUp; }
    static constexpr int PaintStep = 40; // ms

private:
    QWidget &FWindow;
    bool FUp = false;
    QElapsedTimer FPainted;
};

} // namespace qorv
