#pragma once
// Membership masks held as hexadecimal text (correlation, user-key and status masks). The hex text is
// one binary number, most significant digit first; bit n-1 stands for member n.
// Misuse throws qorv::Exception with one of the messages "Array access fault.", "Not a binary",
// "Out of range", "Attempting to allocate bit array on heap.".
#include <QString>
#include <QtGlobal>

#include <vector>

namespace qorv {

// The largest bit array: 65528 bytes.
inline constexpr qint32 MaxBitArrayBits = 524224;

enum class TBitOperation { And, Or };

// A bit vector of fixed size: bit i lives in byte i / 8 under the value 1 << (i % 8).
class T_BitArray
{
public:
    // All bits clear. Throws for a bit count of 0 or less, or above MaxBitArrayBits.
    explicit T_BitArray(qint32 bitCount);

    void Clear();
    // Value 0 clears, anything else sets. Throws "Array access fault." for an index outside the array.
    void SetBit(qint32 index, int value);
    // SetBit for every index from first to last inclusive; nothing when last < first.
    void SetRange(qint32 first, qint32 last, int value);
    bool GetBit(qint32 index) const;

    qint32 BitCount() const { return FBitCount; }
    quint16 ByteCount() const { return quint16(FBuffer.size()); }
    // Throw "Array access fault." for an index at or beyond the byte count.
    quint8 GetByte(int index) const;
    void SetByte(int index, quint8 value);

    // With equal bit counts, every byte becomes its AND (OR) with the other's byte and the result is
    // true; otherwise nothing changes and the result is false.
    bool Combine(const T_BitArray &other, TBitOperation operation);
    bool OrWith(const T_BitArray &other) { return Combine(other, TBitOperation::Or); }
    bool AndWith(const T_BitArray &other) { return Combine(other, TBitOperation::And); }

private:
    void CheckIndex(qint32 index, qint64 count) const;

    qint32 FBitCount;
    std::vector<quint8> FBuffer;
};

// A mask that keeps a hex text and its bits in step.
class TBitArrayHelper
{
public:
    // Bit count 0 sizes the mask from the text: 4 bits per significant digit, at least 8.
    TBitArrayHelper(const QString &hexText, qint32 bitCount);
    // Loads the mask again exactly as the constructor does. On failure the mask is unchanged.
    void Reset(const QString &hexText, qint32 bitCount);

    bool GetBit(qint32 index) const { return FBits.GetBit(index); }
    // Changes one bit, then rebuilds the hex text from all bits (no leading zeros afterwards).
    void SetBit(qint32 index, int value);

    // The hex text without leading zeros.
    QString GetHex() const;
    // The binary form of the stored hex text, four binary digits per hex digit.
    QString GetBinary() const;
    // The mask's value; throws "Out of range" for more than 32 bits.
    qint64 AsInteger() const;
    // The last min(2 * N, bit count) characters of GetHex.
    QString GetLowHexDigits(quint8 byteCount) const;
    // Combines the other mask into this one (operation 0 OR, 1 AND, anything else nothing; nothing for
    // masks of different bit counts) and returns all of this mask's bits as hex text with leading
    // zeros kept (bit count / 4 digits, rounded up).
    QString Combine(const TBitArrayHelper &other, int operation);

    qint32 BitCount() const { return FBits.BitCount(); }
    quint16 ByteCount() const { return FBits.ByteCount(); }
    quint8 GetByte(int index) const { return FBits.GetByte(index); }

private:
    static T_BitArray Load(const QString &hexText, qint32 bitCount, QString &storedHex);
    static void LoadBits(T_BitArray &bits, const QString &hexText);
    QString BitsAsHex() const;

    QString FHexText;
    T_BitArray FBits;
};

// Binary text to hex text, upper case, leading zeros kept ("00000001" gives "01"); throws "Not a binary"
// for a character other than "0" and "1".
QString BinaryToHex(const QString &binary);
// Hex text (either case) to binary text, four digits per hex digit; other characters add nothing.
QString HexToBinary(const QString &hex);
// 0 to 15 for a hex digit in either case, -1 for any other character.
int HexDigitValue(QChar c);
// The text without leading "0" characters, at least one character long ("000" gives "0").
QString StripLeadingZeros(const QString &text);

} // namespace qorv
