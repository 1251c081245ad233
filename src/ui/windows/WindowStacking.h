#pragma once
// How the program's windows stand over each other has one owner. Every window the program shows
// over the main window stands over the window that asked for it: the modal window the user answers
// when there is one (so that a window a modal one starts, such as a job's status window, is seen and
// takes input), else the window it belongs to, else the active window, else the main window. The
// window manager keeps a transient window above its parent, so no window needs to stay on top; and
// since each window's chain of transient parents ends at the main window, none can loop (Qt walks
// that chain for every event while a modal window is open, and would never come back from a loop).
#include <QObject>
#include <QStringList>

class QWidget;
class QWindow;

namespace qorv {

class TWindowStacking : public QObject
{
public:
    // Watches the application's windows as long as it lives, standing them over MainWindow's chain;
    // StandOverAsker (WindowGeometry.h) reaches it.
    explicit TWindowStacking(QWidget &MainWindow);
    ~TWindowStacking() override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void StandOver(QWidget &Window);
    void HandOnChildrenOf(QWidget &Hidden);

    QWidget &FMain;
};

// The chain of transient parents of Window, Window first; it stops before a window met again.
QList<QWindow *> TransientChain(QWindow *Window);

// What is wrong with how the shown windows stand over Main, one line for each window: a chain of
// transient parents that loops, that ends elsewhere than at Main, that passes a hidden window, or a
// window that stays on top. Empty when all is well, or when Main is not shown.
QStringList StackingFaults(const QWindow *Main);

} // namespace qorv
