// Work done while a window waits: nothing before a window that was made active has painted, then a
// piece a turn in order; what is left at once by Finish; a failure met again where the work is needed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <stdexcept>

#include "ui/startup/WhileWaiting.h"

using namespace qorv;

namespace {

// Adds pieces that log their names; "b" needs two turns.
void AddPieces(TWhileWaiting &Waiting, QStringList &Log)
{
    Waiting.Add([&Log] { Log << "a"; return false; });
    Waiting.Add([&Log] {
        Log << "b";
        return Log.count("b") < 2;
    });
    Waiting.Add([&Log] { Log << "c"; return false; });
}

void Send(QObject &Window, QEvent::Type Type)
{
    QEvent event(Type);
    QCoreApplication::sendEvent(&Window, &event);
}

} // namespace

TEST(WhileWaiting, BeginsAfterThePaintOfAnActiveWindowAndGoesAPieceATurn)
{
    QStringList log;
    TWhileWaiting waiting;
    AddPieces(waiting, log);
    waiting.Start();
    QObject window;
    // Painted before the window manager made it active: the window is not yet whole.
    Send(window, QEvent::Paint);
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());
    Send(window, QEvent::WindowActivate);
    Send(window, QEvent::Paint);
    EXPECT_TRUE(log.isEmpty()); // not within the paint
    // What was posted during a piece comes before the next piece: a piece a turn.
    QObject context;
    waiting.Add([&] {
        QMetaObject::invokeMethod(&context, [&log] { log << "turn"; }, Qt::QueuedConnection);
        return false;
    });
    waiting.Add([&log] { log << "d"; return false; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains("d"); }, 5000));
    EXPECT_EQ(log, QStringList({"a", "b", "b", "c", "turn", "d"}));
    waiting.Finish();
    EXPECT_EQ(log.size(), 6);
}

TEST(WhileWaiting, FinishDoesWhatIsLeftInOrder)
{
    QStringList log;
    TWhileWaiting waiting;
    AddPieces(waiting, log);
    waiting.Start(); // no window ever painted
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());
    waiting.Finish();
    EXPECT_EQ(log, QStringList({"a", "b", "b", "c"}));
}

TEST(WhileWaiting, AFailureEndsTheTurnsAndIsThrownByFinish)
{
    QStringList log;
    TWhileWaiting waiting;
    waiting.Add([&log] { log << "a"; return false; });
    waiting.Add([]() -> bool { throw std::runtime_error("cannot"); });
    waiting.Add([&log] { log << "c"; return false; });
    waiting.Start();
    QObject window;
    Send(window, QEvent::WindowActivate);
    Send(window, QEvent::Paint);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList{"a"});
    EXPECT_THROW(waiting.Finish(), std::runtime_error);
    EXPECT_EQ(log, QStringList{"a"});
}
