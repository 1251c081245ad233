#pragma once
// What the diagnostics managers, the diagnostics windows and some editors share: the status types
// of the lookup tables, two bit helpers, the lookup datasets over the tables in the application
// folder, the current time as document text, and the checked reading of panel answers.
#include "foundation/StreamReadError.h"
#include "properties/EnumInfo.h"
#include "reportengine/DataSet.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qorv {

QORV_ENUM(TStatusType, Normal, Trouble, Fault, Active, Undef)

// The status type a lookup row names, matched without regard to case ("undef" is Undef); none for
// a name that is no status type.
std::optional<TStatusType> StatusTypeFromName(const QString &Name);
// The status icon of the shared image list: Active 2 (green), Trouble 3 (yellow), Fault 4 (red),
// Normal 5 (grey); -1 (no image) for Undef and for a name that is no status type.
int StatusTypeImageIndex(const QString &Name);

// Bit Bit (0 = least significant, taken modulo 32) of Value.
bool TestBit(quint32 Value, int Bit);
// Value with bit Bit (modulo 32) set (On) or cleared; the other bits unchanged.
quint32 SetBit(quint32 Value, int Bit, bool On);

// ---- Lookup datasets ----
// A read-only dataset over the table Name + ".XML" in the application folder, read through its
// built-in Name + "_FromXML.XTR" transform, keyed on KeyField when it is not empty. Raises the
// document layer's error when the table cannot be read.
std::unique_ptr<TDataSet> CreateLookupDataSet(const QString &Name, const QString &KeyField);
// Makes FieldName the key when the dataset has that field; otherwise nothing (every lookup then
// fails and the callers show their "not found" texts).
void AddKeyIndex(TDataSet &DataSet, const QString &FieldName);

// ---- The current time as the documents store it ----
// A day count in the US number format (FloatToStrUS) of the local date-time now (foundation/Now.h).
QString NowDateTimeText();

// ---- Panel answers ----
// The first Size bytes of Answer, read from offset 0; raises StreamReadError when it is shorter.
// Multi-byte values are big-endian.
class TAnswerRecord
{
public:
    TAnswerRecord(const QByteArray &Answer, int Size);
    quint8 Byte(int Offset) const { return quint8(FBytes[Offset]); }
    quint16 Word(int Offset) const;
    quint32 LongWord(int Offset) const;
    const QByteArray &Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

} // namespace qorv
