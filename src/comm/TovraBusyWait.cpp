/*
 * Polls a link once per tick until its request chain has ended, then calls the continuation handed
 * to Wait with true; Cancel ends the same wait with false.
 */
#include "comm/TovraBusyWait.h"

#include "comm/TovraBaseCommunication.h"

namespace qorv {

TTovraBusyWait::TTovraBusyWait(IClock &Clock, std::function<void(const QString &)> Log)
    : FTimer(Clock, "Busy wait"), FLog(std::move(Log))
{
}

void TTovraBusyWait::Wait(TTovraBaseCommunication &Link, std::function<void(bool Completed)> Then)
{
    FLink = &Link;
    FThen = std::move(Then);
    FTimer.Start(TickMs, [this] { Tick(); });
}

void TTovraBusyWait::Cancel()
{
    FTimer.Stop();
    End(false);
}

void TTovraBusyWait::Tick()
{
    if (FLog)
        FLog(QStringLiteral("Busy timer"));
    if (FLink && !FLink->HasResponseHandler()) {
        if (FLog)
            FLog(QStringLiteral("Busy timer wait complete"));
        End(true);
        return;
    }
    FTimer.Start(TickMs, [this] { Tick(); });
}

void TTovraBusyWait::End(bool Completed)
{
    // Moved out and cleared before the call, so Waiting() is already false inside the continuation
    // and it may start a new Wait.
    const auto then = std::move(FThen);
    FThen = nullptr;
    FLink = nullptr;
    if (then)
        then(Completed);
}

} // namespace qorv
