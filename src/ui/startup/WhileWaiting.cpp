#include "ui/startup/WhileWaiting.h"

#include <QCoreApplication>
#include <QEvent>

namespace qorv {

TWhileWaiting::~TWhileWaiting()
{
    Watch(false);
}

void TWhileWaiting::Add(TPiece Piece)
{
    FPieces.push_back(std::move(Piece));
}

void TWhileWaiting::Start()
{
    if (!FPieces.empty() && !FFailure)
        Watch(true);
}

void TWhileWaiting::Finish()
{
    Watch(false);
    while (RunOne()) {
    }
    if (FFailure)
        std::rethrow_exception(FFailure);
}

void TWhileWaiting::Watch(bool On)
{
    if (On == FWatching || !QCoreApplication::instance())
        return;
    FWatching = On;
    if (On)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool TWhileWaiting::eventFilter(QObject *Watched, QEvent *Event)
{
    // A window is painted before the window manager makes it active, and again, with its focus
    // drawn, after: the work waits for that second paint.
    if (Event->type() == QEvent::WindowActivate)
        FActive = true;
    else if (Event->type() == QEvent::Paint && FActive) {
        Watch(false);
        Next();
    }
    return QObject::eventFilter(Watched, Event);
}

void TWhileWaiting::Next()
{
    // Queued from within the paint: the first piece waits until the window is on the screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (RunOne())
                Next();
        },
        Qt::QueuedConnection);
}

bool TWhileWaiting::RunOne()
{
    if (FPieces.empty() || FFailure)
        return false;
    try {
        if (!FPieces.front()())
            FPieces.pop_front();
    } catch (...) {
        FFailure = std::current_exception();
        return false;
    }
    return !FPieces.empty();
}

} // namespace qorv
