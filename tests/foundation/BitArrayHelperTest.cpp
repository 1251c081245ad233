/*
 * Checks a fixed-size bit array, a mask that is loaded from hexadecimal text and can be read back
 * as hex, binary or a number, and the free conversions between hex and binary digits. The array
 * and the mask number bits from the lowest, and both raise the same messages for a bad index or
 * size. The mask also holds its digits as text, so several tests look at when that text follows
 * the bits and when it stays as given. Failures are compared by message, and after many of them
 * the old content is checked too.
 */
#include <gtest/gtest.h>

#include "foundation/BitArrayHelper.h"
#include "FailureOf.h"

using namespace qorv;

namespace {
// Compared as exact text with the message raised, so a change of wording on either side fails the
// tests.
const char *const AccessFault = "Array access fault.";
const char *const AllocFault = "Attempting to allocate bit array on heap.";
} // namespace

// The byte count rounds up to whole bytes: 9 bits need 2, and 199 bits need 25, one of whose 200
// bits is spare. Sizes from 1 to MaxBitArrayBits are accepted.
TEST(T_BitArray, SizesAndLimits)
{
    EXPECT_EQ(T_BitArray(1).ByteCount(), 1);
    EXPECT_EQ(T_BitArray(8).ByteCount(), 1);
    EXPECT_EQ(T_BitArray(9).ByteCount(), 2);
    EXPECT_EQ(T_BitArray(199).ByteCount(), 25);
    EXPECT_EQ(T_BitArray(MaxBitArrayBits).ByteCount(), 65528);
    EXPECT_EQ(FailureOf([&] { T_BitArray(0); }), AllocFault);
    EXPECT_EQ(FailureOf([&] { T_BitArray(-1); }), AllocFault);
    EXPECT_EQ(FailureOf([&] { T_BitArray(MaxBitArrayBits + 1); }), AllocFault);
}

// Bit n lives in byte n / 8 at position n % 8. Bit 9 is therefore 0x02 in byte 1, and bit 19 is
// 0x08 in byte 2.
TEST(T_BitArray, BitsLiveInBytesLowBitFirst)
{
    T_BitArray bits(20);
    bits.SetBit(0, 1);
    bits.SetBit(9, 7); // any non-zero value sets
    bits.SetBit(19, 1);
    EXPECT_EQ(bits.GetByte(0), 0x01);
    EXPECT_EQ(bits.GetByte(1), 0x02);
    EXPECT_EQ(bits.GetByte(2), 0x08);
    bits.SetBit(9, 0);
    EXPECT_FALSE(bits.GetBit(9));
    // Both ends are included: bits 4 to 7 add 0xF0 to the 0x01 already there.
    bits.SetRange(4, 7, 1);
    EXPECT_EQ(bits.GetByte(0), 0xF1);
    bits.SetRange(7, 4, 0); // last < first: nothing
    EXPECT_EQ(bits.GetByte(0), 0xF1);
    bits.SetByte(1, 0xAA);
    EXPECT_TRUE(bits.GetBit(9));
    bits.Clear();
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(bits.GetBit(i));
}

TEST(T_BitArray, IndexOutsideRaisesAndChangesNothing)
{
    T_BitArray bits(8);
    bits.SetByte(0, 0x5A);
    EXPECT_NO_THROW(bits.GetBit(7));
    EXPECT_EQ(FailureOf([&] { bits.GetBit(8); }), AccessFault);
    EXPECT_EQ(FailureOf([&] { bits.GetBit(-1); }), AccessFault);
    EXPECT_EQ(FailureOf([&] { bits.SetBit(8, 1); }), AccessFault);
    // The range is not checked before writing, so the bits ahead of the bad index are already set
    // when it raises. Bit 6 was set in 0x5A anyway; bit 7 turns it into 0xDA.
    EXPECT_EQ(FailureOf([&] { bits.SetRange(6, 8, 1); }), AccessFault);
    // Bytes beyond the buffer are refused too, never read or written.
    EXPECT_EQ(FailureOf([&] { bits.GetByte(1); }), AccessFault);
    EXPECT_EQ(FailureOf([&] { bits.SetByte(1, 0xFF); }), AccessFault);
    EXPECT_EQ(FailureOf([&] { bits.GetByte(-1); }), AccessFault);
    // SetRange got as far as bit 7 before bit 8 raised.
    EXPECT_EQ(bits.GetByte(0), 0xDA);
}

// 12 and 13 bits both take two bytes, so the refusal of c shows that bit counts are compared, not
// byte counts. A refused combination returns false and leaves the target alone.
TEST(T_BitArray, CombineNeedsEqualSizes)
{
    T_BitArray a(12), b(12), c(13);
    a.SetByte(0, 0x0F);
    b.SetByte(0, 0x3C);
    // The copy has its own bits: OrWith on it leaves a at 0x0F, which the AndWith below relies on
    // to give 0x0C.
    T_BitArray orred = a;
    EXPECT_TRUE(orred.OrWith(b));
    EXPECT_EQ(orred.GetByte(0), 0x3F);
    EXPECT_TRUE(a.AndWith(b));
    EXPECT_EQ(a.GetByte(0), 0x0C);
    EXPECT_FALSE(a.OrWith(c));
    EXPECT_EQ(a.GetByte(0), 0x0C);
}

// 199 bits need 50 hex digits, the first of which holds only bits 196 to 198. Bit 198 makes that
// digit 4, and in byte 24 it is position 6, hence 0x40.
TEST(TBitArrayHelper, CorrelationMaskOf199Bits)
{
    TBitArrayHelper mask(QStringLiteral("1"), 199);
    mask.SetBit(198, 1);
    const QString hex = mask.GetHex();
    EXPECT_EQ(hex.size(), 50);
    EXPECT_TRUE(hex.startsWith(QLatin1Char('4')));
    EXPECT_TRUE(hex.endsWith(QLatin1Char('1')));
    EXPECT_EQ(hex.count(QLatin1Char('0')), 48);
    EXPECT_EQ(mask.ByteCount(), 25);
    EXPECT_EQ(mask.GetByte(24), 0x40);
    EXPECT_EQ(mask.GetByte(0), 0x01);
}

// The text is kept as loaded even where it is wider than the mask. SetBit writes it anew from the
// 8 bits, which drops the leading 1 and gives FE.
TEST(TBitArrayHelper, DigitsBeyondTheBitCountStayUntilSetBit)
{
    TBitArrayHelper mask(QStringLiteral("1FF"), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(mask.GetBit(i));
    EXPECT_EQ(mask.GetHex(), "1FF");
    mask.SetBit(0, 0);
    EXPECT_EQ(mask.GetHex(), "FE");
}

TEST(TBitArrayHelper, AutoSizeFromText)
{
    struct Case
    {
        const char *text;
        int bits;
        const char *hex;
        const char *binary;
    };
    // A bit count of 0 derives the width from the text: four bits for each digit after blanks and
    // leading zeros are dropped, but at least 8. "01FF" thus gets 12 bits, the same as "1FF". The
    // binary form still shows the leading zeros that were given, and blank text counts as a single
    // 0.
    const Case cases[] = {
        {"00FF", 8, "FF", "0000000011111111"},
        {"", 8, "0", "0000"},
        {"   ", 8, "0", "0000"},
        {"ff", 8, "ff", "11111111"},
        {"1FF", 12, "1FF", "000111111111"},
        {"01FF", 12, "1FF", "0000000111111111"},
        {"100", 12, "100", "000100000000"},
        {" 0 ", 8, "0", "0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TBitArrayHelper mask(QString::fromLatin1(c.text), 0);
        EXPECT_EQ(mask.BitCount(), c.bits);
        EXPECT_EQ(mask.GetHex(), c.hex);
        EXPECT_EQ(mask.GetBinary(), c.binary);
    }
    EXPECT_EQ(TBitArrayHelper(QString(), 0).AsInteger(), 0);
    EXPECT_EQ(TBitArrayHelper(QStringLiteral("ff"), 0).AsInteger(), 255);
}

TEST(TBitArrayHelper, NonHexCharactersAddNoDigits)
{
    // "1G2" loads as 12 hexadecimal.
    EXPECT_EQ(TBitArrayHelper(QStringLiteral("1G2"), 0).AsInteger(), 0x12);
    EXPECT_EQ(HexToBinary(QStringLiteral("1G")), "0001");
}

TEST(TBitArrayHelper, ResetFollowsTheNewWidth)
{
    TBitArrayHelper mask(QStringLiteral("0"), 0);
    EXPECT_EQ(mask.BitCount(), 8);
    // An explicit width replaces the automatic one, and the later Reset with 0 works the width out
    // afresh instead of keeping 16.
    mask.Reset(QStringLiteral("8000"), 16);
    EXPECT_EQ(mask.BitCount(), 16);
    EXPECT_TRUE(mask.GetBit(15));
    mask.Reset(QStringLiteral("3"), 0);
    EXPECT_EQ(mask.BitCount(), 8);
    EXPECT_EQ(mask.AsInteger(), 3);
    // A failed reset leaves the mask as it was.
    EXPECT_EQ(FailureOf([&] { mask.Reset(QStringLiteral("1"), MaxBitArrayBits + 1); }), AllocFault);
    EXPECT_EQ(mask.GetHex(), "3");
    EXPECT_EQ(mask.BitCount(), 8);
    // An auto-sized text too long for any bit array.
    EXPECT_EQ(FailureOf([&] { TBitArrayHelper(QString(131057, QLatin1Char('F')), 0); }), AllocFault);
    // 131056 digits of four bits are exactly the limit of 524224 bits; the one digit more above
    // goes past it.
    EXPECT_EQ(TBitArrayHelper(QString(131056, QLatin1Char('F')), 0).BitCount(), MaxBitArrayBits);
}

TEST(TBitArrayHelper, FailedSetBitChangesNothing)
{
    TBitArrayHelper mask(QStringLiteral("A5"), 8);
    EXPECT_EQ(FailureOf([&] { mask.SetBit(8, 1); }), AccessFault);
    EXPECT_EQ(FailureOf([&] { mask.GetBit(8); }), AccessFault);
    EXPECT_EQ(mask.GetHex(), "A5");
    EXPECT_EQ(mask.AsInteger(), 0xA5);
}

TEST(TBitArrayHelper, Combine)
{
    // Operation 0 is OR and 1 is AND. An unknown operation or a different bit count gives back the
    // first mask's digits unchanged.
    const auto combined = [](const char *a, int aBits, const char *b, int bBits, int operation) {
        TBitArrayHelper mask(QString::fromLatin1(a), aBits);
        return mask.Combine(TBitArrayHelper(QString::fromLatin1(b), bBits), operation);
    };
    // The result is as wide as the mask: four digits for 16 bits, and three for the 9 bits in the
    // last case.
    EXPECT_EQ(combined("1", 16, "2", 16, 0), "0003");
    EXPECT_EQ(combined("1", 16, "2", 16, 1), "0000");
    EXPECT_EQ(combined("3", 16, "6", 16, 1), "0002");
    EXPECT_EQ(combined("1234", 16, "FF", 8, 0), "1234");
    EXPECT_EQ(combined("1234", 16, "FFFF", 16, 2), "1234"); // no such operation
    EXPECT_EQ(combined("1", 199, "0", 199, 0).size(), 50);
    EXPECT_EQ(combined("1", 9, "100", 9, 0), "101");
}

// Values with the top bit set come back positive, so the result needs more than 32 signed bits.
// The limit applies to the width, not the value: a 33-bit mask holding 1 is refused.
TEST(TBitArrayHelper, AsIntegerUpTo32Bits)
{
    TBitArrayHelper full(QStringLiteral("FFFFFFFF"), 32);
    EXPECT_EQ(full.AsInteger(), 4294967295LL);
    EXPECT_EQ(TBitArrayHelper(QStringLiteral("80000001"), 32).AsInteger(), 2147483649LL);
    EXPECT_EQ(FailureOf([&] { TBitArrayHelper(QStringLiteral("1"), 33).AsInteger(); }), "Out of range");
}

// The argument counts bytes, two digits each, so 1 gives "34". Asking for more than there is adds
// no zeros in front.
TEST(TBitArrayHelper, GetLowHexDigits)
{
    EXPECT_EQ(TBitArrayHelper(QStringLiteral("1234"), 16).GetLowHexDigits(1), "34");
    EXPECT_EQ(TBitArrayHelper(QStringLiteral("FF"), 8).GetLowHexDigits(4), "FF");
    EXPECT_EQ(TBitArrayHelper(QStringLiteral("00FF"), 16).GetLowHexDigits(4), "FF");
}

// Digits are grouped in fours from the right, with the first group filled up by zeros: 11111
// becomes 0001 1111, or 1F. Leading zeros given in the text still produce digits, and a blank is
// refused like any other character that is not 0 or 1.
TEST(BitConversions, BinaryToHex)
{
    EXPECT_EQ(BinaryToHex(QStringLiteral("101")), "5");
    EXPECT_EQ(BinaryToHex(QString()), "");
    EXPECT_EQ(BinaryToHex(QStringLiteral("00000001")), "01");
    EXPECT_EQ(BinaryToHex(QStringLiteral("11111")), "1F");
    EXPECT_EQ(BinaryToHex(QStringLiteral("1010101111001101")), "ABCD");
    EXPECT_EQ(FailureOf([&] { BinaryToHex(QStringLiteral("12")); }), "Not a binary");
    EXPECT_EQ(FailureOf([&] { BinaryToHex(QStringLiteral("10 1")); }), "Not a binary");
}

// Stripping leaves the last zero of an all-zero text but does not turn empty text into "0".
TEST(BitConversions, HexToBinaryAndStripLeadingZeros)
{
    EXPECT_EQ(HexToBinary(QStringLiteral("aF")), "10101111");
    EXPECT_EQ(HexToBinary(QString()), "");
    EXPECT_EQ(StripLeadingZeros(QStringLiteral("0000")), "0");
    EXPECT_EQ(StripLeadingZeros(QString()), "");
    EXPECT_EQ(StripLeadingZeros(QStringLiteral("0A0")), "A0");
    EXPECT_EQ(StripLeadingZeros(QStringLiteral("A00")), "A00");
}
