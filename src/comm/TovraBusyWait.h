#pragma once
// The rule of the "Please Wait" window: once a second it logs "Busy timer" and looks whether the
// link's continuation is gone; then it logs "Busy timer wait complete" and the job goes on. A
// cancel abandons the job. The window (TBusyForm) shows it; without a window it runs alone.
#include "comm/Clock.h"
#include "comm/TovraSessionServices.h"

#include <QString>

#include <functional>

namespace qorv {

class TTovraBusyWait : public ITovraBusyWaiter
{
public:
    static constexpr int TickMs = 1000;

    // Log: where the lines go (the Communication Status log).
    TTovraBusyWait(IClock &Clock, std::function<void(const QString &)> Log);

    void Wait(TTovraBaseCommunication &Link, std::function<void(bool Completed)> Then) override;
    // The Cancel button.
    void Cancel();
    bool Waiting() const { return bool(FThen); }

private:
    void Tick();
    void End(bool Completed);

    TClockWait FTimer;
    std::function<void(const QString &)> FLog;
    TTovraBaseCommunication *FLink = nullptr;
    std::function<void(bool)> FThen;
};

} // namespace qorv
