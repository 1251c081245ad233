// The configuration read: the order of the requests, where each image goes, the device lists and
// the actual devices, and the end of the read.
#include "SessionFixture.h"

#include "foundation/Common.h"

namespace qorv {
namespace {

using namespace test;

class SessionRead : public TSessionFixture
{
protected:
    SessionRead()
    {
        // Edition 4 goes with brand 2 in the status record; the connect tests show brand 3 refused
        // under it.
        EditionCode = 4;
        Status = StatusRecord(100, 2);
        // Category 3 runs from point 1 to point 2, so the read asks for 132/2/0/1 and 132/2/0/2.
        // The other categories get the default reply, not in use.
        Ranges[3] = Hex("00 00 01 00 02");
        DeviceList[1] = DeviceListReply({0, 1}, {});
        // Address, then model: 01 05 on loop 1 is decoded as "device 1 1 5 1".
        Images["2/1/0"] = Hex("01 05 AA");
        Images["2/1/1"] = Hex("02 05 BB");
    }
    ~SessionRead() override { EditionCode = 0; }
};

TEST_F(SessionRead, FromIdleReadsEverythingAndDisconnectsFirst)
{
    int done = 0;
    Manager.ReadConfigurationFromPanel([&] { ++done; });
    Settle();
    // The session opens with 134 and 129, then come the panel and dialer images and the eleven
    // point categories, 0 to 10. Points and devices follow only as the ranges and the device list
    // name them.
    QStringList expected = {"134", "129", "132/0/0/0", "132/1/0/0"};
    for (int c = 0; c < 11; ++c)
        expected << QStringLiteral("159/%1").arg(c);
    expected << "132/2/0/1" << "132/2/0/2" << "156/1" << "132/2/1/0" << "132/2/1/1" << "132/3/0/0";
    // The eight requests look alike in the log; only their order tells which entry a reply fills,
    // the last being "oh 8".
    for (int a = 1; a <= 8; ++a)
        expected << "132/4/0/0";
    // The read opened the session itself, so it also ends it with 133.
    // DatabaseVersionsDecideTheTail connects first, and its log ends with the last image request.
    expected << "132/5/0/0" << "132/5/0/0" << "133";
    EXPECT_EQ(Line.Log, expected);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ReadEndPosts, 1);
    EXPECT_EQ(Mapping.Cleared, 1);
    EXPECT_EQ(Read.Decoded.first(), "panel img 0/0/0");
    EXPECT_EQ(Mapping.Decoded, QStringList({"panel img 0/0/0"}));
    EXPECT_TRUE(Read.Decoded.contains("point 3 1 0 img 2/0/1"));
    EXPECT_TRUE(Read.Decoded.contains("point 3 2 1 img 2/0/2"));
    EXPECT_TRUE(Read.Decoded.contains("device 1 1 5 1"));
    EXPECT_TRUE(Read.Decoded.contains("device 1 2 5 1"));
    EXPECT_TRUE(Read.Decoded.contains("oh 8 img 4/0/0"));
    EXPECT_TRUE(Read.Decoded.contains("key 1 img 5/0/0"));
    EXPECT_EQ(Read.Rebuilt, 0);
    EXPECT_TRUE(Shown.contains("Configuration Upload Complete"));
}

TEST_F(SessionRead, BothUserKeysAreAskedForWithNumberAndIndexZero)
{
    int done = 0;
    Manager.ReadConfigurationFromPanel([&] { ++done; });
    Settle();
    ASSERT_EQ(done, 1);
    QList<QByteArray> keys; // each packet without its sequence byte
    // Bytes 0 and 1 are the length, 2 the sequence, 3 the command (hex 84 is 132) and 4 the image
    // type. Without the sequence byte the two requests can be compared as equal.
    for (const QByteArray &packet : Line.Written)
        if (packet.mid(3, 2) == Hex("84 05"))
            keys << packet.left(2) + packet.mid(3);
    // The length of 8 counts the whole packet, its own two bytes and the sequence byte included.
    EXPECT_EQ(keys, QList<QByteArray>(2, Hex("00 08 84 05 00 00 00")));
}

TEST_F(SessionRead, ActualDevicesGoToTheMappingCopy)
{
    // Only index 0 is valid but 0 and 7 are actual, which sets bits 0x80 and 0x01 in byte 34 of
    // the reply. The 151 requests must follow the actual bitmap, not the valid one.
    DeviceList[1] = DeviceListReply({0}, {0, 7});
    QByteArray actual(130, '\0');
    actual[8] = 1;    // address 1
    actual[15] = 5;   // model 5
    actual[46] = 1;   // sub-address 1
    Others[cmdDeviceActualConfiguration] = actual;
    ASSERT_TRUE(Connect());
    Line.Log.clear();
    Manager.ReadConfigurationFromPanel([] {});
    Settle();
    EXPECT_EQ(Line.Log.filter(QRegularExpression("^151/")), QStringList({"151/1/0", "151/1/7"}));
    EXPECT_TRUE(Mapping.Decoded.contains("actual 1 1 5 1 0"));
}

TEST_F(SessionRead, EmptyActualBitmapOrMappingInProgressSendsNo151)
{
    ASSERT_TRUE(Connect());
    Line.Log.clear();
    Manager.ReadConfigurationFromPanel([] {});
    Settle();
    EXPECT_TRUE(Line.Log.filter(QRegularExpression("^151/")).isEmpty());

    // The panel maps: its actual devices are left where they are.
    DeviceList[1] = DeviceListReply({0, 1}, {0});
    // The list now names an actual device, so only the running mapping can keep 151 from being
    // sent.
    LoopStatus.Busy = true;
    Line.Log.clear();
    Manager.ReadConfigurationFromPanel([] {});
    Settle();
    EXPECT_TRUE(Line.Log.filter(QRegularExpression("^151/")).isEmpty());
    EXPECT_TRUE(Shown.contains("Mapping In Progress. Mapping Data not retrieved."));
}

TEST_F(SessionRead, DatabaseVersionsDecideTheTail)
{
    struct Case
    {
        const char *Database;
        QStringList Tail;
        int Rebuilt;
    };
    // From 0E, version 14, the keys are read with two requests of type 5. At 0D, version 13, these
    // are left out and the keys are rebuilt once instead.
    const QList<Case> cases = {
        {"00 00 00 0E", {"132/3/0/0", "132/4/0/0", "132/5/0/0", "132/5/0/0"}, 0},
        {"00 00 00 0D", {"132/3/0/0", "132/4/0/0"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Database);
        Status = StatusRecord(100, 2, Hex(c.Database));
        ASSERT_TRUE(Connect());
        Line.Log.clear();
        Read.Rebuilt = 0;
        int done = 0;
        Manager.ReadConfigurationFromPanel([&] { ++done; });
        Settle();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Line.Log.mid(Line.Log.size() - c.Tail.size()), c.Tail);
        EXPECT_EQ(Read.Rebuilt, c.Rebuilt);
        Manager.DisconnectFromPanel({});
        Settle();
    }
}

TEST_F(SessionRead, ADeviceThatFailsToDecodeIsSkipped)
{
    // The record at index 0 now fails to decode, while index 1 keeps the constructor's 02 05 BB
    // and must still arrive.
    Images["2/1/0"] = Hex("EE 05");
    ASSERT_TRUE(Connect());
    int done = 0;
    Manager.ReadConfigurationFromPanel([&] { ++done; });
    Settle();
    EXPECT_TRUE(Shown.contains("Exception during device configuration tranform."));
    EXPECT_TRUE(Read.Decoded.contains("device 1 2 5 1"));
    EXPECT_EQ(done, 1);
}

TEST_F(SessionRead, MultiAddressDevicesCountTheirSubAddresses)
{
    // Addresses 1 and 2 share model 9, so their last numbers run 1, 2; address 3 has model 5 and
    // starts again at 1.
    DeviceList[1] = DeviceListReply({0, 1, 2}, {});
    Images["2/1/0"] = Hex("01 09");
    Images["2/1/1"] = Hex("02 09");
    Images["2/1/2"] = Hex("03 05");
    ASSERT_TRUE(Connect());
    Manager.ReadConfigurationFromPanel([] {});
    Settle();
    EXPECT_TRUE(Read.Decoded.contains("device 1 1 9 1"));
    EXPECT_TRUE(Read.Decoded.contains("device 1 2 9 2"));
    EXPECT_TRUE(Read.Decoded.contains("device 1 3 5 1"));
}

} // namespace
} // namespace qorv
