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
        Comm->BindLog([this](const QString &text) { Texts.append(text); },
                      [this](int code, bool, const QString &) { Errors.append(code); },
                      [](const QByteArray &, bool) {});
        Comm->OnReportComplete = [this] { ++Reports; };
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

    QStringList Texts;
    QList<int> Errors;
    int Reports = 0;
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
    // The modem's last word, then how the job ended.
    EXPECT_EQ(Texts.mid(Texts.size() - 2), (QStringList{"NO CARRIER", "Read Panel Status failed"}));
    EXPECT_FALSE(Comm->JobRunning());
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

TEST_F(ConvModemTest, AnsweredHangUpNeedsTheCarrier)
{
    ArmForCallback();
    Line.Carrier = true;
    Comm->HangUp();
    EXPECT_EQ(TakeWritten(), (QList<QByteArray>{"ATH0\r\n", "ATZ\r\n"}));
    EXPECT_FALSE(Line.IsOpen());
    EXPECT_FALSE(Comm->Modem().AnswerMode());

    ArmForCallback();
    Line.Carrier = false;
    Comm->HangUp();
    EXPECT_TRUE(TakeWritten().isEmpty());
    EXPECT_FALSE(Line.IsOpen());
    EXPECT_TRUE(Comm->Modem().AnswerMode()); // until the next set-up
}

TEST_F(ConvModemTest, CarrierLostEndsTheRequest)
{
    Connect();
    Line.Deliver("\r\nCONNECT 2400\r\n");
    Line.Deliver("\r\nNO CARRIER\r\n");
    EXPECT_EQ(Errors, QList<int>{2});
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
    comm.OnCallbackRequested = [&] { comm.HangUpForCallback(); };
    int reports = 0;
    QStringList texts;
    comm.BindLog([&](const QString &text) { texts.append(text); }, [](int, bool, const QString &) {},
                 [](const QByteArray &, bool) {});
    comm.OnReportComplete = [&] { ++reports; };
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
