/*
 * Keeps one list of open holds for the whole program and a count of those that make job ends wait.
 * Constructor and destructor keep both in step, and the destructor that brings the count to zero
 * runs the released callback. LetAllGo walks the list and closes the windows.
 */
#include "foundation/PanelWindowHold.h"

#include <QMetaObject>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace qorv {

namespace {

struct THolds
{
    std::vector<TPanelWindowHold *> Open;
    int Waiting = 0;
    std::function<void()> Released;
};

THolds &Holds()
{
    static THolds holds;
    return holds;
}

} // namespace

TPanelWindowHold::TPanelWindowHold(QObject &Window, std::function<void()> LetGo, TEnds Ends)
    : FWindow(&Window), FLetGo_(std::move(LetGo)), FEnds(Ends)
{
    Holds().Open.push_back(this);
    if (FEnds == TEnds::Wait)
        ++Holds().Waiting;
}

TPanelWindowHold::~TPanelWindowHold()
{
    THolds &holds = Holds();
    // Off the list and the count before the callback runs, so Held() is already false inside it.
    std::erase(holds.Open, this);
    if (FEnds == TEnds::Wait && --holds.Waiting == 0 && holds.Released)
        holds.Released();
}

bool TPanelWindowHold::Held() { return Holds().Waiting > 0; }

void TPanelWindowHold::SetReleased(std::function<void()> Released) { Holds().Released = std::move(Released); }

QStringList TPanelWindowHold::LetAllGo()
{
    QStringList titles;
    // The newest first: a window stands over the one it was opened from. A step may close (and so
    // end) the holds of windows it owns.
    const std::vector<TPanelWindowHold *> open = Holds().Open;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        TPanelWindowHold *hold = *it;
        // The copied list may point to holds destroyed by an earlier step, so each is looked up in
        // the live list before it is dereferenced.
        if (std::find(Holds().Open.begin(), Holds().Open.end(), hold) == Holds().Open.end() || hold->FLetGo)
            continue;
        // Set before closing, so a nested LetAllGo skips this hold.
        hold->FLetGo = true;
        QObject *window = hold->FWindow;
        if (!window)
            continue;
        // Read first, since closing may delete the window.
        const QString title = window->property("windowTitle").toString();
        if (hold->FLetGo_)
            hold->FLetGo_();
        else if (!QMetaObject::invokeMethod(window, "reject", Qt::DirectConnection))
            QMetaObject::invokeMethod(window, "close", Qt::DirectConnection);
        titles << title;
    }
    return titles;
}

} // namespace qorv
