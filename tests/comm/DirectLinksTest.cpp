// The serial and TCP/IP transports: their port settings, the TCP stream cutting, and both against the
// panel simulator (pseudo-terminal and TCP on 127.0.0.1) with the link's time on a fake clock.
#include "comm/TovraDirectLinks.h"
#include "comm/links/QtLines.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"
#include "PanelSim.h"
#include "ScopedSettings.h"

#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;

// Every row goes through a receiver of its own, delivery by delivery, and three things are
// compared: the packets handed on, the calls of the bad-length callback and the bytes still
// waiting. The first two bytes of a packet give its length, high byte first, and count themselves:
// 00 05 01 81 AA is five bytes long.
TEST(TcpStream, CutsByTheLengthField)
{
    struct Case
    {
        const char *Name;
        QList<QByteArray> Deliveries;
        QList<QByteArray> Packets;
        int BadLengths;
        // Bytes left in the receiver after the last delivery, the start of a packet whose rest has
        // not come.
        qsizetype Kept;
    };
    // The smallest good length is 3: two length bytes and the sequence byte. A smaller one drops
    // whatever is buffered with it, since the next packet's start is no longer known. So in
    // "length 0" the good 00 04 02 00 behind it is lost, while in "length 2, then a good one" it
    // comes in a delivery of its own and passes.
    const QList<Case> cases = {
        {"3 bytes then the rest", {Hex("00 05 01"), Hex("81 AA")}, {Hex("00 05 01 81 AA")}, 0, 0},
        {"two in one", {Hex("00 04 01 00 00 05 02 FF 04")}, {Hex("00 04 01 00"), Hex("00 05 02 FF 04")}, 0, 0},
        {"one and the start of the next", {Hex("00 04 01 00 00")}, {Hex("00 04 01 00")}, 0, 1},
        {"no data", {Hex("00 03 01")}, {Hex("00 03 01")}, 0, 0},
        {"no data, then one with data", {Hex("00 03 01 00 04 02 00")}, {Hex("00 03 01"), Hex("00 04 02 00")}, 0, 0},
        {"length 2, then a good one", {Hex("00 02 01"), Hex("00 04 02 00")}, {Hex("00 04 02 00")}, 1, 0},
        {"length 0", {Hex("00 00 00 04 02 00")}, {}, 1, 0},
        {"length byte alone", {Hex("00")}, {}, 0, 1},
    };
    for (const Case &c : cases) {
        // Made anew for each row, or bytes kept from one row would become the start of the next.
        TPacketStreamReceiver receiver;
        QList<QByteArray> packets;
        int bad = 0;
        for (const QByteArray &d : c.Deliveries)
            receiver.Deliver(d, [&](const QByteArray &p) { packets.append(p); }, [&] { ++bad; });
        EXPECT_EQ(packets, c.Packets) << c.Name;
        EXPECT_EQ(bad, c.BadLengths) << c.Name;
        EXPECT_EQ(receiver.Buffered(), c.Kept) << c.Name;
    }
}

// Ports count from 0 but the setting's name counts from 1, so ComPortDevice2 names the device of
// port 1. A port without a setting falls back to /dev/ttyS and its own number.
TEST(PortSettings, ComPortDeviceFromTheSettings)
{
    TScopedSettings settings({"ComPortDevice2=/dev/pts/9"});
    EXPECT_EQ(ComPortDevice(1), "/dev/pts/9");
    EXPECT_EQ(ComPortDevice(0), "/dev/ttyS0");
    EXPECT_EQ(ComPortDevice(4), "/dev/ttyS4");
}

TEST(PortSettings, SerialLineAt115200)
{
    TScopedSettings settings({"ComPortDevice1=/dev/pts/7"});
    TFakeClock clock;
    TMemorySerialLine line;
    TLinkPanelStandIn panel;
    TTovraSerialCommunication link(&line, clock);
    link.SetPanel(&panel);
    link.Connect();
    EXPECT_EQ(line.Device(), "/dev/pts/7");
    EXPECT_EQ(line.BaudRate(), 115200);
    EXPECT_TRUE(link.Connected());
    EXPECT_EQ(link.ConnectionType(), TConnectionType::ctComPort);
}

// Host and port come from the panel, so both are set before Connect. The four address bytes become
// dotted decimal text.
TEST(PortSettings, TcpAddressAndPort)
{
    EXPECT_EQ(NetworkAddressText({10, 0, 0, 7}), "10.0.0.7");
    TFakeClock clock;
    TMemoryNetworkLine line;
    TLinkPanelStandIn panel;
    panel.SetIP({127, 0, 0, 7});
    panel.SetTCP_IP_Port(3000);
    TTovraTcpIpCommunication link(&line, clock);
    link.SetPanel(&panel);
    link.Connect();
    EXPECT_EQ(line.Host, "127.0.0.7");
    EXPECT_EQ(QString::number(line.Port), "3000");
    EXPECT_FALSE(link.Connected()); // until the connection is up
    line.FinishOpen(true);
    EXPECT_TRUE(link.Connected());
    EXPECT_EQ(link.ConnectionType(), TConnectionType::ctTcpIp);
}

// The TCP/IP link over a memory line: the test delivers exact bytes.
class TcpLinkTest : public ::testing::Test
{
protected:
    // Leaves each test with a connected link and one status request waiting for its reply. The
    // panel must be set before Connect, which takes the address from it.
    void SetUp() override
    {
        Link.SetPanel(&Panel);
        Recorder.Attach(Link, Clock);
        Link.Connect();
        Line.FinishOpen(true);
        Link.RequestStatus();
        // Kept apart from the link's own number, which moves on when the request is sent again.
        Sequence = quint8(Link.SequenceNumber());
    }
    // Builds a reply to the request of SetUp: length, that request's sequence byte, then the rest.
    // The length is written by hand and not computed, so it has to match: "00 04" goes with one
    // byte in `restHex`.
    QByteArray Packet(const char *lengthHex, const char *restHex)
    {
        return Hex(lengthHex) + QByteArray(1, char(Sequence)) + Hex(restHex);
    }

    TFakeClock Clock;
    TMemoryNetworkLine Line;
    TLinkPanelStandIn Panel;
    // Takes the line's address and the clock, so both are declared above it: they are built
    // earlier and destroyed later.
    TTovraTcpIpCommunication Link{&Line, Clock};
    TLinkRecorder Recorder;
    quint8 Sequence = 0;
};

// On TCP the packet goes out as it is, without the 7E and 7C marks, the check bytes and the
// escaping of the serial frame. The length 4 covers itself, the sequence byte and the command 81.
TEST_F(TcpLinkTest, RequestIsTheBarePacket)
{
    ASSERT_EQ(Line.Written.size(), 1);
    EXPECT_EQ(Line.Written[0], Hex("00 04") + QByteArray(1, char(Sequence)) + Hex("81"));
}

TEST_F(TcpLinkTest, ReplyOfOneDataByte)
{
    Line.Deliver(Packet("00 04", "00"));
    RunPostedEvents();
    EXPECT_EQ(Recorder.Responses, QList<QByteArray>{Hex("00")});
    EXPECT_FALSE(Link.ReplyTimerActive());
}

// A packet of three bytes is header alone. It still counts as the reply: the continuation runs
// once with empty data and the wait ends.
TEST_F(TcpLinkTest, ReplyWithoutData)
{
    Line.Deliver(Packet("00 03", ""));
    RunPostedEvents();
    EXPECT_EQ(Recorder.Responses, QList<QByteArray>{QByteArray()});
    EXPECT_TRUE(Recorder.Errors.isEmpty());
    EXPECT_FALSE(Link.ReplyTimerActive());
}

// Data that starts with FF is a refusal, and its second byte is added to 5000 for the error code:
// FF 04 gives 5004.
TEST_F(TcpLinkTest, PasswordRefusalIsReportedAndNotDispatched)
{
    Line.Deliver(Packet("00 05", "FF 04"));
    RunPostedEvents();
    ASSERT_EQ(Recorder.Errors.size(), 1);
    EXPECT_EQ(Recorder.Errors[0].Code, 5004);
    EXPECT_TRUE(Recorder.Responses.isEmpty());
}

TEST_F(TcpLinkTest, DeclaredLengthTwoIsASizeErrorAndTheNextPasses)
{
    Line.Deliver(Hex("00 02 01"));
    // Checked before any posted event has run: a bad length is reported from within the delivery
    // itself. The request goes on waiting, which is why the good reply that follows is still
    // taken.
    EXPECT_EQ(Recorder.Errors, (QList<TLinkError>{{4, "Packet Size Error"}}));
    Line.Deliver(Packet("00 04", "07"));
    RunPostedEvents();
    EXPECT_EQ(Recorder.Responses, QList<QByteArray>{Hex("07")});
}

// The sequence byte is the third byte of the bare packet. The second write carries the new number
// there, and its length and command are those of the first.
TEST_F(TcpLinkTest, RetransmissionRewritesTheSequenceOfTheBarePacket)
{
    Clock.Advance(TTovraBaseCommunication::DefaultReplyTimeoutMs);
    ASSERT_EQ(Line.Written.size(), 2);
    EXPECT_EQ(Line.Written[1], Hex("00 04") + QByteArray(1, char(Link.SequenceNumber())) + Hex("81"));
    EXPECT_NE(Link.SequenceNumber(), Sequence);
}

// No event loop runs and no time passes between the close and the check, so the link must take the
// close in directly.
TEST_F(TcpLinkTest, PeerCloseClearsConnectedAtOnce)
{
    Line.PeerClose();
    EXPECT_FALSE(Link.Connected());
}

// A TCP link whose connection attempt has just begun, everything it reports recorded.
struct TTcpConnectingRig
{
    // The line is not told to finish opening, so the attempt stays pending. The fake clock stands
    // at 0 here, and recorded times therefore count from the start of the attempt.
    TTcpConnectingRig()
    {
        Link.SetPanel(&Panel);
        Recorder.Attach(Link, Clock);
        Link.Connect();
    }

    TFakeClock Clock;
    TMemoryNetworkLine Line;
    TLinkPanelStandIn Panel;
    TTovraTcpIpCommunication Link{&Line, Clock};
    TLinkRecorder Recorder;
};

TEST(TcpLinkConnect, FailedConnectRaisesResult3)
{
    TTcpConnectingRig rig;
    rig.Line.FinishOpen(false, "Connection refused");
    EXPECT_FALSE(rig.Link.Connected());
    // Code 3 at time 0: a refusal is reported when the line reports it, without waiting for the
    // connect time-out.
    EXPECT_EQ(rig.Recorder.Results, (QList<TTimedResult>{{3, 0}}));
    EXPECT_EQ(rig.Recorder.StatusTexts, QStringList{"Connection refused"});
}

// An address where nothing answers: the connection attempt ends at the link's own time-out, not at
// the system's minutes; one that came up in time, or that the user ended, reports nothing later.
TEST(TcpLinkConnect, AConnectionNotUpInTimeFailsWithResult3)
{
    // What happens in the last millisecond before the time-out: nothing, the connection comes up,
    // or the user disconnects.
    enum class TThen { Nothing, Up, Closed };
    for (const TThen then : {TThen::Nothing, TThen::Up, TThen::Closed}) {
        SCOPED_TRACE(int(then));
        TTcpConnectingRig rig;
        // One millisecond short of the limit nothing may be reported yet; the Advance(1) further
        // down reaches it exactly.
        rig.Clock.Advance(TTovraTcpIpCommunication::DefaultConnectTimeoutMs - 1);
        EXPECT_TRUE(rig.Recorder.Results.isEmpty());
        if (then == TThen::Up)
            rig.Line.FinishOpen(true);
        if (then == TThen::Closed)
            rig.Link.Disconnect();
        rig.Clock.Advance(1);
        if (then == TThen::Nothing) {
            EXPECT_EQ(rig.Recorder.Results, (QList<TTimedResult>{{3, TTovraTcpIpCommunication::DefaultConnectTimeoutMs}}));
            EXPECT_EQ(rig.Recorder.StatusTexts, QStringList{"Connection timed out"});
            // After its own time-out the link also closes the line, so the pending attempt does
            // not live on.
            EXPECT_FALSE(rig.Line.IsOpen());
        } else {
            EXPECT_TRUE(rig.Recorder.Results.isEmpty());
        }
        EXPECT_EQ(rig.Link.Connected(), then == TThen::Up);
    }
}

// ---- Against the simulator ----

// The serial link on COM port `comPort` whose device is set to `device`, everything it reports recorded.
struct TSerialRig
{
    // Port `comPort` reads the setting numbered one higher, so port 2 is given ComPortDevice3.
    // Connect is left to the tests, since one of them needs it to fail.
    explicit TSerialRig(const QString &device, int comPort = 0)
        : Settings({QStringLiteral("ComPortDevice%1=%2").arg(comPort + 1).arg(device)})
    {
        Panel.SetCom_Port_Number(comPort);
        Link.SetPanel(&Panel);
        Recorder.Attach(Link, Clock);
    }
    // Runs the event loop until a reply has been handed on, then checks that it holds 65 data
    // bytes. It looks at the first recorded reply, so it is meant for one call per rig.
    bool StatusRoundTrips()
    {
        Link.RequestStatus();
        return WaitUntil([&] { return !Recorder.Responses.isEmpty(); }) && Recorder.Responses[0].size() == 65;
    }

    TScopedSettings Settings;
    // The bytes travel over a real device but the link's waits run on this clock. The serial tests
    // do not advance it, so a slow simulator causes no retransmission.
    TFakeClock Clock;
    TSerialLine Line;
    TLinkPanelStandIn Panel;
    TTovraSerialCommunication Link{&Line, Clock};
    TLinkRecorder Recorder;
};

TEST(SerialAgainstSimulator, StatusRequestRoundTrips)
{
    TPanelSim sim;
    ASSERT_TRUE(sim.Started());
    TSerialRig rig(sim.PtyPath());
    rig.Link.Connect();
    ASSERT_TRUE(rig.Link.Connected());
    EXPECT_TRUE(rig.StatusRoundTrips());
    // Command 129 is 81 hex, and the length 4 is that of the packet without its frame. A single
    // entry also shows that the request was sent once.
    EXPECT_EQ(sim.Requests(), QStringList{"request seq 1 cmd 129 type - number - index - length 4"});
}

TEST(SerialAgainstSimulator, DeviceThatCannotOpen)
{
    const QString missing = QStringLiteral("/nonexistent/ttyQORV");
    // Opens the same path directly to learn the system's own error text, which the link's message
    // must contain; a text written out here would depend on the platform and its language.
    QSerialPort probe(missing);
    ASSERT_FALSE(probe.open(QIODevice::ReadWrite));
    TSerialRig rig(missing, 2);
    rig.Link.Connect();
    EXPECT_FALSE(rig.Link.Connected());
    EXPECT_EQ(rig.Recorder.StatusTexts, QStringList{SerialOpenFailureText(missing, probe.errorString())});
    EXPECT_EQ(rig.Recorder.Results, (QList<TTimedResult>{{3, 0}}));
}

// The serial link on one end of a socat pseudo-terminal pair whose other end is the simulator's line.
TEST(SerialAgainstSimulator, ThroughASocatPseudoTerminalPair)
{
    TPanelSim sim;
    ASSERT_TRUE(sim.Started());
    QTemporaryDir dir;
    // A path in a fresh directory, so the device name cannot clash with another run.
    const QString device = dir.filePath("ttyQORV");
    TSocatPty pty;
    ASSERT_TRUE(pty.Start(sim, device));

    {
        TSerialRig rig(device);
        rig.Link.Connect();
        ASSERT_TRUE(rig.Link.Connected());
        EXPECT_FALSE(rig.Line.CarrierDetect().has_value()); // a pseudo-terminal has no modem signals
        EXPECT_TRUE(rig.StatusRoundTrips());
    }
}

class TcpAgainstSimulator : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running. The simulator must be up first
    // because its port is asked for, and the connection comes up through the event loop, hence the
    // wait.
    void SetUp() override
    {
        ASSERT_TRUE(Sim.Started());
        Panel.SetIP({127, 0, 0, 1});
        Panel.SetTCP_IP_Port(Sim.TcpPort());
        Link.SetPanel(&Panel);
        Recorder.Attach(Link, Clock);
        Link.Connect();
        ASSERT_TRUE(WaitUntil([&] { return Link.Connected(); }));
    }
    // `count` is the total since the start of the test, not the number of new replies.
    bool WaitForResponses(qsizetype count)
    {
        return WaitUntil([&] { return Recorder.Responses.size() >= count; });
    }

    TPanelSim Sim;
    TFakeClock Clock;
    TTcpLine Line;
    TLinkPanelStandIn Panel;
    TTovraTcpIpCommunication Link{&Line, Clock};
    TLinkRecorder Recorder;
};

TEST_F(TcpAgainstSimulator, StatusRequestRoundTrips)
{
    ASSERT_TRUE(Sim.Control("set model 101"));
    Link.RequestStatus();
    ASSERT_TRUE(WaitForResponses(1));
    ASSERT_EQ(Recorder.Responses[0].size(), 65);
    // The model set through the control command comes back as the first data byte.
    EXPECT_EQ(quint8(Recorder.Responses[0][0]), 101);
    EXPECT_EQ(Sim.Requests(), QStringList{"request seq 1 cmd 129 type - number - index - length 4"});
}

// One reply arrives in pieces and another is joined with other bytes. The posted events are run
// once more before counting, so that a reply handed on twice would show.
TEST_F(TcpAgainstSimulator, SplitAndCoalescedRepliesEachHandedOnOnce)
{
    ASSERT_TRUE(Sim.Control("fault split next 1"));
    Link.RequestStatus();
    ASSERT_TRUE(WaitForResponses(1));
    ASSERT_TRUE(Sim.Control("fault coalesce next 1"));
    Link.RequestStatus();
    ASSERT_TRUE(WaitForResponses(2));
    RunPostedEvents();
    EXPECT_EQ(Recorder.Responses.size(), 2);
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

// The close clears Connected at once, but the request fails when its reply wait runs out at 8000
// ms: result 7, then 0. With the connection gone nothing is sent again, and the simulator has seen
// one request.
TEST_F(TcpAgainstSimulator, DisconnectMidRequestGivesResult7WithoutRetransmission)
{
    ASSERT_TRUE(Sim.Control("fault disconnect next 1"));
    Link.RequestStatus();
    ASSERT_TRUE(WaitUntil([&] { return !Link.Connected(); }));
    Clock.Advance(TTovraBaseCommunication::DefaultReplyTimeoutMs);
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{7, 8000}, {0, 8000}}));
    EXPECT_FALSE(Recorder.StatusTexts.contains(RetransmitText));
    EXPECT_EQ(Sim.Requests().size(), 1);
}

TEST(TcpConnect, ClosedPortGivesResult3)
{
    // Listening lets the system pick a free port; closing the server again leaves a port number
    // where nobody answers.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close();
    TFakeClock clock;
    TTcpLine line;
    TLinkPanelStandIn panel;
    panel.SetIP({127, 0, 0, 1});
    panel.SetTCP_IP_Port(port);
    TTovraTcpIpCommunication link(&line, clock);
    link.SetPanel(&panel);
    TLinkRecorder recorder;
    recorder.Attach(link, clock);
    link.Connect();
    // The refusal reaches the link through the event loop, so it cannot be checked right after
    // Connect.
    ASSERT_TRUE(WaitUntil([&] { return !recorder.Results.isEmpty(); }));
    EXPECT_EQ(recorder.Results[0].Code, 3);
    EXPECT_FALSE(link.Connected());
}

} // namespace
} // namespace qorv
