// The conventional protocol over bytes: CRC, frames, the 0x7E collector, frame validation with
// malformed input, and the request payloads.
#include "comm/ConvProtocol.h"

#include "LinkFixture.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using test::Hex;

// Carries requests and answers as byte frames: a payload that starts with its own length gets a
// CRC, is escaped and is enclosed in 7E flags. In the other direction the collector cuts frames
// out of the arriving bytes, validation strips flags, escapes and CRC, and the reply helpers read
// result and detail from the payload that is left. The collector keeps its state between
// deliveries. The length counts itself and the two CRC bytes, but neither flags nor escape bytes.
TEST(ConvCrc16, CheckValues)
{
    // 0x31C3 is the well-known check value of CRC-16/XMODEM, polynomial 0x1021 with a zero start,
    // which is also why empty input gives 0.
    EXPECT_EQ(ConvCrc16("123456789"), 0x31C3);
    EXPECT_EQ(ConvCrc16(Hex("04 81")), 0x4D6D);
    EXPECT_EQ(ConvCrc16(""), 0x0000);
}

TEST(ConvFrame, KnownFrames)
{
    // Length 4 stands for the length byte, the command 81 and two CRC bytes, sent high byte first.
    EXPECT_EQ(ConvFrame(convrequest::Status()), Hex("7E 04 81 4D 6D 7E"));
    EXPECT_EQ(ConvFrame(convrequest::Terminate()), Hex("7E 04 85 0D E9 7E"));
    // The argument picks the block size to ask for: 0x23 is 35 bytes, 0x2F is 47.
    EXPECT_EQ(ConvFrame(convrequest::ReadPanelBlock(false)), Hex("7E 08 84 00 23 00 00 79 02 7E"));
    EXPECT_EQ(ConvFrame(convrequest::ReadPanelBlock(true)), Hex("7E 08 84 00 2F 00 00 0C 63 7E"));
}

TEST(ConvFrame, EscapesFlagAndEscapeButNot7C)
{
    // An escaped byte is sent as 7D followed by the byte XOR 0x20, so 7D becomes 7D 5D and 7E
    // becomes 7D 5E.
    EXPECT_EQ(ConvEscape(Hex("7C 7D 7E 7F")), Hex("7C 7D 5D 7D 5E 7F"));
    // Length 6 counts the four payload bytes and the CRC before escaping, although the frame
    // carries more bytes.
    const QByteArray payload = Hex("06 83 7E 7D");
    const QByteArray frame = ConvFrame(payload);
    EXPECT_EQ(frame.left(7), Hex("7E 06 83 7D 5E 7D 5D"));
    const TConvFrameCheck check = ValidateFrame(frame);
    EXPECT_EQ(check.verdict, TConvFrameCheck::Good);
    EXPECT_EQ(check.payload, payload);
}

TEST(ValidateFrame, GoodFrameGivesPayloadWithoutCrc)
{
    const TConvFrameCheck check = ValidateFrame(Hex("7E 04 81 4D 6D 7E"));
    EXPECT_EQ(check.verdict, TConvFrameCheck::Good);
    EXPECT_EQ(check.payload, Hex("04 81"));
}

TEST(ValidateFrame, RetransmissionRequestIsBadWithoutMessage)
{
    // Only reason 01 after FF gets this verdict; reason 03 below passes as an ordinary payload.
    const TConvFrameCheck check = ValidateFrame(Hex("7E 05 FF 01 F8 2E 7E"));
    EXPECT_EQ(check.verdict, TConvFrameCheck::RetransmitRequest);
    EXPECT_EQ(ConvFrameErrorText(check.verdict), QString());
    // Another refusal is a good frame: its handler reads it.
    EXPECT_EQ(ValidateFrame(ConvFrame(Hex("05 FF 03"))).verdict, TConvFrameCheck::Good);
}

TEST(ValidateFrame, MalformedFrames)
{
    struct Case {
        const char* frame;
        TConvFrameCheck::Verdict verdict;
    };
    // Size is judged before the CRC, so a wrong length byte is a SizeError even though the CRC
    // would fail too. In the escape case 7D 41 still counts as one byte, the length 4 fits, and
    // the CRC is what fails. The shortest good frame has length 3, the length byte and its CRC.
    const Case cases[] = {
        {"7E 04 81 4D 6C 7E", TConvFrameCheck::CrcError},
        {"7E 05 81 4D 6D 7E", TConvFrameCheck::SizeError},       // length one too high
        {"7E 03 81 4D 6D 7E", TConvFrameCheck::SizeError},       // length one too low
        {"7E 7E", TConvFrameCheck::SizeError},
        {"7E", TConvFrameCheck::SizeError},
        {"", TConvFrameCheck::SizeError},
        {"7E 01 7E", TConvFrameCheck::SizeError},                // no room for a CRC
        {"7E 04 81 4D 6D", TConvFrameCheck::SizeError},          // no closing flag
        {"04 81 4D 6D 7E 7E", TConvFrameCheck::SizeError},       // no opening flag
        {"7E 04 81 4D 7D 7E", TConvFrameCheck::SizeError},       // escape swallows the flag
        {"7E 7D 5E 81 4D 6D 7E", TConvFrameCheck::SizeError},    // escaped length 0x7E
        {"7E 04 81 7D 41 6D 7E", TConvFrameCheck::CrcError},     // escape of another byte is 0x00
        {"7E 03 30 63 7E", TConvFrameCheck::Good},               // length byte alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(ValidateFrame(Hex(c.frame)).verdict, c.verdict);
    }
    EXPECT_EQ(ConvFrameErrorCode(TConvFrameCheck::SizeError), 4);
    EXPECT_EQ(ConvFrameErrorText(TConvFrameCheck::SizeError), QStringLiteral("Packet Size Error"));
    EXPECT_EQ(ConvFrameErrorCode(TConvFrameCheck::CrcError), 3);
    EXPECT_EQ(ConvFrameErrorText(TConvFrameCheck::CrcError), QStringLiteral("Packet CRC Error"));
}

TEST(ConvFrameCollector, CutsFramesAcrossDeliveries)
{
    TConvFrameCollector collector;
    EXPECT_TRUE(collector.Feed(Hex("11 22 7E 04 81")).isEmpty()); // bytes before a frame dropped
    EXPECT_TRUE(collector.InFrame());
    // A 7E closes an open frame and opens one otherwise. The closing flag is not reused as an
    // opening one, so 33 is dropped between frames, and the last 7E starts a third frame that
    // stays open.
    const QList<QByteArray> frames = collector.Feed(Hex("4D 6D 7E 33 7E 04 85 0D E9 7E 7E"));
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0], Hex("7E 04 81 4D 6D 7E"));
    EXPECT_EQ(frames[1], Hex("7E 04 85 0D E9 7E"));
    EXPECT_TRUE(collector.InFrame());
}

TEST(ConvFrameCollector, DropsAnOverlongFrame)
{
    TConvFrameCollector collector;
    collector.Feed(Hex("7E"));
    // Together with the opening flag this is one byte over MaxFrameBytes. The collector must leave
    // the frame, or the next opening flag would be taken for the end of this one.
    EXPECT_TRUE(collector.Feed(QByteArray(conv::MaxFrameBytes, '\x11')).isEmpty());
    EXPECT_FALSE(collector.InFrame());
    EXPECT_EQ(collector.Feed(Hex("7E 04 81 4D 6D 7E")).size(), 1);
}

TEST(ConvRequest, Payloads)
{
    // Digits are packed two to a byte, the first in the low nibble: 12 gives 21, and the odd 7
    // gives 07.
    EXPECT_EQ(ConvFrame(convrequest::InitiateSession(QStringLiteral("1234567"))),
              Hex("7E 08 86 21 43 65 07 63 28 7E"));
    // The code takes at least four bytes, filled with zeros; ten digits make it five and raise the
    // length to 9.
    EXPECT_EQ(convrequest::InitiateSession(QString()), Hex("08 86 00 00 00 00"));
    EXPECT_EQ(convrequest::InitiateSession(QStringLiteral("1234567890")),
              Hex("09 86 21 43 65 87 09"));
    // Hex letters count in either case, so a and B give BA, while x and Z leave zeros.
    EXPECT_EQ(PackConvPasscode(QStringLiteral("aBxZ")), Hex("BA 00 00 00"));
    // This is a write to the dialer bank, with the flag choosing address 0x0070 or 0x0095.
    EXPECT_EQ(convrequest::ChangeAccessCode(QStringLiteral("7304586"), false),
              Hex("0B 83 01 70 00 37 40 85 06"));
    EXPECT_EQ(convrequest::ChangeAccessCode(QStringLiteral("7304586"), true),
              Hex("0B 83 01 95 00 37 40 85 06"));
    EXPECT_EQ(convrequest::EventHistory(3), Hex("06 82 00 03"));
    EXPECT_EQ(convrequest::WalkTest(1), Hex("07 90 00 01 01"));
    // Addresses go low byte first, 0x0111 as 11 01. A read names its count, 40 as 28; a write has
    // none, as its length byte implies it.
    EXPECT_EQ(convrequest::Read(conv::BankDialer, 0x0111, 40), Hex("08 84 01 28 11 01"));
    EXPECT_EQ(convrequest::Write(conv::BankDialer, 0x00A4, Hex("AA BB")), Hex("09 83 01 A4 00 AA BB"));
    const QByteArray block(conv::FirstFamilyBlockSize, '\0');
    // 0x2A is 42: five header bytes, 35 of block and two of CRC. The payload size of 52 below
    // leaves the CRC out, 5 + 47.
    EXPECT_EQ(convrequest::WritePanelBlock(block).left(5), Hex("2A 83 00 00 00"));
    EXPECT_EQ(convrequest::WritePanelBlock(QByteArray(conv::SecondFamilyBlockSize, '\0')).size(), 52);
}

TEST(ConvReply, ResultAndRefusal)
{
    EXPECT_TRUE(IsConvRefusal(Hex("05 FF 07")));
    EXPECT_FALSE(IsConvRefusal(Hex("05 00 02")));
    EXPECT_EQ(ConvReplyResult(Hex("05 00 02")), 0);
    EXPECT_EQ(ConvReplyDetail(Hex("05 00 02")), 2);
    // A missing byte gives -1, so a cut-off answer is not mistaken for result 0.
    EXPECT_EQ(ConvReplyResult(Hex("03")), -1);
    EXPECT_EQ(ConvReplyDetail(Hex("04 00")), -1);
    EXPECT_EQ(ConvVersionText(Hex("01 02 0A")), QStringLiteral("01.02.0A"));
}

} // namespace
} // namespace qorv
