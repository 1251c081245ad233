// A question holds the job it asks about: what a pipe brings and the timers that run out while the
// question is open wait, and go on in order once it has been answered and the event loop comes round.
#include <gtest/gtest.h>

#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"
#include "comm/JobHold.h"
#include "foundation/PanelWindowHold.h"

#include <QObject>

namespace qorv {
namespace {

using namespace test;

TEST(JobHold, BytesWaitForTheAnswerAndComeInTheirOrder)
{
    TMemoryByteLink link;
    QString error;
    ASSERT_TRUE(link.Open(error));
    QByteArray received;
    link.OnBytesArrived = [&](const QByteArray &Bytes) { received += Bytes; };
    {
        const TJobHold::TScope hold;
        link.Deliver("ab");
        link.Deliver("cd");
        EXPECT_TRUE(received.isEmpty());
        EXPECT_TRUE(JobHold().HasWaiting());
    }
    // The answer's own work runs first; what came after the hold but before the event loop came
    // round waits behind what was held.
    EXPECT_TRUE(received.isEmpty());
    link.Deliver("ef");
    EXPECT_TRUE(received.isEmpty());
    RunPostedEvents();
    EXPECT_EQ(received, QByteArray("abcdef"));
    EXPECT_FALSE(JobHold().HasWaiting());
    link.Deliver("g");
    EXPECT_EQ(received, QByteArray("abcdefg"));
}

TEST(JobHold, APipeClosedByTheAnswerGetsNothingItHeld)
{
    TMemoryByteLink link;
    QString error;
    ASSERT_TRUE(link.Open(error));
    QByteArray received;
    link.OnBytesArrived = [&](const QByteArray &Bytes) { received += Bytes; };
    {
        const TJobHold::TScope hold;
        link.Deliver("late");
        link.Close();
    }
    RunPostedEvents();
    EXPECT_TRUE(received.isEmpty());
}

TEST(JobHold, APipeThatGoesTakesWhatItHeldWithIt)
{
    auto link = std::make_unique<TMemoryByteLink>();
    {
        const TJobHold::TScope hold;
        link->Deliver("x");
        link.reset();
    }
    EXPECT_FALSE(JobHold().HasWaiting());
    RunPostedEvents();
}

TEST(JobHold, ATimerThatRunsOutWhileHeldStartsAgainFromTheAnswer)
{
    TFakeClock clock;
    std::unique_ptr<ITimer> timer = clock.CreateTimer();
    int expired = 0;
    timer->OnExpired = [&] { ++expired; };
    timer->Start(100);
    {
        const TJobHold::TScope hold;
        clock.Advance(150);
        EXPECT_EQ(expired, 0);
    }
    RunPostedEvents();
    EXPECT_TRUE(timer->IsActive());
    clock.Advance(99);
    EXPECT_EQ(expired, 0);
    clock.Advance(1);
    EXPECT_EQ(expired, 1);
}

TEST(JobHold, ATimerStoppedByTheAnswerStaysStopped)
{
    TFakeClock clock;
    std::unique_ptr<ITimer> timer = clock.CreateTimer();
    int expired = 0;
    timer->OnExpired = [&] { ++expired; };
    timer->Start(100);
    {
        const TJobHold::TScope hold;
        clock.Advance(150);
        timer->Stop();
    }
    RunPostedEvents();
    clock.Advance(1000);
    EXPECT_EQ(expired, 0);
    EXPECT_FALSE(timer->IsActive());
}

TEST(JobHold, HoldsNest)
{
    TMemoryByteLink link;
    QString error;
    ASSERT_TRUE(link.Open(error));
    QByteArray received;
    link.OnBytesArrived = [&](const QByteArray &Bytes) { received += Bytes; };
    {
        const TJobHold::TScope outer;
        {
            const TJobHold::TScope inner;
            link.Deliver("a");
        }
        RunPostedEvents();
        EXPECT_TRUE(received.isEmpty());
    }
    RunPostedEvents();
    EXPECT_EQ(received, QByteArray("a"));
}

// A window that shows a panel's objects holds the ends of jobs, not the jobs: the bytes a pipe brings
// go on, the ends wait (and what their owner posts after them waits behind them) until the window
// has closed. A window let go of closes itself and says so.
TEST(JobHold, AWindowHoldsTheEndsOfJobsOnly)
{
    TMemoryByteLink link;
    QString error;
    ASSERT_TRUE(link.Open(error));
    QByteArray received;
    link.OnBytesArrived = [&](const QByteArray &Bytes) { received += Bytes; };
    QStringList ran;
    const int end = 0;
    QObject window;
    window.setProperty("windowTitle", QStringLiteral("Zones"));
    bool closed = false;
    {
        TPanelWindowHold hold(window, [&] { closed = true; });
        EXPECT_TRUE(TPanelWindowHold::Held());
        JobHold().RunEndOrDefer(&end, [&] { ran << "end"; });
        JobHold().RunOrDefer(&end, [&] { ran << "after the end"; });
        JobHold().RunOrDefer(&link, [&] { ran << "job"; });
        link.Deliver("ab");
        EXPECT_EQ(ran, QStringList{"job"});
        EXPECT_EQ(received, QByteArray("ab"));
        RunPostedEvents();
        EXPECT_EQ(ran, QStringList{"job"});
        EXPECT_EQ(TPanelWindowHold::LetAllGo(), QStringList{"Zones"});
        EXPECT_TRUE(closed);
        EXPECT_TRUE(hold.LetGo());
        // Once only.
        EXPECT_TRUE(TPanelWindowHold::LetAllGo().isEmpty());
    }
    EXPECT_FALSE(TPanelWindowHold::Held());
    RunPostedEvents();
    EXPECT_EQ(ran, (QStringList{"job", "end", "after the end"}));
    EXPECT_FALSE(JobHold().HasWaiting());
}

} // namespace
} // namespace qorv
