// The conventional link's modem: dialling, failed calls, the call back (hang-up, auto-answer,
// "ATA" per ring, the waits around Check Panel Type) and the hang-up, over a memory line with a
// fake clock, and the call back against the simulator's AT modem on a pseudo-terminal.
#include "comm/ConvModem.h"
#include "comm/ConvReplies.h"
#include "comm/links/QtLines.h"

#include "ConvCommunicationFixture.h"
#include "LinkFixture.h"
#include "PanelSim.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;

// The answer to Check Panel Type and Status Request of a KelmB panel, jumper in.
QByteArray StatusFrame()
{
    QByteArray payload(32, '\0');
    payload[0] = 34;
    payload[1] = char(ExpectedConvModelCode("KelmB"));
    payload[9] = 0x11;
    return ConvFrame(payload);
}

// The frame of an Initiate Session request.
bool IsInitiateSession(const QByteArray &frame)
{
    const QByteArray payload = ValidateFrame(frame).payload;
    return payload.size() > 1 && quint8(payload[1]) == 0x86;
}

class ConvModemTest : public ConvCommunicationFixture
{
protected:
    void SetUp() override
    {
        ConvCommunicationFixture::SetUp();
        Start(false);
        QObject::connect(Comm.get(), &TCommunication::Display, [this](const QString &text) { Texts.append(text); });
        QObject::connect(Comm.get(), &TCommunication::Error, [this](int code, bool, const QString &text) {
            Errors.append(code);
            ErrorTexts.append(text);
        });
        QObject::connect(Comm.get(), &TCommunication::ReportCompleted, [this] { ++Reports; });
        Comm->SetOperation(TConvSession::opStatus);
    }
    QList<QByteArray> TakeWritten() { return std::exchange(Line.Written, {}); }

    // Dialled, the session asks for the call back, the modem is armed again.
    void ArmForCallback()
    {
        Connect();
        Line.Deliver("\r\nCONNECT 2400\r\n");
        Line.Deliver(ConvFrame(Hex("05 00 02")));
        Clock.Advance(2 * TConvModem::GuardMs);
        TakeWritten();
    }

    // A status job on the dialled call, completed: the call and the session stay up.
    void CompleteAStatusJob()
    {
        Connect();
        Line.Deliver("\r\nCONNECT 2400\r\n");
        Line.Deliver(ConvFrame(Hex("05 00 01")));
        Line.Deliver(StatusFrame());
        Line.Deliver(StatusFrame());
    }

    bool RulesOn() const { return Panel->IDCZoneAt(1).ValidateOnChange(); }

    QStringList Texts;
    QList<int> Errors;
    QStringList ErrorTexts;
    int Reports = 0;
    int Ended = 0;
};

TEST_F(ConvModemTest, DialsAndOpensTheSession)
{
    const TScopedSettings settings{{"ComPortDevice2=/dev/ttyModem"}};
    ComPort.SetComPort(TComPort::COM2);
    Comm->SetupPort();
    EXPECT_EQ(Line.Device(), "/dev/ttyModem");
    EXPECT_EQ(Line.BaudRate(), 2400);
    Clock.Advance(TCommunication::SetupPauseMs);
    Connect();
    EXPECT_EQ(Texts, QStringList{"Dialing 5551234 . . ."});
    EXPECT_EQ(TakeWritten(), QList<QByteArray>{"ATDT5551234\r"});
    Line.Deliver("\r\nCONN");
    Line.Deliver("ECT 2400\r\n");
    EXPECT_TRUE(Texts.contains("Connected at 2400"));
    EXPECT_TRUE(Comm->IsLinkUp());
    const QList<QByteArray> written = TakeWritten();
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(IsInitiateSession(written[0]));
}

TEST_F(ConvModemTest, ThreeFailedAttemptsShowTheResultAndStartNoJob)
{
    QObject::connect(Comm.get(), &TCommunication::CallEnded, [this] { ++Ended; });
    Panel->SetValidateOnChange(false);
    Connect();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_EQ(TakeWritten(), QList<QByteArray>{"ATDT5551234\r"}) << attempt;
        Line.Deliver("\r\nNO CARRIER\r\n");
        if (attempt < 3) {
            Clock.Advance(TConvModem::RetryWaitMs - 1);
            EXPECT_TRUE(Line.Written.isEmpty());
            Clock.Advance(1);
        }
    }
    EXPECT_TRUE(TakeWritten().isEmpty());
    // The modem's last word, then how the job ended; the failure is said.
    EXPECT_EQ(Texts.mid(Texts.size() - 2), (QStringList{"NO CARRIER", "Read Panel Status failed"}));
    EXPECT_FALSE(Comm->JobRunning());
    EXPECT_EQ(Errors, QList<int>{2});
    EXPECT_EQ(ErrorTexts, QStringList{"Dialing 5551234 failed"});
    EXPECT_EQ(Ended, 1);
    EXPECT_TRUE(RulesOn());
    EXPECT_FALSE(Comm->IsLinkUp());
    EXPECT_FALSE(Line.IsOpen());
    Clock.Advance(60000);
    EXPECT_TRUE(Line.Written.isEmpty());
}

TEST_F(ConvModemTest, CallBackIsAnsweredAndTheJobRunsWithoutANewSession)
{
    Connect();
    Line.Deliver("\r\nCONNECT 2400\r\n");
    TakeWritten();
    Texts.clear();
    Line.Deliver(ConvFrame(Hex("05 00 02")));
    EXPECT_EQ(Texts, (QStringList{"Waiting for callback", "", "Hang Up"}));
    Clock.Advance(2 * TConvModem::GuardMs);
    EXPECT_EQ(TakeWritten(), (QList<QByteArray>{"+++", "ATH0\r", "AT&C1\r\n", "ATS0=2\r\n", "ATE1\r\n"}));
    EXPECT_EQ(Texts.last(), "Auto Answering . . .");
    EXPECT_TRUE(Comm->Modem().AnswerMode());

    Line.Deliver("\r\nRI");
    EXPECT_TRUE(Line.Written.isEmpty());
    Line.Deliver("NG\r\n");
    EXPECT_EQ(TakeWritten(), QList<QByteArray>{"ATA\r\n"});
    EXPECT_EQ(Texts.mid(Texts.size() - 3), (QStringList{"RING", "", "Answering call . . ."}));

    Line.Deliver("\r\nCONNECT 2400\r\n");
    EXPECT_EQ(Texts.last(), "Connected at 2400");
    // Bytes between frames are dropped; frames sent during the waits are read after them.
    Line.Deliver("noise" + StatusFrame() + "more noise");
    Clock.Advance(TConvModem::AnswerWaitMs - 1);
    EXPECT_TRUE(Line.Written.isEmpty());
    Clock.Advance(1);
    EXPECT_EQ(TakeWritten(), QList<QByteArray>{ConvFrame(convrequest::Status())});
    EXPECT_EQ(Statuses, 0);
    Clock.Advance(TConvModem::SettleWaitMs);
    EXPECT_EQ(Statuses, 1);
    EXPECT_EQ(TakeWritten(), QList<QByteArray>{ConvFrame(convrequest::Status())}); // the job's Status Request
    Line.Deliver(StatusFrame());
    EXPECT_EQ(Reports, 1);
    EXPECT_TRUE(Errors.isEmpty());

    // The next job on the answered call starts at once, without a session request.
    Comm->Connect();
    EXPECT_EQ(TakeWritten(), QList<QByteArray>{ConvFrame(convrequest::Status())});
}

TEST_F(ConvModemTest, HangUpEndsWhateverTheModemIsDoing)
{
    // How the modem is brought to each state, and what the hang-up then sends, at once and after
    // the guard times.
    struct TCase
    {
        const char *Name;
        std::function<void()> Reach;
        QList<QByteArray> AtOnce;
        QList<QByteArray> AfterGuards;
    };
    const auto dialled = [this] {
        Connect();
        Line.Deliver("\r\nCONNECT 2400\r\n");
    };
    const auto answered = [this] {
        ArmForCallback();
        Line.Deliver("\r\nRING\r\n");
        Line.Deliver("\r\nCONNECT 2400\r\n");
        Clock.Advance(TConvModem::AnswerWaitMs + TConvModem::SettleWaitMs);
    };
    const QList<QByteArray> answeredOnHook{"+++", "ATH0\r\n", "ATZ\r\n"};
    const std::vector<TCase> cases = {
        {"dialling", [this] { Connect(); }, {}, {"+++", "ATH0\r"}},
        {"dialled call", dialled, {}, {"+++", "ATH0\r"}},
        // In command mode: auto-answer off without an escape, so a panel calling later is not answered.
        {"waiting for the call back", [this] { ArmForCallback(); }, {"ATH0\r\n", "ATZ\r\n"}, {}},
        {"waiting, the carrier on",
         [this] {
             ArmForCallback();
             Line.Carrier = true;
         },
         {},
         answeredOnHook},
        {"answered call", answered, {}, answeredOnHook},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Line.Carrier.reset();
        c.Reach();
        TakeWritten();
        Texts.clear();
        Comm->HangUp();
        // Each state is reached by a job, which the hang-up ends.
        EXPECT_EQ(Texts, (QStringList{"", "Hang Up", "Read Panel Status cancelled"}));
        EXPECT_EQ(TakeWritten(), c.AtOnce);
        Clock.Advance(2 * TConvModem::GuardMs);
        EXPECT_EQ(TakeWritten(), c.AfterGuards);
        EXPECT_FALSE(Line.IsOpen());
        EXPECT_FALSE(Comm->Modem().AnswerMode());
        EXPECT_FALSE(Comm->IsLinkUp());
        EXPECT_FALSE(Comm->CallUnderWay());
        // The next job dials.
        Connect();
        EXPECT_EQ(TakeWritten(), QList<QByteArray>{"ATDT5551234\r"});
        Comm->HangUp();
        Clock.Advance(2 * TConvModem::GuardMs);
    }
}

TEST_F(ConvModemTest, ADroppedCallIsKnownAsDroppedAndTheNextJobDials)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Drop;
        QString Said;
    };
    const std::vector<TCase> cases = {
        {"no carrier", [this] { Line.Deliver("\r\nNO CARRIER\r\n"); }, "Call dropped: NO CARRIER"},
        {"port closed", [this] { Line.PeerClose(); }, "Call dropped: Port closed"},
    };
    QObject::connect(Comm.get(), &TCommunication::CallEnded, [this] { ++Ended; });
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        CompleteAStatusJob();
        ASSERT_TRUE(Comm->IsLinkUp());
        ASSERT_FALSE(Comm->IsWaiting());
        Errors.clear();
        Panel->SetValidateOnChange(false);
        TakeWritten();
        const int before = Ended;
        c.Drop();
        EXPECT_FALSE(Comm->IsLinkUp());
        EXPECT_TRUE(Texts.contains(c.Said)) << Texts.join('|').toStdString();
        EXPECT_EQ(Ended, before + 1);
        EXPECT_TRUE(RulesOn());
        // The next job dials again instead of failing "No call to the panel".
        Connect();
        EXPECT_EQ(TakeWritten(), QList<QByteArray>{"ATDT5551234\r"});
        EXPECT_TRUE(Errors.isEmpty());
        Comm->HangUp();
        Clock.Advance(2 * TConvModem::GuardMs);
    }
}

TEST_F(ConvModemTest, ADroppedRequestFailsAndTheLinkGoesDown)
{
    Connect();
    Line.Deliver("\r\nCONNECT 2400\r\n");
    Line.Deliver("\r\nNO CARRIER\r\n");
    EXPECT_EQ(Errors, QList<int>{2});
    EXPECT_FALSE(Comm->IsLinkUp());
}

TEST_F(ConvModemTest, ANewPortDuringACallEndsTheCallFirst)
{
    const TScopedSettings settings{{"ComPortDevice1=/dev/ttyFirst", "ComPortDevice2=/dev/ttySecond"}};
    ComPort.SetComPort(TComPort::COM1);
    Comm->SetupPort();
    Clock.Advance(TCommunication::SetupPauseMs);
    Connect();
    Line.Deliver("\r\nCONNECT 2400\r\n");
    ASSERT_EQ(Line.Device(), "/dev/ttyFirst");
    TakeWritten();

    ComPort.SetComPort(TComPort::COM2);
    Comm->Connect();
    EXPECT_TRUE(Line.IsOpen());
    EXPECT_TRUE(TakeWritten().isEmpty());
    Clock.Advance(2 * TConvModem::GuardMs);
    EXPECT_EQ(TakeWritten(), (QList<QByteArray>{"+++", "ATH0\r"}));
    EXPECT_EQ(Line.Device(), "/dev/ttySecond");
    Clock.Advance(2 * TCommunication::SetupPauseMs);
    EXPECT_EQ(TakeWritten(), QList<QByteArray>{"ATDT5551234\r"});
}

// A modem-only job started while the direct cable's port is still being set up (a second-family
// job just before): the cable's link is not this job's. It was taken as up, and the job ended by
// leaving its panel sent Terminate Communication down the other panel's cable.
TEST_F(ConvModemTest, AModemJobWaitingForThePortIsNotUpOnTheCablesLink)
{
    ComPort.SetUseComPort(TNoYes::Yes);
    Comm->SetupPort();
    ASSERT_TRUE(Comm->IsLinkUp());
    TakeWritten();

    Comm->SetModemOnly(true);
    Comm->Connect();
    ASSERT_TRUE(Comm->JobRunning());
    EXPECT_FALSE(Comm->IsLinkUp());
    Comm->CancelJob();
    EXPECT_TRUE(TakeWritten().isEmpty());
}

// A job on the direct cable waits while the modem puts the call of before on hook. The log's Hang Up
// ends it at once (and lets the line go only later): once the modem is on hook the job stays ended.
// It came back then, on whichever panel was shown by that time, on the line it had chosen. A job
// started again meanwhile goes on.
TEST_F(ConvModemTest, AJobEndedWhileTheCallOfBeforeIsHungUpStaysEnded)
{
    for (const bool startedAgain : {false, true}) {
        SCOPED_TRACE(startedAgain ? "started again" : "ended");
        ComPort.SetUseComPort(TNoYes::No);
        CompleteAStatusJob();
        ASSERT_FALSE(Comm->JobRunning());
        ASSERT_TRUE(Comm->CallUnderWay());

        ComPort.SetUseComPort(TNoYes::Yes);
        Comm->Connect();
        ASSERT_TRUE(Comm->JobRunning());
        Comm->TerminateSession();
        EXPECT_FALSE(Comm->JobRunning());
        if (startedAgain)
            Comm->Connect();
        TakeWritten();
        Clock.Advance(2 * TConvModem::GuardMs);
        EXPECT_EQ(TakeWritten(), (QList<QByteArray>{"+++", "ATH0\r"}));
        Clock.Advance(2 * TCommunication::SetupPauseMs);
        const QList<QByteArray> written = TakeWritten();
        EXPECT_EQ(Comm->JobRunning(), startedAgain);
        if (startedAgain) {
            ASSERT_EQ(written.size(), 1);
            EXPECT_TRUE(IsInitiateSession(written.front()));
        } else {
            EXPECT_TRUE(written.isEmpty());
            EXPECT_FALSE(Line.IsOpen());
        }
        Comm->HangUp();
        Clock.Advance(2 * TConvModem::GuardMs);
    }
}

class ConvModemSim : public PanelFixture
{
};

TEST_F(ConvModemSim, CallBackAgainstTheSimulatorsModem)
{
    TPanelSim sim({"--family", "conventional", "--modem"});
    ASSERT_TRUE(sim.Started());
    const auto panel = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    panel->Dialer().SetPropText("Phone_Number", "5551234");
    ASSERT_TRUE(sim.Control("set password " + panel->PanelSettings().Passcode()));
    ASSERT_TRUE(sim.Control("set model " + QString::number(ExpectedConvModelCode("KelmB"))));
    ASSERT_TRUE(sim.Control("modem callback on"));
    const TScopedSettings settings{{"ComPortDevice1=" + sim.PtyPath()}};
    TFakeClock clock;
    TSerialLine port;
    TPropComPort comPort{Dir.path()};
    comPort.SetUseComPort(TNoYes::No);
    TStatus status;
    TCommunication comm(port, clock, comPort, status);
    comm.MayCommunicate = [] { return true; };
    comm.SetPanel(panel.get());
    QObject::connect(&comm, &TCommunication::CallbackRequested, [&] { comm.HangUpForCallback(); });
    int reports = 0;
    QStringList texts;
    QObject::connect(&comm, &TCommunication::Display, [&](const QString &text) { texts.append(text); });
    QObject::connect(&comm, &TCommunication::ReportCompleted, [&] { ++reports; });
    comm.SetOperation(TConvSession::opStatus);
    clock.Advance(TCommunication::SetupPauseMs);
    comm.Connect();
    clock.Advance(TCommunication::SetupPauseMs);
    ASSERT_TRUE(WaitUntil([&] { return texts.contains("Waiting for callback"); }));
    clock.Advance(2 * TConvModem::GuardMs);
    ASSERT_TRUE(WaitUntil([&] { return comm.Modem().State() == TConvModem::TState::AnsweredWait; }));
    EXPECT_TRUE(texts.contains("Answering call . . ."));
    clock.Advance(TConvModem::AnswerWaitMs);
    ASSERT_TRUE(WaitUntil([&] { return sim.Requests().size() >= 2; }));
    clock.Advance(TConvModem::SettleWaitMs);
    ASSERT_TRUE(WaitUntil([&] { return reports == 1; }));
    // Session, Check Panel Type, Status Request: no second session request.
    const QStringList requests = sim.Requests();
    EXPECT_EQ(requests.filter("cmd 134").size(), 1);
    EXPECT_EQ(requests.filter("cmd 129").size(), 2);
    const QStringList log = sim.Log();
    EXPECT_TRUE(log.contains("at ATDT5551234"));
    EXPECT_TRUE(log.contains("at ATA"));
    EXPECT_EQ(log.filter("at ATA").size(), 1);
}

} // namespace
} // namespace qorv
