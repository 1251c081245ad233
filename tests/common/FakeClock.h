#pragma once
// A clock that moves only when the test says so; its timers fire in order of their ends.
#include "comm/Clock.h"

#include <QList>

#include <algorithm>

namespace qorv::test {

class TFakeClock : public IClock
{
public:
    qint64 NowMs() const override { return FNow; }
    void SetNow(qint64 ms) { FNow = ms; }

    std::unique_ptr<ITimer> CreateTimer() override { return std::make_unique<TFakeTimer>(*this); }

    // Moves the clock forward, firing every timer that ends on the way at its own time.
    void Advance(qint64 ms)
    {
        const qint64 target = FNow + ms;
        for (;;) {
            TFakeTimer *next = nullptr;
            for (TFakeTimer *timer : FTimers)
                if (timer->FActive && timer->FDue <= target && (!next || timer->FDue < next->FDue))
                    next = timer;
            if (!next)
                break;
            FNow = next->FDue;
            next->FActive = false;
            next->Fire();
        }
        FNow = target;
    }

private:
    class TFakeTimer : public ITimer
    {
    public:
        explicit TFakeTimer(TFakeClock &clock) : FClock(clock) { FClock.FTimers.append(this); }
        ~TFakeTimer() override { FClock.FTimers.removeOne(this); }
        void StartTimer(int ms) override
        {
            FDue = FClock.FNow + ms;
            FActive = true;
        }
        void StopTimer() override { FActive = false; }
        bool TimerActive() const override { return FActive; }
        void Fire() { RaiseExpired(); }

        TFakeClock &FClock;
        qint64 FDue = 0;
        bool FActive = false;
    };

    qint64 FNow = 0;
    QList<TFakeTimer *> FTimers;
};

} // namespace qorv::test
