// A question holds the job it asks about: what a pipe brings and the timers that run out while the
// question is open wait, and go on in order once it has been answered and the event loop comes round.
#include <gtest/gtest.h>

#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"
#include "comm/JobHold.h"
#include "foundation/PanelWindowHold.h"

#include <QDeadlineTimer>
#include <QEventLoop>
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
    QObject::connect(&link, &IByteLink::BytesArrived, [&](const QByteArray &Bytes) { received += Bytes; });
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
    QObject::connect(&link, &IByteLink::BytesArrived, [&](const QByteArray &Bytes) { received += Bytes; });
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

// A wait that ran out behind the question still runs while the user is asked (the job is not over),
// and ends once the answer has been given: the whole wait does not start again.
TEST(JobHold, ATimerThatRunsOutWhileHeldEndsAfterTheAnswerWithoutWaitingAgain)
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
        EXPECT_TRUE(timer->IsActive());
    }
    RunPostedEvents();
    EXPECT_TRUE(timer->IsActive());
    clock.Advance(0);
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(timer->IsActive());
}

// A reply that came in time behind the question is handed on before the wait that ran out after it.
TEST(JobHold, AReplyHeldInTimeStopsTheWaitThatRanOutBehindIt)
{
    TFakeClock clock;
    std::unique_ptr<ITimer> timer = clock.CreateTimer();
    TMemoryByteLink link;
    QString error;
    ASSERT_TRUE(link.Open(error));
    int expired = 0;
    timer->OnExpired = [&] { ++expired; };
    QObject::connect(&link, &IByteLink::BytesArrived, [&](const QByteArray &) { timer->Stop(); });
    timer->Start(100);
    {
        const TJobHold::TScope hold;
        link.Deliver("reply");
        clock.Advance(150);
    }
    RunPostedEvents();
    clock.Advance(1000);
    EXPECT_EQ(expired, 0);
    EXPECT_FALSE(timer->IsActive());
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
    QObject::connect(&link, &IByteLink::BytesArrived, [&](const QByteArray &Bytes) { received += Bytes; });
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
    QObject::connect(&link, &IByteLink::BytesArrived, [&](const QByteArray &Bytes) { received += Bytes; });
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

// What a question held for a pipe belonged to the connection of then: a pipe closed and opened again
// before the answer's queue ran hears none of it.
TEST(JobHold, WhatWasHeldForAPipeClosedMeanwhileIsDropped)
{
    for (const bool reopened : {false, true}) {
        TMemoryByteLink link;
        QString error;
        ASSERT_TRUE(link.Open(error));
        QByteArray received;
        int closes = 0;
        QObject::connect(&link, &IByteLink::BytesArrived, [&](const QByteArray &Bytes) { received += Bytes; });
        QObject::connect(&link, &IByteLink::Closed, [&] { ++closes; });
        {
            const TJobHold::TScope hold;
            link.Deliver("late");
            link.PeerClose();
            link.Close();
            if (reopened) {
                ASSERT_TRUE(link.Open(error));
            }
        }
        EXPECT_FALSE(JobHold().HasWaiting());
        RunPostedEvents();
        EXPECT_TRUE(received.isEmpty()) << reopened;
        EXPECT_EQ(closes, 0) << reopened;
        if (reopened) {
            link.Deliver("new");
            EXPECT_EQ(received, QByteArray("new"));
        }
    }
}

TEST(JobHold, HeldBytesAreBounded)
{
    TMemoryByteLink link;
    QString error;
    ASSERT_TRUE(link.Open(error));
    qsizetype received = 0;
    QObject::connect(&link, &IByteLink::BytesArrived, [&](const QByteArray &Bytes) { received += Bytes.size(); });
    {
        const TJobHold::TScope hold;
        const QByteArray chunk(64 * 1024, 'x');
        for (qsizetype sent = 0; sent <= IByteLink::MaxHeldBytes; sent += chunk.size())
            link.Deliver(chunk);
    }
    RunPostedEvents();
    EXPECT_EQ(received, IByteLink::MaxHeldBytes);
}

// A network connection that is made or refused behind a question waits for the answer too.
TEST(JobHold, TheEndOfAnOpeningWaitsForTheAnswer)
{
    TMemoryNetworkLine line;
    QString error;
    ASSERT_TRUE(line.Open(error));
    QStringList seen;
    QObject::connect(&line, &INetworkLine::OpenFinished,
                     [&](bool Ok, const QString &) { seen << (Ok ? QStringLiteral("open") : QStringLiteral("failed")); });
    QObject::connect(&line, &IByteLink::BytesArrived, [&](const QByteArray &Bytes) { seen << QString::fromLatin1(Bytes); });
    {
        const TJobHold::TScope hold;
        line.FinishOpen(true);
        line.Deliver("hello");
        EXPECT_TRUE(seen.isEmpty());
    }
    RunPostedEvents();
    EXPECT_EQ(seen, QStringList({QStringLiteral("open"), QStringLiteral("hello")}));
}

// A step that opens a window of its own (a preview, an editor) runs that window's loop: what waits
// behind the step goes on inside it rather than stalling there.
TEST(JobHold, AStepThatOpensALoopLetsTheRestGoOn)
{
    bool secondRan = false;
    bool ranInsideTheFirst = false;
    {
        const TJobHold::TScope hold;
        JobHold().Defer(&secondRan, [&] {
            QEventLoop loop;
            const QDeadlineTimer deadline(30000);
            while (!secondRan && !deadline.hasExpired())
                loop.processEvents(QEventLoop::AllEvents, 50);
            ranInsideTheFirst = secondRan;
        });
        JobHold().Defer(&ranInsideTheFirst, [&] { secondRan = true; });
    }
    RunPostedEvents();
    EXPECT_TRUE(ranInsideTheFirst);
    EXPECT_FALSE(JobHold().HasWaiting());
}

} // namespace
} // namespace qorv
