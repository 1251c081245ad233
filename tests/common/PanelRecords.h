/*
 * Lays field values out at fixed offsets in zero-filled byte arrays, so a test sets just the
 * fields it is about and takes defaults for the rest. Wider numbers go through PutWord, on which
 * PutLong is built, and texts through MessageField. Each builder returns a new array of fixed
 * length and keeps no state.
 */
#pragma once
// The panel's binary records of the history, sensitivity and device-status answers, built from
// their fields (multi-byte numbers big-endian), for the panel-data tests.
#include <QByteArray>

#include <cstdint>

namespace qorv::test {

inline void PutWord(QByteArray &Bytes, int Offset, quint16 Value)
{
    // High byte first: 2009 is 0x07D9, so 0x07 goes to Offset and 0xD9 to the byte after it.
    Bytes[Offset] = char(Value >> 8);
    Bytes[Offset + 1] = char(Value);
}

inline void PutLong(QByteArray &Bytes, int Offset, quint32 Value)
{
    PutWord(Bytes, Offset, quint16(Value >> 16));
    PutWord(Bytes, Offset + 2, quint16(Value));
}

// The 41-byte message field: the text, padded with blanks.
inline QByteArray MessageField(const QByteArray &Text)
{
    // The last argument cuts a longer text, so the result is 41 bytes for any input and replace()
    // in the record builders leaves the record's length unchanged.
    return Text.leftJustified(41, ' ', true);
}

struct THistoryFields
{
    bool Active = true;
    quint16 States = 0;
    quint8 Loop = 1;
    quint16 Address = 4;
    quint8 Second = 7, Minute = 5, Hour = 9, Day = 7, Month = 3;
    quint16 Year = 2009;
    quint32 Troubles = 0;
    QByteArray Message = "Lobby smoke";
    quint16 EventNumber = 0;
};

inline QByteArray HistoryRecord(const THistoryFields &F)
{
    // Bytes that no field sets stay zero: 5 to 8, 12, 20, 21, and 67 to 78 behind the message.
    QByteArray bytes(79, '\0');
    PutWord(bytes, 0, F.EventNumber);
    bytes[2] = char(F.Active ? 0x80 : 0x00);
    PutWord(bytes, 3, F.States);
    bytes[9] = char(F.Loop);
    PutWord(bytes, 10, F.Address);
    bytes[13] = char(F.Second);
    bytes[14] = char(F.Minute);
    bytes[15] = char(F.Hour);
    bytes[16] = char(F.Day);
    bytes[17] = char(F.Month);
    PutWord(bytes, 18, F.Year);
    PutLong(bytes, 22, F.Troubles);
    bytes.replace(26, 41, MessageField(F.Message));
    return bytes;
}

struct TSensitivityFields
{
    quint16 Address = 0;
    quint8 Loop = 1;
    quint8 Dirty = 12;
    quint8 Code = 3;
    QByteArray Message = "Hall detector";
    quint16 Age = 0xFFFF;
};

inline QByteArray SensitivityRecord(const TSensitivityFields &F)
{
    // The message takes bytes 5 to 45, so Age follows directly at 46; 48 to 57 stay zero.
    QByteArray bytes(58, '\0');
    PutWord(bytes, 0, F.Address);
    bytes[2] = char(F.Loop);
    bytes[3] = char(F.Dirty);
    bytes[4] = char(F.Code);
    bytes.replace(5, 41, MessageField(F.Message));
    PutWord(bytes, 46, F.Age);
    return bytes;
}

struct TStatusFields
{
    quint16 Address = 0;
    quint8 Loop = 1;
    quint32 States = 0;
    QByteArray Message = "Pump room";
};

inline QByteArray StatusRecord(const TStatusFields &F)
{
    // The message starts at 7, after the four bytes of States, and ends at 47; 48 to 59 stay zero.
    QByteArray bytes(60, '\0');
    PutWord(bytes, 0, F.Address);
    bytes[2] = char(F.Loop);
    PutLong(bytes, 3, F.States);
    bytes.replace(7, 41, MessageField(F.Message));
    return bytes;
}

// The 3-byte header of a sensitivity or device-status answer.
inline QByteArray AnswerHeader(quint16 Device = 0, quint8 Loop = 1)
{
    QByteArray bytes(3, '\0');
    PutWord(bytes, 0, Device);
    bytes[2] = char(Loop);
    return bytes;
}

} // namespace qorv::test
