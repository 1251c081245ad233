// The conventional link over an in-memory pipe and a fake clock: retransmission of bad frames,
// the reply time-out, a pipe closed by the far end, and dispatch of good replies.
#include "comm/ConvLink.h"

#include "comm/ListenerFaults.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using test::Hex;

// Every signal of the link is written into a list or counter, so a test can check what was
// reported, how often and in what order. The signals come within the call that causes them, so no
// event loop is run.
class ConvLinkTest : public ::testing::Test
{
protected:
    ConvLinkTest()
    {
        Link.SetUp(true);
        QObject::connect(&Link, &TConvLink::Displayed, [this](const QString &text) { Displayed.append(text); });
        QObject::connect(&Link, &TConvLink::ErrorReported, [this](int code, bool asMessage, const QString &text) {
            // Gives entries such as "3 quiet Packet CRC Error", so code, flag and text are
            // compared in one string.
            Errors.append(QStringLiteral("%1 %2 %3").arg(code).arg(asMessage ? "message" : "quiet", text));
        });
        QObject::connect(&Link, &TConvLink::ReplyReceived, [this](quint8 pending, const QByteArray &payload) {
            // The pending code goes in front of the payload as one byte: code 81 with payload 05
            // 00 01 is kept as 81 05 00 01.
            Replies.append(QByteArray(1, char(pending)) + payload);
        });
        QObject::connect(&Link, &TConvLink::Failed, [this] { ++Failures; });
        QObject::connect(&Link, &TConvLink::FramePassed, [this](const QByteArray &frame, bool received) {
            Packets.append((received ? "in " : "out ") + frame.toHex(' '));
        });
    }

    void SendStatus() { Link.SendRequest(0x81, convrequest::Status(), QStringLiteral("Status Request")); }

    test::TFakeClock Clock;
    test::TMemoryByteLink Line;
    // Declared after the clock and the line it works on, so it is destroyed before them. 1000 is
    // the reply time-out.
    TConvLink Link{Line, Clock, 1000};
    QStringList Displayed;
    QStringList Errors;
    QList<QByteArray> Replies;
    QStringList Packets;
    int Failures = 0;
};

TEST_F(ConvLinkTest, SendsFrameOpeningThePipeAndShowsProgress)
{
    SendStatus();
    EXPECT_EQ(Line.Opens, 1);
    // The 04 counts the bytes between the two 7E marks: itself, the request 81 and two check
    // bytes.
    EXPECT_EQ(Line.Written, QList<QByteArray>{Hex("7E 04 81 4D 6D 7E")});
    EXPECT_EQ(Displayed, (QStringList{QString(), QStringLiteral("Status Request")}));
    EXPECT_EQ(Packets, QStringList{QStringLiteral("out 7e 04 81 4d 6d 7e")});
    EXPECT_TRUE(Link.IsWaiting());
}

TEST_F(ConvLinkTest, GoodReplyGoesToThePendingRequestInPieces)
{
    SendStatus();
    // The 00 before the opening 7E is skipped. This piece ends after the third byte of the frame,
    // and mid(3) below delivers the rest.
    Line.Deliver(Hex("00 7E 05 00"));
    Line.Deliver(ConvFrame(Hex("05 00 01")).mid(3));
    ASSERT_EQ(Replies.size(), 1);
    EXPECT_EQ(Replies[0], Hex("81 05 00 01"));
    EXPECT_FALSE(Link.IsWaiting());
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(ConvLinkTest, RetransmissionRequestSendsTheWireBufferAgainUnchanged)
{
    SendStatus();
    // A good frame whose content, FF 01, asks for the last request again. It is no error, but it
    // does count as a try.
    Line.Deliver(Hex("7E 05 FF 01 F8 2E 7E"));
    EXPECT_TRUE(Errors.isEmpty());
    ASSERT_EQ(Line.Written.size(), 2);
    EXPECT_EQ(Line.Written[1], Line.Written[0]);
    EXPECT_EQ(Displayed.last(), QStringLiteral("Retransmitting . . ."));
    EXPECT_EQ(Link.Tries(), 2);
}

TEST_F(ConvLinkTest, ThreeBadFramesFailTheRequest)
{
    SendStatus();
    for (int i = 0; i < 3; ++i)
        Line.Deliver(Hex("7E 04 81 4D 6C 7E"));
    EXPECT_EQ(Displayed.count(QStringLiteral("Retransmitting . . .")), 2);
    // The first sending and two retransmissions; the third bad frame fails the request instead of
    // causing another.
    EXPECT_EQ(Line.Written.size(), 3);
    EXPECT_EQ(Errors, (QStringList{QStringLiteral("3 quiet Packet CRC Error"),
                                   QStringLiteral("3 quiet Packet CRC Error"),
                                   QStringLiteral("3 quiet Packet CRC Error"),
                                   QStringLiteral("2 quiet Transmission Failed")}));
    EXPECT_EQ(Failures, 1);
    EXPECT_TRUE(Replies.isEmpty());
    EXPECT_FALSE(Link.IsWaiting());
}

TEST_F(ConvLinkTest, GoodFrameBetweenResetsTheCount)
{
    SendStatus();
    // The frame says 05 but holds four bytes between its marks, so the size is found wrong.
    Line.Deliver(Hex("7E 05 81 4D 6D 7E")); // size error
    Line.Deliver(Hex("7E 04 81 4D 6C 7E"));
    Line.Deliver(ConvFrame(Hex("05 00 01")));
    SendStatus();
    Line.Deliver(Hex("7E 04 81 4D 6C 7E"));
    Line.Deliver(Hex("7E 04 81 4D 6C 7E"));
    // Four bad frames in all, but two for each request; three on one request would have failed it.
    EXPECT_EQ(Failures, 0);
    EXPECT_EQ(Errors.first(), QStringLiteral("4 quiet Packet Size Error"));
    // The second request's first sending and its two retransmissions; the first request's tries
    // are not carried over.
    EXPECT_EQ(Link.Tries(), 3);
}

TEST_F(ConvLinkTest, SilenceFailsAfterTheTimeoutWithoutRetransmission)
{
    SendStatus();
    // One step short of the 1000 time-out, so the failure is pinned to the exact moment.
    Clock.Advance(999);
    EXPECT_EQ(Failures, 0);
    Clock.Advance(1);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("2 quiet Transmission Failed")});
    EXPECT_EQ(Failures, 1);
    EXPECT_EQ(Line.Written.size(), 1);
    EXPECT_TRUE(Link.IsUp()); // Hang Up can still send Terminate
    Link.SendRequest(0x85, convrequest::Terminate(), QStringLiteral("Terminating Communication"));
    EXPECT_EQ(Line.Written.last(), Hex("7E 04 85 0D E9 7E"));
}

TEST_F(ConvLinkTest, PeerCloseFailsAtOnce)
{
    SendStatus();
    Line.PeerClose();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("2 quiet Transmission Failed")});
    EXPECT_EQ(Failures, 1);
    // Well past the time-out: the closed pipe has already ended the request, so the wait must not
    // fail it a second time.
    Clock.Advance(5000);
    EXPECT_EQ(Failures, 1);
}

TEST_F(ConvLinkTest, OpenOrWriteFailureFails)
{
    Line.OpenError = QStringLiteral("no such device");
    SendStatus();
    // The failure is reported from within the sending call, without any time passing.
    EXPECT_EQ(Failures, 1);
    EXPECT_TRUE(Line.Written.isEmpty());
}

TEST_F(ConvLinkTest, FramesWhileDownAreIgnoredAndLateRepliesUnhandled)
{
    SendStatus();
    Link.SetUp(false);
    Line.Deliver(ConvFrame(Hex("05 00 01")));
    // The one packet is the request that went out; a frame received while down is not even passed
    // on as traffic.
    EXPECT_EQ(Packets.size(), 1);
    EXPECT_TRUE(Replies.isEmpty());
    Link.SetUp(true);
    // The link is up again but no request is waiting, so the good reply that follows has nowhere
    // to go.
    Link.ClearPending();
    Line.Deliver(ConvFrame(Hex("05 00 01")));
    Line.Deliver(Hex("7E 04 81 4D 6C 7E")); // nothing pending: not sent again
    EXPECT_TRUE(Replies.isEmpty());
    EXPECT_EQ(Line.Written.size(), 1);
    EXPECT_EQ(Failures, 0);
}

// A handler's fault stays out of the event loop and ends the request, with its text.
TEST_F(ConvLinkTest, HandlerExceptionEndsTheRequestWithItsText)
{
    ListenTo(&Link, &TConvLink::ReplyReceived, &Link,
             [](quint8, const QByteArray &) { throw std::runtime_error("broken handler"); });
    SendStatus();
    // The exception must not leave Deliver; the link turns it into error 2 with the exception's
    // text.
    EXPECT_NO_THROW(Line.Deliver(ConvFrame(Hex("05 00 01"))));
    EXPECT_FALSE(Link.IsWaiting());
    EXPECT_EQ(Errors, QStringList{QStringLiteral("2 quiet broken handler")});
    EXPECT_EQ(Failures, 1);
    // A failure's own handler that throws stays here too.
    ListenTo(&Link, &TConvLink::Failed, &Link, [] { throw std::runtime_error("broken failure"); });
    // The first listener is still attached, so this reply throws again, and the failure that
    // follows throws from the Failed handler too.
    SendStatus();
    EXPECT_NO_THROW(Line.Deliver(ConvFrame(Hex("05 00 01"))));
    EXPECT_FALSE(Link.IsWaiting());
}

} // namespace
} // namespace qorv
