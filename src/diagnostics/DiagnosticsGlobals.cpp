/*
 * Implements the shared helpers of the diagnostics: status names to icons, bits, lookup tables,
 * time text and panel records. A TAnswerRecord checks the length once, on construction, and its
 * readers rely on that, so the offsets passed to them must stay below Size.
 */
#include "diagnostics/DiagnosticsGlobals.h"

#include "foundation/Common.h"
#include "foundation/Now.h"
#include "foundation/PanelCodings.h"
#include "foundation/UsFormat.h"
#include "reportengine/DataSetReader.h"

namespace qorv {

std::optional<TStatusType> StatusTypeFromName(const QString &Name)
{
    return FindEnumValue<TStatusType>(Name);
}

int StatusTypeImageIndex(const QString &Name)
{
    const std::optional<TStatusType> type = StatusTypeFromName(Name);
    if (!type)
        return -1;
    switch (*type) {
    case TStatusType::Normal:
        return 5;
    case TStatusType::Trouble:
        return 3;
    case TStatusType::Fault:
        return 4;
    case TStatusType::Active:
        return 2;
    // Undef leaves the switch for the same -1 as an unknown name.
    case TStatusType::Undef:
        break;
    }
    return -1;
}

bool TestBit(quint32 Value, int Bit) { return IsBitSet(Value, Bit); }

quint32 SetBit(quint32 Value, int Bit, bool On)
{
    // The unsigned conversion keeps the shift within 0 to 31 for a negative Bit too: 33 gives bit
    // 1, -1 gives bit 31.
    const quint32 mask = quint32(1) << (unsigned(Bit) % 32);
    return On ? Value | mask : Value & ~mask;
}

std::unique_ptr<TDataSet> CreateLookupDataSet(const QString &Name, const QString &KeyField)
{
    // The reader keys the dataset itself; a key field the table lacks leaves it without a key.
    return std::make_unique<TDataSet>(ReadLookupDataSet(BuiltinFolder + QStringLiteral("lookup/"), Name, KeyField));
}

void AddKeyIndex(TDataSet &DataSet, const QString &FieldName) { DataSet.AddKeyIndex(FieldName); }

QString NowDateTimeText()
{
    return FloatToStrUS(DateTimeToDayCount(CurrentDateTime()));
}

TAnswerRecord::TAnswerRecord(const QByteArray &Answer, int Size)
{
    if (Answer.size() < Size)
        throw Exception(StreamReadError);
    FBytes = Answer.left(Size);
}

// High byte first: bytes 1 and 44 give 1 * 256 + 44 = 300.
quint16 TAnswerRecord::Word(int Offset) const { return quint16(Byte(Offset) << 8 | Byte(Offset + 1)); }

quint32 TAnswerRecord::LongWord(int Offset) const
{
    // Widened before the shift, since a word of 32768 or more would overflow a signed int.
    return quint32(Word(Offset)) << 16 | Word(Offset + 2);
}

} // namespace qorv
