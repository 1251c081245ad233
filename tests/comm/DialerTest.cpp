// The modem transport over a memory serial line (the test plays the modem, the link's time is a
// fake clock), and the AT helper it is built on.
#include "comm/AtCommands.h"
#include "comm/TovraDialerCommunication.h"
#include "comm/links/QtLines.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"
#include "PanelSim.h"
#include "ScopedSettings.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;
using TState = TTovraDialerCommunication::TState;

// The reader keeps an unfinished line between deliveries, takes either CR or LF as its end, trims
// spaces and passes on no empty lines. CONNECT 2400 is therefore reported only when the lone LF
// arrives.
TEST(AtCommands, LinesAcrossDeliveries)
{
    TAtLineReader reader;
    QStringList lines;
    const auto collect = [&](const QString &l) { lines.append(l); };
    reader.Deliver("\r\nRI", collect);
    EXPECT_TRUE(lines.isEmpty());
    reader.Deliver("NG\r\n\r\n ok \rCONNECT 2400", collect);
    reader.Deliver("\n", collect);
    EXPECT_EQ(lines, (QStringList{"RING", "ok", "CONNECT 2400"}));
}

// Line noise without a line end must not grow the buffer without limit. What is passed on stays
// within MaxLine, and the next proper line is still read.
TEST(AtCommands, EndlessLineIsDroppedNotKept)
{
    TAtLineReader reader;
    QStringList lines;
    reader.Deliver(QByteArray(10000, '\x7E'), [&](const QString &l) { lines.append(l); });
    reader.Deliver("\r\nOK\r\n", [&](const QString &l) { lines.append(l); });
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_LE(lines[0].size(), TAtLineReader::MaxLine);
    EXPECT_EQ(lines.last(), "OK");
}

// Case and outer spaces don't matter, but the words must match as a whole: RING RING and CONNECTED
// are no results. The rate is the number after CONNECT, so 9600/ARQ gives 9600, and it is 0 where
// none is given.
TEST(AtCommands, Results)
{
    const QList<std::tuple<QString, TAtResult, int>> cases = {
        {"OK", TAtResult::Ok, 0},
        {"  ring ", TAtResult::Ring, 0},
        {"RING RING", TAtResult::Other, 0},
        {"CONNECT 2400", TAtResult::Connect, 2400},
        {"CONNECT 9600/ARQ", TAtResult::Connect, 9600},
        {"CONNECT", TAtResult::Connect, 0},
        {"CONNECTED", TAtResult::Other, 0},
        {"NO CARRIER", TAtResult::NoCarrier, 0},
        {"BUSY", TAtResult::Busy, 0},
        {"NO DIALTONE", TAtResult::NoDialtone, 0},
        {"NO ANSWER", TAtResult::NoAnswer, 0},
        {"ERROR", TAtResult::Error, 0},
        {"ATDT5551234", TAtResult::Other, 0},
    };
    for (const auto &[line, result, rate] : cases) {
        const TAtResultLine parsed = ParseAtResult(line);
        EXPECT_EQ(parsed.Result, result) << line.toStdString();
        EXPECT_EQ(parsed.Rate, rate) << line.toStdString();
    }
    EXPECT_TRUE(IsCallFailure(TAtResult::Busy));
    EXPECT_FALSE(IsCallFailure(TAtResult::Ring));
}

class DialerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Panel.SetPhone_Number("5551234");
        Panel.SetConnection_Type(TConnectionType::ctModem);
        Link.SetPanel(&Panel);
        Recorder.Attach(Link, Clock);
        QObject::connect(&Link, &TTovraBaseCommunication::LinkConnected, [this] { ConnectedAt.append(Clock.NowMs()); });
        QObject::connect(&Link, &TTovraBaseCommunication::SessionInitiated, [this] { SessionAt.append(Clock.NowMs()); });
    }
    void Modem(const QByteArray &text) { Line.Deliver(text); }
    QByteArray LastWritten() const { return Line.Written.isEmpty() ? QByteArray() : Line.Written.last(); }
    // Brings the link to its connected state: the OK to the reset makes it dial, CONNECT starts
    // the settling time, and the clock runs that out. The written commands are then dropped, so
    // that tests see only what follows.
    void DialUp()
    {
        Link.Connect();
        Modem("\r\nOK\r\n");
        Modem("\r\nCONNECT 2400\r\n");
        Clock.Advance(TTovraDialerCommunication::ConnectWaitMs);
        Line.Written.clear();
    }

    // Declared first so that the port setting is in place before the link is built and outlives
    // it.
    TScopedSettings Settings{{"ComPortDevice2=/dev/pts/5"}};
    TFakeClock Clock;
    TMemorySerialLine Line;
    TLinkPanelStandIn Panel;
    TTovraDialerCommunication Link{&Line, Clock};
    TLinkRecorder Recorder;
    QList<qint64> ConnectedAt;
    QList<qint64> SessionAt;
};

TEST_F(DialerTest, DialsAndConnects)
{
    Link.Connect();
    EXPECT_EQ(Line.Device(), "/dev/pts/5");
    EXPECT_EQ(Line.BaudRate(), 2400);
    EXPECT_EQ(Line.Written, QList<QByteArray>{"ATZ\r"});
    Modem("ATZ\r\r\nOK\r\n"); // the echo is no result
    EXPECT_EQ(LastWritten(), "ATDT5551234\r");
    Modem("\r\nCONNECT 2400\r\n");
    EXPECT_EQ(Recorder.StatusTexts, QStringList{"Connected at 2400"});
    // The link counts as connected as soon as the modem says so, but LinkConnected follows only
    // after the settling time, at exactly 1000 ms.
    EXPECT_TRUE(Link.Connected());
    EXPECT_TRUE(Link.SecondChance());
    Clock.Advance(999);
    EXPECT_TRUE(ConnectedAt.isEmpty());
    Clock.Advance(1);
    EXPECT_EQ(ConnectedAt, QList<qint64>{1000});
    EXPECT_EQ(Link.State(), TState::Connected);
}

TEST_F(DialerTest, InitStringFromTheSettings)
{
    // Connect reads the string at the time of the call, so a setting made after the link was built
    // still counts.
    TScopedSettings settings({"ModemInitString=AT&F E0"});
    Link.Connect();
    EXPECT_EQ(Line.Written, QList<QByteArray>{"AT&F E0\r"});
}

TEST_F(DialerTest, ThreeFailedAttemptsFiveSecondsApartCancelTheCall)
{
    Link.Connect();
    for (const QByteArray failure : {"NO CARRIER", "BUSY", "NO CARRIER"}) {
        Modem("\r\nOK\r\n");
        Modem("\r\n" + failure + "\r\n");
        // The last failure has no waiting time after it: the call is cancelled at once. Leaving
        // here keeps the clock at two waits of 5000 ms, which is the 10000 in the result.
        if (Link.Attempt() == TTovraDialerCommunication::MaxAttempts)
            break;
        const qsizetype written = Line.Written.size();
        // One millisecond short of the wait nothing may be sent; the next one starts the new
        // attempt, which resets the modem again before dialing.
        Clock.Advance(TTovraDialerCommunication::RetryWaitMs - 1);
        EXPECT_EQ(Line.Written.size(), written);
        Clock.Advance(1);
        EXPECT_EQ(LastWritten(), "ATZ\r");
    }
    EXPECT_EQ(Recorder.Displayed, QStringList{"Call Cancelled"});
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{3, 10000}}));
    EXPECT_EQ(Link.State(), TState::Idle);
    EXPECT_FALSE(Link.Connected());
    EXPECT_FALSE(Line.IsOpen());
    EXPECT_TRUE(ConnectedAt.isEmpty());
}

TEST_F(DialerTest, SilentModemFailsEachAttemptAfterAMinute)
{
    Link.Connect();
    // Three silences of 60000 ms and two waits of 5000 ms make 190000. The clock runs timers that
    // are set during the same step, so one call covers all three attempts. Without an OK the
    // number is not dialed.
    Clock.Advance(3 * TTovraDialerCommunication::SilenceMs + 2 * TTovraDialerCommunication::RetryWaitMs);
    EXPECT_EQ(Line.Written, (QList<QByteArray>{"ATZ\r", "ATZ\r", "ATZ\r"}));
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{3, 190000}}));
}

TEST_F(DialerTest, OpenFailureCancelsTheCall)
{
    Line.OpenError = "No such file or directory";
    Link.Connect();
    EXPECT_EQ(Recorder.StatusTexts, QStringList{"No such file or directory"});
    // A port that cannot be opened is not retried: the result comes at time 0.
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{3, 0}}));
    EXPECT_EQ(Link.State(), TState::Idle);
}

TEST_F(DialerTest, CallBackHangsUpArmsAutoAnswerAndAnswersOneRing)
{
    DialUp();
    Link.InitiateSession();
    // The answer has to carry the link's current sequence number. It asks for a call back, which
    // the recorder sees only after the posted events have run.
    Modem(FramePacket(MakePacket(Link.SequenceNumber(), Hex("00 02"))));
    RunPostedEvents();
    ASSERT_EQ(Recorder.CallbackWaits, 1);
    Line.Written.clear();

    Link.EnterCallbackWait();
    EXPECT_FALSE(Link.Connected());
    EXPECT_TRUE(Line.Written.isEmpty());
    // The modem takes +++ as an escape only with silence around it, so one guard time passes
    // before it and another before ATH0.
    Clock.Advance(TTovraDialerCommunication::GuardMs);
    EXPECT_EQ(Line.Written, QList<QByteArray>{"+++"});
    Clock.Advance(TTovraDialerCommunication::GuardMs);
    EXPECT_EQ(Line.Written, (QList<QByteArray>{"+++", "ATH0\r", "AT&C1\r\n", "ATS0=2\r\n", "ATE1\r\n"}));
    EXPECT_EQ(Line.Opens, 2); // closed on hook, opened again for the call back
    EXPECT_EQ(Link.State(), TState::CallbackWait);
    EXPECT_TRUE(Recorder.StatusTexts.endsWith("Auto Answering . . ."));

    Line.Written.clear();
    Recorder.StatusTexts.clear();
    // RING is split over two deliveries to show that it is put together before it is answered.
    Modem("\r\nRI");
    Modem("NG\r\n");
    Modem("\r\nRING\r\n"); // the modem answers on its own too: no second ATA
    EXPECT_EQ(Line.Written, QList<QByteArray>{"ATA\r\n"});
    EXPECT_EQ(Recorder.StatusTexts, (QStringList{" ", "Answering call . . ."}));

    Modem("\r\nCONNECT 2400\r\n");
    EXPECT_EQ(Recorder.StatusTexts.last(), "Connected at 2400");
    EXPECT_TRUE(Link.Connected());
    const qint64 connectedAt = Clock.NowMs();
    Clock.Advance(TTovraDialerCommunication::AnswerWaitMs);
    // The session counts as initiated 3000 ms after the carrier, without a new passcode exchange
    // in this test. The further minute shows that the timer fires once.
    EXPECT_EQ(SessionAt, QList<qint64>{connectedAt + 3000});
    Clock.Advance(60000);
    EXPECT_EQ(SessionAt.size(), 1);
    EXPECT_EQ(Link.State(), TState::CallbackConnected);
}

// The second HangUp must neither restart the guard time nor send another escape. The port stays
// open until ATH0 has gone out, since closing it earlier would leave the modem off hook.
TEST_F(DialerTest, ADisconnectionAskingTwiceHangsUpOnceWithItsGuardTimes)
{
    DialUp();
    // The accepted Terminate asks, then the closing of the port asks again.
    Link.HangUp();
    Link.HangUp();
    EXPECT_EQ(Link.State(), TState::HangingUp);
    EXPECT_TRUE(Line.IsOpen());
    Clock.Advance(TTovraDialerCommunication::GuardMs);
    EXPECT_EQ(Line.Written, QList<QByteArray>{"+++"});
    Clock.Advance(TTovraDialerCommunication::GuardMs);
    EXPECT_EQ(Line.Written, (QList<QByteArray>{"+++", "ATH0\r"}));
    EXPECT_EQ(Link.State(), TState::Idle);
    EXPECT_FALSE(Line.IsOpen());
}

// Starts each test in a call that the panel has made: dialed, hung up for the call back, answered
// and past the answer wait. RING and CONNECT come in one delivery.
class AnsweredCallTest : public DialerTest
{
protected:
    void SetUp() override
    {
        DialerTest::SetUp();
        DialUp();
        Link.EnterCallbackWait();
        Clock.Advance(2 * TTovraDialerCommunication::GuardMs);
        Modem("\r\nRING\r\n\r\nCONNECT 2400\r\n");
        Clock.Advance(TTovraDialerCommunication::AnswerWaitMs);
        Line.Written.clear();
    }
};

// A call that was answered is ended at once, with no escape and no guard time, whereas a dialed
// call goes through both. The clock is not advanced here.
TEST_F(AnsweredCallTest, HangUpWithCarrierResetsTheModem)
{
    Link.HangUp();
    EXPECT_EQ(Line.Written, (QList<QByteArray>{"ATH0\r\n", "ATZ\r\n"}));
    EXPECT_FALSE(Link.CallbackFlag());
    EXPECT_FALSE(Link.Connected());
    EXPECT_FALSE(Line.IsOpen());
    EXPECT_EQ(Link.State(), TState::Idle);
}

// Once the modem has reported the loss of the carrier there is no call left to end, so only the
// port is closed.
TEST_F(AnsweredCallTest, HangUpAfterNoCarrierSendsNothing)
{
    Modem("\r\nNO CARRIER\r\n");
    EXPECT_FALSE(Link.Connected());
    Link.HangUp();
    EXPECT_TRUE(Line.Written.isEmpty());
    EXPECT_FALSE(Line.IsOpen());
}

// The modem has not printed NO CARRIER here, so the link still believes in the call; the line's
// signal overrules that.
TEST_F(AnsweredCallTest, TheLineSignalDecidesWhereThereIsOne)
{
    Line.Carrier = false; // DCD down, whatever the modem printed
    Link.HangUp();
    EXPECT_TRUE(Line.Written.isEmpty());
}

// ---- Against the simulator's modem on its pseudo-terminal ----

class ModemSimulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Sim.Started());
        // Made here and not as a plain member because the terminal's path is known only once the
        // simulator runs. The link reads the setting at Connect, so this is early enough.
        Settings = std::make_unique<TScopedSettings>(QStringList{"ComPortDevice2=" + Sim.PtyPath()});
        Panel.SetPhone_Number("5551234");
        Panel.SetConnection_Type(TConnectionType::ctModem);
        Link.SetPanel(&Panel);
        Recorder.Attach(Link, Clock);
        QObject::connect(&Link, &TTovraBaseCommunication::LinkConnected, [this] { ++Connects; });
        QObject::connect(&Link, &TTovraBaseCommunication::SessionInitiated, [this] { ++Sessions; });
    }
    // Keeps only the modem's commands and escapes, so that the log can be compared as an exact
    // sequence.
    QStringList AtLog() { return Sim.Log().filter(QRegularExpression("^(at |escape)")); }
    bool WaitForLog(const QString &line)
    {
        return WaitUntil([&] { return AtLog().contains(line); });
    }

    TPanelSim Sim{{"--modem"}};
    std::unique_ptr<TScopedSettings> Settings;
    TFakeClock Clock;
    TSerialLine Line;
    TLinkPanelStandIn Panel;
    TTovraDialerCommunication Link{&Line, Clock};
    TLinkRecorder Recorder;
    int Connects = 0;
    int Sessions = 0;
};

TEST_F(ModemSimulatorTest, DialsAndTalksToThePanel)
{
    Link.Connect();
    ASSERT_TRUE(WaitUntil([&] { return Link.Connected(); }));
    EXPECT_EQ(AtLog(), (QStringList{"at ATZ", "at ATDT5551234"}));
    EXPECT_EQ(Recorder.StatusTexts, QStringList{"Connected at 2400"});
    Clock.Advance(TTovraDialerCommunication::ConnectWaitMs);
    EXPECT_EQ(Connects, 1);
    Link.RequestStatus();
    ASSERT_TRUE(WaitUntil([&] { return !Recorder.Responses.isEmpty(); }));
    EXPECT_EQ(Recorder.Responses[0].size(), 65);
}

TEST_F(ModemSimulatorTest, BusyAndNoCarrierCancelTheCall)
{
    // The three outcomes are queued beforehand, one for each attempt.
    ASSERT_TRUE(Sim.Control("modem dial NO CARRIER"));
    ASSERT_TRUE(Sim.Control("modem dial BUSY"));
    ASSERT_TRUE(Sim.Control("modem dial NO CARRIER"));
    Link.Connect();
    for (int attempt = 1; attempt < TTovraDialerCommunication::MaxAttempts; ++attempt) {
        // The modem's answer takes real time. The clock may move only once the retry timer is
        // pending; advanced earlier, the step would be lost and the attempt would wait for good.
        ASSERT_TRUE(WaitUntil([&] { return Link.RedialPending(); })) << attempt;
        Clock.Advance(TTovraDialerCommunication::RetryWaitMs);
    }
    ASSERT_TRUE(WaitUntil([&] { return !Recorder.Results.isEmpty(); }));
    ASSERT_TRUE(WaitUntil([&] { return AtLog().count("at ATDT5551234") == 3; }));
    EXPECT_EQ(Recorder.Displayed, QStringList{"Call Cancelled"});
    EXPECT_EQ(Recorder.Results[0].Code, 3);
    EXPECT_EQ(Link.State(), TState::Idle);
}

TEST_F(ModemSimulatorTest, PanelCallsBack)
{
    ASSERT_TRUE(Sim.Control("modem callback on"));
    Link.Connect();
    ASSERT_TRUE(WaitUntil([&] { return Link.Connected(); }));
    Clock.Advance(TTovraDialerCommunication::ConnectWaitMs);
    Link.InitiateSession();
    ASSERT_TRUE(WaitUntil([&] { return Recorder.CallbackWaits == 1; }));

    Link.EnterCallbackWait();
    Clock.Advance(TTovraDialerCommunication::GuardMs);
    // The escape has to be seen by the modem before the clock goes on. Otherwise both guard times
    // could pass at once in real time, and ATH0 would follow +++ without a pause.
    ASSERT_TRUE(WaitForLog("escape"));
    Clock.Advance(TTovraDialerCommunication::GuardMs);
    ASSERT_TRUE(WaitUntil([&] { return Link.State() == TState::CallbackConnected; }));
    // The whole conversation in order, with a single ATA although the link has also armed the
    // modem to answer by itself.
    EXPECT_EQ(AtLog(), (QStringList{"at ATZ", "at ATDT5551234", "escape", "at ATH0", "at AT&C1", "at ATS0=2",
                                    "at ATE1", "at ATA"}));
    EXPECT_EQ(Recorder.StatusTexts.count("Answering call . . ."), 1);
    Clock.Advance(TTovraDialerCommunication::AnswerWaitMs);
    EXPECT_EQ(Sessions, 1);

    Link.RequestStatus();
    ASSERT_TRUE(WaitUntil([&] { return !Recorder.Responses.isEmpty(); }));
    Link.HangUp();
    EXPECT_EQ(Link.State(), TState::Idle);
    EXPECT_FALSE(Line.IsOpen());
}

} // namespace
} // namespace qorv
