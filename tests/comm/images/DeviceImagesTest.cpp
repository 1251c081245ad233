// The device records: the common part, detectors and modules, the actual-device record and the
// record of an empty address.
#include "comm/images/ConfiguredDevice.h"
#include "comm/images/DeviceImages.h"

#include "FailureOf.h"
#include "TovraDevicePanel.h"

#include "foundation/UsFormat.h"
#include "panels/PropDetector.h"
#include "panels/PropModule.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>

namespace qorv::test {

namespace {

class DeviceImagesTest : public ::testing::Test
{
protected:
    // Declared before Panel, which refers into it; members are initialised in this order.
    TTovraDevicePanel Image{QStringLiteral("16")};
    TTovraPanel &Panel = Image.Panel();
    TConfiguredDevice &Record = TConfiguredDevice::Instance();

    // Goes through the shared record, whose version persists between calls, so the version is set
    // each time. The returned bytes are what a test edits and hands to Unpack.
    QByteArray Pack(TPropDevice &Device, int Version = 16)
    {
        Record.SetDatabaseVersion(Version);
        return PackDeviceImage(Panel, Device);
    }
    // Bytes must hold at least the record size of Version, or loading fails with a stream read
    // error. Fields the version does not carry keep the device's present values.
    void Unpack(TPropDevice &Device, const QByteArray &Bytes, int Version = 16)
    {
        Record.SetDatabaseVersion(Version);
        QBuffer stream;
        // QBuffer ignores setData once it is open, so the data goes in first.
        stream.setData(Bytes);
        stream.open(QIODevice::ReadOnly);
        Record.LoadFromStream(stream);
        UnpackDeviceImage(Panel, Device, Record);
    }
    // The cast to a reference throws if the created device is not a detector, so a wrong model
    // fails at once.
    TPropDetector &Detector(int Loop = 1, int Address = 10)
    {
        return dynamic_cast<TPropDetector &>(Image.Create(Loop, Address, TDeviceModel::Wexo_M01));
    }
};

TEST_F(DeviceImagesTest, CommonFields)
{
    TPropDetector &device = Detector();
    // 0x24 has bits 2 and 5 set, meaning zones 3 and 6. The record has one zone byte and takes the
    // lowest, so 3 is written and only 0x04 comes back.
    device.SetZone(0x24);
    device.SetSerial_Number(QStringLiteral("1234567890"));
    device.SetShort_Address(33);
    device.SetMessage_Line_1(QStringLiteral("Lobby"));
    device.SetMessage_Line_2(QStringLiteral("East wall"));
    device.SetMapped(true);
    device.SetVerified(true);
    device.SetNode_Type(3);
    const QByteArray record = Pack(device);
    ASSERT_EQ(record.size(), 247);
    EXPECT_EQ(record.left(6).toHex(), "00020001000a");
    // The first two digits form the top byte and the next seven the lower three: 12 is 0x0c and
    // 3456789 is 0x34bf15. The tenth digit is not stored; on reading it is supplied anew, which is
    // why 1234567890 returns as 1234567895.
    EXPECT_EQ(record.mid(6, 4).toHex(), "0c34bf15");
    EXPECT_EQ(ByteAt(record, 10), 33);
    EXPECT_EQ(record.mid(11, 2).toHex(), "0001");
    EXPECT_EQ(ByteAt(record, 21), 2);
    EXPECT_EQ(record.mid(33, 4).toHex(), "00000004");
    EXPECT_EQ(ByteAt(record, 28), 0xF0);
    EXPECT_EQ(ByteAt(record, 45), 3);
    // Each message line is padded to 20 characters, so the second starts at a fixed place; a zero
    // fills the 41st byte.
    EXPECT_EQ(record.mid(46, 41), QByteArray("Lobby               East wall           ") + '\0');
    EXPECT_EQ(ByteAt(record, 96) & 0x02, 0x02);

    // The fields are changed first, so that the values checked below can only have come from the
    // record.
    device.SetZone(0);
    device.SetSerial_Number(QString());
    device.SetMessage_Line_2(QString());
    device.SetStart_Address(1);
    device.SetVerified(false);
    Unpack(device, record);
    EXPECT_EQ(device.Zone(), 0x04);
    EXPECT_EQ(device.Serial_Number(), "1234567895");
    EXPECT_EQ(device.Message_Line_2(), "East wall");
    EXPECT_EQ(device.Start_Address(), 10);
    // Bit 6 carries Verified out; bit 2 brings it back.
    EXPECT_FALSE(device.Verified());
    EXPECT_TRUE(device.EOL_Anchor());
    EXPECT_EQ(device.Byte_Pool(), "");

    // The letter is in the seven-digit part, and the error quotes exactly that part: characters
    // three to nine.
    device.SetSerial_Number(QStringLiteral("12A4567890"));
    EXPECT_EQ(FailureOf([&] { Pack(device); }), "\"A456789\" is not a valid integer value");
}

TEST_F(DeviceImagesTest, TablesComeFromTheLoadedDatabaseNotItsFiles)
{
    TPropDetector &device = Detector();
    // The tables must already be in memory, as packing would have no file left to read.
    for (const QString &table : QDir(Image.Files().AppDir()).entryList({QStringLiteral("tbl*.XML")}))
        ASSERT_TRUE(QFile::remove(Image.Files().AppDir() + table));
    const QByteArray record = Pack(device);
    // Wexo_M01 with device type 4: personality 1, active type 1, trouble type 29.
    EXPECT_EQ(record.mid(15, 3).toHex(), "01011d");
    EXPECT_NE(ByteAt(record, 14), 0);

    // The editions of brand 1 key a serial number of zeros by family type and address.
    EditionCode = 3;
    device.SetSerial_Number(QStringLiteral("0000000000"));
    const QByteArray zeros = Pack(device);
    // The key repeats byte 13 on top and holds address 10 at the bottom, so devices of one family
    // still get different keys at different addresses.
    EXPECT_EQ(zeros.mid(6, 4).toHex(), zeros.mid(13, 1).toHex() + "00000a");
}

TEST_F(DeviceImagesTest, ZoneBytesOutsideTheZonesDecodeToNone)
{
    TPropDetector &device = Detector();
    QByteArray record = Pack(device);
    // Zone numbers run from 1 to 32. These values lie just below, just above and far beyond, and
    // 255 is also -1 where char is signed. The zone set to 7 beforehand shows that the old mask is
    // cleared and not kept.
    for (const int number : {0, 33, 255}) {
        record[45] = char(number);
        device.SetZone(7);
        Unpack(device, record);
        EXPECT_EQ(device.Zone(), 0) << number;
    }
    record[45] = char(32);
    Unpack(device, record);
    // Zone 32 is bit 31. The shift is done in 64 bits because the result, 2147483648, does not fit
    // a signed 32-bit integer.
    EXPECT_EQ(device.Zone(), qint64(1) << 31);
}

TEST_F(DeviceImagesTest, DetectorFollowAndSensitivityBytes)
{
    TPropDetector &device = Detector();
    device.SetFollow_Option(TWexoBaseFollowOption::foFollow_Head);
    // The same option has a different code in each layout: 0xA0 at version 13, 0x08 from the later
    // one, where latching adds 0x10.
    EXPECT_EQ(ByteAt(Pack(device, 13), 22), 0xA0);
    EXPECT_EQ(ByteAt(Pack(device, 14), 22), 0x08);
    device.SetLatched(TNoYes::Yes);
    EXPECT_EQ(ByteAt(Pack(device, 14), 22), 0x18);

    device.SetSensitivity(TWexoSensitivity::sgNormal);
    device.SetPre_Alarm(TWexoPreAlarm::pa60);
    device.SetBase(TWexoBaseType::Relay);
    device.SetVerification(TNoYes::Yes);
    const QByteArray legacy = Pack(device, 13);
    // 0x63 is 12 << 3 | 3: the pre-alarm code fills the upper five bits and the sensitivity code
    // the lower three.
    EXPECT_EQ(ByteAt(legacy, 23), 0x63);
    EXPECT_EQ(ByteAt(legacy, 13) >> 6, 1);
    EXPECT_EQ(ByteAt(legacy, 19), 49);
    // Takes the relay base away, so that it must be restored from the top two bits of byte 13.
    device.SetBase(TWexoBaseType::Standard);
    Unpack(device, legacy, 13);
    EXPECT_EQ(device.Sensitivity(), TWexoSensitivity::sgNormal);
    EXPECT_EQ(device.Pre_Alarm(), TWexoPreAlarm::pa60);
    EXPECT_EQ(device.Base(), TWexoBaseType::Relay);
    EXPECT_EQ(device.Follow_Option(), TWexoBaseFollowOption::foFollow_Alarm_Verify);
    EXPECT_EQ(device.Latched(), TNoYes::No);

    QByteArray record = Pack(device);
    // Sensitivity codes outside 1 to 5 fall back to the least sensitive level. In these three
    // values the pre-alarm bits are 0, which means none; the opposite settings made first show
    // that both fields are written.
    for (const int bits : {0, 6, 7}) {
        record[23] = char(bits);
        device.SetSensitivity(TWexoSensitivity::sgMost);
        device.SetPre_Alarm(TWexoPreAlarm::pa90);
        Unpack(device, record);
        EXPECT_EQ(device.Sensitivity(), TWexoSensitivity::sgLeast) << bits;
        EXPECT_EQ(device.Pre_Alarm(), TWexoPreAlarm::paNone) << bits;
    }
    // A pre-alarm code past the last level names none.
    record[23] = char(31 << 3 | 1);
    // The byte is 0xF9. Its two halves are judged separately: code 31 names no pre-alarm level,
    // yet the low bits still give sensitivity 1, the most sensitive.
    Unpack(device, record);
    EXPECT_EQ(device.Pre_Alarm(), TWexoPreAlarm::paNone);
    EXPECT_EQ(device.Sensitivity(), TWexoSensitivity::sgMost);
}

TEST_F(DeviceImagesTest, BaseFollowCodes)
{
    TPropDetector &first = Detector(1, 10);
    first.SetBase(TWexoBaseType::Sounder);
    first.SetFollow_Option(TWexoBaseFollowOption::foFollow_Alarm);
    first.SetCorrelation_OUT(QStringLiteral("10")); // group 4 alone
    // A group inside the loop's range is coded as its distance from the range's base plus 2: group
    // 4 in the first range gives 4 - 0 + 2 = 6.
    EXPECT_EQ(ByteAt(Pack(first), 25), 6);
    first.SetCorrelation_OUT(QStringLiteral("0"));
    // With no group to follow, the code depends on the base: 29 for a sounder, 30 for a relay.
    // Following the head, or a standard base, gives 0.
    EXPECT_EQ(ByteAt(Pack(first), 25), 29);
    first.SetBase(TWexoBaseType::Relay);
    EXPECT_EQ(ByteAt(Pack(first), 25), 30);
    first.SetFollow_Option(TWexoBaseFollowOption::foFollow_Head);
    EXPECT_EQ(ByteAt(Pack(first), 25), 0);
    first.SetBase(TWexoBaseType::Standard);
    first.SetFollow_Option(TWexoBaseFollowOption::foFollow_Alarm);
    EXPECT_EQ(ByteAt(Pack(first), 25), 0);

    TPropDetector &second = Detector(2, 20);
    Panel.LoopAt(2).SetFast_Group_Range(TLoopFastGroupRange::gr101To125);
    second.SetBase(TWexoBaseType::Sounder);
    second.SetFollow_Option(TWexoBaseFollowOption::foFollow_Alarm);
    second.SetCorrelation_OUT(QStringLiteral("4") + QString(24, QLatin1Char('0')) + QStringLiteral("1")); // 102 and 0
    // The loop's range picks which group counts. Here 102 - 100 + 2 = 4; with the range 1 to 25
    // group 102 is out of reach and group 0 gives 2; with no range neither counts and the code is
    // 29.
    EXPECT_EQ(ByteAt(Pack(second), 25), 4);
    Panel.LoopAt(2).SetFast_Group_Range(TLoopFastGroupRange::gr1To25);
    EXPECT_EQ(ByteAt(Pack(second), 25), 2);
    Panel.LoopAt(2).SetFast_Group_Range(TLoopFastGroupRange::grNone);
    EXPECT_EQ(ByteAt(Pack(second), 25), 29);

    // The byte a panel reports is kept with the device, not in the document.
    QByteArray record = Pack(first);
    record[25] = char(17);
    Unpack(first, record);
    EXPECT_EQ(first.OptionByte, 17);
}

TEST_F(DeviceImagesTest, LaterFieldsWaitForTheirDatabase)
{
    TPropDetector &device = Detector();
    device.SetSecZone(4);
    device.SetInput_3_Type(5);
    device.SetAlt_Personality(6);
    device.SetAlt_Input_Type(7);
    device.SetAlt_Input_3_Type(8);
    TPropNotification &active3 = device.GetNotification(8);
    active3.SetCID(QStringLiteral("123"));
    const QByteArray at16 = Pack(device);
    // The secondary zone is stored counting from 0, so zone 4 is written as 3.
    EXPECT_EQ(ByteAt(at16, 245), 3);
    EXPECT_EQ(quint8(at16.at(235)) << 8 | quint8(at16.at(236)), 123);

    QByteArray at14 = Pack(device, 14);
    ASSERT_EQ(at14.size(), 237);
    // The fill starts at 87 to leave the head intact, since the address and device type must still
    // decode. It also covers bytes 235 and 236, where a version 16 record has the CID of row 8.
    std::fill(at14.begin() + 87, at14.end(), char(0x55));
    device.SetSecZone(1);
    active3.SetCID(QStringLiteral("321"));
    Unpack(device, at14, 14);
    // The checks up to row 8 show that decoding at version 14 leaves the later fields alone, even
    // where the record has bytes in their place. Row 7 proves that the filled bytes were read:
    // 0x5555 is 21845.
    EXPECT_EQ(device.SecZone(), 1);
    EXPECT_EQ(device.Input_3_Type(), 5);
    EXPECT_EQ(device.Alt_Personality(), 6);
    EXPECT_EQ(device.Alt_Input_Type(), 7);
    EXPECT_EQ(device.Alt_Input_3_Type(), 8);
    EXPECT_EQ(active3.CID(), "321");
    EXPECT_EQ(device.GetNotification(7).CID(), QString::number(0x5555));
}

TEST_F(DeviceImagesTest, RowsFollowTheirActivationTypes)
{
    TPropDetector &device = Detector();
    // Indexed by block, each entry is the notification row stored there. Block 4, for example,
    // starts at 87 + 36 = 123 and carries row 2, so bytes 124 and 125 hold 102.
    const int rows[8] = {1, 7, 3, 5, 2, 4, 6, 8};
    for (int row = 1; row <= 8; ++row)
        device.GetNotification(row).SetCID(QString::number(100 + row));
    const QByteArray record = Pack(device);
    for (int block = 0; block < 8; ++block) {
        const int offset = block == 7 ? 234 : 87 + 9 * block;
        EXPECT_EQ(quint8(record.at(offset + 1)) << 8 | quint8(record.at(offset + 2)), 100 + rows[block]) << block;
    }
}

// The panel's names of the reporting blocks, by activation type.
constexpr const char *BlockNames[8] = {"Active",       "Trouble",           "Disable", "Pre Alarm",
                                       "Alarm Verify", "Maintenance Alert", "Test",    "Active3"};

TEST_F(DeviceImagesTest, EachBlockCarriesTheRowOfItsName)
{
    // Stops before Active3, which the name lookup does not map to 7.
    for (int type = 0; type < 7; ++type)
        ASSERT_EQ(ActivationTypeOfEvent(QLatin1String(BlockNames[type])), type);

    // A record as the panel sends it: block k with CID 200 + k, account 1, LCD and IP account k + 1.
    TPropDetector &device = Detector();
    QByteArray record = Pack(device);
    for (int block = 0; block < 8; ++block) {
        const int offset = block == 7 ? 234 : 87 + 9 * block;
        // Packing sets 0x02 in the Trouble block, so the input needs it too; otherwise the
        // comparison after writing back would differ.
        record[offset] = char(0xA4 | (block == 1 ? 0x02 : 0));
        record[offset + 1] = 0;
        record[offset + 2] = char(200 + block);
        // One bit per block, moving down from the top: block 0 gets account 1, block 7 account 8.
        record[226 + block] = char(0x80 >> block);
    }
    Unpack(device, record);
    for (int row = 1; row <= 8; ++row) {
        TPropNotification &notification = device.GetNotification(row);
        const auto name = std::find_if(std::begin(BlockNames), std::end(BlockNames),
                                       [&](const char *n) { return notification.Event() == QLatin1String(n); });
        // Has to come before the subtraction: an unknown name would give index 8 and read past the
        // table.
        ASSERT_NE(name, std::end(BlockNames)) << notification.Event().toStdString();
        const int block = int(name - std::begin(BlockNames));
        EXPECT_EQ(notification.CID(), QString::number(200 + block)) << BlockNames[block];
        EXPECT_EQ(notification.IP_Account(), QString::number(block + 1)) << BlockNames[block];
        EXPECT_EQ(notification.Printer(), TNoYes::No) << BlockNames[block];
    }

    // Written back, every block goes where it came from.
    const QByteArray again = Pack(device);
    EXPECT_EQ(again.mid(87, 63).toHex(), record.mid(87, 63).toHex());
    EXPECT_EQ(again.mid(226, 8).toHex(), record.mid(226, 8).toHex());
    // Compares just the flags and the CID of the last block.
    EXPECT_EQ(again.mid(234, 3).toHex(), record.mid(234, 3).toHex());
}

TEST_F(DeviceImagesTest, ActualDeviceRecord)
{
    TPropDevice &device = Image.Create(1, 10, TDeviceModel::Wexo_M22);
    ASSERT_EQ(device.ModelID(), 22);
    const TDeviceTypes own = device.Device_Type();
    QByteArray actual(ActualDeviceImageSize, '\0');
    // The explicit length is required: these bytes include zeros, and a plain literal would end at
    // the first one.
    actual.replace(2, 4, QByteArray("\x00\x01\x00\x0A", 4));
    // Two dates of two bytes each. In 0F 3B the day is 15, the upper nibble the month, 3, and the
    // lower one, 11, comes out as 2001. In 0F 0F the month is 0, which is no date, so 1980-01-01
    // is used.
    actual.replace(16, 4, QByteArray("\x0F\x3B\x0F\x0F", 4));
    actual.replace(32, 4, QByteArray("\x01\x02\x03\x04", 4));
    actual.replace(40, 6, QByteArray("\x00\x02\x00\x01\x00\x09", 6));
    actual.replace(92, 4, QByteArray(4, '\xFF'));
    actual[20] = char(42);
    DecodeActualDeviceImage(Panel, device, actual);
    EXPECT_EQ(device.Production_Date(), DateTimeToDayCount(QDate(2001, 3, 15).startOfDay()));
    EXPECT_EQ(device.Maintenance_Date(), DateTimeToDayCount(QDate(1980, 1, 1).startOfDay()));
    // These four bytes are read lowest first, unlike the big-endian loop and address.
    EXPECT_EQ(device.Internal_Trouble_Bits(), 0x04030201u);
    EXPECT_EQ(device.Child_Address(), 9);
    EXPECT_EQ(device.Start_Address(), 9);
    // All bits set names no type, so with role 1 the device keeps the one it had.
    EXPECT_EQ(device.Device_Type(), own);
    EXPECT_EQ(device.OptionByte, 42);
    QFile copy(Image.Path("Uploaded/ActualDevice_1_010.bin"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.size(), 123);

    // Byte 43 is the address role. With 1 the address that follows became the child and start
    // address; with 2 it becomes the parent address. Zeroed date bytes again fall back to
    // 1980-01-01.
    actual[43] = char(2);
    actual.replace(16, 2, QByteArray(2, '\0'));
    DecodeActualDeviceImage(Panel, device, actual);
    EXPECT_EQ(device.Device_Type(), TDeviceTypes(15));
    EXPECT_EQ(device.Parent_Address(), 9);
    EXPECT_EQ(device.Production_Date(), DateTimeToDayCount(QDate(1980, 1, 1).startOfDay()));

    // A type the model cannot take becomes the default of address role + 1, when there is one.
    actual.replace(92, 4, QByteArray("\x00\x00\x00\x28", 4));
    actual[43] = char(1);
    DecodeActualDeviceImage(Panel, device, actual);
    EXPECT_EQ(device.Device_Type(), TDeviceTypes(15));
    // There is no default for role 3, so the reported type, 0x28 = 40, is taken as it is.
    actual[43] = char(3);
    DecodeActualDeviceImage(Panel, device, actual);
    EXPECT_EQ(device.Device_Type(), TDeviceTypes(40));
}

TEST_F(DeviceImagesTest, ModulesAndStreams)
{
    TPropDevice &device = Image.Create(2, 5, TDeviceModel::Wexo_M11);
    auto *module = dynamic_cast<TPropModule *>(&device);
    ASSERT_NE(module, nullptr);
    module->SetAlt_Verification(TNoYes::Yes);
    Record.SetDatabaseVersion(16);
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    EncodeDeviceImage(Panel, device, stream);
    ASSERT_EQ(bytes.size(), 247);
    // The alternate verification has its own byte, 20, next to that of the main one, 19, and must
    // not spill into it.
    EXPECT_EQ(ByteAt(bytes, 19), 0);
    EXPECT_EQ(ByteAt(bytes, 20), 49);
    QFile copy(Image.Path("Downloaded/Device_2_005.bin"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);

    // Reset so that Yes can only come from the loaded record.
    module->SetAlt_Verification(TNoYes::No);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    Record.LoadFromStream(in);
    DecodeDeviceImage(Panel, device, Record);
    EXPECT_EQ(module->Alt_Verification(), TNoYes::Yes);
    EXPECT_TRUE(QFile::exists(Image.Path("Uploaded/Device_2_005.bin")));

    // Byte 36 is the low byte of the device type word at 33, whose upper bytes are 0, so the value
    // becomes 240. The buffer reads this same array, and loading rewinds it, so no seek is needed.
    bytes[36] = char(0xF0);
    Record.LoadFromStream(in);
    EXPECT_EQ(FailureOf([&] { UnpackDeviceImage(Panel, device, Record); }),
              "240 is not a valid value of Device_Type");
}

TEST_F(DeviceImagesTest, BlankRecords)
{
    Record.SetDatabaseVersion(16);
    // A group record leaves with its first 87 bytes zero. The address, type and message checked
    // below lie in that range, so the writer must not be affected by a flag left set.
    Record.SetCorrelationGroupRecord(true);
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    WriteBlankDeviceImage(1, 10, stream);
    ASSERT_EQ(bytes.size(), 247);
    EXPECT_EQ(bytes.left(6).toHex(), "00020001000a");
    EXPECT_EQ(bytes.mid(33, 4).toHex(), "ffffffff");
    EXPECT_EQ(bytes.mid(46, 40), QByteArray("Loop 1 Device 010").leftJustified(40, ' '));
    QFile copy(Image.Path("Downloaded/Device_1_010.bin"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);

    // Without going back to the start, the second record would be appended and the check would
    // still read the text of loop 1.
    stream.seek(0);
    WriteBlankDeviceImage(2, 7, stream);
    EXPECT_EQ(bytes.mid(46, 40), "Loop 2 Device 007" + QByteArray(23, ' '));
    EXPECT_TRUE(QFile::exists(Image.Path("Downloaded/Device_2_007.bin")));
}

} // namespace

} // namespace qorv::test
