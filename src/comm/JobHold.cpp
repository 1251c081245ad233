#include "comm/JobHold.h"

#include "comm/ByteLink.h"
#include "comm/Clock.h"

#include <QCoreApplication>
#include <QtDebug>

#include <exception>

namespace qorv {

TJobHold &JobHold()
{
    static TJobHold hold;
    return hold;
}

TJobHold::TScope::TScope() { JobHold().Begin(); }

TJobHold::TScope::~TScope() { JobHold().End(); }

void TJobHold::Begin() { ++FDepth; }

void TJobHold::End()
{
    if (FDepth == 0 || --FDepth > 0 || FWaiting.empty() || FFlushPosted)
        return;
    // What waited runs from the event loop: the answer's own work, still running here, comes first.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        FFlushPosted = true;
        QMetaObject::invokeMethod(app, [this] { Flush(); }, Qt::QueuedConnection);
    } else {
        Flush();
    }
}

void TJobHold::Defer(const void *Owner, std::function<void()> Step) { FWaiting.emplace_back(Owner, std::move(Step)); }

void TJobHold::RunOrDefer(const void *Owner, std::function<void()> Step)
{
    if (Held() || Waiting(Owner))
        Defer(Owner, std::move(Step));
    else
        Step();
}

void PaintHoldingJobs()
{
    const TJobHold::TScope hold;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TJobHold::Waiting(const void *Owner) const
{
    for (const auto &waiting : FWaiting)
        if (waiting.first == Owner)
            return true;
    return false;
}

void TJobHold::Forget(const void *Owner)
{
    std::erase_if(FWaiting, [Owner](const auto &Waiting) { return Waiting.first == Owner; });
}

void TJobHold::Flush()
{
    FFlushPosted = false;
    // One at a time: a step may ask again (the rest then waits for that answer) or let an owner go.
    while (!Held() && !FWaiting.empty()) {
        const std::function<void()> step = std::move(FWaiting.front().second);
        FWaiting.erase(FWaiting.begin());
        // The edge of the event loop: nothing crosses it.
        try {
            step();
        } catch (const std::exception &e) {
            qWarning("held job step: %s", e.what());
        }
    }
}

// ---- What obeys the hold ----

IByteLink::~IByteLink() { JobHold().Forget(this); }

void IByteLink::RaiseBytesArrived(const QByteArray &bytes)
{
    // Bytes that came after held ones wait behind them.
    if (JobHold().Held() || FHeldInput) {
        FHeldBytes += bytes;
        HoldInput();
        return;
    }
    if (const auto handler = OnBytesArrived)
        handler(bytes);
}

void IByteLink::RaiseClosed()
{
    if (JobHold().Held() || FHeldInput) {
        FHeldClose = true;
        HoldInput();
        return;
    }
    if (const auto handler = OnClosed)
        handler();
}

void IByteLink::HoldInput()
{
    if (std::exchange(FHeldInput, true))
        return;
    JobHold().Defer(this, [this] {
        FHeldInput = false;
        const QByteArray bytes = std::exchange(FHeldBytes, {});
        const bool closed = std::exchange(FHeldClose, false);
        // The answer may have closed the pipe (a job ended on Yes): what it held reaches no one.
        const auto received = IsOpen() ? OnBytesArrived : nullptr;
        const auto lost = OnClosed;
        if (!bytes.isEmpty() && received)
            received(bytes);
        if (closed && lost)
            lost();
    });
}

ITimer::~ITimer() { JobHold().Forget(this); }

void ITimer::Start(int ms)
{
    FInterval = ms;
    FExpiredWhileHeld = false;
    StartTimer(ms);
}

void ITimer::Stop()
{
    FExpiredWhileHeld = false;
    StopTimer();
}

void ITimer::RaiseExpired()
{
    if (!JobHold().Held()) {
        if (const auto handler = OnExpired)
            handler();
        return;
    }
    // The time the job waited for starts again once the user has answered: nothing runs out
    // behind a question.
    if (std::exchange(FExpiredWhileHeld, true))
        return;
    JobHold().Defer(this, [this] {
        if (std::exchange(FExpiredWhileHeld, false))
            StartTimer(FInterval);
    });
}

} // namespace qorv
