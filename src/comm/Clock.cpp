/*
 * Supplies one-shot timers on the Qt event loop and a monotonic millisecond count, and joins a
 * timer with the step to run at its end.
 */
#include "comm/Clock.h"

#include <QTimer>
#include <QtDebug>

#include <ctime>
#include <utility>
#include <exception>

namespace qorv {

namespace {

class TQtTimer : public ITimer
{
public:
    TQtTimer()
    {
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { RaiseExpired(); });
    }
    void StartTimer(int ms) override { FTimer.start(ms); }
    void StopTimer() override { FTimer.stop(); }
    bool TimerActive() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};

class TSystemClock : public IClock
{
public:
    qint64 NowMs() const override
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // 12 s and 345678901 ns give 12000 + 345 = 12345.
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }
    std::unique_ptr<ITimer> CreateTimer() override { return std::make_unique<TQtTimer>(); }
};

} // namespace

IClock &SystemClock()
{
    static TSystemClock clock;
    return clock;
}

TClockWait::TClockWait(IClock &clock, const char *owner) : FTimer(clock.CreateTimer())
{
    FTimer->OnExpired = [this, owner] {
        // FThen is emptied before the step runs, so the step may call Start for a new wait without
        // losing it.
        const auto then = std::exchange(FThen, nullptr);
        try {
            if (then)
                then();
        } catch (const std::exception &e) {
            qWarning("%s: %s", owner, e.what());
        }
    };
}

// The handler holds this, so it is detached before the members go.
TClockWait::~TClockWait() { FTimer->OnExpired = nullptr; }

void TClockWait::Start(int ms, std::function<void()> then)
{
    // Stored before the timer starts, so an expiry finds the new step.
    FThen = std::move(then);
    FTimer->Start(ms);
}

void TClockWait::Stop()
{
    FTimer->Stop();
    FThen = nullptr;
}

} // namespace qorv
