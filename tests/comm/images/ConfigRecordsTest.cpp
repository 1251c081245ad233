// The internal-point records: device-type codes, the event numbering, notification rows, NAC zones,
// zones and the correlation-group records.
#include "comm/images/ConfigRecords.h"
#include "comm/images/ConfiguredDevice.h"
#include "comm/images/RecordRows.h"

#include "FailureOf.h"
#include "TovraImagePanel.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace qorv::test {

namespace {

// Reads Size bytes with the highest first, so 01 2C gives 300. Size may be at most 4, the width of
// the result.
quint32 Word(const QByteArray &Record, int Offset, int Size)
{
    quint32 value = 0;
    for (int i = 0; i < Size; ++i)
        value = value << 8 | ByteAt(Record, Offset + i);
    return value;
}

class ConfigRecordsTest : public ::testing::Test
{
protected:
    TTovraImagePanel Image{TPanelType::TarnE, QStringLiteral("15")};
    // Refers into Image and therefore has to be declared after it.
    TTovraPanel &Panel = Image.Panel();

    void SetVersion(int Version) { Panel.Panel().SetDatabase_Version(QString::number(Version)); }
    // Index counts from 0 while most of the panel's accessors used here count from 1: Pack(9, 2)
    // is ZoneAt(3). Number is the record number for the header, and its default of 7 matters to
    // few tests.
    QByteArray Pack(int Kind, int Index, int Number = 7) { return PackConfigRecord(Panel, Kind, Number, false, Index); }
    void Unpack(int Kind, int Index, const QByteArray &Record) { UnpackConfigRecord(Panel, Kind, Index, Record); }
    TPropTovraEvent &Event(int Id)
    {
        // Looks the event up by the text of its ID and throws when there is none, so a wrong
        // number ends the test at once instead of handing out some other event.
        for (int i = 1; i <= Panel.EventCount(); ++i)
            if (Panel.EventAt(i).ID() == QString::number(Id))
                return Panel.EventAt(i);
        throw std::runtime_error("no such event");
    }
};

TEST_F(ConfigRecordsTest, DeviceTypeCodesByKind)
{
    Panel.TovraNACZoneAt(1).SetNAC_Type(TTovraNACType::ntContinuous_Non_Silenceable_Latched);
    Panel.TovraNACZoneAt(2).SetNAC_Type(TTovraNACType::ntContinuous_Silenceable);
    Panel.Printer().SetPrinter_Type(TPrinterType::ptUnsupervised);
    Panel.AnnunciatorAt(1).SetAnnunciator_Type(TOskelType::LED);
    Panel.AnnunciatorAt(1).SetExpanders(TNumExpanders::ne2);
    Panel.ZoneAt(1).SetZone_Type(TTovraZoneType::szMonitor);
    const struct
    {
        int Kind, Index;
        quint32 Code;
    } table[] = {{0, 0, 78}, {0, 9, 78}, {0, 4, 77}, {0, 1, 76}, {1, 9, 78}, {2, 2, 78}, {2, 1, 76},
                 {3, 0, 76}, {6, 0, 81}, {6, 1, 49}, {7, 0, 61}, {8, 0, 72}, {9, 0, 3}};
    // Compares the code twice, as computed and as stored in bytes 33 to 36 of the packed record,
    // highest byte first.
    for (const auto &row : table) {
        EXPECT_EQ(DeviceTypeCode(Panel, row.Kind, row.Index), row.Code) << row.Kind << "/" << row.Index;
        EXPECT_EQ(Word(Pack(row.Kind, row.Index), 33, 4), row.Code) << row.Kind << "/" << row.Index;
    }
    // An event the panel does not have leaves the record's device type blank.
    EXPECT_EQ(Word(Pack(3, 5), 33, 4), 0xFFFFFFFFu);

    // Packed while the annunciator is LED with two expanders. Both are then changed, so the values
    // expected after Unpack() can only come from the record, whose one code 72 stands for the
    // pair.
    const QByteArray annunciator = Pack(8, 0);
    Panel.AnnunciatorAt(1).SetAnnunciator_Type(TOskelType::Off);
    Panel.AnnunciatorAt(1).SetExpanders(TNumExpanders::ne0);
    Unpack(8, 0, annunciator);
    EXPECT_EQ(Panel.AnnunciatorAt(1).Annunciator_Type(), TOskelType::LED);
    EXPECT_EQ(Panel.AnnunciatorAt(1).Expanders(), TNumExpanders::ne2);

    QByteArray printer = Pack(7, 0);
    // Byte 36 is the lowest of the four code bytes. The codes here are below 256, so replacing
    // this one byte changes the whole code.
    printer[36] = char(65);
    Unpack(7, 0, printer);
    EXPECT_EQ(Panel.Printer().Printer_Type(), TPrinterType::ptSupervised);

    QByteArray zone = Pack(9, 0);
    zone[36] = char(9);
    Unpack(9, 0, zone);
    EXPECT_EQ(Panel.ZoneAt(1).Zone_Type(), TTovraZoneType::szAlarm);
    QByteArray nac = Pack(6, 0);
    EXPECT_EQ(FailureOf([&] {
                  // Decoding subtracts 48 from the code, which leaves 13, and that is no NAC type.
                  // The refusal is an exception whose text names the value.
                  nac[36] = char(48 + 13);
                  Unpack(6, 0, nac);
              }),
              "13 is not a valid value of NAC_Type");
}

TEST_F(ConfigRecordsTest, RecordHeaderZoneByteAndTheFirstRecord)
{
    TPropTovraEvent &event = Event(3001);
    event.SetZone(5);
    // Index 0 of kind 2 is event 3001. Number 0 together with the flag for the first record gives
    // a header of six zero bytes; otherwise the number stands in bytes 4 and 5, as the 300 below
    // shows.
    QByteArray record = PackConfigRecord(Panel, 2, 0, true, 0);
    ASSERT_EQ(record.size(), 237);
    EXPECT_EQ(record.left(6).toHex(), "000000000000");
    EXPECT_EQ(ByteAt(record, 45), 5);
    EXPECT_EQ(ByteAt(record, 150), 12);
    // The description is padded to 40 characters and closed by a zero byte, filling bytes 46 to
    // 86.
    EXPECT_EQ(record.mid(46, 41), QByteArray("System Startup").leftJustified(40, ' ') + '\0');
    EXPECT_EQ(Word(PackConfigRecord(Panel, 2, 300, false, 0), 4, 2), 300u);

    event.SetZone(0);
    event.SetDescription(QStringLiteral("x"));
    Unpack(2, 0, record);
    EXPECT_EQ(event.Zone(), 5);
    // Decoding does not trim, so the padding spaces become part of the description.
    EXPECT_EQ(event.Description(), QString("System Startup").leftJustified(40, ' '));
    EXPECT_EQ(event.Byte_Pool(), "");
}

TEST_F(ConfigRecordsTest, TheSecondNetworkReceiverEventIsNumberedByTheDatabase)
{
    for (const int version : {14, 15}) {
        SetVersion(version);
        Event(6002).SetDescription(QStringLiteral("Receiver two"));
        Event(6009).SetDescription(QStringLiteral("Receiver nine"));
        const QByteArray record = Pack(5, 1);
        // Encoding takes 6002 in every version.
        EXPECT_EQ(record.mid(46, 12), "Receiver two");
        // Both events get the same marker before decoding, which shows which one was written and
        // that the other was left alone. Up to version 14 the record goes to 6009, from 15 on to
        // 6002.
        Event(6002).SetDescription(QStringLiteral("unchanged"));
        Event(6009).SetDescription(QStringLiteral("unchanged"));
        Unpack(5, 1, record);
        const QString expected = QString("Receiver two").leftJustified(40, ' ');
        EXPECT_EQ(Event(version <= 14 ? 6009 : 6002).Description(), expected) << version;
        EXPECT_EQ(Event(version <= 14 ? 6002 : 6009).Description(), "unchanged") << version;
    }
}

TEST_F(ConfigRecordsTest, NotificationRowFlagsCidAndIpAccounts)
{
    TPropNotification &row = Event(3002).GetNotification(1); // "Trouble"
    row.SetTelco_Account(TTovraAccountType::atAccount_1_2);
    row.SetIP_Account(QStringLiteral("1,3"));
    row.SetPrinter(TNoYes::Yes);
    row.SetLCD(TNoYes::Yes);
    row.SetCID(QStringLiteral("110"));
    // The blocks are nine bytes long and start at byte 87, so activation type 1 begins at 87 + 9 =
    // 96. The flags come first, then two bytes of CID.
    const int block = 96; // activation type 1
    const QByteArray record = Pack(2, 1);
    // Printer, LCD, IP and both telephone accounts. With account 1 alone the value is 0xAC, as in
    // the correlation records below; the second account adds 0x40.
    EXPECT_EQ(ByteAt(record, block), 0xEC);
    EXPECT_EQ(record.mid(block + 1, 2).toHex(), "006e");
    // The IP accounts have one byte for each activation type from 226 on, with account 1 in the
    // top bit: 1 and 3 give 0x80 + 0x20 = 0xA0.
    EXPECT_EQ(ByteAt(record, 226 + 1), 0xA0);

    row.SetIP_Account(QStringLiteral("None"));
    row.SetCID(QStringLiteral("abc"));
    row.SetTelco_Account(TTovraAccountType::atNone);
    Unpack(2, 1, record);
    EXPECT_EQ(row.IP_Account(), "1,3");
    EXPECT_EQ(row.CID(), "110");
    EXPECT_EQ(row.Telco_Account(), TTovraAccountType::atAccount_1_2);
    EXPECT_EQ(row.Printer(), TNoYes::Yes);

    SetVersion(14);
    const QByteArray at14 = Pack(2, 1);
    // At version 14 the account byte stays 0, so which accounts were chosen is lost and decoding
    // can name just account 1.
    EXPECT_EQ(ByteAt(at14, 226 + 1), 0);
    TPropNotification loose;
    loose.SetIP_Account(QStringLiteral("None"));
    TConfiguredDevice::Instance().SetDatabaseVersion(14);
    // Nothing is loaded for this call: the row is read from whatever the shared TConfiguredDevice
    // instance holds at this point. The raw text keeps its trailing comma, "1,".
    DecodeNotificationRow(TConfiguredDevice::Instance(), 1, loose);
    EXPECT_EQ(loose.IP_Account(), "1,");
    // The document keeps the one account the text names, and it encodes again.
    Unpack(2, 1, at14);
    EXPECT_EQ(row.IP_Account(), "1");
    SetVersion(15);
    EXPECT_EQ(ByteAt(Pack(2, 1), 226 + 1), 0x80);

    row.SetCID(QStringLiteral("x1"));
    // A CID that is not a number is stored as 0 without an error, unlike an unknown IP account,
    // which throws.
    EXPECT_EQ(Pack(2, 1).mid(block + 1, 2).toHex(), "0000");
    loose.SetIP_Account(QStringLiteral("1,9"));
    EXPECT_EQ(FailureOf([&] { EncodeNotificationRow(TConfiguredDevice::Instance(), 1, loose); }),
              "'9' is not an IP account");
}

TEST_F(ConfigRecordsTest, NacZoneFaultEventRowsGoToDisableTestAndTrouble)
{
    TPropTovraEvent &fault = Event(7001);
    auto extra = std::make_unique<TPropNotification>();
    extra->SetEvent(QStringLiteral("Active"));
    extra->SetCID(QStringLiteral("999"));
    // The event takes ownership of the row, so extra is empty from here on.
    fault.AddNotification(std::move(extra));
    ASSERT_EQ(fault.GetNotificationCount(), 4);
    TPropTovraNACZone &nac = Panel.TovraNACZoneAt(1);
    nac.SetMessage_Line_1(QStringLiteral("Stairs"));
    nac.SetMessage_Line_2(QStringLiteral("North"));
    nac.SetCorrelation_OUT(QStringLiteral("3"));
    const QByteArray record = Pack(6, 0);
    // The row's position picks the block, not its event text: rows 1, 2 and 3 go to blocks 2, 6
    // and 1, which start at 105, 141 and 96. The fourth row says "Active", yet block 0 at 87 stays
    // empty.
    EXPECT_EQ(Word(record, 105 + 1, 2), 521u); // row 1 in block 2
    EXPECT_EQ(Word(record, 141 + 1, 2), 600u); // row 2 in block 6
    EXPECT_EQ(Word(record, 96 + 1, 2), 321u);  // row 3 in block 1
    EXPECT_EQ(Word(record, 87 + 1, 2), 0u);    // row 4 nowhere
    // The two message lines share the 40-character text, each padded to 20. Here, unlike for event
    // descriptions, decoding removes the padding.
    EXPECT_EQ(record.mid(46, 40), "Stairs              North               ");
    // The text "3" is stored as 0xC0: its two low bits stand at the top of the byte.
    EXPECT_EQ(ByteAt(record, 201), 0xC0);

    nac.SetMessage_Line_1(QString());
    nac.SetCorrelation_OUT(QStringLiteral("0"));
    Unpack(6, 0, record);
    EXPECT_EQ(nac.Message_Line_1(), "Stairs");
    EXPECT_EQ(nac.Message_Line_2(), "North");
    EXPECT_EQ(nac.Correlation_OUT(), "3");
    // The index 4 counts from 0, while the message counts from 1 and says 5.
    EXPECT_EQ(FailureOf([&] { Pack(6, 4); }), "NAC zone 5 does not exist");
}

TEST_F(ConfigRecordsTest, ZoneRowsEncodeByPositionAndDecodeByEventText)
{
    TPropTovraZone &zone = Panel.ZoneAt(3);
    zone.GetNotification(1).SetCID(QStringLiteral("111"));
    zone.GetNotification(2).SetCID(QStringLiteral("222"));
    // The event texts are swapped against the usual order so that position and text disagree.
    // Encoding puts row 1 into block 0 whatever its text; decoding gives block 0 to the row called
    // "Active", now row 2. The two CIDs therefore change places in a round trip.
    zone.GetNotification(1).SetEvent(QStringLiteral("Trouble"));
    zone.GetNotification(2).SetEvent(QStringLiteral("Active"));
    zone.SetCoder1(1);
    zone.SetCoder4(9);
    const QByteArray record = Pack(9, 2);
    EXPECT_EQ(Word(record, 87 + 1, 2), 111u);
    EXPECT_EQ(Word(record, 96 + 1, 2), 222u);
    // The four coders are the last bytes of the block, coder 1 first, so 1 and 9 appear as 01 00
    // 00 09.
    EXPECT_EQ(record.mid(87 + 5, 4).toHex(), "01000009");

    zone.SetCoder1(0);
    Unpack(9, 2, record);
    EXPECT_EQ(zone.GetNotification(1).CID(), "222");
    EXPECT_EQ(zone.GetNotification(2).CID(), "111");
    EXPECT_EQ(zone.Coder1(), 1);
    EXPECT_EQ(FailureOf([&] { Pack(9, 32); }), "Zone 33 does not exist");
}

TEST_F(ConfigRecordsTest, CorrelationGroupRecords)
{
    // Groups are counted from 0 on both sides: CorrelationAt(4) is packed with index 4, unlike
    // zones and NAC zones.
    TPropTovraCorrelation &group = Panel.CorrelationAt(4);
    group.SetActivation_Count(3);
    group.SetDelay(300);
    group.SetInSuite_Signal_Silence(true);
    group.SetUsageCount(2);
    QByteArray record = Pack(10, 4);
    // The usage count wins over the activation count of 3. When it is 0, as further down, the
    // activation count is stored instead.
    EXPECT_EQ(ByteAt(record, 151), 2);
    EXPECT_EQ(ByteAt(record, 153), 0x80);
    // The count 2 in two bytes, then the delay of 300 as 0x012C.
    EXPECT_EQ(record.mid(154, 4).toHex(), "0002012c");
    // This kind leaves the header, type code and text area at zero; not even the record number 7
    // is written.
    EXPECT_EQ(record.left(87), QByteArray(87, '\0'));
    EXPECT_EQ(ByteAt(record, 105), 0xAC); // Disable: account 1, IP accounts, printer, LCD
    EXPECT_EQ(Word(record, 106, 2), 570u);
    // Byte 226 + 2 holds the IP accounts of block 2, with all eight set.
    EXPECT_EQ(ByteAt(record, 228), 0xFF);
    group.SetUsageCount(0);
    EXPECT_EQ(ByteAt(Pack(10, 4), 151), 3);

    group.SetActivation_Count(0);
    group.SetDelay(0);
    group.SetInSuite_Signal_Silence(false);
    const QString name = group.Correlation_Name();
    Unpack(10, 4, record);
    // Comes back as 2, the usage count that was stored, and not as the 3 set at the start.
    EXPECT_EQ(group.Activation_Count(), 2);
    EXPECT_EQ(group.Delay(), 300);
    EXPECT_TRUE(group.InSuite_Signal_Silence());
    // The text area of the record is empty, and decoding must not overwrite the name with it.
    EXPECT_EQ(group.Correlation_Name(), name);

    SetVersion(13);
    group.SetActivation_Count(3);
    const QByteArray legacy = Pack(10, 4);
    ASSERT_EQ(legacy.size(), 199);
    EXPECT_EQ(ByteAt(legacy, 151), 3);
    EXPECT_EQ(Word(legacy, 33, 4), 3u);
    Unpack(10, 4, legacy);
    // At version 13 decoding sets the count and delay to 0, even though the record holds 3 in byte
    // 151.
    EXPECT_EQ(group.Activation_Count(), 0);
    EXPECT_EQ(group.Delay(), 0);
}

TEST_F(ConfigRecordsTest, TheExtensionDocumentNamesTheGroup)
{
    // The panel again, now with its extension document beside it.
    const QString path = Image.Files().PanelXmlPath(QStringLiteral("P1"));
    QFile extension(TovraExtensionPath(path));
    ASSERT_TRUE(extension.open(QIODevice::WriteOnly));
    extension.write(ITovraPanelExtension::DefaultTovraPanelExtensionXml());
    // The document has to be on disk before LoadPanelFile() looks for it beside the panel file.
    extension.close();
    ASSERT_TRUE(Panel.LoadPanelFile(path, false));
    Panel.CreateProperties();
    SetVersion(15);
    ASSERT_FALSE(Panel.Extension().IsNull());
    Panel.CorrelationAt(6).SetCorrelation_Name(QStringLiteral("old"));
    // The extension counts its groups from 0 like CorrelationAt(), so both lines mean the same
    // group. Its text must win over "old".
    Panel.Extension().Correlations().item(6).SetDescription(QStringLiteral("Stair pressurisation"));
    Unpack(10, 6, Pack(10, 6));
    // The name reaches the panel document as well.
    EXPECT_EQ(Panel.Document().Correlations().item(6).Description(), "Stair pressurisation");
}

TEST_F(ConfigRecordsTest, StreamsAndCopyFiles)
{
    QByteArray bytes("previous contents that are longer than nothing");
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    // The position is moved away from the start on purpose: the record still has to begin at byte
    // 0 and replace the old contents.
    stream.seek(10);
    EncodeConfigRecord(Panel, 9, 40, false, stream, 1);
    EXPECT_EQ(bytes.left(237), Pack(9, 1, 40));
    // The copy is named after kind, record number and index. Encoding saves it under Downloaded,
    // decoding under Uploaded.
    QFile copy(Image.Path("Downloaded/Device_9_40_1.bin"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes.left(237));
    // The copies hold panel data, so neither the group nor other users may read them.
    EXPECT_EQ(copy.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // Nothing rewinds the stream between the two calls; decoding has to find the start of the
    // record by itself.
    DecodeConfigRecord(Panel, 9, 40, stream, 1);
    EXPECT_TRUE(QFile::exists(Image.Path("Uploaded/Device_9_40_1.bin")));

    // 100 bytes are fewer than the 237 of a version 15 record, and a short read is an error rather
    // than a partly filled record.
    QByteArray shortRecord(100, '\0');
    QBuffer shortStream(&shortRecord);
    shortStream.open(QIODevice::ReadOnly);
    EXPECT_EQ(FailureOf([&] { DecodeConfigRecord(Panel, 9, 40, shortStream, 1); }), "Stream read error");

    Panel.Panel().SetDatabase_Version(QStringLiteral("1x"));
    EXPECT_EQ(FailureOf([&] { Pack(9, 1); }), "'1x' is not a valid integer value");
    // A kind beyond the table builds an empty record and applies nothing.
    SetVersion(16);
    EXPECT_EQ(Word(Pack(11, 0), 33, 4), 0xFFFFFFFFu);
    // "no failure" is what FailureOf() returns when nothing was thrown, so the unknown kind is
    // passed over silently.
    EXPECT_EQ(FailureOf([&] { Unpack(11, 0, QByteArray(247, '\x7F')); }), "no failure");
}

} // namespace

} // namespace qorv::test
