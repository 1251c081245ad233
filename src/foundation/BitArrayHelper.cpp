/*
 * Stores fixed-size bit masks and converts them between bits, binary text and hexadecimal text.
 * T_BitArray is the storage with index checks; TBitArrayHelper pairs one with the hex text it was
 * loaded from. Loading runs from text to bits, while a change goes to the bits first and the text
 * is then rebuilt from them. Both directions pass through binary text whose last character is bit
 * 0, so bit k sits at position size - 1 - k.
 */
#include "foundation/BitArrayHelper.h"

#include "foundation/Exception.h"

#include <algorithm>

namespace qorv {

namespace {

const char *const AccessFault = "Array access fault.";

} // namespace

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// ---- T_BitArray ----

T_BitArray::T_BitArray(qint32 bitCount) : FBitCount(bitCount)
{
    if (bitCount <= 0 || bitCount > MaxBitArrayBits)
        throw Exception("Attempting to allocate bit array on heap.");
    // A partly used last byte still needs its own place: 12 bits give 12 / 8 = 1 plus 1, so 2
    // bytes, while 16 bits give exactly 2.
    FBuffer.assign(size_t(bitCount / 8 + (bitCount % 8 ? 1 : 0)), 0);
}

void T_BitArray::CheckIndex(qint32 index, qint64 count) const
{
    if (index < 0 || index >= count)
        throw Exception(AccessFault);
}

void T_BitArray::Clear()
{
    std::fill(FBuffer.begin(), FBuffer.end(), quint8(0));
}

void T_BitArray::SetBit(qint32 index, int value)
{
    CheckIndex(index, FBitCount);
    // Index 10 selects byte 1 and mask 1 << 2 = 4.
    const quint8 mask = quint8(1u << (index % 8));
    if (value)
        FBuffer[size_t(index / 8)] |= mask;
    else
        FBuffer[size_t(index / 8)] &= quint8(~mask);
}

void T_BitArray::SetRange(qint32 first, qint32 last, int value)
{
    // The index check runs bit by bit, so on an 8-bit array a range from 6 to 9 changes bits 6 and
    // 7 before bit 8 throws.
    for (qint32 i = first; i <= last; ++i)
        SetBit(i, value);
}

bool T_BitArray::GetBit(qint32 index) const
{
    CheckIndex(index, FBitCount);
    return FBuffer[size_t(index / 8)] & (1u << (index % 8));
}

quint8 T_BitArray::GetByte(int index) const
{
    CheckIndex(index, qint64(FBuffer.size()));
    return FBuffer[size_t(index)];
}

void T_BitArray::SetByte(int index, quint8 value)
{
    CheckIndex(index, qint64(FBuffer.size()));
    FBuffer[size_t(index)] = value;
}

bool T_BitArray::Combine(const T_BitArray &other, TBitOperation operation)
{
    // Equal bit counts also mean equal buffer sizes, which lets the loop index both buffers with
    // one counter.
    if (other.FBitCount != FBitCount)
        return false;
    for (size_t i = 0; i < FBuffer.size(); ++i) {
        if (operation == TBitOperation::And)
            FBuffer[i] &= other.FBuffer[i];
        else
            FBuffer[i] |= other.FBuffer[i];
    }
    return true;
}

// ---- TBitArrayHelper ----

TBitArrayHelper::TBitArrayHelper(const QString &hexText, qint32 bitCount)
    : FBits(Load(hexText, bitCount, FHexText))
{
}

void TBitArrayHelper::Reset(const QString &hexText, qint32 bitCount)
{
    // Load can throw on the bit count, so both results are built in locals before either member is
    // touched.
    QString storedHex;
    T_BitArray bits = Load(hexText, bitCount, storedHex);
    FBits = std::move(bits);
    FHexText = storedHex;
}

// The constructor passes FHexText itself as storedHex while initialising FBits. That works because
// FHexText is declared before FBits and therefore already exists; swapping the two members would
// break it.
T_BitArray TBitArrayHelper::Load(const QString &hexText, qint32 bitCount, QString &storedHex)
{
    storedHex = hexText.trimmed();
    if (storedHex.isEmpty())
        storedHex = QStringLiteral("0");
    // "001F" has two significant digits and gives 8 bits, "ABC" gives 12, and "5" is raised from 4
    // to 8. The upper bound is one above the limit on purpose, so that the T_BitArray constructor
    // rejects an overlong text.
    if (bitCount == 0) {
        // Checked in 64 bits: a huge text must raise, not wrap round to a small count.
        const qint64 digits = StripLeadingZeros(storedHex).size();
        bitCount = qint32(qBound<qint64>(8, 4 * digits, qint64(MaxBitArrayBits) + 1));
    }
    T_BitArray bits(bitCount);
    LoadBits(bits, storedHex);
    return bits;
}

void TBitArrayHelper::LoadBits(T_BitArray &bits, const QString &hexText)
{
    // Digits beyond the bit count stay in the text but not in the bits.
    const QString binary = HexToBinary(hexText);
    const qint64 reach = qMin<qint64>(binary.size(), bits.BitCount());
    // Walks from the right end of the text: "1F" becomes "00011111" and sets bits 0 to 4. Zeros
    // are skipped, so the array must arrive cleared, as a new T_BitArray is.
    for (qint64 k = 0; k < reach; ++k) {
        if (binary.at(binary.size() - 1 - k) == QLatin1Char('1'))
            bits.SetBit(qint32(k), 1);
    }
}

QString TBitArrayHelper::BitsAsHex() const
{
    QString binary(FBits.BitCount(), QLatin1Char('0'));
    for (qint32 i = 0; i < FBits.BitCount(); ++i) {
        if (FBits.GetBit(i))
            binary[FBits.BitCount() - 1 - i] = QLatin1Char('1');
    }
    return BinaryToHex(binary);
}

// Digits beyond the bit count are lost here: "1FF" loaded with 8 bits reads "1FF" until SetBit(0,
// 0) turns the text into "FE".
void TBitArrayHelper::SetBit(qint32 index, int value)
{
    FBits.SetBit(index, value);
    // The text now says exactly what the bits hold, so the bits need no reload.
    FHexText = StripLeadingZeros(BitsAsHex());
}

QString TBitArrayHelper::GetHex() const
{
    return StripLeadingZeros(FHexText);
}

QString TBitArrayHelper::GetBinary() const
{
    return HexToBinary(FHexText);
}

qint64 TBitArrayHelper::AsInteger() const
{
    if (FBits.BitCount() > 32)
        throw Exception("Out of range");
    qint64 value = 0;
    // Starts at the highest bit and doubles at each step; 32 set bits give 4294967295, which
    // qint64 holds as a positive number.
    for (qint32 i = FBits.BitCount() - 1; i >= 0; --i)
        value = value * 2 + (FBits.GetBit(i) ? 1 : 0);
    return value;
}

QString TBitArrayHelper::GetLowHexDigits(quint8 byteCount) const
{
    const QString hex = GetHex();
    // A shorter text comes back whole and unpadded: one byte of "1FF" is "FF", but of "5" it is
    // "5".
    return hex.right(qMin<qint64>(2 * qint64(byteCount), FBits.BitCount()));
}

// Two 8-bit masks "1" and "2" combined with OR return "03"; GetHex afterwards gives "3". The text
// is rebuilt even when the operation changed nothing.
QString TBitArrayHelper::Combine(const TBitArrayHelper &other, int operation)
{
    if (operation == 0)
        FBits.OrWith(other.FBits);
    else if (operation == 1)
        FBits.AndWith(other.FBits);
    // Keep the text in step with the bits, as after SetBit.
    FHexText = BitsAsHex();
    return FHexText;
}

// ---- Free conversions ----

QString BinaryToHex(const QString &binary)
{
    for (QChar c : binary) {
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            throw Exception("Not a binary");
    }
    static const char Digits[] = "0123456789ABCDEF";
    // "11010" needs 2 digits and 3 padding places, so the groups read 0001 and 1010 and give "1A".
    // Empty input gives empty text.
    const qsizetype digitCount = (binary.size() + 3) / 4;
    const qsizetype padding = digitCount * 4 - binary.size();
    QString hex(digitCount, QLatin1Char('0'));
    for (qsizetype d = 0; d < digitCount; ++d) {
        int value = 0;
        for (qsizetype b = d * 4; b < d * 4 + 4; ++b) {
            const qsizetype source = b - padding; // left padding reads as "0"
            value = value * 2 + (source >= 0 && binary.at(source) == QLatin1Char('1') ? 1 : 0);
        }
        hex[d] = QLatin1Char(Digits[value]);
    }
    return hex;
}

QString HexToBinary(const QString &hex)
{
    QString binary;
    binary.reserve(hex.size() * 4);
    for (QChar c : hex) {
        const int value = HexDigitValue(c);
        if (value < 0)
            continue;
        for (int shift = 3; shift >= 0; --shift)
            binary.append((value >> shift) & 1 ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return binary;
}

QString StripLeadingZeros(const QString &text)
{
    qsizetype start = 0;
    // Stopping one short of the end keeps a lone "0"; for empty text the limit is -1 and the loop
    // does not run.
    while (start < text.size() - 1 && text.at(start) == QLatin1Char('0'))
        ++start;
    return text.mid(start);
}

} // namespace qorv
