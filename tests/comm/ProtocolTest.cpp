// The protocol functions over bytes: CRC, framing, request bodies, password packing, the frame
// receiver and the packet dump.
#include "comm/TovraProtocol.h"

#include "LinkFixture.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using test::Hex;

TEST(PanelCrc16, CheckValues)
{
    EXPECT_EQ(PanelCrc16("123456789"), 0xCF2A);
    EXPECT_EQ(PanelCrc16("abc"), 0xC280);
    EXPECT_EQ(PanelCrc16(""), 0x2112);
}

TEST(FramePacket, StuffsPacketAndCrc)
{
    EXPECT_EQ(FramePacket(Hex("00 04 01 81")), Hex("7E 00 04 01 81 43 D5 7C"));
    EXPECT_EQ(FramePacket(Hex("00 04 7E 81")), Hex("7E 00 04 7D 5E 81 73 F5 7C"));
    EXPECT_EQ(FramePacket(Hex("00 05 65 85 00")), Hex("7E 00 05 65 85 00 7D 5C C0 7C"));
    QByteArray stuffed;
    AppendStuffed(stuffed, Hex("7C 7D 7E 7F"));
    EXPECT_EQ(stuffed, Hex("7D 5C 7D 5D 7D 5E 7F"));
}

TEST(UnframePacket, UnstuffsAndSplitsTheCrc)
{
    const TUnframedPacket ok = UnframePacket(Hex("7E 00 04 7D 5E 81 73 F5 7C"));
    EXPECT_EQ(ok.Packet, Hex("00 04 7E 81"));
    EXPECT_TRUE(ok.CrcMatches());
    // 0x7D followed by a byte that is no stuffing code gives 0x00.
    EXPECT_EQ(UnframePacket(Hex("7E 00 7D 41 11 22 7C")).Packet, Hex("00 00"));
    const TUnframedPacket empty = UnframePacket(Hex("7E 7C"));
    EXPECT_FALSE(empty.HasCrc);
    EXPECT_FALSE(empty.CrcMatches());
    EXPECT_FALSE(UnframePacket(Hex("7E 00 04 01 81 43 D4 7C")).CrcMatches());
}

TEST(PackPassword, PairsOfHexDigitsLowNibbleFirst)
{
    struct Case
    {
        const char *Password;
        const char *Bytes;
    };
    const Case cases[] = {
        {"12", "21 00 00 00"},        {"", "00 00 00 00"},
        {"1234567890", "21 43 65 87 09"}, {"123456789", "21 43 65 87"}, // odd last character dropped
        {"aBzZ", "BA 00 00 00"},      // a character that is no hex digit counts 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(PackPassword(QString::fromLatin1(c.Password)), Hex(c.Bytes)) << c.Password;
}

TEST(RequestBodies, ArgumentsBigEndian)
{
    EXPECT_EQ(request::EventHistory(300), Hex("82 01 2C 03"));
    EXPECT_EQ(request::RequestConfiguration(2, 1, 0x0102), Hex("84 02 01 01 02"));
    EXPECT_EQ(request::DeviceStatus(1, 2, 0x0304), Hex("91 01 02 03 04 04"));
    EXPECT_EQ(request::DeviceSensitivity(1, 2, 5), Hex("92 01 02 00 05 04"));
    EXPECT_EQ(request::WalkTest(1), Hex("90 00 01 03"));
    EXPECT_EQ(request::ActualDevice(2, 0x0100), Hex("97 02 01 00"));
    EXPECT_EQ(request::MessageCounters(1, 9), Hex("9B 01 09"));
    EXPECT_EQ(request::InternalPointRange(5), Hex("9F 05"));
    const QByteArray image(120, '\x11');
    const QByteArray packet = MakePacket(1, request::SendConfiguration(0, image, 0, 0));
    EXPECT_EQ(PacketLengthField(packet), 128);
    EXPECT_EQ(packet.left(8), Hex("00 80 01 83 00 00 00 00"));
    EXPECT_EQ(packet.mid(8), image);
}

TEST(CommandName, NamesAndUnknown)
{
    EXPECT_EQ(CommandName(129), "Status Request");
    EXPECT_EQ(CommandName(146), "Device Sensitivity/Maintenance Report");
    EXPECT_EQ(CommandName(161), "Device Diagnostics Report");
    EXPECT_EQ(CommandName(153), "Unknown Command");
    EXPECT_EQ(CommandName(0), "Unknown Command");
}

// Feeds deliveries to a receiver and gives the frames handed on and the overflows.
struct TReceived
{
    QList<QByteArray> Frames;
    int Overflows = 0;
};

TReceived Receive(const QList<QByteArray> &deliveries)
{
    TFrameReceiver receiver;
    TReceived out;
    for (const QByteArray &d : deliveries)
        receiver.Deliver(d, [&](const QByteArray &f) { out.Frames.append(f); }, [&] { ++out.Overflows; });
    return out;
}

TEST(FrameReceiver, GathersFramesAcrossDeliveries)
{
    const QByteArray a = Hex("7E 00 04 01 81 43 D5 7C");
    const QByteArray b = Hex("7E 00 04 7D 5E 81 73 F5 7C");
    struct Case
    {
        const char *Name;
        QList<QByteArray> Deliveries;
        QList<QByteArray> Frames;
    };
    const Case cases[] = {
        {"bytes before the start dropped", {Hex("00 7C 11") + a}, {a}},
        {"split over three deliveries", {a.left(2), a.mid(2, 3), a.mid(5)}, {a}},
        {"two frames in one delivery", {a + b}, {a, b}},
        {"end of one and start of the next", {a.left(3), a.mid(3) + b.left(4), b.mid(4)}, {a, b}},
        {"nothing without a start byte", {Hex("00 04 01 81 7C")}, {}},
        {"an unfinished frame waits", {a.left(7)}, {}},
    };
    for (const Case &c : cases) {
        const TReceived got = Receive(c.Deliveries);
        EXPECT_EQ(got.Frames, c.Frames) << c.Name;
        EXPECT_EQ(got.Overflows, 0) << c.Name;
    }
}

TEST(FrameReceiver, DropsAnOverlongFrameAndWaitsForTheNextStart)
{
    const QByteArray a = Hex("7E 00 04 01 81 43 D5 7C");
    QByteArray garbage(tovra::MaxFrameBytes, '\x11');
    garbage[0] = char(tovra::FrameStart);
    // The longest frame still fits exactly.
    QByteArray longest = garbage;
    longest[longest.size() - 1] = char(tovra::FrameEnd);
    EXPECT_EQ(Receive({longest}).Frames.size(), 1);
    // One byte more without the end byte: dropped, and the next frame is taken.
    const TReceived got = Receive({garbage, Hex("22 7C") + a});
    EXPECT_EQ(got.Overflows, 1);
    EXPECT_EQ(got.Frames, QList<QByteArray>{a});
}

TEST(PacketDumpLines, SixteenBytesALine)
{
    QByteArray frame(20, '\x0A');
    const QStringList lines = PacketDumpLines(frame, true, true, {});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString("[0A]").repeated(16));
    EXPECT_EQ(lines[1], QString("[0A]").repeated(4));
    EXPECT_EQ(PacketDumpLines(Hex("7E 00 04 01 81 43 D5 7C"), true, false, {}),
              QStringList{"[7E][00][04][01][81][43][D5][7C]"});
}

TEST(PacketDumpLines, SecretsMaskedWithTheByteCountKept)
{
    // Initiate Session: password bytes and CRC.
    const QByteArray session = FramePacket(MakePacket(1, request::InitiateSession("12")));
    EXPECT_EQ(PacketDumpLines(session, true, false, {}),
              QStringList{"[7E][00][08][01][86][**][**][**][**][**][**][7C]"});
    // A stuffed secret byte hides both wire bytes.
    const QByteArray stuffed = FramePacket(MakePacket(1, request::InitiateSession("E7")));
    const QString stuffedLine = PacketDumpLines(stuffed, true, false, {}).join(QString());
    EXPECT_EQ(stuffedLine.count("[**]"), stuffed.size() - 6);
    EXPECT_EQ(stuffedLine.size(), 4 * stuffed.size());
    // The same over TCP: the bare packet has no CRC.
    EXPECT_EQ(PacketDumpLines(MakePacket(1, request::InitiateSession("12")), false, false, {}),
              QStringList{"[00][08][01][86][**][**][**][**]"});

    // Panel image sent: image bytes 63 to 68 (packet offsets 71 to 76) and the CRC.
    QByteArray image(120, '\x01');
    const QByteArray sent = MakePacket(2, request::SendConfiguration(0, image, 0, 0));
    const QString sentDump = PacketDumpLines(FramePacket(sent), true, false, {}).join(QString());
    EXPECT_EQ(sentDump.count("[**]"), 6 + 2);
    EXPECT_EQ(sentDump.mid(4 * (1 + 71), 4 * 6), QString("[**]").repeated(6));
    EXPECT_EQ(sentDump.mid(4 * (1 + 70), 4), "[01]");
    EXPECT_EQ(sentDump.mid(4 * (1 + 77), 4), "[01]");
    // Another image type shows everything.
    const QByteArray dact = MakePacket(2, request::SendConfiguration(1, image, 0, 0));
    EXPECT_EQ(PacketDumpLines(FramePacket(dact), true, false, {}).join(QString()).count("[**]"), 0);

    // Panel image received in reply to an upload of type 0: reply offsets 66 to 71.
    const QByteArray upload = MakePacket(3, request::RequestConfiguration(0, 0, 0));
    const QByteArray reply = FramePacket(MakePacket(3, image));
    const QString replyDump = PacketDumpLines(reply, true, true, upload).join(QString());
    EXPECT_EQ(replyDump.count("[**]"), 6 + 2);
    EXPECT_EQ(replyDump.mid(4 * (1 + 66), 4 * 6), QString("[**]").repeated(6));
    // A reply to another upload shows everything.
    const QByteArray dactUpload = MakePacket(3, request::RequestConfiguration(1, 0, 0));
    EXPECT_EQ(PacketDumpLines(reply, true, true, dactUpload).join(QString()).count("[**]"), 0);
    // A short refusal to the upload carries no password: nothing is hidden.
    EXPECT_EQ(PacketDumpLines(FramePacket(Hex("00 05 03 FF 04")), true, true, upload).join(QString()).count("[**]"), 0);
}

} // namespace
} // namespace qorv
