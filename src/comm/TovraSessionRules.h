#pragma once
// The pure rules of the addressable session: which panel answered, the firmware and database
// version of a status reply, the internal point ranges, the device lists of a Valid Device List
// reply and the internal points table. Plain functions over bytes, no state.
#include "properties/PropertyType.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qorv {

// A reply cut or zero-filled to its fixed layout: a short reply is never read past its end.
QByteArray ZeroFilled(const QByteArray &Reply, int Size);
// A byte and a big-endian word of a reply, 0 past its end.
quint8 ReplyByteAt(const QByteArray &Reply, int Index);
quint16 ReplyWordAt(const QByteArray &Reply, int Index);

inline constexpr int StatusReplySize = 65;
inline constexpr int ValidDeviceListSize = 66;
inline constexpr int ActualDeviceSize = 126;

// The brand and model a configuration expects: brand by edition code (3 and 6: 3, 4: 2, 5: 1, else
// 0); model by panel type (TarnE, GavyB 101; RuvoB, LornB 102; TarnD, RuvoA, LornA, GavyA 100).
int ExpectedBrand(int Edition);
int ExpectedModel(TPanelType Type);
// The name of what answered: "LornA", "RuvoB", "TarnE"... or "Invalid Panel Type".
QString AnsweredPanelName(int Brand, int Model);

struct TPanelTypeCheck
{
    bool WrongBrand = false;
    bool WrongModel = false;
    bool Matches() const { return !WrongBrand && !WrongModel; }
    // "Panel Type Mismatch: ..." filled in; empty when it matches.
    QString Warning;
};
TPanelTypeCheck CheckPanelTypeCodes(int Edition, TPanelType Type, int Model, int Brand);

// Bytes 1-3 of the status record as "a.b.c".
QString FirmwareVersionText(const QByteArray &Status);
// Bytes 4-7 of the status record written in decimal and joined, read as a number (1 when it is
// none), its low 8 bits.
int DatabaseVersionFromStatus(const QByteArray &Status);
bool IsSupportedDatabaseVersion(int Version);

// One internal point category: first and last point address; first 0xFFFF is not in use.
struct TInternalRange
{
    quint16 First = 0xFFFF;
    quint16 Last = 0;
    bool InUse() const { return First != 0xFFFF; }
    bool operator==(const TInternalRange &) const = default;
};
// The number of categories: 10 below database 14, else 11.
int InternalRangeCount(int DatabaseVersion);
// An Internal Point Range reply: bytes 1-2 first, 3-4 last (big-endian); for category 5 above
// database 14 the last address's low byte is one more (255 gives 0, the high byte unchanged).
TInternalRange InternalRangeFromReply(const QByteArray &Reply, int Category, int DatabaseVersion);

// The device indices of a Valid Device List reply: bytes 1-32 the valid bitmap, 34-65 the actual
// bitmap, index n in bit 7 - n mod 8 of byte n div 8; each list ascending.
struct TDeviceLists
{
    QList<int> Valid;
    QList<int> Actual;
    QList<int> Union;
};
TDeviceLists DeviceListsFromReply(const QByteArray &Reply);

// "InternatlPoints.XML": one InternalPoint per point of every category in use (first not 0xFFFF and
// last not below first), QORV_ID (category + 1) * 1000 + n, PANEL_ID the point address + 1.
QByteArray InternalPointsXml(const QList<TInternalRange> &Ranges);

} // namespace qorv
