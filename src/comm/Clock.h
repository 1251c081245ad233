#pragma once
// Time for the communication code: a clock that gives the tick count and makes one-shot timers, so
// tests drive time by hand (a fake clock) while the program runs on Qt timers.
#include <QtGlobal>

#include <functional>
#include <memory>

namespace qorv {

class ITimer
{
public:
    virtual ~ITimer();
    // (Re)starts a single shot of `ms` milliseconds; OnExpired runs when it ends. A shot that ends
    // while a question holds the job (JobHold.h) ends once it has been answered, behind what came
    // before it (a reply that came in time stops it first), and is active until then: a job that
    // waits behind a question still runs.
    void Start(int ms);
    void Stop();
    bool IsActive() const { return FExpiredWhileHeld || TimerActive(); }

    std::function<void()> OnExpired;

protected:
    virtual void StartTimer(int ms) = 0;
    virtual void StopTimer() = 0;
    virtual bool TimerActive() const = 0;
    // For the implementations: the shot has ended.
    void RaiseExpired();

private:
    bool FExpiredWhileHeld = false;
};

class IClock
{
public:
    virtual ~IClock() = default;
    // Milliseconds of a monotonic clock.
    virtual qint64 NowMs() const = 0;
    virtual std::unique_ptr<ITimer> CreateTimer() = 0;
};

// A wait on a timer of the clock with the step to run when it is over. A new wait replaces the
// step of the last one; Stop drops it. The step runs from the timer's event, the edge of the event
// loop, so an exception it throws is logged with the owner's name and goes no further.
class TClockWait
{
public:
    TClockWait(IClock &clock, const char *owner);
    ~TClockWait();
    TClockWait(const TClockWait &) = delete;
    TClockWait &operator=(const TClockWait &) = delete;

    void Start(int ms, std::function<void()> then);
    void Stop();
    bool IsActive() const { return FTimer->IsActive(); }

private:
    std::unique_ptr<ITimer> FTimer;
    std::function<void()> FThen;
};

// The system's monotonic clock (milliseconds since boot) and timers of the Qt event loop.
IClock &SystemClock();

} // namespace qorv
