#pragma once
// The conventional panel protocol as plain functions over bytes: the CRC, the 0x7E frame with its
// escapes, the collector that cuts frames out of the received stream, frame validation and the
// request payloads. Nothing here does I/O; TConvFrameCollector is the only thing that keeps state.
//
// Payload: length byte (counts itself, the command, the data and the two CRC bytes), command byte,
// data. Frame: 0x7E, the escaped payload, the escaped CRC (high byte first), 0x7E.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace qorv {

namespace conv {

inline constexpr quint8 FrameFlag = 0x7E;
inline constexpr quint8 FrameEscape = 0x7D;
// A payload with its CRC fits the length byte; every byte may be escaped to two, plus the flags.
inline constexpr int MaxFrameBytes = 2 * 255 + 2;

// Pending request codes that are not the command byte of their payload.
inline constexpr quint8 PendingCheckPanelType = 1;
inline constexpr quint8 PendingChangeAccessCode = 4;

inline constexpr quint8 CmdStatus = 0x81;
inline constexpr quint8 CmdEventHistory = 0x82;
inline constexpr quint8 CmdWrite = 0x83;
inline constexpr quint8 CmdRead = 0x84;
inline constexpr quint8 CmdTerminate = 0x85;
inline constexpr quint8 CmdInitiateSession = 0x86;
inline constexpr quint8 CmdWalkTest = 0x90;

inline constexpr quint8 BankPanel = 0;
inline constexpr quint8 BankDialer = 1;

// Bytes of the panel block of each family (without the two remote-module bytes of a reply).
inline constexpr int FirstFamilyBlockSize = 35;
inline constexpr int SecondFamilyBlockSize = 47;

} // namespace conv

// CRC-16/XMODEM: polynomial 0x1021, preset 0, not reflected, no final XOR.
quint16 ConvCrc16(QByteArrayView bytes);

// 0x7D and 0x7E become 0x7D 0x5D and 0x7D 0x5E; other bytes pass as they are.
QByteArray ConvEscape(QByteArrayView bytes);

// The frame of a payload (length byte first, without CRC), as it goes on the wire.
QByteArray ConvFrame(QByteArrayView payload);

// The received frame's verdict. Error codes and texts are those the link reports.
struct TConvFrameCheck {
    enum Verdict { Good, SizeError, CrcError, RetransmitRequest };
    Verdict verdict = SizeError;
    QByteArray payload; // good frame: length byte to last data byte, CRC removed
};

// Checks one frame as delivered by the collector (flags included). The escape bytes are not
// counted against the length byte; an escape followed by anything but 0x5D/0x5E reads as 0x00.
// A short, unterminated or over-long frame is a size error, never a read past its end.
TConvFrameCheck ValidateFrame(QByteArrayView frame);

// Text of the error a bad frame reports ("Packet Size Error" 4, "Packet CRC Error" 3); empty for a
// good frame and for the panel's retransmission request, which is bad without a message.
int ConvFrameErrorCode(TConvFrameCheck::Verdict verdict);
QString ConvFrameErrorText(TConvFrameCheck::Verdict verdict);

// Cuts frames out of the received byte stream: a frame starts at 0x7E and ends at the next 0x7E,
// both delivered. Bytes outside a frame are dropped; a frame that grows past MaxFrameBytes without
// its end is dropped too, so garbage cannot grow the buffer.
class TConvFrameCollector {
public:
    QList<QByteArray> Feed(QByteArrayView bytes);
    void Reset();
    bool InFrame() const { return m_inFrame; }

private:
    QByteArray m_frame;
    bool m_inFrame = false;
};

// The passcode bytes: padded with "0" on the right to at least 8 characters (and to an even count),
// two characters a byte, the first in the low nibble; a non-hexadecimal character counts as 0.
QByteArray PackConvPasscode(const QString& passcode);

// Request payloads, length byte first, without CRC.
namespace convrequest {
QByteArray Status();                       // Check Panel Type and Status Request: 04 81
QByteArray Terminate();                    // 04 85
QByteArray InitiateSession(const QString& passcode);
QByteArray EventHistory(quint8 index);     // 06 82 00 I
QByteArray WalkTest(quint16 index);        // 07 90 hi lo 01
// 0B 83 01 A 00 and the first four passcode bytes; A is 0x70 for a first-family panel with its own
// dialer, 0x95 otherwise.
QByteArray ChangeAccessCode(const QString& passcode, bool secondFamilyDialer);
QByteArray Write(quint8 bank, quint16 address, QByteArrayView data);  // L 83 bank lo hi data
QByteArray Read(quint8 bank, quint16 address, quint8 count);          // 08 84 bank count lo hi
QByteArray WritePanelBlock(QByteArrayView block);                     // bank 0 address 0
QByteArray ReadPanelBlock(bool secondFamily);
} // namespace convrequest

// Reply checks over a good payload (length byte at offset 0).
// A refusal: 05 FF r.
bool IsConvRefusal(QByteArrayView payload);
// Result byte at offset 1 (0 accepted, 255 refused); -1 when the payload is too short.
int ConvReplyResult(QByteArrayView payload);
// Byte at offset 2 (mode or reason); -1 when the payload is too short.
int ConvReplyDetail(QByteArrayView payload);

// "01.02.0A": each byte as two upper-case hexadecimal digits, joined by dots.
QString ConvVersionText(QByteArrayView bytes);

} // namespace qorv
