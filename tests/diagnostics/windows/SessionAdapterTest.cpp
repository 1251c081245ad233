// The session manager as the diagnostics window sees it.
#include <gtest/gtest.h>

#include "SessionFakes.h"
#include "diagnostics/windows/DiagnosticsServices.h"

using namespace qorv;
using namespace qorv::test;

TEST(SessionManagerDiagnostics, PassesPollingThrough)
{
    TRecordingDispatcher dispatcher;
    TFakeSessionServices fakes(SystemClock());
    TTovraSessionManager manager(dispatcher, fakes.Services(), [](TConnectionType) { return nullptr; });
    fakes.Host.Manager = &manager;
    TSessionManagerDiagnostics session(manager);
    EXPECT_EQ(session.State(), TTovraSessionManager::ssIdle);
    session.SetPollIntervalMs(10000);
    EXPECT_EQ(manager.PollIntervalMs(), 10000);
    EXPECT_EQ(session.PollIntervalMs(), 10000);
    session.ClearContinuation(); // no link yet: nothing to drop
    EXPECT_FALSE(manager.HasContinuation());
}
