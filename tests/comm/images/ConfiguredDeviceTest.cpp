/*
 * Pins down the size and byte layout of the configured-device record across database versions. The
 * tests either write through setters and encoders and check raw offsets, or plant raw bytes and
 * check what getters and decoders return. They share one record: Record() always hands out the
 * same instance until it is freed, so a second call inside a test empties and re-targets what
 * earlier references point to. Bytes can be read from the live buffer or from the copy made by
 * GetStream(), and the two can differ in length.
 */
#include "comm/images/ConfiguredDevice.h"

#include "FailureOf.h"
#include "foundation/BitArrayHelper.h"
#include "panels/PropModule.h"
#include "panels/TovraTables.h"
#include "properties/PropTovraEvent.h"
#include "properties/PropTovraNACZone.h"
#include "properties/PropTovraZone.h"
#include "properties/PropUserKey.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace qorv::test {

namespace {

// The shared record at Version, emptied; freed again after each test.
class ConfiguredDeviceTest : public ::testing::Test
{
protected:
    void TearDown() override { TConfiguredDevice::FreeInstance(); }

    static TConfiguredDevice &Record(int Version)
    {
        TConfiguredDevice &record = TConfiguredDevice::Instance();
        record.SetDatabaseVersion(Version);
        // The flag lives in the shared instance and changes what leaves the record, so a value set
        // earlier in the same test must not carry over.
        record.SetCorrelationGroupRecord(false);
        record.Reset();
        return record;
    }
    // Reads the live buffer, which can be longer than the record. The cast matters where char is
    // signed: 0xA0 would otherwise compare as -96.
    static quint8 Byte(TConfiguredDevice &Record, int Offset) { return quint8(Record.Bytes().at(Offset)); }
    // Group g becomes bit g of a hex mask, so {4} has the value 0x10. Numbers run from 0 to 199
    // because the helper holds 200 bits.
    static QString Groups(std::initializer_list<int> Groups)
    {
        TBitArrayHelper mask(QStringLiteral("0"), 200);
        for (int g : Groups)
            mask.SetBit(g, 1);
        return mask.GetHex();
    }
    static std::unique_ptr<TPropUserKey> Key(quint8 Number, TUserKeyFunction Function, const QString &Devices)
    {
        auto key = std::make_unique<TPropUserKey>();
        key->SetIndex(Number);
        key->SetUser_Key_Function(Function);
        key->SetCorrelation_Devices(Devices);
        return key;
    }
};

TEST_F(ConfiguredDeviceTest, RecordSizeFollowsTheDatabaseVersion)
{
    // Versions 12 and 18 lie just outside the supported range and give a size of 0 and an empty
    // stream, not an error.
    const std::pair<int, int> table[] = {{12, 0}, {13, 199}, {14, 237}, {15, 237}, {16, 247}, {17, 247}, {18, 0}};
    for (const auto &[version, size] : table) {
        EXPECT_EQ(Record(version).RecordSize(), size) << version;
        EXPECT_EQ(Record(version).GetStream().size(), size) << version;
    }
}

TEST_F(ConfiguredDeviceTest, FieldsAreBigEndianAtTheirOffsets)
{
    // Version 16 is needed for offset 245: its record has 247 bytes, while that of version 14 ends
    // at 236.
    TConfiguredDevice &record = Record(16);
    record.SetDeviceAddress(0x0102);
    record.SetSerialKey(0x0A0B0C0D);
    record.SetDeviceType(0xFFFFFFFF);
    record.SetSecZoneNumber(7);
    const QByteArray bytes = record.GetStream();
    EXPECT_EQ(bytes.mid(4, 2).toHex(), "0102");
    EXPECT_EQ(bytes.mid(6, 4).toHex(), "0a0b0c0d");
    EXPECT_EQ(bytes.mid(33, 4).toHex(), "ffffffff");
    EXPECT_EQ(Byte(record, 245), 7);
    EXPECT_EQ(record.GetSerialKey(), 0x0A0B0C0Du);
}

TEST_F(ConfiguredDeviceTest, MessageIsFortyOneCharactersAndReadsToItsFirstZero)
{
    TConfiguredDevice &record = Record(14);
    // The text has 43 characters and the field 41, so X is the last one kept and YZ is dropped.
    record.SetMessageText(QStringLiteral("LOBBY").leftJustified(40, QLatin1Char(' ')) + QStringLiteral("XYZ"));
    EXPECT_EQ(record.GetStream().mid(46, 41), QByteArray("LOBBY").leftJustified(40, ' ') + "X");
    // The shorter text must overwrite the whole field. Without the 39 zeros, the rest of LOBBY
    // would show up behind AB.
    record.SetMessageText(QStringLiteral("AB"));
    EXPECT_EQ(record.GetStream().mid(46, 41), QByteArray("AB") + QByteArray(39, '\0'));
    EXPECT_EQ(record.GetMessageText(), "AB");
}

TEST_F(ConfiguredDeviceTest, GroupsZeroAndLastAtVersion14)
{
    TConfiguredDevice &record = Record(14);
    TPropTovraZone zone;
    // Group 0 is the top bit of the first mask byte. Group 199 falls in byte 151 + 199 / 8 = 175,
    // and 199 % 8 = 7 makes it the lowest bit, 0x01.
    zone.SetCorrelation_IN1(Groups({0, 199}));
    record.EncodeCorrelations(zone);
    EXPECT_EQ(Byte(record, 151), 0x80);
    EXPECT_EQ(Byte(record, 175), 0x01);

    TPropTovraZone back;
    record.DecodeCorrelations(back);
    EXPECT_EQ(back.Correlation_IN1(), Groups({0, 199}));
    EXPECT_EQ(back.Correlation_IN2(), "0");
    EXPECT_EQ(back.Correlation_OUT(), "0");
}

TEST_F(ConfiguredDeviceTest, Version13CarriesGroupsZeroTo31AsOneWordForInputsOrOutputs)
{
    TConfiguredDevice &record = Record(13);
    TPropTovraZone zone;
    // The single word counts from its low end, unlike the later byte masks: A is groups 1 and 3,
    // giving 0x0000000a. The second input mask, F0, does not reach the word.
    zone.SetCorrelation_IN1(QStringLiteral("A"));
    zone.SetCorrelation_IN2(QStringLiteral("F0"));
    record.EncodeCorrelations(zone);
    EXPECT_EQ(record.GetStream().mid(37, 4).toHex(), "0000000a");

    TPropTovraZone input;
    // The preset 5 shows that decoding also clears the side the word does not belong to. A zone
    // takes the word as input, a NAC zone as output.
    input.SetCorrelation_OUT(QStringLiteral("5"));
    record.DecodeCorrelations(input);
    EXPECT_EQ(input.Correlation_IN1(), "0A");
    EXPECT_EQ(input.Correlation_OUT(), "0");

    TPropTovraNACZone output;
    output.SetCorrelation_IN1(QStringLiteral("5"));
    record.DecodeCorrelations(output);
    EXPECT_EQ(output.Correlation_OUT(), "0A");
    EXPECT_EQ(output.Correlation_IN1(), "0");
}

TEST_F(ConfiguredDeviceTest, CorrelationGroupRecordLeavesWithItsHeadAndUserKeyByteZero)
{
    TConfiguredDevice &record = Record(14);
    // Filling everything with 0xFF makes each byte that leaves as zero stand out as deliberately
    // blanked.
    for (int i = 0; i < record.RecordSize(); ++i)
        record.WriteField(i, 1, 0xFF);
    record.SetActivationCount(2);
    // Record() cleared this state, so the field writes above are what turned it on.
    ASSERT_TRUE(record.IsCorrelationGroupRecord());
    const QByteArray bytes = record.GetStream();
    EXPECT_EQ(bytes.left(87), QByteArray(87, '\0'));
    EXPECT_EQ(quint8(bytes.at(150)), 0);
    EXPECT_EQ(quint8(bytes.at(151)), 2);
    EXPECT_EQ(quint8(bytes.at(87)), 0xFF);
}

TEST_F(ConfiguredDeviceTest, GroupFieldsFollowTheirVersions)
{
    TConfiguredDevice &record = Record(14);
    // Raw writes bypass the version checks. At version 14 the getter ignores the 0x1234 lying in
    // the delay's place, and the setter replaces it with 0 rather than 9.
    record.WriteField(156, 2, 0x1234);
    record.WriteField(153, 1, 0x80);
    EXPECT_EQ(record.GetDelay(), 0);
    EXPECT_EQ(record.GetInSuiteSilenceByte(), 0x80);
    record.SetDelay(9);
    EXPECT_EQ(record.ReadField(156, 2), 0u);

    TConfiguredDevice &v15 = Record(15);
    v15.SetDelay(0x1234);
    EXPECT_EQ(v15.GetDelay(), 0x1234);

    TConfiguredDevice &v13 = Record(13);
    v13.SetActivationCount(3);
    v13.SetUsageCount(5);
    // At version 13 the activation count is written but its getter still answers 0, while the
    // usage count is not stored at all.
    EXPECT_EQ(v13.ReadField(151, 1), 3u);
    EXPECT_EQ(v13.ReadField(154, 2), 0u);
    EXPECT_EQ(v13.GetActivationCount(), 0);
}

TEST_F(ConfiguredDeviceTest, IPAccountBytesFromVersion15)
{
    TConfiguredDevice &record = Record(15);
    // The byte for activation type t is 226 + t, here 228. Accounts count from the top bit: 0xA0
    // is 1010 0000, so accounts 1 and 3.
    record.SetIPAccountBits(2, 0xA0);
    EXPECT_EQ(Byte(record, 228), 0xA0);
    EXPECT_EQ(IPAccountBitsToStr(record.GetIPAccountBits(2)), "1,3");
    EXPECT_EQ(IPAccountBitsToStr(record.GetIPAccountBits(3)), "None");

    TConfiguredDevice &v14 = Record(14);
    v14.WriteField(228, 1, 0xA0);
    EXPECT_EQ(v14.GetIPAccountBits(2), 0);
    v14.SetIPAccountBits(3, 0xFF);
    EXPECT_EQ(Byte(v14, 229), 0);
}

TEST_F(ConfiguredDeviceTest, ReportingBlocksAndTheirActivationTypes)
{
    TConfiguredDevice &record = Record(16);
    auto &views = record.GetReportingConfigs();
    // Blocks are 9 bytes long and start at 87, so block 1 begins at 96. Block 7 cannot follow
    // block 6, because offset 150 holds the user key byte; it sits at 234.
    views[1].SetFlags(0xAC);
    views[1].SetCID(110);
    views[1].SetCoder(3, 9);
    views[7].SetFlags(0x04);
    EXPECT_EQ(Byte(record, 96), 0xAC);
    EXPECT_EQ(record.GetStream().mid(97, 2).toHex(), "006e");
    EXPECT_EQ(Byte(record, 104), 9);
    EXPECT_EQ(Byte(record, 234), 0x04);

    // Building a view with a bad index succeeds; the failure comes with the first access.
    TReportingConfig unknown(record, 8);
    EXPECT_EQ(FailureOf([&] { unknown.GetFlags(); }), "DeviceActivationType is unknown");
    EXPECT_EQ(FailureOf([&] { record.GetIPAccountBits(-1); }), "DeviceActivationType is unknown");

    EXPECT_EQ(ActivationTypeOfEvent(QStringLiteral("Maintenance Alert")), 5);
    // Active3 maps to 0, just as Active does, so the name alone does not lead to block 7.
    EXPECT_EQ(ActivationTypeOfEvent(QStringLiteral("Active3")), 0);
}

TEST_F(ConfiguredDeviceTest, UserKeyByteForAMemberOfKeyOne)
{
    TConfiguredDevice &record = Record(14);
    TPropTovraZone zone;
    zone.SetCorrelation_IN1(Groups({4}));
    const auto key1 = Key(1, TUserKeyFunction::ufActivate, Groups({4}));
    const auto key2 = Key(2, TUserKeyFunction::ufDisable, Groups({5}));
    record.EncodeUserKey(*key1, zone);
    // Key 2 shares no group with the zone and must leave key 1's bits in place.
    record.EncodeUserKey(*key2, zone);
    EXPECT_EQ(Byte(record, 150), 0xA2);

    const auto disabling = Key(2, TUserKeyFunction::ufDisable, Groups({4}));
    // Now both keys cover group 4. Key 2 adds 0x40 for membership and 0x01 for its function: 0xA2
    // | 0x41 = 0xE3.
    record.EncodeUserKey(*disabling, zone);
    EXPECT_EQ(Byte(record, 150), 0xE3);
    const auto third = Key(3, TUserKeyFunction::ufActivate, Groups({4}));
    record.EncodeUserKey(*third, zone);
    EXPECT_EQ(Byte(record, 150), 0);
}

TEST_F(ConfiguredDeviceTest, UnlatchingKeyMarksALatchedOutputInGroup199)
{
    TConfiguredDevice &record = Record(14);
    TPropModule device;
    device.SetDevice_Type(TDeviceTypes(81));
    device.SetCorrelation_OUT(Groups({2}));
    const auto key1 = Key(1, TUserKeyFunction::ufUnlatch, Groups({2}));
    const auto key2 = Key(2, TUserKeyFunction::ufNone, QStringLiteral("0"));
    // EncodeUserKey changes the device's own output mask, so it has to run before
    // EncodeCorrelations for group 199 to reach the record.
    record.EncodeUserKey(*key1, device);
    record.EncodeUserKey(*key2, device);
    record.EncodeCorrelations(device);
    EXPECT_EQ(Byte(record, 150), 0);
    EXPECT_EQ(device.Correlation_OUT(), Groups({2, 199}));
    EXPECT_EQ(Byte(record, 225), 0x01);

    // Key 1 without the unlatch function clears the mark again; a device that does not latch never gets it.
    const auto activating = Key(1, TUserKeyFunction::ufActivate, QStringLiteral("0"));
    record.EncodeUserKey(*activating, device);
    EXPECT_EQ(device.Correlation_OUT(), Groups({2}));
    TPropModule plain;
    plain.SetDevice_Type(TDeviceTypes(80));
    record.EncodeUserKey(*key1, plain);
    EXPECT_FALSE(TBitArrayHelper(plain.Correlation_OUT(), 200).GetBit(199));
}

TEST_F(ConfiguredDeviceTest, LegacyUserKeysFillTheMemberLists)
{
    TConfiguredDevice &record = Record(13);
    // The top two bits of 0xE0 mark membership of keys 1 and 2, which gives a User_Key of 3.
    record.SetUserKeyByte(0xE0);
    TPropTovraZone zone;
    record.DecodeLegacyUserKeys(zone);
    EXPECT_EQ(zone.User_Key(), 3);
    EXPECT_EQ(zone.User_Key_Function(), 0x23);
    ASSERT_EQ(record.UserKeyMemberCount(1), 1);
    // The lists hold the zone's address and not a copy, so they must be cleared or freed before
    // the zone is used no longer.
    EXPECT_EQ(record.UserKeyMemberAt(1, 0), &zone);
    EXPECT_EQ(record.UserKeyMemberAt(2, 0), &zone);
    record.ClearUserKeyMembers();
    EXPECT_EQ(record.UserKeyMemberCount(2), 0);
}

TEST_F(ConfiguredDeviceTest, ReadsNeverPassTheRecord)
{
    TConfiguredDevice &v16 = Record(16);
    QByteArray hundred(100, '\x11');
    QBuffer shortStream(&hundred);
    shortStream.open(QIODevice::ReadOnly);
    EXPECT_EQ(FailureOf([&] { v16.LoadFromStream(shortStream); }), "Stream read error");

    TConfiguredDevice &v14 = Record(14);
    EXPECT_EQ(FailureOf([&] { v14.GetActive3Type(); }), "Stream read error");
    EXPECT_EQ(FailureOf([&] { v14.GetReportingConfigs()[7].GetCoder(0); }), "Stream read error");
    // The CID of block 7 takes bytes 235 and 236, the last two of a 237-byte record, so it can be
    // read while the coders behind it cannot.
    EXPECT_EQ(v14.GetReportingConfigs()[7].GetCID(), 0);
    // A setter past the end extends the record; only the record's size is copied out.
    v14.SetActive3Type(5);
    EXPECT_EQ(v14.Bytes().size(), 244);
    EXPECT_EQ(v14.GetStream().size(), 237);
    // The same read failed above. It works now because the limit is the buffer's length, not the
    // record size.
    EXPECT_EQ(v14.GetActive3Type(), 5u);
}

TEST_F(ConfiguredDeviceTest, LoadLeavesTheStreamAfterTheRecord)
{
    TConfiguredDevice &record = Record(16);
    QByteArray bytes(250, '\0');
    bytes[4] = 1;
    bytes[248] = char(0xAB);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // Loading starts at the beginning whatever the position: from 100 only 150 bytes would remain,
    // too few for 247. Afterwards the three bytes from 247 on are left.
    stream.seek(100);
    record.LoadFromStream(stream);
    EXPECT_EQ(record.GetDeviceAddress(), 0x0100u);
    EXPECT_EQ(stream.readAll().toHex(), "00ab00");
}

TEST_F(ConfiguredDeviceTest, BytePoolSizes)
{
    const struct
    {
        int Version;
        bool Group;
        int Size;
    } table[] = {{13, false, 48}, {13, true, 48}, {14, false, 11}, {14, true, 81}, {15, false, 0}, {16, true, 68}};
    for (const auto &row : table) {
        TConfiguredDevice &record = Record(row.Version);
        // Must follow Record(), which clears the flag.
        record.SetCorrelationGroupRecord(row.Group);
        EXPECT_EQ(record.GetBytePool(), QByteArray(row.Size, '\0')) << row.Version << row.Group;
    }
}

TEST_F(ConfiguredDeviceTest, SharedInstanceLivesUntilFreed)
{
    TConfiguredDevice &first = TConfiguredDevice::Instance();
    first.SetDatabaseVersion(15);
    EXPECT_EQ(&TConfiguredDevice::Instance(), &first);
    TConfiguredDevice::FreeInstance();
    // Checks the version and not the address, since a new instance may be placed where the old one
    // was. The reference taken above is dangling by now.
    EXPECT_EQ(TConfiguredDevice::Instance().DatabaseVersion(), 0);
}

} // namespace

} // namespace qorv::test
