#pragma once
// The system's clock and Qt timers, which the test can move forward: a wait that only runs out (a
// reply time-out of a silent panel, the pause before a hang-up) ends when the test says the time
// has passed, not after the real seconds. Until then it keeps the system's time.
#include "comm/Clock.h"

#include <QList>
#include <QTimer>

#include <algorithm>

namespace qorv::test {

class TForwardClock : public IClock
{
public:
    qint64 NowMs() const override { return SystemClock().NowMs() + FAhead; }
    std::unique_ptr<ITimer> CreateTimer() override { return std::make_unique<TForwardTimer>(*this); }

    // Moves the clock forward, firing every timer that ends on the way at its own time; the others
    // keep their ends.
    void Advance(qint64 ms)
    {
        const qint64 target = NowMs() + ms;
        for (;;) {
            TForwardTimer *next = nullptr;
            for (TForwardTimer *timer : FTimers)
                if (timer->TimerActive() && timer->FDue <= target && (!next || timer->FDue < next->FDue))
                    next = timer;
            if (!next)
                break;
            FAhead = std::max(FAhead, next->FDue - SystemClock().NowMs());
            next->Fire();
        }
        FAhead = std::max(FAhead, target - SystemClock().NowMs());
        for (TForwardTimer *timer : FTimers)
            if (timer->TimerActive())
                timer->FTimer.start(int(std::max<qint64>(0, timer->FDue - NowMs())));
    }

private:
    class TForwardTimer : public ITimer
    {
    public:
        explicit TForwardTimer(TForwardClock &clock) : FClock(clock)
        {
            FTimer.setSingleShot(true);
            QObject::connect(&FTimer, &QTimer::timeout, [this] { RaiseExpired(); });
            FClock.FTimers.append(this);
        }
        ~TForwardTimer() override { FClock.FTimers.removeOne(this); }
        void StartTimer(int ms) override
        {
            FDue = FClock.NowMs() + ms;
            FTimer.start(ms);
        }
        void StopTimer() override { FTimer.stop(); }
        bool TimerActive() const override { return FTimer.isActive(); }
        void Fire()
        {
            FTimer.stop();
            RaiseExpired();
        }

        TForwardClock &FClock;
        QTimer FTimer;
        qint64 FDue = 0;
    };

    qint64 FAhead = 0;
    QList<TForwardTimer *> FTimers;
};

} // namespace qorv::test
