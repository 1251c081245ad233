// Hostile input to the receiver and the reply handlers: random bytes, truncated and malformed
// frames and replies. Nothing may crash or read past the end (the sanitizers watch).
#include "comm/TovraBaseCommunication.h"
#include "comm/TovraComTrace.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;

// Every request the link can send, so that replies meet every handler.
const std::function<void(TTovraBaseCommunication &)> Requests[] = {
    [](auto &l) { l.RequestStatus(); },
    [](auto &l) { l.RequestEventHistory(1); },
    [](auto &l) { l.SendConfiguration(0, QByteArray(120, '\0'), 0, 0); },
    [](auto &l) { l.RequestConfiguration(0, 0, 0); },
    [](auto &l) { l.EndSession(); },
    [](auto &l) { l.InitiateSession(); },
    [](auto &l) { l.RequestWalkTest(0); },
    [](auto &l) { l.RequestDeviceStatus(0, 1, 0); },
    [](auto &l) { l.RequestDeviceSensitivity(0, 1, 0); },
    [](auto &l) { l.RequestAnalogStatus(); },
    [](auto &l) { l.RequestActualDevice(1, 0); },
    [](auto &l) { l.RequestLoopProgress(1); },
    [](auto &l) { l.RequestMappingErrors(1); },
    [](auto &l) { l.RequestMessageCounters(1, 0); },
    [](auto &l) { l.RequestValidDeviceList(1); },
    [](auto &l) { l.RequestInternalPointRange(0); },
};

// A link wired to an in-memory port, a clock moved by hand, a trace and a recorder. Connect comes
// last, so all of them are in place before the link opens.
struct Harness
{
    Harness()
    {
        Link.SetPanel(&Panel);
        Link.SetTrace(&Trace);
        Recorder.Attach(Link, Clock);
        Link.Connect();
    }
    // Members are destroyed in reverse order: the link is given the addresses of Port, Panel and
    // Trace, so it stands after them and goes before them.
    TFakeClock Clock;
    TMemoryByteLink Port;
    TLinkPanelStandIn Panel;
    // DisplayPacket on, so that every received frame is dumped too.
    TTovraComTrace Trace{QString(), Clock, [] { return false; }, [] { return true; }};
    TOpenableLink Link{&Port, Clock};
    TLinkRecorder Recorder;
};

TEST(LinkRobustness, TruncatedRepliesToEveryCommand)
{
    Harness h;
    // Cut to each length from 0 to 8 bytes, with zeros of the same length as a second reply: 9
    // lengths and 2 replies make 18 deliveries for each request.
    const QByteArray full = Hex("FF 03 00 01 02 03 04 05");
    for (const auto &send : Requests) {
        for (qsizetype size = 0; size <= full.size(); ++size) {
            h.Link.Connect();
            send(h.Link);
            for (const QByteArray &data : {full.left(size), QByteArray(size, '\0')}) {
                // The frame has a matching CRC and the link's current sequence number, read afresh
                // for each delivery, so only the reply data is short.
                h.Port.Deliver(FramePacket(MakePacket(h.Link.SequenceNumber(), data)));
                RunPostedEvents();
            }
        }
    }
    SUCCEED();
}

TEST(LinkRobustness, MalformedFrames)
{
    Harness h;
    // The first eight are raw wire bytes with broken framing, stuffing or CRC; one has no end byte
    // and leaves a frame open. The last five go through FramePacket, so their CRC is right and the
    // packet itself is odd: "00 05 01 FF" claims 5 bytes but has 4.
    const QByteArray cases[] = {
        Hex("7E 7C"), Hex("7E 00 7C"), Hex("7E 00 04 7C"), Hex("7E 7D 7C"), Hex("7E 00 03 7D"),
        Hex("7E 7D 7D 7D 7C"), Hex("7E 00 01 01 7C"), Hex("7E FF FF 01 81 00 00 7C"),
        FramePacket(Hex("00")), FramePacket(Hex("00 02")), FramePacket(Hex("00 03 01")),
        FramePacket(Hex("00 05 01 FF")), FramePacket(Hex("00 00 01 FF 03")),
    };
    for (const auto &send : Requests) {
        send(h.Link);
        for (const QByteArray &frame : cases) {
            h.Port.Deliver(frame);
            RunPostedEvents();
        }
    }
    SUCCEED();
}

TEST(LinkRobustness, RandomBytes)
{
    Harness h;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(20261213);
    for (int round = 0; round < 2000; ++round) {
        if (round % 50 == 0)
            Requests[random.bounded(int(std::size(Requests)))](h.Link);
        QByteArray bytes(random.bounded(1, 64), '\0');
        for (char &c : bytes) {
            // Mostly the protocol's own bytes, so that frames start, stuff and end often.
            static const char special[] = {0x7E, 0x7C, 0x7D, 0x00, char(0xFF), 0x5C, 0x5D, 0x5E};
            // Two bytes in three come from the table; the bound 8 must match its number of
            // entries.
            c = random.bounded(3) == 0 ? char(random.bounded(256)) : special[random.bounded(8)];
        }
        h.Port.Deliver(bytes);
        // Events run only every seventh round, so several deliveries can pile up before posted
        // work is done.
        if (round % 7 == 0)
            RunPostedEvents();
        // 200 is a multiple of 50, so a request has gone out in the same round before the clock
        // moves.
        if (round % 200 == 0)
            h.Clock.Advance(8000);
    }
    // Round 1995 was the last to run events; this handles what later rounds posted while the
    // harness still exists.
    RunPostedEvents();
    SUCCEED();
}

TEST(ProtocolRobustness, DumpAndUnframeOfAnyPrefix)
{
    const QByteArray frame = FramePacket(MakePacket(1, request::InitiateSession("7C7D7E")));
    const QByteArray upload = MakePacket(1, request::RequestConfiguration(0, 0, 0));
    for (qsizetype size = 0; size <= frame.size(); ++size) {
        const QByteArray part = frame.left(size);
        UnframePacket(part);
        // Each wire byte prints as four characters, masked or not, so a 3-byte prefix must give
        // 12.
        EXPECT_EQ(PacketDumpLines(part, true, false, {}).join(QString()).size(), 4 * size);
        EXPECT_EQ(PacketDumpLines(part, true, true, upload).join(QString()).size(), 4 * size);
        EXPECT_EQ(PacketDumpLines(part, false, false, {}).join(QString()).size(), 4 * size);
    }
}

} // namespace
} // namespace qorv
