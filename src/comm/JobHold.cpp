#include "comm/JobHold.h"

#include "comm/ByteLink.h"
#include "comm/Clock.h"
#include "comm/ListenerFaults.h"
#include "foundation/PanelWindowHold.h"

#include <QCoreApplication>
#include <QtDebug>

#include <algorithm>
#include <exception>

namespace qorv {

TJobHold &JobHold()
{
    static TJobHold hold;
    return hold;
}

TJobHold::TJobHold()
{
    // The last window that held the ends has closed: what waited for it goes on.
    TPanelWindowHold::SetReleased([this] { PostFlush(); });
}

TJobHold::~TJobHold() { TPanelWindowHold::SetReleased(nullptr); }

TJobHold::TScope::TScope() { JobHold().Begin(); }

TJobHold::TScope::~TScope() { JobHold().End(); }

void TJobHold::Begin() { ++FDepth; }

void TJobHold::End()
{
    if (FDepth == 0 || --FDepth > 0)
        return;
    PostFlush();
}

void TJobHold::PostFlush()
{
    if (Held() || FWaiting.empty() || FFlushPosted)
        return;
    // What waited runs from the event loop: the answer's own work, still running here, comes first.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        FFlushPosted = true;
        QMetaObject::invokeMethod(app, [this] { Flush(); }, Qt::QueuedConnection);
    } else {
        Flush();
    }
}

void TJobHold::Defer(const void *Owner, std::function<void()> Step, bool End)
{
    FWaiting.push_back({Owner, std::move(Step), End});
    // Deferred behind steps that still wait with nothing holding them: it runs in its turn.
    if (QCoreApplication::instance())
        PostFlush();
}

void TJobHold::RunOrDefer(const void *Owner, std::function<void()> Step)
{
    if (Held() || Waiting(Owner))
        Defer(Owner, std::move(Step));
    else
        Step();
}

void TJobHold::RunEndOrDefer(const void *Owner, std::function<void()> Step)
{
    if (Held() || TPanelWindowHold::Held() || Waiting(Owner))
        Defer(Owner, std::move(Step), true);
    else
        Step();
}

void PaintHoldingJobs(bool WithInput)
{
    const TJobHold::TScope hold;
    QCoreApplication::processEvents(WithInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

bool TJobHold::Waiting(const void *Owner) const
{
    return std::any_of(FWaiting.begin(), FWaiting.end(), [Owner](const TStep &Each) { return Each.Owner == Owner; });
}

void TJobHold::Forget(const void *Owner)
{
    std::erase_if(FWaiting, [Owner](const TStep &Each) { return Each.Owner == Owner; });
}

std::vector<TJobHold::TStep>::iterator TJobHold::NextStep()
{
    std::vector<const void *> behind;
    const bool windowOpen = TPanelWindowHold::Held();
    for (auto it = FWaiting.begin(); it != FWaiting.end(); ++it) {
        if (std::find(behind.begin(), behind.end(), it->Owner) != behind.end())
            continue;
        if (!it->End || !windowOpen)
            return it;
        behind.push_back(it->Owner);
    }
    return FWaiting.end();
}

void TJobHold::Flush()
{
    FFlushPosted = false;
    // One at a time: a step may ask again (the rest then waits for that answer) or let an owner go.
    while (!Held()) {
        const auto next = NextStep();
        if (next == FWaiting.end())
            break;
        const std::function<void()> step = std::move(next->Run);
        FWaiting.erase(next);
        // A step may open a window with a loop of its own that is no question (a report's preview,
        // an editor): what waits behind it goes on inside that loop, as it would have without the
        // hold, instead of waiting there while the job's timers run.
        if (QCoreApplication::instance())
            PostFlush();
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

bool IByteLink::Open(QString &errorText)
{
    DropHeldInput();
    return OpenPipe(errorText);
}

void IByteLink::Close()
{
    DropHeldInput();
    ClosePipe();
}

void IByteLink::RaiseBytesArrived(const QByteArray &bytes)
{
    // Bytes that came after held ones wait behind them.
    if (JobHold().Held() || FHeldInput) {
        const qsizetype room = MaxHeldBytes - FHeldBytes.size();
        if (bytes.size() > room)
            qWarning("bytes held behind a question: %lld dropped", static_cast<long long>(bytes.size() - room));
        FHeldBytes += bytes.left(room);
        HoldInput();
        return;
    }
    TellListeners(this, &IByteLink::BytesArrived, bytes);
}

void IByteLink::RaiseClosed()
{
    if (JobHold().Held() || FHeldInput) {
        FHeldClose = true;
        HoldInput();
        return;
    }
    TellListeners(this, &IByteLink::Closed);
}

void IByteLink::RaiseOpening(std::function<void()> tell)
{
    if (JobHold().Held() || FHeldInput) {
        FHeldOpening = std::move(tell);
        HoldInput();
        return;
    }
    tell();
}

void IByteLink::HoldInput()
{
    if (std::exchange(FHeldInput, true))
        return;
    JobHold().Defer(this, [this] {
        FHeldInput = false;
        const auto opening = std::exchange(FHeldOpening, nullptr);
        const QByteArray bytes = std::exchange(FHeldBytes, {});
        const bool closed = std::exchange(FHeldClose, false);
        if (opening)
            opening();
        // The answer may have closed the pipe (a job ended on Yes): what it held reaches no one.
        if (!bytes.isEmpty() && IsOpen())
            TellListeners(this, &IByteLink::BytesArrived, bytes);
        if (closed)
            TellListeners(this, &IByteLink::Closed);
    });
}

void INetworkLine::RaiseOpenFinished(bool ok, const QString &errorText)
{
    RaiseOpening([this, ok, errorText] { TellListeners(this, &INetworkLine::OpenFinished, ok, errorText); });
}

void IByteLink::DropHeldInput()
{
    JobHold().Forget(this);
    FHeldInput = false;
    FHeldOpening = nullptr;
    FHeldBytes.clear();
    FHeldClose = false;
}

ITimer::~ITimer() { JobHold().Forget(this); }

void ITimer::Start(int ms)
{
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
    // Nothing runs out behind a question. Once the user has answered, the shot ends from the event
    // loop, after what came before it: a reply held in time, or the message it posted, stops it
    // first. The whole wait does not start again.
    if (std::exchange(FExpiredWhileHeld, true))
        return;
    JobHold().Defer(this, [this] {
        if (std::exchange(FExpiredWhileHeld, false))
            StartTimer(0);
    });
}

} // namespace qorv

#include "moc_ByteLink.cpp"
