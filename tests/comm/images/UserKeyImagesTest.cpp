// The user-key images and the usage counts of the correlation groups.
#include "comm/images/UserKeyImages.h"

#include "FailureOf.h"
#include "TovraDevicePanel.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace qorv::test {

namespace {

class UserKeyImagesTest : public ::testing::Test
{
protected:
    TTovraImagePanel Image;
    TTovraPanel &Panel = Image.Panel();

    // KeyIndex counts from 0, while the image, the file names and the error texts use the number
    // one higher.
    QByteArray Encode(int KeyIndex)
    {
        QByteArray bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::WriteOnly);
        EncodeUserKeyImage(Panel, KeyIndex, stream);
        return bytes;
    }
    void Decode(int KeyIndex, QByteArray Bytes)
    {
        QBuffer stream(&Bytes);
        stream.open(QIODevice::ReadOnly);
        DecodeUserKeyImage(Panel, KeyIndex, stream);
    }
};

TEST_F(UserKeyImagesTest, GroupsAndDevicesAsBitArrays)
{
    TPropUserKey &key = Panel.UserKeyAt(1);
    key.SetUser_Key_Function(TUserKeyFunction::ufRestore);
    key.SetCorrelation_Groups(QStringLiteral("1"));
    key.SetCorrelation_Devices(QStringLiteral("80") + QString(48, QLatin1Char('0'))); // group 199 alone
    const QByteArray image = Encode(1);
    // The 92 bytes are the key number, the function, 25 bytes of groups, 25 bytes of devices and
    // 40 zero bytes. Within the arrays group 0 is the highest bit of the first byte, so group 0
    // gives 0x80 at byte 2. Group 199 is the lowest bit of the 25th byte, which gives 0x01 at 27 +
    // 24 = 51.
    ASSERT_EQ(image.size(), 92);
    EXPECT_EQ(quint8(image.at(0)), 2);
    EXPECT_EQ(quint8(image.at(1)), 4);
    EXPECT_EQ(quint8(image.at(2)), 0x80);
    EXPECT_EQ(image.mid(3, 24), QByteArray(24, '\0'));
    EXPECT_EQ(image.mid(27, 24), QByteArray(24, '\0'));
    EXPECT_EQ(quint8(image.at(51)), 0x01);
    EXPECT_EQ(image.mid(52), QByteArray(40, '\0'));
    QFile copy(Image.Path("Downloaded/UserKey_2.bin"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), image);

    // Overwrites what was encoded, so that the values checked after Decode must have come from the
    // image.
    key.SetUser_Key_Function(TUserKeyFunction::ufNone);
    key.SetCorrelation_Groups(QStringLiteral("0"));
    key.SetCorrelation_Devices(QStringLiteral("0"));
    Decode(1, image);
    EXPECT_EQ(key.User_Key_Function(), TUserKeyFunction::ufRestore);
    EXPECT_EQ(key.Correlation_Groups(), "1");
    EXPECT_EQ(key.Correlation_Devices(), QStringLiteral("80") + QString(48, QLatin1Char('0')));
    EXPECT_TRUE(QFile::exists(Image.Path("Uploaded/UserKey_2.bin")));
}

TEST_F(UserKeyImagesTest, BadIndexesAndBytes)
{
    EXPECT_EQ(FailureOf([&] { Encode(2); }), "User key 3 does not exist");
    EXPECT_FALSE(QFile::exists(Image.Path("Downloaded/UserKey_3.bin")));
    // The two directions differ on failure: encoding a missing key leaves no file, while decoding
    // stores its copy before the key is looked up, so the file exists in spite of the error.
    EXPECT_EQ(FailureOf([&] { Decode(2, QByteArray(92, '\0')); }), "User key 3 does not exist");
    EXPECT_TRUE(QFile::exists(Image.Path("Uploaded/UserKey_3.bin")));

    // A short image reads as zero-padded.
    Panel.UserKeyAt(0).SetCorrelation_Groups(QStringLiteral("5"));
    // 0x40 is the second highest bit, which is group 1 and reads back as mask 2. The old mask 5 is
    // replaced, not merged.
    Decode(0, QByteArray("\x01\x01\x40", 3));
    EXPECT_EQ(Panel.UserKeyAt(0).Correlation_Groups(), "2");
    EXPECT_EQ(Panel.UserKeyAt(0).User_Key_Function(), TUserKeyFunction::ufActivate);
    EXPECT_EQ(FailureOf([&] { Decode(0, QByteArray("\x01\x05", 2)); }), "5 is not a valid value of User_Key_Function");
}

TEST(CorrelationUsage, UsageCountsOfInputs)
{
    TTovraDevicePanel image;
    TTovraPanel &panel = image.Panel();
    TPropDevice &device = image.Create(1, 10, TDeviceModel::Wexo_M01);
    device.SetCorrelation_IN1(QStringLiteral("20")); // group 5
    device.SetCorrelation_IN2(QStringLiteral("21")); // groups 0 and 5
    CountCorrelationInputs(panel, device);
    // Group 5 is in both inputs, 20 and 21, and counts once for each.
    EXPECT_EQ(panel.CorrelationAt(5).UsageCount(), 2);
    EXPECT_EQ(panel.CorrelationAt(0).UsageCount(), 1);
    EXPECT_EQ(panel.CorrelationAt(1).UsageCount(), 0);

    // The recount covers devices, zones and system events, not NAC zones.
    panel.TovraNACZoneAt(1).SetCorrelation_IN1(QStringLiteral("20"));
    panel.ZoneAt(1).SetCorrelation_IN1(QStringLiteral("1"));
    panel.RecountCorrelationInputs();
    // Still 2 and not 4, because a recount starts from zero. Group 0 rises to 2 through the zone's
    // mask 1.
    EXPECT_EQ(panel.CorrelationAt(5).UsageCount(), 2);
    EXPECT_EQ(panel.CorrelationAt(0).UsageCount(), 2);

    // A 1 followed by 50 hexadecimal zeros is bit 4 * 50 = 200, one past the last group, 199. The
    // error text counts from 1 and so says 201.
    device.SetCorrelation_IN1(QStringLiteral("1") + QString(50, QLatin1Char('0'))); // group 200
    EXPECT_EQ(FailureOf([&] { CountCorrelationInputs(panel, device); }), "Correlation 201 does not exist");
}

} // namespace

} // namespace qorv::test
