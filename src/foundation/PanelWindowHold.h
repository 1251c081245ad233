#pragma once
// A window that shows or edits a panel's objects holds the open panels while it is open, as a job
// holds its panel: the ends of jobs, which save, free and reload the open panels, wait until the
// last such window has closed (then they run, in their order: JobHold.h). Whatever frees a panel
// without waiting (the user leaving the project behind a pending close) closes every such window
// first: the window keeps nothing of what was changed in it, and the user is told.
//
// The window attaches one (a member, or a scope around its loop): it holds while it lives.
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace qorv {

class TPanelWindowHold
{
public:
    // Whether the ends of jobs wait for the window. A window that runs jobs of its own (the
    // diagnostics and the loop map) needs their ends while it is open: it only closes first.
    enum class TEnds { Wait, RunOn };

    // LetGo closes the window (and drops what it points into); none: the window is rejected, or
    // closed when it is no dialog.
    explicit TPanelWindowHold(QObject &Window, std::function<void()> LetGo = {}, TEnds Ends = TEnds::Wait);
    ~TPanelWindowHold();
    TPanelWindowHold(const TPanelWindowHold &) = delete;
    TPanelWindowHold &operator=(const TPanelWindowHold &) = delete;

    // Whether the window had to let go of the panels: what it shows is gone, nothing of it may be
    // touched any more.
    bool LetGo() const { return FLetGo; }

    // Whether an open window makes the ends of jobs wait.
    static bool Held();
    // Runs each time the last window that made the ends wait has closed (the job hold then lets
    // them go on).
    static void SetReleased(std::function<void()> Released);
    // Before a panel is freed without waiting: every open window lets go, once. The titles of the
    // windows that closed, for the message that says so.
    static QStringList LetAllGo();

private:
    QPointer<QObject> FWindow;
    std::function<void()> FLetGo_;
    TEnds FEnds;
    bool FLetGo = false;
};

} // namespace qorv
