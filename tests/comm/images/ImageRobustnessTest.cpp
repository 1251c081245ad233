// Images from a panel are outside bytes: every length, and values that name nothing, give either a
// decode of the zero-padded record or a clear error, never a read past the bytes.
#include "comm/images/ConfigRecords.h"
#include "comm/images/ConfiguredDevice.h"
#include "comm/images/DeviceImages.h"
#include "comm/images/DialerImages.h"
#include "comm/images/PanelImage.h"
#include "comm/images/UserKeyImages.h"
#include "properties/PropTovraZone.h"

#include "FailureOf.h"
#include "TovraDevicePanel.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace qorv::test {

namespace {

// Returns the failure's message, or the text "no failure" when the decode completes, so one
// comparison covers both outcomes.
template <class Codec>
QString DecodeFailure(QByteArray Bytes, Codec &&Run)
{
    QBuffer stream(&Bytes);
    stream.open(QIODevice::ReadOnly);
    return FailureOf([&] { Run(stream); });
}

// Patches a copy, given as hexadecimal text. The patch replaces as many bytes as it has, so the
// length and the other offsets stay as they were.
QByteArray With(QByteArray Bytes, int Offset, const QByteArray &Hex)
{
    const QByteArray patch = QByteArray::fromHex(Hex);
    Bytes.replace(Offset, patch.size(), patch);
    return Bytes;
}

class ImageRobustnessTest : public ::testing::Test
{
protected:
    TTovraImagePanel Image;
    TDialerObjectsStandIn Objects;

    QByteArray Encoded(const std::function<void(QIODevice &)> &Encode)
    {
        QByteArray bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::WriteOnly);
        Encode(stream);
        return bytes;
    }
};

// The image is 120 bytes long, and left returns the whole array when asked for more, so the sizes
// 121 and 4000 decode the full image again.
TEST_F(ImageRobustnessTest, PanelImageOfEveryLengthAndNamelessValues)
{
    TTovraPanel &panel = Image.Panel();
    const QByteArray image = Encoded([&](QIODevice &s) { EncodePanelImage(panel, s); });
    // Every cut decodes as zero-padded (a month of 0 names none and leaves the month as it was).
    for (int size : {0, 1, 41, 90, 91, 97, 119, 120, 121, 4000})
        EXPECT_EQ(DecodeFailure(image.left(size), [&](QIODevice &s) { DecodePanelImage(panel, s); }), "no failure")
            << size;
    // Each row spoils one field of an otherwise valid image. Messages quote the number as
    // unsigned, so ff is 255. Auto_Signal_Silence differs: its byte holds a value such as 5 for
    // si5, and one that matches no setting is reported as -1, not as the byte itself.
    const struct
    {
        QByteArray Bytes;
        const char *Failure;
    } table[] = {
                {With(image, 96, "09"), "9 is not a valid value of Voltage"},
        {With(image, 56, "00000003"), "3 is not a valid value of Event_Notification"},
        {With(image, 47, "03"), "-1 is not a valid value of Auto_Signal_Silence"},
        {With(image, 91, "05"), "5 is not a valid value of DST_End_Week"},
        {With(image, 88, "ff"), "255 is not a valid value of Panel_Lock_Remote_Read"},
    };
    for (const auto &row : table)
        EXPECT_EQ(DecodeFailure(row.Bytes, [&](QIODevice &s) { DecodePanelImage(panel, s); }), row.Failure);
    // The decoder converts the document's version text too, so a valid image can fail. This comes
    // last because it spoils the panel for further decodes.
    panel.Panel().SetDatabase_Version(QStringLiteral("x"));
    EXPECT_EQ(DecodeFailure(image, [&](QIODevice &s) { DecodePanelImage(panel, s); }),
              "'x' is not a valid integer value");
}

TEST_F(ImageRobustnessTest, DialerImagesOfEveryLengthAndNamelessValues)
{
    // Without an id the encoder would fail before there was an image to cut.
    Objects.IPAccountAt(2).SetAccount_ID(QStringLiteral("7"));
    const QByteArray dact = Encoded([&](QIODevice &s) { EncodeDialerImage(Objects, s); });
    const QByteArray oh = Encoded([&](QIODevice &s) { EncodeIPDialerImage(Objects, s, 2); });
    const auto decodeDact = [&](QIODevice &s) { DecodeDialerImage(Objects, s); };
    const auto decodeOp = [&](QIODevice &s) { DecodeOffPremiseImage(Objects, s); };
    const auto decodeOh = [&](QIODevice &s) { DecodeIPDialerImage(Objects, s, 2); };
    // The three images are 135, 108 and 92 bytes long, so one list gives cuts inside them, exact
    // lengths and surplus bytes. A cut at 96 ends just before the CallBack_Enable byte, which then
    // reads as 0.
    for (int size : {0, 1, 35, 96, 134, 135}) {
        EXPECT_EQ(DecodeFailure(dact.left(size), decodeDact), "no failure") << size;
        EXPECT_EQ(DecodeFailure(QByteArray(size, '\x07'), decodeOp), "no failure") << size;
        EXPECT_EQ(DecodeFailure(oh.left(size), decodeOh), "no failure") << size;
    }
    EXPECT_EQ(Objects.IPAccountAt(2).IP4(), 0);
    // Four-byte fields are stored with the high byte first, so 00000004 reads as 4, and they are
    // unsigned, so ffffffff reads as 4294967295. The last row goes through toHex because With
    // expects hexadecimal text.
    const struct
    {
        QByteArray Bytes;
        std::function<void(QIODevice &)> Decode;
        const char *Failure;
    } table[] = {
        {With(dact, 0, "00000004"), decodeDact, "4 is not a valid value of Dialer_Mode"},
        {With(dact, 26, "ffffffff"), decodeDact, "4294967295 is not a valid value of Event_Format"},
        {With(dact, 96, "02"), decodeDact, "2 is not a valid value of CallBack_Enable"},
        {With(oh, 0, "00000002"), decodeOh, "2 is not a valid value of Receiver_Type"},
        {With(oh, 72, "00000003"), decodeOh, "3 is not a valid value of Account_Reporting"},
        // An address without its zero byte ends with its field.
        {With(oh, 24, QByteArray(40, '1').toHex()), decodeOh, "no failure"},
    };
    for (const auto &row : table)
        EXPECT_EQ(DecodeFailure(row.Bytes, row.Decode), row.Failure);
}

// Unlike the images above, a configuration record is not padded: one byte too few is already a
// read error.
TEST_F(ImageRobustnessTest, RecordsShorterThanTheirSize)
{
    for (int version : {13, 14, 15, 16, 17}) {
        TConfiguredDevice record;
        // The version has to be set first, since the record takes its size from it.
        record.SetDatabaseVersion(version);
        const auto load = [&](QIODevice &s) { record.LoadFromStream(s); };
        for (int size : {0, 1, record.RecordSize() - 1})
            EXPECT_EQ(DecodeFailure(QByteArray(size, '\xFF'), load), "Stream read error") << version << " " << size;
        EXPECT_EQ(DecodeFailure(QByteArray(record.RecordSize(), '\xFF'), load), "no failure");
        TPropTovraZone zone;
        record.DecodeCorrelations(zone);
        // Version 13 gives 8 digits, or 4 bytes, of correlations; from version 14 on there are 50
        // digits, or 25 bytes.
        EXPECT_EQ(zone.Correlation_IN1(), version >= 14 ? QString(50, QLatin1Char('F')) : QStringLiteral("FFFFFFFF"));
    }
}

// Two rules meet here. Configuration records have to be complete, at 247 bytes for version 16,
// while the actual device image and the user key image accept whatever length arrives.
TEST(ItemRecordRobustness, ItemRecordsOfEveryLengthAndNamelessValues)
{
    TTovraDevicePanel image(QStringLiteral("16"));
    TTovraPanel &panel = image.Panel();
    TPropDevice &detector = image.Create(1, 10, TDeviceModel::Wexo_M01);
    TPropDevice &module = image.Create(1, 11, TDeviceModel::Wexo_M11);
    // A shared instance, whose version may be left over from earlier use; the device decoder below
    // therefore sets it before loading.
    TConfiguredDevice &record = TConfiguredDevice::Instance();
    for (int kind = 0; kind <= 11; ++kind) {
        for (int size : {0, 1, 246})
            EXPECT_EQ(DecodeFailure(QByteArray(size, '\x01'), [&](QIODevice &s) { DecodeConfigRecord(panel, kind, 1, s, 0); }),
                      "Stream read error")
                << kind << " " << size;
        const QString failure =
            DecodeFailure(QByteArray(247, '\xFF'), [&](QIODevice &s) { DecodeConfigRecord(panel, kind, 1, s, 0); });
        // With ff in all the bytes, kind 6 is the one that fails. The number in its message is -49
        // shown as an unsigned 32-bit value.
        EXPECT_EQ(failure, kind == 6 ? "4294967247 is not a valid value of NAC_Type" : "no failure") << kind;
    }
    // Returns a decoder for one device that sets the version, loads the record and then decodes
    // it, in that order. The returned lambda holds references, so the device, panel and record
    // have to outlive it.
    const auto decodeDevice = [&](TPropDevice &device) {
        return [&](QIODevice &s) {
            record.SetDatabaseVersion(16);
            record.LoadFromStream(s);
            DecodeDeviceImage(panel, device, record);
        };
    };
    for (TPropDevice *device : {&detector, &module}) {
        // 200 bytes fall short of the 247 needed, so loading fails before a value is looked at.
        EXPECT_EQ(DecodeFailure(QByteArray(200, '\0'), decodeDevice(*device)), "Stream read error");
        EXPECT_EQ(DecodeFailure(QByteArray(247, '\xFF'), decodeDevice(*device)),
                  "4294967295 is not a valid value of Device_Type");
        for (int size : {0, 1, 60, 122, 123, 500})
            EXPECT_EQ(FailureOf([&] { DecodeActualDeviceImage(panel, *device, QByteArray(size, '\0')); }), "no failure")
                << size;
        // Four bytes of 01 read as one number give 0x01010101, which is 16843009.
        EXPECT_EQ(FailureOf([&] { DecodeActualDeviceImage(panel, *device, QByteArray(123, '\x01')); }),
                  "16843009 is not a valid value of Device_Type");
    }
    // The sizes lie on both sides of 92 and include an empty stream.
    for (int size : {0, 1, 91, 92, 93})
        EXPECT_EQ(DecodeFailure(QByteArray(size, '\x01'), [&](QIODevice &s) { DecodeUserKeyImage(panel, 0, s); }),
                  "no failure")
            << size;
}

} // namespace

} // namespace qorv::test
