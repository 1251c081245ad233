// The link state machine over an in-memory byte link and a fake clock: what it writes, how it
// takes replies, refusals and time-outs.
#include "comm/TovraBaseCommunication.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"
#include "comm/JobHold.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;

// Status text shown each time a reply wait runs out, also before a retransmission. The \r belongs
// to the text and must match exactly.
const QString TimeOutText = QStringLiteral("Communication Time Out\rCheck your connection.");
class LinkTest : public ::testing::Test
{
protected:
    // The port opens at once, so each test starts with a connected link, nothing written and the
    // sequence number at 0; the first request carries 1.
    LinkTest()
    {
        Link.SetPanel(&Panel);
        Recorder.Attach(Link, Clock);
        Link.Connect();
    }

    // Delivers a reply packet, framed, and runs the posted messages.
    void Reply(const QByteArray &packet)
    {
        // The frame adds the marks, check bytes and escaping. The link posts an accepted reply
        // instead of handling it in the delivery, so the posted events have to run before a test
        // can see it.
        Port.Deliver(FramePacket(packet));
        RunPostedEvents();
    }
    // A reply to the last request: its sequence byte and `data`.
    void ReplyData(const QByteArray &data) { Reply(MakePacket(Link.SequenceNumber(), data)); }

    // Sends requests until the sequence number is `sequence` (the next request carries the one after).
    void RunSequenceTo(quint8 sequence)
    {
        // Each request raises the number by one and 255 is followed by 0, so any target is reached
        // after at most 255 requests, and none are sent if it is already there.
        while (Link.SequenceNumber() != sequence)
            Link.RequestAnalogStatus();
        // Leaves out the filler requests, so that the tests see what they send themselves.
        Port.Written.clear();
    }

    TFakeClock Clock;
    TMemoryByteLink Port;
    TLinkPanelStandIn Panel;
    TOpenableLink Link{&Port, Clock};
    TLinkRecorder Recorder;
};

// The frame is 7E, the packet, two check bytes and 7C. Bytes inside that equal a mark are escaped
// as 7D and the byte with bit 20 hex flipped, and the length field does not count the extra byte.
TEST_F(LinkTest, FirstRequestsAndSequenceBytes)
{
    Link.RequestStatus();
    EXPECT_EQ(Port.Written, QList<QByteArray>{Hex("7E 00 04 01 81 43 D5 7C")});
    EXPECT_EQ(Recorder.StatusTexts, (QStringList{" ", "Status Request"}));
    EXPECT_EQ(Link.CurrentCommand(), cmdStatusRequest);

    RunSequenceTo(0x7D);
    Link.RequestStatus();
    // The sequence byte is 7E here and goes out as 7D 5E, while the length stays 00 04.
    EXPECT_EQ(Port.Written.last(), Hex("7E 00 04 7D 5E 81 73 F5 7C"));

    RunSequenceTo(255);
    Link.RequestStatus();
    // The number is one byte wide: after 255 comes 0, which is sent like any other.
    EXPECT_EQ(Link.SequenceNumber(), 0);
    EXPECT_EQ(quint8(UnframePacket(Port.Written.last()).Packet[2]), 0);

    RunSequenceTo(0x64);
    Link.EndSession();
    // Here a check byte happens to be 7C and is sent as 7D 5C, so the check bytes are escaped too.
    EXPECT_EQ(Port.Written.last(), Hex("7E 00 05 65 85 00 7D 5C C0 7C"));
}

// Two digits go into each byte, the first in the low half: "12" becomes 21 and "90" becomes 09.
// Short passwords are filled with zeros to four bytes, and ten digits take five, which raises the
// length from 8 to 9.
TEST_F(LinkTest, InitiateSessionPacksThePassword)
{
    const struct
    {
        const char *Password;
        const char *Packet;
    } cases[] = {
        {"12", "00 08 01 86 21 00 00 00"},
        {"", "00 08 01 86 00 00 00 00"},
        {"1234567890", "00 09 01 86 21 43 65 87 09"},
    };
    for (const auto &c : cases) {
        // A port and link of its own for each case, so the sequence byte is 01 every time.
        TMemoryByteLink port;
        TOpenableLink link(&port, Clock);
        link.SetPanel(&Panel);
        Panel.SetPassword(c.Password);
        link.InitiateSession();
        ASSERT_EQ(port.Written.size(), 1);
        EXPECT_EQ(port.Written[0], FramePacket(Hex(c.Packet))) << c.Password;
    }
    // The loop above builds its expectation with FramePacket itself; these two frames written out
    // in full pin down what it produces, check bytes included.
    EXPECT_EQ(FramePacket(Hex("00 08 01 86 21 00 00 00")), Hex("7E 00 08 01 86 21 00 00 00 24 BA 7C"));
    EXPECT_EQ(FramePacket(Hex("00 08 01 86 00 00 00 00")), Hex("7E 00 08 01 86 00 00 00 00 18 B0 7C"));
}

TEST_F(LinkTest, RequestsOfTheCommandSet)
{
    Link.RequestEventHistory(300);
    // mid(3) skips the length and the sequence byte. The number 300 is 012C hex and goes out high
    // byte first, as 01 2C.
    EXPECT_EQ(UnframePacket(Port.Written.last()).Packet.mid(3), Hex("82 01 2C 03"));
    EXPECT_EQ(Recorder.StatusTexts, (QStringList{" ", "Event History"}));

    Link.SendConfiguration(0, QByteArray(120, '\x55'), 0, 0);
    const QByteArray packet = UnframePacket(Port.Written.last()).Packet;
    // 120 data bytes and 8 in front of them (two length, one sequence, one command, four
    // parameters) make 128, which is 80 hex.
    EXPECT_EQ(packet.left(2), Hex("00 80"));
    EXPECT_EQ(packet.mid(3, 5), Hex("83 00 00 00 00"));
    EXPECT_TRUE(Link.ConfigurationWrite());

    const struct
    {
        std::function<void()> Send;
        const char *Body;
    } cases[] = {
        {[&] { Link.RequestConfiguration(4, 0, 0); }, "84 04 00 00 00"},
        {[&] { Link.RequestWalkTest(2); }, "90 00 02 03"},
        {[&] { Link.RequestDeviceStatus(1, 2, 3); }, "91 01 02 00 03 04"},
        {[&] { Link.RequestDeviceSensitivity(0, 1, 7); }, "92 00 01 00 07 04"},
        {[&] { Link.RequestAnalogStatus(); }, "93"},
        {[&] { Link.RequestActualDevice(1, 9); }, "97 01 00 09"},
        {[&] { Link.RequestLoopProgress(2); }, "98 02"},
        {[&] { Link.RequestMappingErrors(1); }, "9A 01"},
        {[&] { Link.RequestMessageCounters(1, 4); }, "9B 01 04"},
        {[&] { Link.RequestValidDeviceList(2); }, "9C 02"},
        {[&] { Link.RequestInternalPointRange(3); }, "9F 03"},
    };
    // Besides the bytes, each request must declare its true length and leave its own command byte,
    // the fourth of the packet, as the current command.
    for (const auto &c : cases) {
        c.Send();
        const QByteArray sent = UnframePacket(Port.Written.last()).Packet;
        EXPECT_EQ(sent.mid(3), Hex(c.Body)) << c.Body;
        EXPECT_EQ(PacketLengthField(sent), sent.size()) << c.Body;
        EXPECT_EQ(Link.CurrentCommand(), quint8(sent[3])) << c.Body;
    }
}

// The terminate command is remembered as pending with its first try counted, although nothing is
// written to the closed port.
TEST_F(LinkTest, EndSessionWhileNotConnectedSendsNothing)
{
    Link.Disconnect();
    Link.EndSession();
    EXPECT_TRUE(Port.Written.isEmpty());
    EXPECT_EQ(Link.PendingCommand(), cmdTerminateCommunications);
    EXPECT_EQ(Link.TryCount(), 1);
}

// With nothing pending the call does nothing. After EndSession it writes the same command and
// parameter, 85 00, a second time.
TEST_F(LinkTest, ReissuePendingCommandSendsTerminateAgain)
{
    Link.ReissuePendingCommand(); // nothing pending
    EXPECT_TRUE(Port.Written.isEmpty());
    Link.EndSession();
    Link.ReissuePendingCommand();
    ASSERT_EQ(Port.Written.size(), 2);
    EXPECT_EQ(UnframePacket(Port.Written[1]).Packet.mid(3), Hex("85 00"));
}

TEST_F(LinkTest, ReplyIsDispatchedFromTheEventLoop)
{
    Link.RequestStatus();
    Port.Deliver(FramePacket(MakePacket(Link.SequenceNumber(), Hex("64 01 02"))));
    EXPECT_TRUE(Recorder.Responses.isEmpty()); // posted, not handled inside the delivery
    // The data is already stored when the delivery returns; what waits for the event loop is the
    // call of the continuation.
    EXPECT_EQ(Link.ReplyData(), Hex("64 01 02"));
    RunPostedEvents();
    EXPECT_EQ(Recorder.Responses, QList<QByteArray>{Hex("64 01 02")});
    EXPECT_EQ(Recorder.StatusTexts.last(), "Status Requested");
    EXPECT_FALSE(Link.ReplyTimerActive());
}

// A reply taken in just before a question about the job was asked: its message was already posted,
// and the question's own event loop once handed it on while the user was still being asked.
TEST_F(LinkTest, AReplyPostedBeforeAQuestionWaitsForTheAnswer)
{
    Link.RequestStatus();
    Port.Deliver(FramePacket(MakePacket(Link.SequenceNumber(), Hex("64 01 02"))));
    {
        const TJobHold::TScope question;
        RunPostedEvents();
        EXPECT_TRUE(Recorder.Responses.isEmpty());
        EXPECT_TRUE(JobHold().HasWaiting());
    }
    RunPostedEvents();
    EXPECT_EQ(Recorder.Responses, QList<QByteArray>{Hex("64 01 02")});
    EXPECT_FALSE(JobHold().HasWaiting());
}

// Each posted reply belongs to the request it answered. If a newer request has been sent by the
// time the message is handled, the reply is dropped, or it would reach a continuation set for
// another question.
TEST_F(LinkTest, ACopyOfAReplyReachesNoLaterContinuation)
{
    QList<QByteArray> later;
    Link.SetOnResponse([&](const QByteArray &data) {
        Recorder.Responses.append(data);
        // Sets the next continuation and sends a new request while the copy of the first reply is
        // still queued, which is the order that could hand the copy to the wrong one.
        Link.SetOnResponse([&](const QByteArray &d) { later.append(d); });
        Link.RequestStatus();
    });
    Link.RequestAnalogStatus();
    const QByteArray frame = FramePacket(MakePacket(Link.SequenceNumber(), Hex("01")));
    // Both frames arrive in one delivery, so both are taken in before either is dispatched.
    Port.Deliver(frame + frame);
    RunPostedEvents();
    EXPECT_EQ(Recorder.Responses, QList<QByteArray>{Hex("01")});
    EXPECT_TRUE(later.isEmpty());
    EXPECT_TRUE(Link.ReplyTimerActive()); // the status request still waits

    // A reply that arrived before a newer request was sent is not handed on either.
    Link.RequestAnalogStatus();
    // This reply matches its request on arrival. The request sent before the events run makes it
    // outdated.
    Port.Deliver(FramePacket(MakePacket(Link.SequenceNumber(), Hex("02"))));
    Link.RequestAnalogStatus();
    RunPostedEvents();
    EXPECT_TRUE(later.isEmpty());
    EXPECT_TRUE(Link.ReplyTimerActive());
}

// The panel answers the first sending after the link has already sent again. The old sequence byte
// makes the reply unusable, but it shows that the panel is there: the tries count from 1 again, no
// error is raised and the wait goes on.
TEST_F(LinkTest, ReplyWithAStaleSequenceIsDroppedAndResetsTheTryCounter)
{
    Link.RequestStatus();
    const quint8 first = Link.SequenceNumber();
    Clock.Advance(8000); // retransmitted with a new sequence byte
    EXPECT_EQ(Link.TryCount(), 2);
    Reply(MakePacket(first, Hex("00")));
    EXPECT_TRUE(Recorder.Responses.isEmpty());
    EXPECT_TRUE(Recorder.Errors.isEmpty());
    EXPECT_EQ(Link.TryCount(), 1);
    EXPECT_TRUE(Link.ReplyTimerActive());
}

TEST_F(LinkTest, NothingIsHandledWhileNotConnected)
{
    Link.RequestStatus();
    Link.Disconnect();
    ReplyData(Hex("00"));
    EXPECT_TRUE(Recorder.Responses.isEmpty());
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

TEST_F(LinkTest, BadFramesAreReportedAndNotDispatched)
{
    Link.RequestStatus();
    QByteArray badCrc = FramePacket(MakePacket(Link.SequenceNumber(), Hex("00")));
    // Flips one bit of the byte before the closing 7C, which belongs to the check bytes, and
    // leaves the packet itself intact.
    badCrc[badCrc.size() - 2] = char(badCrc[badCrc.size() - 2] ^ 1);
    Port.Deliver(badCrc);
    // Makes the length field say 9 for a packet of four bytes. The frame is built afterwards, so
    // its check bytes are right and the length is what is refused: error 4, not 3.
    Reply(MakePacket(Link.SequenceNumber(), Hex("00")).replace(1, 1, "\x09"));
    RunPostedEvents();
    EXPECT_EQ(Recorder.Errors, (QList<TLinkError>{{3, "Packet CRC Error"}, {4, "Packet Size Error"}}));
    EXPECT_TRUE(Recorder.Responses.isEmpty());
    EXPECT_TRUE(Link.ReplyTimerActive());
}

TEST_F(LinkTest, AReplyWithoutDataPassesAndAPacketShorterThanItsHeaderIsRefused)
{
    Link.RequestDeviceStatus(3, 0, 0);
    Reply(MakePacket(Link.SequenceNumber(), {}));
    EXPECT_EQ(Recorder.Responses, QList<QByteArray>{QByteArray()});
    EXPECT_TRUE(Recorder.Errors.isEmpty());
    EXPECT_FALSE(Link.ReplyTimerActive());

    Recorder.Responses.clear();
    Link.RequestDeviceStatus(3, 0, 0);
    // The length 2 agrees with the size of this packet, yet it is less than the three header
    // bytes, so it is refused as well.
    Reply(Hex("00 02"));
    EXPECT_EQ(Recorder.Errors, (QList<TLinkError>{{4, "Packet Size Error"}}));
    EXPECT_TRUE(Recorder.Responses.isEmpty());
    EXPECT_TRUE(Link.ReplyTimerActive());
}

// A packet of exactly five bytes whose data starts with FF is refused as a frame, with code 5000
// plus the second byte. Such a refusal reaches no continuation. In the first case the reply wait
// also stays active.
TEST_F(LinkTest, Refusals)
{
    const QString level2 = QStringLiteral("The write operation requires a\r\nuser to log on with a level 2 password at the panel");

    Link.SendConfiguration(0, QByteArray(4, '\0'), 0, 0);
    // Written out in full with sequence byte 01, that of the first request. The 04 gives code 5004
    // and the text about the password level.
    Port.Deliver(Hex("7E 00 05 01 FF 04 00 A3 7C"));
    RunPostedEvents();
    EXPECT_EQ(Recorder.Errors, (QList<TLinkError>{{5004, level2}}));
    EXPECT_TRUE(Recorder.Responses.isEmpty());
    EXPECT_TRUE(Link.ReplyTimerActive());

    Recorder.Errors.clear();
    Link.RequestStatus();
    ReplyData(Hex("FF 03"));
    EXPECT_EQ(Recorder.Errors, (QList<TLinkError>{{5003, "NACK A"}}));
    EXPECT_TRUE(Recorder.Responses.isEmpty());

    Recorder.Errors.clear();
    Link.EndSession();
    ReplyData(Hex("FF 07"));
    EXPECT_EQ(Recorder.Errors, (QList<TLinkError>{{5007, "NACK A"}}));
    // A refused terminate leaves the connection standing; an accepted one ends it.
    EXPECT_TRUE(Link.Connected());

    Recorder.Errors.clear();
    Link.EndSession();
    ReplyData(Hex("FF 07 00")); // six bytes: not a refusal frame, the handler refuses
    EXPECT_EQ(Recorder.Errors, (QList<TLinkError>{{5007, "NACK B"}}));
    EXPECT_TRUE(Recorder.Responses.isEmpty());
}

// The accepting reply ends the connection and asks for one hang-up, and is still handed on to the
// continuation.
TEST_F(LinkTest, TerminateAccepted)
{
    Link.EndSession();
    ReplyData(Hex("00"));
    EXPECT_FALSE(Link.Connected());
    EXPECT_EQ(Recorder.HangUps, 1);
    EXPECT_EQ(Recorder.Responses, QList<QByteArray>{Hex("00")});
}

// The first refusal uses up the second chance: the flag is cleared and the same password is sent
// again, "1234" as 21 43 00 00, with no result raised. The second refusal finds the flag cleared,
// sends nothing more and ends with result 6.
TEST_F(LinkTest, WrongPasswordWithSecondChanceTriesOnceMore)
{
    Panel.SetPassword("1234");
    Link.SetSecondChance(true);
    Link.InitiateSession();
    ReplyData(Hex("FF 03"));
    EXPECT_EQ(Recorder.Errors, (QList<TLinkError>{{5003, "NACK A"}}));
    ASSERT_EQ(Port.Written.size(), 2);
    EXPECT_EQ(UnframePacket(Port.Written[1]).Packet.mid(3), Hex("86 21 43 00 00"));
    EXPECT_FALSE(Link.SecondChance());
    EXPECT_TRUE(Recorder.Results.isEmpty());

    ReplyData(Hex("FF 03"));
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{6, 0}}));
    EXPECT_EQ(Port.Written.size(), 2);
}

// The second data byte decides: 02 means that the panel will call back, 01 that the session
// stands. In both cases shown the panel's old password is handled according to the second-chance
// flag.
TEST_F(LinkTest, SessionAcceptedOrCallBack)
{
    Panel.SetPassword("4321");
    Link.InitiateSession();
    ReplyData(Hex("00 02"));
    EXPECT_EQ(Recorder.StatusTexts.last(), "Waiting for callback");
    EXPECT_EQ(Recorder.CallbackWaits, 1);
    EXPECT_EQ(Recorder.SessionsInitiated, 0);
    // Without the second chance, the accepted password is stored as the old one.
    EXPECT_EQ(Panel.Old_Password(), "4321");

    Link.InitiateSession();
    ReplyData(Hex("00 01"));
    EXPECT_EQ(Recorder.StatusTexts.last(), "Session initiated");
    EXPECT_EQ(Recorder.SessionsInitiated, 1);

    // With the second chance set the old password is left alone.
    Panel.SetOld_Password("old");
    Link.SetSecondChance(true);
    Link.InitiateSession();
    ReplyData(Hex("00 01"));
    EXPECT_EQ(Panel.Old_Password(), "old");
}

// Three sendings, each with the next sequence byte and a wait of 8 seconds. Every wait that runs
// out raises result 0; at the last one, at 24000 ms, result 7 comes before it and the try counter
// returns to 1.
TEST_F(LinkTest, NoReplyRetransmitsTwiceThenFails)
{
    Link.RequestStatus();
    const quint8 n = Link.SequenceNumber();
    Recorder.StatusTexts.clear();
    // One advance covers all three waits, and the 6 seconds left over show that nothing follows
    // the last one.
    Clock.Advance(30000);
    ASSERT_EQ(Port.Written.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(quint8(UnframePacket(Port.Written[i]).Packet[2]), quint8(n + i));
    EXPECT_EQ(Recorder.StatusTexts,
              (QStringList{TimeOutText, RetransmitText, TimeOutText, RetransmitText, TimeOutText}));
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{0, 8000}, {0, 16000}, {7, 24000}, {0, 24000}}));
    EXPECT_EQ(Link.TryCount(), 1);
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

// Moves the clock in steps of one second and notes the time of each step that wrote something. A
// single large advance would show the number of writes but not when they came.
TEST_F(LinkTest, WritesAreTimedEightSecondsApart)
{
    QList<qint64> writtenAt;
    Link.RequestStatus();
    writtenAt.append(Clock.NowMs());
    for (int step = 0; step < 30; ++step) {
        const qsizetype before = Port.Written.size();
        Clock.Advance(1000);
        if (Port.Written.size() > before)
            writtenAt.append(Clock.NowMs());
    }
    EXPECT_EQ(writtenAt, (QList<qint64>{0, 8000, 16000}));
}

TEST_F(LinkTest, FailedConfigurationWriteReportsOnce)
{
    Link.SendConfiguration(1, QByteArray(10, '\0'), 0, 0);
    // 24000 ms is three waits of 8000, the point at which the last try has failed.
    Clock.Advance(24000);
    EXPECT_EQ(Recorder.Errors, (QList<TLinkError>{{999, "Write to panel failed!"}}));
    EXPECT_FALSE(Link.ConfigurationWrite());
    // The failed write cleared its flag, so a plain request that fails afterwards must not raise
    // the write error again.
    Link.RequestStatus();
    Clock.Advance(24000);
    EXPECT_EQ(Recorder.Errors.size(), 1);
}

// Terminate gets one try: after the first wait result 0 is raised, without a 7, and the link still
// counts as connected.
TEST_F(LinkTest, TerminateIsNotRetransmitted)
{
    Link.EndSession();
    Clock.Advance(30000);
    EXPECT_EQ(Port.Written.size(), 1);
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{0, 8000}}));
    EXPECT_TRUE(Link.Connected());
}

// Connected is cleared when the port closes, but the reply wait keeps running. It ends at 8000 ms
// with 7 and then 0, and sends nothing to a line that is gone.
TEST_F(LinkTest, PeerClosingClearsConnectedAtOnce)
{
    Link.RequestStatus();
    Port.PeerClose();
    EXPECT_FALSE(Link.Connected());
    Clock.Advance(8000);
    EXPECT_EQ(Port.Written.size(), 1);
    EXPECT_EQ(Recorder.Results, (QList<TTimedResult>{{7, 8000}, {0, 8000}}));
    EXPECT_FALSE(Recorder.StatusTexts.contains(RetransmitText));
}

TEST_F(LinkTest, ContinuationMayReplaceItself)
{
    int second = 0;
    Link.SetOnResponse([&](const QByteArray &) {
        // Replaces the continuation that is running at this moment. The call after it still uses
        // what the old one captured, so the link must keep that one alive until it returns.
        Link.SetOnResponse([&](const QByteArray &) { ++second; });
        Link.RequestStatus();
    });
    Link.RequestStatus();
    ReplyData(Hex("01"));
    // ReplyData takes the current sequence number, so this answers the request sent from within
    // the first continuation.
    ReplyData(Hex("02"));
    EXPECT_EQ(second, 1);
}

TEST_F(LinkTest, DisconnectClosesThePort)
{
    int disconnected = 0;
    // Ties the connection to this scope: the fixture's link outlives the test body, and the lambda
    // must not be called once the local counter is gone.
    QObject listener;
    QObject::connect(&Link, &TTovraBaseCommunication::LinkDisconnected, &listener, [&] { ++disconnected; });
    Link.SendConfiguration(0, {}, 0, 0);
    Link.Disconnect();
    EXPECT_FALSE(Port.IsOpen());
    EXPECT_FALSE(Link.Connected());
    EXPECT_FALSE(Link.ConfigurationWrite());
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(Recorder.HangUps, 0);

    // The link's own kind decides how the line ends, not its panel's setting: the panel may be gone
    // by then (the modem link hangs up through the main window).
    Panel.SetConnection_Type(TConnectionType::ctModem);
    Link.Connect();
    Link.Disconnect();
    // Gives a hang-up that was merely posted the chance to show before the count is checked.
    RunPostedEvents();
    EXPECT_EQ(Recorder.HangUps, 0);
    EXPECT_FALSE(Port.IsOpen());
}

} // namespace
} // namespace qorv
