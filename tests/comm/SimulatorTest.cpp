// The link against the panel simulator over a pseudo-terminal (the time of the link is a fake
// clock; the bytes travel for real), and the simulator's own TCP side.
#include "comm/TovraBaseCommunication.h"
#include "comm/links/QtLines.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "PanelSim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;

// The link's timeouts run on the fake clock while the bytes take real time. A test therefore waits
// for what it expects to arrive and then advances the clock, or a timeout would pass before the
// packet is in. Port is declared before Link, which keeps a plain pointer to it and must be
// destroyed first.
class SimulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The checks are in SetUp because a failed ASSERT returns from its function, which a
        // constructor does not allow.
        ASSERT_TRUE(Sim.Started());
        Port = std::make_unique<TSerialLine>();
        Port->SetDevice(Sim.PtyPath());
        Link = std::make_unique<TOpenableLink>(Port.get(), Clock);
        Link->SetPanel(&Panel);
        Recorder.Attach(*Link, Clock);
        Link->Connect();
        ASSERT_TRUE(Link->Connected());
    }

    bool WaitForRequests(qsizetype count)
    {
        return WaitUntil([&] { return Sim.Requests().size() >= count; });
    }
    bool WaitForErrors(qsizetype count)
    {
        return WaitUntil([&] { return Recorder.Errors.size() >= count; });
    }
    bool WaitForResponses(qsizetype count)
    {
        return WaitUntil([&] { return Recorder.Responses.size() >= count; });
    }

    TPanelSim Sim;
    TFakeClock Clock;
    TLinkPanelStandIn Panel;
    std::unique_ptr<TSerialLine> Port;
    std::unique_ptr<TOpenableLink> Link;
    TLinkRecorder Recorder;
};

TEST_F(SimulatorTest, StatusRequestAnswered)
{
    ASSERT_TRUE(Sim.Control("set model 101"));
    ASSERT_TRUE(Sim.Control("set brand 2"));
    ASSERT_TRUE(Sim.Control("set firmware 4 5 6"));
    ASSERT_TRUE(Sim.Control("set database 0 0 1 7"));
    // An unknown setting is refused, so the asserts on the settings above do prove that they were
    // taken.
    EXPECT_FALSE(Sim.Control("set nonsense 1"));
    Link->RequestStatus();
    ASSERT_TRUE(WaitForResponses(1));
    const QByteArray status = Recorder.Responses[0];
    ASSERT_EQ(status.size(), 65);
    // 65 is model 101 in hex, the next three bytes are the firmware and the last four the database
    // version. The brand is further back, at byte 29.
    EXPECT_EQ(status.left(8), Hex("65 04 05 06 00 00 01 07"));
    EXPECT_EQ(quint8(status[29]), 2);
    EXPECT_EQ(Sim.Requests(), QStringList{"request seq 1 cmd 129 type - number - index - length 4"});
}

TEST_F(SimulatorTest, BadCrcOnceThenSuccessOnRetransmission)
{
    ASSERT_TRUE(Sim.Control("fault badcrc next 1"));
    Link->RequestStatus();
    ASSERT_TRUE(WaitForErrors(1));
    EXPECT_EQ(Recorder.Errors[0], (TLinkError{3, "Packet CRC Error"}));
    // The bad packet is reported at once, but the request is repeated when the reply timeout of
    // 8000 ms has passed, as after silence.
    Clock.Advance(8000);
    ASSERT_TRUE(WaitForResponses(1));
    EXPECT_EQ(Recorder.Responses[0].size(), 65);
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{0, 8000}}));
    EXPECT_EQ(Sim.Requests().size(), 2);
    EXPECT_EQ(Recorder.Errors.size(), 1);
}

TEST_F(SimulatorTest, WrongLengthAlwaysFailsAfterThreeTries)
{
    ASSERT_TRUE(Sim.Control("fault badlength always"));
    Link->RequestStatus();
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(WaitForErrors(i));
        Clock.Advance(8000);
    }
    EXPECT_EQ(Recorder.Errors, QList<TLinkError>(3, {4, "Packet Size Error"}));
    // Each of the three tries takes 8000 ms. The first two timeouts give result 0, and the third
    // gives 7 for the failure followed by a 0 at the same time.
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{0, 8000}, {0, 16000}, {7, 24000}, {0, 24000}}));
    EXPECT_TRUE(Recorder.Responses.isEmpty());
}

TEST_F(SimulatorTest, SilenceEndsInResultSevenAtTwentyFourSeconds)
{
    ASSERT_TRUE(Sim.Control("fault silence always"));
    Link->RequestStatus();
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(WaitForRequests(i));
        Clock.Advance(8000);
    }
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{0, 8000}, {0, 16000}, {7, 24000}, {0, 24000}}));
    const QStringList requests = Sim.Requests();
    // A repeated request takes a new sequence number, so a late reply to an earlier try can be
    // told from the one now awaited.
    EXPECT_TRUE(requests[0].startsWith("request seq 1 cmd 129"));
    EXPECT_TRUE(requests[1].startsWith("request seq 2 cmd 129"));
    EXPECT_TRUE(requests[2].startsWith("request seq 3 cmd 129"));
}

TEST_F(SimulatorTest, OneDroppedReplyThenSuccess)
{
    ASSERT_TRUE(Sim.Control("fault drop next 1"));
    Link->RequestStatus();
    // There is no first request to wait for: the simulator does not list the one it drops, and its
    // list below starts with sequence 2.
    Clock.Advance(8000);
    ASSERT_TRUE(WaitForResponses(1));
    EXPECT_EQ(Recorder.StatusTexts.count(RetransmitText), 1);
    EXPECT_EQ(Sim.Requests(), QStringList{"request seq 2 cmd 129 type - number - index - length 4"});
}

TEST_F(SimulatorTest, DisconnectClearsConnectedAtOnce)
{
    ASSERT_TRUE(Sim.Control("fault disconnect next 1"));
    Link->RequestStatus();
    ASSERT_TRUE(WaitUntil([&] { return !Link->Connected(); }));
    // The lost connection is seen at once, but the request still pending gets its result at its
    // timeout. It is then 7 on the first try, with no retransmission, because there is no line
    // left to send on.
    EXPECT_TRUE(Recorder.Results.isEmpty());
    Clock.Advance(8000);
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{7, 8000}, {0, 8000}}));
    EXPECT_FALSE(Recorder.StatusTexts.contains(RetransmitText));
    EXPECT_EQ(Sim.Requests().size(), 1);
}

TEST_F(SimulatorTest, SplitAndCoalescedDeliveries)
{
    ASSERT_TRUE(Sim.Control("fault split next 1"));
    Link->RequestStatus();
    ASSERT_TRUE(WaitForResponses(1));
    // The second reply comes after a copy of the first in one write: the copy is stale and dropped.
    ASSERT_TRUE(Sim.Control("fault coalesce next 1"));
    Link->RequestStatus();
    ASSERT_TRUE(WaitForResponses(2));
    EXPECT_TRUE(Recorder.Errors.isEmpty());
    // Nothing further arrives for a third request's sake.
    EXPECT_EQ(Recorder.Responses.size(), 2);
}

TEST_F(SimulatorTest, RefusalAndStaleSequenceFaults)
{
    ASSERT_TRUE(Sim.Control("fault nack 4 cmd 131"));
    Link->RequestStatus(); // not 131: answered
    ASSERT_TRUE(WaitForResponses(1));
    Link->SendConfiguration(0, QByteArray(120, '\0'), 0, 0);
    ASSERT_TRUE(WaitForErrors(1));
    // The refusal code 4 given to the simulator comes back as 5004. The fault is bound to command
    // 131, so the status request before it was answered.
    EXPECT_EQ(Recorder.Errors[0].Code, 5004);

    ASSERT_TRUE(Sim.Control("clear"));
    ASSERT_TRUE(Sim.Control("fault stale next 1"));
    Link->RequestStatus();
    // The list of requests is not emptied by "clear": the first status request, the refused image
    // and this request make three. The stale reply is not accepted, so the timeout brings the
    // fourth.
    ASSERT_TRUE(WaitForRequests(3));
    Clock.Advance(8000);
    ASSERT_TRUE(WaitForResponses(2));
    EXPECT_EQ(Sim.Requests().size(), 4);
}

TEST_F(SimulatorTest, SessionChecksThePackedPassword)
{
    ASSERT_TRUE(Sim.Control("set password 1A2b"));
    Panel.SetPassword("1A2b");
    Link->InitiateSession();
    ASSERT_TRUE(WaitUntil([&] { return Recorder.SessionsInitiated == 1; }));

    // One changed letter is enough for a refusal, which shows as result 6 and error 5003.
    Panel.SetPassword("1A2c");
    Link->InitiateSession();
    ASSERT_TRUE(WaitUntil([&] { return !Recorder.Results.isEmpty(); }));
    EXPECT_EQ(Recorder.Results[0].Code, 6);
    EXPECT_EQ(Recorder.Errors, (QList<TLinkError>{{5003, "NACK A"}}));

    Link->EndSession();
    ASSERT_TRUE(WaitUntil([&] { return !Link->Connected(); }));
    // The answers to the two session requests are not passed on as responses, so the one entry is
    // the reply to EndSession.
    EXPECT_EQ(Recorder.Responses, QList<QByteArray>{Hex("00")});
}

TEST_F(SimulatorTest, ImagesStoredReturnedAndDumped)
{
    QByteArray image(120, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(0x70 + i % 16); // crosses the stuffed bytes 7C, 7D, 7E
    Link->SendConfiguration(2, image, 1, 0x0102);
    ASSERT_TRUE(WaitForResponses(1));
    EXPECT_EQ(Recorder.Responses[0], Hex("00"));
    // The index 0x0102 has two different bytes, so a swap of its high and low byte would show as
    // 513 in place of 258.
    Link->RequestConfiguration(2, 1, 0x0102);
    ASSERT_TRUE(WaitForResponses(2));
    EXPECT_EQ(Recorder.Responses[1], image);
    // The length counts the whole packet: 8 bytes of head and 120 of image make 128, and a request
    // without data has 8.
    EXPECT_EQ(Sim.Requests(), (QStringList{"request seq 1 cmd 131 type 2 number 1 index 258 length 128",
                                           "request seq 2 cmd 132 type 2 number 1 index 258 length 8"}));

    QTemporaryDir dump;
    ASSERT_TRUE(Sim.Control("dump " + dump.path()));
    QFile file(dump.path() + "/image-2-1-258.bin");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), image);
}

TEST(PanelSimulator, PacedRepliesTakeTheirTime)
{
    TPanelSim sim({"--baud", "9600"});
    ASSERT_TRUE(sim.Started());
    TFakeClock clock;
    TSerialLine port;
    port.SetDevice(sim.PtyPath());
    TOpenableLink link(&port, clock);
    TLinkRecorder recorder;
    recorder.Attach(link, clock);
    link.Connect();
    // The time is taken from a real clock started before the request, since the link's fake clock
    // stands still here.
    QElapsedTimer elapsed;
    elapsed.start();
    link.RequestStatus();
    ASSERT_TRUE(WaitUntil([&] { return !recorder.Responses.isEmpty(); }));
    // 8 bytes in and 72 out at 10/9600 s each: at least 80 ms.
    EXPECT_GE(elapsed.elapsed(), 80);
}

TEST(PanelSimulator, BarePacketsOverTcp)
{
    TPanelSim sim;
    ASSERT_TRUE(sim.Started());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), sim.TcpPort());
    ASSERT_TRUE(socket.waitForConnected(10000));
    QByteArray received;
    // TCP may deliver a reply in any pieces, so the bytes are collected across calls until enough
    // are there.
    const auto reply = [&](qsizetype size) {
        return WaitUntil([&] {
            received += socket.readAll();
            return received.size() >= size;
        });
    };
    // A request in two pieces, answered by one bare packet of 68 bytes.
    socket.write(Hex("00 04"));
    socket.flush();
    socket.write(Hex("09 81"));
    ASSERT_TRUE(reply(68));
    // The length 00 44 is 68: two length bytes, the sequence 9 of the request and the 65 bytes of
    // the status record.
    EXPECT_EQ(received.left(3), Hex("00 44 09"));
    EXPECT_EQ(received.size(), 68);

    received.clear();
    // Two requests go out in one write: 131 with sequence 0A and one data byte, then 134 with
    // sequence 0B. Each gets its own packet, 00 04 0A 00 as acceptance and 00 05 0B FF 03 as
    // refusal, 4 + 5 = 9 bytes together.
    socket.write(Hex("00 09 0A 83 05 00 00 00 AB 00 04 0B 86"));
    ASSERT_TRUE(reply(9));
    EXPECT_EQ(received, Hex("00 04 0A 00 00 05 0B FF 03"));
    EXPECT_EQ(sim.Requests().size(), 3);
}

} // namespace
} // namespace qorv
