#pragma once
// What the conventional replies say, as plain decoders over a good payload (length byte at
// offset 0, CRC removed): the status answer, the event-history answer and its records, and the
// panel check's model codes, designations and messages. Short or impossible input decodes to
// nothing, never to a read past the end.
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <optional>

namespace qorv {

// One flag of a status byte: its property name and "Yes" or "No".
using TConvFlag = QPair<QString, QString>;

struct TConvStatusReply
{
    int ModelCode = 0;
    QString Version;         // "01.02.0A"
    int RevisionLevel = 0;
    QString DialerVersion;
    int DialerFirstByte = 0; // below 2: the panel's own dialer; 2 or more: the second-family one
    QString Jumper;          // "In" / "Out"
    QString UnattendedDownload; // "Enabled" / "Disabled"
    std::array<quint8, 15> Zones{};
    std::array<quint8, 4> NACs{};
    std::array<quint8, 3> System{};
};

// The answer to Check Panel Type and to Status Request; nothing when it is shorter than its
// 32 bytes.
std::optional<TConvStatusReply> DecodeConvStatus(QByteArrayView payload);

QList<TConvFlag> ConvZoneFlags(quint8 byte);
QList<TConvFlag> ConvNACFlags(quint8 byte);
QList<TConvFlag> ConvSystemFlags(const std::array<quint8, 3> &system);

struct TConvHistoryRecord
{
    QString Date;  // "mm/dd/yyyy"
    QString Time;  // "hh:mm"
    QString State; // "Activation" / "Restoration"
    std::optional<QString> Code; // the event name; nothing for a number without one
    QString ID;
    QString Success;
    QString Delivery;
};

// One 8-byte record; nothing when its date or time is impossible (month 13, hour 24, ...).
std::optional<TConvHistoryRecord> DecodeConvHistoryRecord(QByteArrayView record, bool secondFamily);

// Why a record cannot be taken ("the date 17/15/2001 (month/day/year) is impossible"); empty when
// it can.
QString ConvHistoryRecordFault(QByteArrayView record);

struct TConvHistoryReply
{
    quint8 NextIndex = 0;
    QList<TConvHistoryRecord> Records; // empty (and nothing refused): the history is complete
    // An impossible record ends the answer: Records holds those before it, Refused says why that
    // one was not taken (ConvHistoryRecordFault); empty when every record was taken.
    QString Refused;
};

// The answer to Event History: (length - 4) div 8 records after the next group's index, up to the
// first impossible record. Nothing when the answer is shorter than its length says.
std::optional<TConvHistoryReply> DecodeConvHistory(QByteArrayView payload, bool secondFamily);

// The event name of a number 1 to 30 in either family; empty otherwise.
QString ConvEventName(int number, bool secondFamily);

// The model code a project panel of this model answers with (0 for a model not tabled).
int ExpectedConvModelCode(const QString &modelName);
// "KelmA Panel", ..., "<family>B Panel", "Invalid Panel". familyName is "Tarn", "Brom" or "Dunt"
// for a second-family project panel and empty for a first-family one, whose designation of the
// second-family codes is empty.
QString ConvModelDesignation(int code, const QString &familyName);
// The three lines of error 5.
QString ConvPanelMismatchText(const QString &expected, const QString &received);
// The three lines of error 10000; true means the second-family dialer.
QString ConvDialerMismatchText(bool projectSecondFamilyDialer, bool panelSecondFamilyDialer);
// The two lines of error 0: the panel accepts no download.
QString ConvJumperText();

} // namespace qorv
