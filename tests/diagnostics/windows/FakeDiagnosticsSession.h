#pragma once
// The session as the diagnostics window sees it, in memory: the poll settings it was given, the
// upload's completion while a reply is awaited, and the state a connect question leaves.
#include "diagnostics/windows/DiagnosticsServices.h"

#include <QStringList>

namespace qorv::test {

class TFakeDiagnosticsSession : public IDiagnosticsSession
{
public:
    int SessionState = 1;
    bool DeclineConnect = false; // ReadDiagnostics then leaves the session idle and never completes
    int Interval = 5000;
    bool StatusOnly = true;
    std::function<void()> Continuation;
    QStringList Calls;

    int State() const override { return SessionState; }
    int PollIntervalMs() const override { return Interval; }
    void SetPollIntervalMs(int Ms) override { Interval = Ms; }
    void SetStatusOnlyPolling(bool StatusOnly_) override { StatusOnly = StatusOnly_; }
    void ReadDiagnostics(std::function<void()> Done) override
    {
        Calls << QStringLiteral("read");
        if (DeclineConnect) {
            SessionState = 3;
            return;
        }
        Continuation = std::move(Done);
    }
    void ClearContinuation() override { Continuation = {}; }
    void ShowStatusWindow() override { Calls << QStringLiteral("status window"); }

    // The chain's last reply: the completion runs when it is still awaited.
    bool Complete()
    {
        if (!Continuation)
            return false;
        auto done = std::move(Continuation);
        Continuation = {};
        done();
        return true;
    }
};

} // namespace qorv::test
