/*
 * Checks the conversions between packed device values and readable text or dates, using fixed
 * inputs and literal results. The tests share no state and may run in any order. Most walk a table
 * of cases, and some expectations pin down how malformed input is read, so a change there alters
 * behaviour even when ordinary values still pass.
 */
#include <gtest/gtest.h>

#include "foundation/UsFormat.h"
#include "foundation/PanelCodings.h"
#include "foundation/FolderFiles.h"
#include "foundation/Exception.h"

using namespace qorv;

TEST(PanelCodings, ByteOrderAndBits)
{
    EXPECT_EQ(Swap16(0x1234), 0x3412);
    EXPECT_EQ(Swap32(0x12345678u), 0x78563412u);
    EXPECT_TRUE(IsBitSet(0x80000000u, 31));
    EXPECT_TRUE(IsBitSet(0x00000001u, 32)); // bit number taken mod 32
    EXPECT_FALSE(IsBitSet(0x00000001u, 1));
    EXPECT_TRUE(IsDirectoryAttr(0x10));
    // 0xEF sets every bit except 0x10, so only that bit may decide.
    EXPECT_FALSE(IsDirectoryAttr(0xEF));
    quint8 value = 0x81;
    SetByteBits(value, 0x06);
    EXPECT_EQ(value, 0x87);
    EXPECT_TRUE(IsSubFolder(QStringLiteral("sub"), 0x10));
    // The dot entries carry the directory bit too, so the name must rule them out.
    EXPECT_FALSE(IsSubFolder(QStringLiteral(".."), 0x10));
    EXPECT_FALSE(IsSubFolder(QStringLiteral("."), 0x10));
    EXPECT_FALSE(IsSubFolder(QStringLiteral("file"), 0x20));
}

TEST(PanelCodings, WordsFromText)
{
    struct Case
    {
        const char *text;
        quint16 bcdTime;
        quint16 hexWord;
    };
    // The first two characters give the low byte, and a missing or invalid digit counts 0, so "1"
    // reads as 0x10. The time takes its high byte from the fourth and fifth characters, the hex
    // word from the third and fourth: "23:59" gives 0x5923 and 0x0523.
    const Case cases[] = {
        {"12:34", 0x3412, 0x0312}, // ":" is no hex digit and counts 0 in the hex word
        {"07:30", 0x3007, 0x0307},
        {"", 0x0000, 0x0000},
        {"1", 0x0010, 0x0010},
        {"ab:cd", 0x0000, 0x0CAB},
        {"1A2B", 0x0010, 0x2B1A},
        {"1a2b", 0x0010, 0x2B1A},
        {"FFFFF", 0x0000, 0xFFFF},
        {"G1", 0x0001, 0x0001},
        {"23:59", 0x5923, 0x0523},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeTextToBcdWord(QString::fromLatin1(c.text)), c.bcdTime);
        EXPECT_EQ(HexTextToWord(QString::fromLatin1(c.text)), c.hexWord);
    }
}

TEST(PanelCodings, PackedDates)
{
    const QDate fallback(1980, 1, 1);
    struct Case
    {
        quint16 packed;
        QDate date;
    };
    // The top four bits are the month, the low five the day. The year from 1990 is split: bits 7
    // to 5 are its high part, bits 11 to 8 its low part. 0x372F has 001 and 0111, so 23, hence
    // 2013.
    const Case cases[] = {
        {0x372F, QDate(2013, 3, 15)},
        {0x263D, QDate(2012, 2, 29)},
        {0x1001, QDate(1990, 1, 1)},
        {0xCFFF, QDate(2117, 12, 31)},
        {0x0000, fallback},
        {0x002F, fallback}, // month 0
        {0xD12F, fallback}, // month 13
        {0xF12F, fallback}, // month 15
        {0x3720, fallback}, // day 0
        {0x273E, fallback}, // 30 February 2013
        {0x273D, fallback}, // 29 February 2013
    };
    for (const Case &c : cases)
        EXPECT_EQ(PackedDateToDateTime(c.packed), c.date) << std::hex << c.packed;
}

TEST(PanelCodings, JulianTexts)
{
    // Two year digits, then the day of the year in three: 31 + 28 + 1 = 60.
    EXPECT_EQ(DateToJulianText(QDate(2013, 3, 1)), "13060");
    EXPECT_EQ(DateToJulianText(QDate(2012, 12, 31)), "12366");
    EXPECT_EQ(DateToJulianText(QDate(2012, 3, 1)), "12061");
    EXPECT_EQ(DateToJulianText(QDate(2005, 1, 1)), "05001");
    EXPECT_EQ(DateToJulianText(QDate(2000, 2, 29)), "00060");
}

TEST(PanelCodings, DeviceSerialCheckDigit)
{
    struct Case
    {
        quint32 value;
        const char *text;
    };
    // The check digits fit weights 3, 1, 3... over the first nine digits, rounded up to a ten:
    // 120345678 sums to 74, giving 6.
    const Case cases[] = {
        {0x4E46050C, "1203456786"},  // reversed: prefix 12, number 345678
        {0x4E61BC05, "05123456785"}, // number 12345678 takes eight digits; check over nine
        {0x00000000, "0000000000"},
        {0x000000C0, "0000000000"}, // bits 31 and 30 are not part of the serial
        {0x0100003F, "6300000016"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDeviceSerial(c.value), c.text) << c.text;
}

TEST(PanelCodings, LegacyUserKeyByte)
{
    struct Case
    {
        quint8 value;
        quint64 keyMask;
        quint64 functionMask;
    };
    // Bit 7 governs key 1 and the high function digit, bit 6 key 2 and the low one. A clear key
    // bit gives digit 1; a set one gives 3, or 2 if bit 5 or 4 respectively is also set. 0xA0
    // gives 0x21, or 33.
    const Case cases[] = {
        {0x00, 0, 17}, {0x80, 1, 49}, {0xF0, 3, 34}, {0x40, 2, 19}, {0xC0, 3, 51},
        {0xA0, 1, 33}, {0x50, 2, 18}, {0x3F, 0, 17},
    };
    for (const Case &c : cases) {
        const TLegacyUserKey key = DecodeLegacyUserKeyByte(c.value);
        EXPECT_EQ(key.KeyMask, c.keyMask) << int(c.value);
        EXPECT_EQ(key.FunctionMask, c.functionMask) << int(c.value);
    }
}

TEST(PanelCodings, CombineHexMasks)
{
    // Operation 0 is OR and 1 is AND; the bit count sets the width.
    EXPECT_EQ(CombineHexMasks(QStringLiteral("1"), QStringLiteral("2"), 0, 16), "0003");
    EXPECT_EQ(CombineHexMasks(QStringLiteral("1"), QStringLiteral("2"), 1, 16), "0000");
    EXPECT_EQ(CombineHexMasks(QStringLiteral("F0"), QStringLiteral("3C"), 1, 8), "30");
    // 199 bits round up to 50 hex digits.
    EXPECT_EQ(CombineHexMasks(QStringLiteral("1"), QStringLiteral("1"), 0, 199).size(), 50);
    EXPECT_THROW(CombineHexMasks(QStringLiteral("1"), QStringLiteral("1"), 0, -1), Exception);
}
