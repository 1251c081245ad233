/*
 * Describes the 120-byte panel image by its offsets: which property sits in which byte, how odd
 * text is written and what a decode makes of unusual bytes. PanelImageEncode and PanelImageDecode
 * run the codecs in memory; the fixture's tests use them on one panel, while the later ones carry
 * a table of properties from one panel to another. The last two tests draw the line between a
 * month the decoder lets pass and a bad value that makes it reject the whole image. EditionCode
 * and UseLutreSensors are globals outside the document, so a test that relies on a particular
 * value sets it itself.
 */
#include "comm/images/PanelImage.h"

#include "FailureOf.h"
#include "QStringPrinter.h"
#include "TovraImagePanel.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace qorv::test {

namespace {

QByteArray PanelImageEncode(TTovraPanel &Panel)
{
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    EncodePanelImage(Panel, stream);
    return bytes;
}

// Works on its own copy of the bytes, as QBuffer needs a modifiable array, so callers can decode
// the same image again.
void PanelImageDecode(TTovraPanel &Panel, QByteArray Bytes)
{
    QBuffer stream(&Bytes);
    stream.open(QIODevice::ReadOnly);
    DecodePanelImage(Panel, stream);
}

class PanelImageTest : public ::testing::Test
{
protected:
    TTovraImagePanel Image;
    TTovraPanel &Panel = Image.Panel();
    TPropTovraPanel &Settings = Panel.Panel();
};

// A short password is filled with zeros on the right: 12 is written as 12 00 and reads back as
// 1200. The annunciator's password is filled on the left instead.
TEST_F(PanelImageTest, PasswordsAreFourHexadecimalDigits)
{
    Settings.SetLevel_1_Password(QStringLiteral("1234"));
    Settings.SetLevel_2_Password(QStringLiteral("12"));
    const QByteArray image = PanelImageEncode(Panel);
    EXPECT_EQ(image.mid(63, 2).toHex(), "1234");
    EXPECT_EQ(image.mid(65, 2).toHex(), "1200");

    PanelImageDecode(Panel, image);
    EXPECT_EQ(Settings.Level_2_Password(), "1200");
}

TEST_F(PanelImageTest, TheAnnunciatorPasswordSurvivesAReadAndAWrite)
{
    // The panel's bytes, the password read from them and written back as the same bytes; a password
    // that is not decimal reads as the annunciator's factory code.
    const char *const table[][2] = {
        {"0012", "0012"}, {"0000", "0000"}, {"0900", "0900"}, {"4321", "4321"}, {"12ab", "6915"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row[0]);
        QByteArray image = PanelImageEncode(Panel);
        // The two bytes hold one decimal digit in each half, so their hexadecimal form is the
        // password as typed: 0012 is the bytes 00 12.
        image.replace(67, 2, QByteArray::fromHex(row[0]));
        PanelImageDecode(Panel, image);
        EXPECT_EQ(Settings.Annunciator_Password(), QLatin1String(row[1]));
        EXPECT_EQ(PanelImageEncode(Panel).mid(67, 2).toHex(), QByteArray(row[1]));
    }
    // A document that holds a read password without its leading zeros writes the panel's password.
    const char *const typed[][2] = {{"12", "0012"}, {"7", "0007"}, {"1234", "1234"}, {"", "0000"}};
    // Padding goes on the left here, so 7 becomes 0007 and an empty password 0000.
    for (const auto &row : typed) {
        Settings.SetAnnunciator_Password(QLatin1String(row[0]));
        EXPECT_EQ(PanelImageEncode(Panel).mid(67, 2).toHex(), QByteArray(row[1])) << row[0];
    }
}

// A time takes two bytes with a digit in each half. A character that is not a digit counts as 0,
// as does a missing one, so 2x:1 is written as 20 10.
TEST_F(PanelImageTest, TimesAsBcdAndTheEdition)
{
    Settings.SetDay_Start(QStringLiteral("07:30"));
    Settings.SetNight_Start(QStringLiteral("2x:1"));
    EditionCode = 4;
    const QByteArray image = PanelImageEncode(Panel);
    EXPECT_EQ(image.mid(48, 2).toHex(), "0730");
    EXPECT_EQ(image.mid(50, 2).toHex(), "2010");
    // Edition code 4 is stored as 2, in four bytes with the high byte first.
    EXPECT_EQ(image.mid(42, 4).toHex(), "00000002");
    // Overwritten so that 07:30 can come only from the image.
    Settings.SetDay_Start(QStringLiteral("00:00"));
    PanelImageDecode(Panel, image);
    EXPECT_EQ(Settings.Day_Start(), "07:30");
}

// For version 13 the encoder writes 0 in bytes 47 and 100 whatever the document holds, and
// decoding that image turns both timers off. From version 14 byte 47 carries the setting, with 5
// for si5.
TEST_F(PanelImageTest, SilenceTimersTravelFromDatabase14)
{
    Settings.SetAuto_Signal_Silence(TTovraAutoSignalSilence::si10);
    Settings.SetIn_Suite_Auto_Signal_Silence_Timer(TTovraInSuiteAutoSignalSilenceTimer::isss5);
    Settings.SetDatabase_Version(QStringLiteral("13"));
    const QByteArray old = PanelImageEncode(Panel);
    EXPECT_EQ(ByteAt(old, 47), 0);
    EXPECT_EQ(ByteAt(old, 100), 0);
    PanelImageDecode(Panel, old);
    EXPECT_EQ(Settings.Auto_Signal_Silence(), TTovraAutoSignalSilence::siOff);
    EXPECT_EQ(Settings.In_Suite_Auto_Signal_Silence_Timer(), TTovraInSuiteAutoSignalSilenceTimer::isssOff);

    Settings.SetDatabase_Version(QStringLiteral("14"));
    Settings.SetAuto_Signal_Silence(TTovraAutoSignalSilence::si5);
    EXPECT_EQ(ByteAt(PanelImageEncode(Panel), 47), 5);
}

// Bit 0x10 of byte 41 says whether the language byte at 97 counts. With the bit cleared, the 2
// placed there is ignored and the language falls back to EN_US.
TEST_F(PanelImageTest, LanguageAndMarketplace)
{
    Settings.SetLanguage(TLanguage::FR_CA);
    const QByteArray image = PanelImageEncode(Panel);
    EXPECT_TRUE(ByteAt(image, 41) & 0x10);
    EXPECT_EQ(ByteAt(image, 97), 1);

    QByteArray unused = image;
    unused[41] = char(ByteAt(image, 41) & ~0x10);
    unused[97] = 2;
    PanelImageDecode(Panel, unused);
    EXPECT_EQ(Settings.Language(), TLanguage::EN_US);

    Settings.SetMarketplace(TCountry::International);
    UseLutreSensors = true;
    const QByteArray lutre = PanelImageEncode(Panel);
    EXPECT_EQ(ByteAt(lutre, 98), 2);
    EXPECT_EQ(ByteAt(lutre, 99), 1);
    EXPECT_EQ(lutre.mid(52, 4).toHex(), "00000000");
    // Cleared before decoding to show that the decoder also sets this global, from byte 99, and
    // not just the document.
    UseLutreSensors = false;
    PanelImageDecode(Panel, lutre);
    EXPECT_TRUE(UseLutreSensors);
    EXPECT_EQ(Settings.Marketplace(), TCountry::International);
}

// With one loop in the image, the decoder leaves the second loop's settings as they are, even
// where the bytes say otherwise.
TEST_F(PanelImageTest, SecondLoop)
{
    Settings.SetNumber_of_Loops(TNumLoop::nl2);
    Panel.LoopAt(2).SetFast_Group_Range(TLoopFastGroupRange::gr101To125);
    Panel.LoopAt(2).SetLoop_Class(TClassType::A);
    QByteArray image = PanelImageEncode(Panel);
    EXPECT_EQ(ByteAt(image, 62) & 0x48, 0x48);
    EXPECT_EQ(ByteAt(image, 61) & 0x40, 0x40);

    // Assigning the whole byte also clears the two bits checked above. Bit 0x20 would set Mapping
    // to Yes, so a decoder that read loop 2 regardless would be caught by the No set next.
    image[62] = char(0x20); // one loop; mapping would be on
    Panel.LoopAt(2).SetMapping(TNoYes::No);
    PanelImageDecode(Panel, image);
    EXPECT_EQ(Settings.Number_of_Loops(), TNumLoop::nl1);
    EXPECT_EQ(Panel.LoopAt(2).Loop_Class(), TClassType::A);
    EXPECT_EQ(Panel.LoopAt(2).Mapping(), TNoYes::No);
    EXPECT_EQ(Panel.LoopAt(2).Fast_Group_Range(), TLoopFastGroupRange::gr101To125);
}

// The missing tail reads as zeros, and the copy in Uploaded holds the padded 120 bytes rather than
// the 100 received.
TEST_F(PanelImageTest, ShortStreamDecodesAsZeroPadded)
{
    Settings.SetIn_Suite_Auto_Signal_Silence_Timer(TTovraInSuiteAutoSignalSilenceTimer::isss5);
    const QByteArray image = PanelImageEncode(Panel);
    // Byte 100 is the first one cut off; were it already 0, the cut would prove nothing.
    ASSERT_NE(ByteAt(image, 100), 0);
    PanelImageDecode(Panel, image.left(100));
    EXPECT_EQ(Settings.In_Suite_Auto_Signal_Silence_Timer(), TTovraInSuiteAutoSignalSilenceTimer::isssOff);
    QFile copy(Image.Path("Uploaded/Panel.bin"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), image.left(100) + QByteArray(20, '\0'));
}

TEST_F(PanelImageTest, EncodingGivesThePanelItsAddressAndKeepsTheConnectionsAddress)
{
    Settings.SetIP1(10);
    Settings.SetIP2(0);
    Settings.SetIP3(0);
    Settings.SetIP4(25);
    Panel.TCPIP().SetIP1(127);
    Panel.TCPIP().SetIP4(1);
    Settings.SetLevel_2_Password(QStringLiteral("5678"));
    QByteArray bytes("ab");
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    // The encoder writes at the stream's position, so the two bytes in front stay and the offsets
    // below are shifted by 2.
    stream.seek(2);
    EncodePanelImage(Panel, stream);
    EXPECT_EQ(bytes.size(), 2 + PanelImageSize);
    EXPECT_EQ(bytes.mid(2 + 76, 4).toHex(), "0a000019");
    EXPECT_EQ(Panel.TCPIP().IP1(), 127);
    EXPECT_EQ(Panel.TCPIP().IP4(), 1);
    // The session's password changes only once the write has completed.
    const QString before = Settings.Password();
    EXPECT_NE(before, "5678");
    // A second encode shows that encoding alone leaves the session's password alone, however often
    // it runs.
    EncodePanelImage(Panel, stream);
    EXPECT_EQ(Settings.Password(), before);
    // This separate step makes the new level 2 password the session's password. Taken earlier, it
    // would leave the session with a password the panel might not have received.
    TakeWrittenPassword(Panel);
    EXPECT_EQ(Settings.Password(), "5678");
}

// Each line takes 20 bytes: longer text is cut and shorter text filled with spaces, which reading
// strips again. Byte 40 after the two lines is zero.
TEST_F(PanelImageTest, BannerLinesAreCutToTwentyAndPadded)
{
    Panel.Banner().SetLine_1(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    Panel.Banner().SetLine_2(QStringLiteral("Z"));
    const QByteArray image = PanelImageEncode(Panel);
    EXPECT_EQ(image.left(41), QByteArray("ABCDEFGHIJKLMNOPQRST") + QByteArray("Z").leftJustified(20, ' ') + '\0');
    PanelImageDecode(Panel, image);
    EXPECT_EQ(Panel.Banner().Line_1(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(Panel.Banner().Line_2(), "Z");
}

// Text is converted before output starts, so a bad version leaves both the stream and the
// Downloaded folder untouched.
TEST_F(PanelImageTest, ConversionErrors)
{
    Settings.SetDatabase_Version(QStringLiteral("1.0.0"));
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    EXPECT_EQ(FailureOf([&] { EncodePanelImage(Panel, stream); }), "'1.0.0' is not a valid integer value");
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(QFile::exists(Image.Path("Downloaded/Panel.bin")));

    Settings.SetDatabase_Version(QStringLiteral("14"));
    // The pool is read two digits at a time, which is why the message names ZZ and not the whole
    // text.
    Settings.SetByte_Pool(QStringLiteral("00ZZ"));
    EXPECT_EQ(FailureOf([&] { EncodePanelImage(Panel, stream); }), "'$ZZ' is not a valid integer value");
    Settings.SetByte_Pool(QStringLiteral("00ff"));
    EXPECT_EQ(FailureOf([&] { EncodePanelImage(Panel, stream); }), "no failure");
    // A valid pool passes the check but is not written: the 17 bytes from 103 to the end of the
    // image stay zero.
    EXPECT_EQ(bytes.mid(103), QByteArray(17, '\0'));
}

// A property that the panel image carries, and a value other than the new document's.
struct TPanelTravelling
{
    const char *Object; // "PANEL", "Banner", "NAC<n>", "Loop<n>"
    const char *Name;
    const char *Value;
    // The first database version whose image carries the property; the round trip skips the row
    // for older ones.
    int FromVersion = 13;
};

// Values are in the form they are read back in, such as passwords of four digits. Number_of_Loops
// has to be nl2, or the decoder would pass over the Loop2 rows.
const TPanelTravelling PanelProperties[] = {
    {"PANEL", "Zone_Resound", "No"},          {"PANEL", "Reset_Inhibit", "ri1_Minute"},
    {"PANEL", "Daylight_Saving_Time", "Yes"}, {"PANEL", "Language", "ES_CO"},
    {"PANEL", "Marketplace", "International"}, {"PANEL", "AC_Fail_Delay", "sa3_hours"},
    {"PANEL", "Auto_Signal_Silence", "si12", 14},
    {"PANEL", "In_Suite_Auto_Signal_Silence_Timer", "isss5", 14},
    {"PANEL", "Day_Start", "06:45"},          {"PANEL", "Night_Start", "21:05"},
    {"PANEL", "Event_Notification", "enDevice"}, {"PANEL", "Annunciator_Class", "A"},
    {"PANEL", "Number_of_Loops", "nl2"},      {"PANEL", "Level_1_Password", "1A2B"},
    {"PANEL", "Level_2_Password", "9876"},    {"PANEL", "Annunciator_Password", "4321"},
    {"PANEL", "IP1", "10"},                   {"PANEL", "IP2", "1"},
    {"PANEL", "IP3", "2"},                    {"PANEL", "IP4", "3"},
    {"PANEL", "SubNetMask1", "255"},          {"PANEL", "SubNetMask2", "255"},
    {"PANEL", "SubNetMask3", "252"},          {"PANEL", "SubNetMask4", "0"},
    {"PANEL", "Gateway1", "10"},              {"PANEL", "Gateway2", "1"},
    {"PANEL", "Gateway3", "2"},               {"PANEL", "Gateway4", "254"},
    {"PANEL", "Panel_Lock_Remote_Read", "Yes"}, {"PANEL", "DST_ADjustment", "30"},
    {"PANEL", "DST_Start_Month", "April"},    {"PANEL", "DST_End_Month", "November"},
    {"PANEL", "DST_Start_Week", "Second"},    {"PANEL", "DST_End_Week", "Last"},
    {"PANEL", "DST_Start_Weekday", "Monday"}, {"PANEL", "DST_End_Weekday", "Saturday"},
    {"PANEL", "DST_Start_Hour", "2"},         {"PANEL", "DST_End_Hour", "3"},
    {"PANEL", "Aux_Reset", "Yes"},            {"PANEL", "User_Key_1_Enabled", "Yes"},
    {"PANEL", "User_Key_2_Enabled", "Yes"},   {"PANEL", "Voltage", "vo230"},
    {"Banner", "Line_1", "NORTH WING"},       {"Banner", "Line_2", "FLOOR 2"},
    {"NAC1", "NAC_Class", "A"},               {"NAC3", "NAC_Class", "A"},
    {"Loop1", "Loop_Class", "A"},             {"Loop1", "Mapping", "No"},
    {"Loop2", "Loop_Class", "A"},             {"Loop2", "Mapping", "Yes"},
    {"Loop2", "Fast_Group_Range", "gr101To125", 14},
};

// Anything not matched by the first three tests is taken for a loop, whose number starts after
// four characters.
TPropBase &PanelObjectOf(TTovraPanel &Panel, const QString &Name)
{
    if (Name == QLatin1String("PANEL"))
        return Panel.Panel();
    if (Name == QLatin1String("Banner"))
        return Panel.Banner();
    if (Name.startsWith(QLatin1String("NAC")))
        return Panel.TovraNACZoneAt(Name.mid(3).toInt());
    return Panel.LoopAt(Name.mid(4).toInt());
}

// Bytes that are written but never read back.
QByteArray WithoutWrittenOnly(QByteArray Image)
{
    // The edition code is in the first of these ranges. Blanking them lets images from two panels
    // be compared even where reading does not bring a value across.
    for (const auto &[offset, size] : {std::pair{42, 4}, std::pair{52, 4}, std::pair{101, 2}})
        Image.replace(offset, size, QByteArray(size, '\0'));
    return Image;
}

// Builds a source and a target panel for each version from 13 to 17, so a value in the target has
// come through the image.
TEST(PanelImageRoundTripTest, EveryTravellingPropertyAtEveryDatabase)
{
    for (int version = 13; version <= 17; ++version) {
        SCOPED_TRACE(version);
        const QString text = QString::number(version);
        TTovraImagePanel source(TPanelType::TarnE, text);
        EditionCode = 3;
        for (const auto &row : PanelProperties)
            PanelObjectOf(source.Panel(), QLatin1String(row.Object))
                .SetPropText(QLatin1String(row.Name), QLatin1String(row.Value));
        const QByteArray image = PanelImageEncode(source.Panel());

        TTovraImagePanel target(TPanelType::TarnE, text);
        PanelImageDecode(target.Panel(), image);
        for (const auto &row : PanelProperties) {
            if (version < row.FromVersion)
                continue;
            EXPECT_EQ(PanelObjectOf(target.Panel(), QLatin1String(row.Object)).GetPropText(QLatin1String(row.Name)),
                      QLatin1String(row.Value))
                << row.Object << "." << row.Name;
        }
        // Differs from the 3 used for the source on purpose; the edition bytes are blanked before
        // the comparison.
        EditionCode = 0;
        // Comparing the images as well catches differences in bytes that no row of the table
        // stands for.
        EXPECT_EQ(WithoutWrittenOnly(PanelImageEncode(target.Panel())).toHex(), WithoutWrittenOnly(image).toHex());
    }
}

// Every travelling property of the panel as text.
QStringList TravellingTexts(TTovraPanel &Panel)
{
    // The texts follow the table's order, so two lists taken from the same panel can be compared
    // entry by entry.
    QStringList texts;
    for (const auto &row : PanelProperties)
        texts << PanelObjectOf(Panel, QLatin1String(row.Object)).GetPropText(QLatin1String(row.Name));
    return texts;
}

// Changes a copy, so one image can serve several cases. The offset has to lie inside the image.
QByteArray WithByte(QByteArray Image, int Offset, quint8 Value)
{
    Image[Offset] = char(Value);
    return Image;
}

// An image whose every travelling property differs from the new document's.
QByteArray TravellingImage()
{
    // Version 16 is recent enough for the rows that start at version 14. The panel lasts no longer
    // than this call; the returned bytes do not depend on it.
    TTovraImagePanel source(TPanelType::TarnE, QStringLiteral("16"));
    for (const auto &row : PanelProperties)
        PanelObjectOf(source.Panel(), QLatin1String(row.Object))
            .SetPropText(QLatin1String(row.Name), QLatin1String(row.Value));
    return PanelImageEncode(source.Panel());
}

// Byte 90 has the start month in its high half and the end month in its low half. 0B therefore has
// no start month and ends in November, D1 asks for month 13 and ends in January, and 4F starts in
// April and asks for month 15. A half that names no month leaves that setting alone.
TEST(PanelImageMonthsTest, AMonthTheImageDoesNotNameStaysAndTheRestDecodes)
{
    const QByteArray image = TravellingImage();
    // Byte 90 of a panel whose rule was never set is 00; a stream cut before it reads as one.
    const struct
    {
        QByteArray Bytes;
        const char *Start;
        const char *End;
    } cases[] = {
        {WithByte(image, 90, 0x00), "May", "September"},
        {WithByte(image, 90, 0x0B), "May", "November"},
        {WithByte(image, 90, 0xD1), "May", "January"},
        {WithByte(image, 90, 0x4F), "April", "September"},
        {image.left(90), "May", "September"},
    };
    for (const auto &c : cases) {
        // The cut image has no byte 90 to show, so the trace gives the size as well.
        SCOPED_TRACE(c.Bytes.mid(90, 1).toHex().toStdString() + " of " + std::to_string(c.Bytes.size()));
        TTovraImagePanel target(TPanelType::TarnE, QStringLiteral("16"));
        TPropTovraPanel &settings = target.Panel().Panel();
        // May and September differ from the image's April and November, which makes a month that
        // was left alone visible.
        settings.SetDST_Start_Month(TMonth::May);
        settings.SetDST_End_Month(TMonth::September);
        EXPECT_EQ(FailureOf([&] { PanelImageDecode(target.Panel(), c.Bytes); }), "no failure");
        EXPECT_EQ(settings.GetPropText(QStringLiteral("DST_Start_Month")), QLatin1String(c.Start));
        EXPECT_EQ(settings.GetPropText(QStringLiteral("DST_End_Month")), QLatin1String(c.End));
        EXPECT_EQ(target.Panel().Banner().Line_1(), "NORTH WING");
        EXPECT_EQ(settings.IP1(), 10);
        // In a complete image the bytes after the month still decode. In the cut one they are
        // zeros, which stand for the first week and 120 volts.
        if (c.Bytes.size() == PanelImageSize) {
            EXPECT_EQ(settings.DST_End_Week(), TDSTWeek::Last);
            EXPECT_EQ(settings.Voltage(), TTovraVoltage::vo230);
            EXPECT_EQ(settings.User_Key_2_Enabled(), TNoYes::Yes);
        } else {
            EXPECT_EQ(settings.DST_End_Week(), TDSTWeek::First);
            EXPECT_EQ(settings.Voltage(), TTovraVoltage::vo120);
        }
    }
}

// A decode that fails must leave the document and the sensor global as they were. The voltage at
// byte 96 comes after most of the fields, so a decoder that stored values as it went would have
// changed many before it met the error.
TEST(PanelImageMonthsTest, AnImageThatNamesNothingChangesNothing)
{
    const QByteArray image = TravellingImage();
    const struct
    {
        QByteArray Bytes;
        const char *Version;
        const char *Failure;
    } cases[] = {
        {WithByte(image, 96, 9), "16", "9 is not a valid value of Voltage"},
        {WithByte(image, 91, 0x05), "16", "5 is not a valid value of DST_End_Week"},
        {WithByte(image, 88, 0xFF), "16", "255 is not a valid value of Panel_Lock_Remote_Read"},
        {WithByte(image, 47, 3), "16", "-1 is not a valid value of Auto_Signal_Silence"},
        {image, "x", "'x' is not a valid integer value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Failure);
        TTovraImagePanel target(TPanelType::TarnE, QLatin1String(c.Version));
        const bool lutre = UseLutreSensors;
        // Taken before the decode and compared as text, which covers the properties in the table.
        const QStringList before = TravellingTexts(target.Panel());
        EXPECT_EQ(FailureOf([&] { PanelImageDecode(target.Panel(), c.Bytes); }), c.Failure);
        EXPECT_EQ(TravellingTexts(target.Panel()), before);
        EXPECT_EQ(UseLutreSensors, lutre);
    }
}

} // namespace

} // namespace qorv::test
