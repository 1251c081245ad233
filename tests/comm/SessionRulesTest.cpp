// The session's pure rules: panel names, status record fields, internal point ranges, device lists
// and the internal points table, with short and malformed replies.
#include "comm/TovraSessionRules.h"

#include "LinkFixture.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using test::Hex;

// Brand and model decide the name as a pair. Model 102 is known for brands 1 and 2 but not for
// brand 3, so a known brand with a foreign model has to give the fallback text, as does the pair
// 0, 0.
TEST(SessionRules, AnsweredPanelNames)
{
    struct Case
    {
        int Brand, Model;
        const char *Name;
    };
    for (const Case &c : {Case{1, 100, "LornA"}, Case{1, 102, "LornB"}, Case{2, 100, "RuvoA"}, Case{2, 102, "RuvoB"},
                          Case{3, 100, "TarnD"}, Case{3, 101, "TarnE"}, Case{3, 102, "Invalid Panel Type"},
                          Case{0, 0, "Invalid Panel Type"}})
        EXPECT_EQ(AnsweredPanelName(c.Brand, c.Model), c.Name) << c.Brand << " " << c.Model;
    EXPECT_EQ(ExpectedBrand(6), 3);
    EXPECT_EQ(ExpectedBrand(5), 1);
    EXPECT_EQ(ExpectedBrand(0), 0);
    // A type without an expectation gives 0 and no error: type 0 for the brand above, KelmA for
    // the model here.
    EXPECT_EQ(ExpectedModel(TPanelType::GavyB), 101);
    EXPECT_EQ(ExpectedModel(TPanelType::LornB), 102);
    EXPECT_EQ(ExpectedModel(TPanelType::KelmA), 0);
}

TEST(SessionRules, StatusRecordFields)
{
    // Bytes 1 to 3 are the firmware version, each printed as a decimal number, and bytes 4 to 7
    // the database version. Here those four are 0, 0, 0 and 16, which join to "00016" and read as
    // 16.
    QByteArray status(65, '\0');
    status[1] = 3;
    status[2] = 10;
    status[3] = 0;
    status[7] = 16;
    EXPECT_EQ(FirmwareVersionText(status), "3.10.0");
    EXPECT_EQ(DatabaseVersionFromStatus(status), 16);
    // "1" "2" "0" "0" joined is 1200, its low 8 bits 176.
    EXPECT_EQ(DatabaseVersionFromStatus(Hex("00 00 00 00 01 02 00 00")), 1200 & 0xFF);
    // Too long for a number: 1.
    EXPECT_EQ(DatabaseVersionFromStatus(Hex("00 00 00 00 FF FF FF FF")), 1);
    // Short replies read as zero-filled.
    EXPECT_EQ(DatabaseVersionFromStatus(Hex("64")), 0);
    EXPECT_EQ(FirmwareVersionText(QByteArray()), "0.0.0");
    // The result has exactly the size asked for: a short reply is padded at its end and a long one
    // cut, so a fixed offset can be read from it whatever came in.
    EXPECT_EQ(ZeroFilled(Hex("01"), 3), Hex("01 00 00"));
    EXPECT_EQ(ZeroFilled(Hex("01 02 03 04"), 3), Hex("01 02 03"));
    for (int v : {13, 14, 15, 16, 17})
        EXPECT_TRUE(IsSupportedDatabaseVersion(v));
    EXPECT_FALSE(IsSupportedDatabaseVersion(12));
    EXPECT_FALSE(IsSupportedDatabaseVersion(18));
}

TEST(SessionRules, InternalRanges)
{
    struct Case
    {
        const char *Reply;
        int Category;
        int Database;
        quint16 First, Last;
    };
    // Bytes 1 and 2 hold the first number and bytes 3 and 4 the last, high byte first. For
    // category 5 with database 15 the low byte of the last number goes up by one without a carry:
    // 01 FE becomes 01 FF, and 01 FF becomes 01 00. Database 14 or category 4 leaves 01 FF as it
    // is. A first number above the last is passed on unchanged.
    const QList<Case> cases = {
        {"00 00 01 00 04", 3, 16, 1, 4},
        {"00 00 01 01 FF", 5, 15, 1, 0x0100},
        {"00 00 01 01 FE", 5, 15, 1, 0x01FF},
        {"00 00 01 01 FF", 5, 14, 1, 0x01FF},
        {"00 00 01 01 FF", 4, 15, 1, 0x01FF},
        {"00 FF FF 00 00", 0, 16, 0xFFFF, 0},
        {"00 00", 0, 16, 0, 0}, // short: zero-filled
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Reply);
        const TInternalRange range = InternalRangeFromReply(Hex(c.Reply), c.Category, c.Database);
        EXPECT_EQ(range.First, c.First);
        EXPECT_EQ(range.Last, c.Last);
    }
    EXPECT_EQ(InternalRangeCount(13), 10);
    EXPECT_EQ(InternalRangeCount(14), 11);
}

TEST(SessionRules, DeviceLists)
{
    // The valid bitmap is bytes 1 to 32 and the actual one bytes 34 to 65. The top bit of a byte
    // is its lowest index, so 01 in byte 2 is index 8 + 7 = 15.
    QByteArray reply(66, '\0');
    reply[1] = char(0x80); // index 0: address 1
    reply[2] = char(0x01); // index 15
    reply[34] = char(0x01); // actual index 7: address 8
    reply[35] = char(0x01); // actual index 15
    const TDeviceLists lists = DeviceListsFromReply(reply);
    EXPECT_EQ(lists.Valid, QList<int>({0, 15}));
    EXPECT_EQ(lists.Actual, QList<int>({7, 15}));
    // Index 15 is in both lists and must appear once in the union.
    EXPECT_EQ(lists.Union, QList<int>({0, 7, 15}));
    // A short reply has no actual bitmap; an empty one no device at all.
    EXPECT_EQ(DeviceListsFromReply(Hex("00 80")).Valid, QList<int>({0}));
    EXPECT_TRUE(DeviceListsFromReply(Hex("00 80")).Actual.isEmpty());
    EXPECT_TRUE(DeviceListsFromReply(QByteArray()).Union.isEmpty());
    // Bytes 0 and 33 are FF here too but belong to neither bitmap, so the count stays at 32 * 8 =
    // 256.
    const TDeviceLists all = DeviceListsFromReply(QByteArray(66, char(0xFF)));
    EXPECT_EQ(all.Valid.size(), 256);
    EXPECT_EQ(all.Actual.last(), 255);
}

TEST(SessionRules, InternalPointsTable)
{
    // The place in the list is the category. Point n of category 3 gets QORV_ID 4000 + n and
    // PANEL_ID n + 1.
    QList<TInternalRange> ranges(11);
    ranges[3] = {1, 4};
    ranges[5] = {9, 2}; // last below first: not in use
    const QByteArray xml = InternalPointsXml(ranges);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<InternalPoints>"));
    EXPECT_EQ(xml.count("<InternalPoint>"), 4);
    EXPECT_TRUE(xml.contains("<QORV_ID>4001</QORV_ID>\r\n    <PANEL_ID>2</PANEL_ID>"));
    EXPECT_TRUE(xml.contains("<QORV_ID>4004</QORV_ID>\r\n    <PANEL_ID>5</PANEL_ID>"));
    // A range left at its default must count as not in use, or each category would add a point 0.
    EXPECT_EQ(InternalPointsXml(QList<TInternalRange>(10)).count("<InternalPoint>"), 0);
}

} // namespace
} // namespace qorv
