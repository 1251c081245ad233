#pragma once
// The addressable panel protocol as plain functions over bytes: packets, the serial frame with its
// stuffing and CRC, the request bodies of the command set, command names and password packing.
// Nothing here does I/O or keeps state except TFrameReceiver, which gathers frames across deliveries.
//
// Packet: length (2 bytes, big-endian, the whole packet), sequence byte, then the command code and
// its arguments (request) or the reply data (reply). Serial frame: 0x7E, the stuffed packet and CRC
// (high byte first), 0x7C.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace qorv {

enum TTovraCommand : quint8 {
    cmdStatusRequest = 129,
    cmdEventHistoryReport = 130,
    cmdConfigurationDownload = 131,
    cmdConfigurationUpload = 132,
    cmdTerminateCommunications = 133,
    cmdInitiateSession = 134,
    cmdWalkTestReport = 144,
    cmdDeviceStatusReport = 145,
    cmdDeviceSensitivityReport = 146,
    cmdAnalogSystemStatusReport = 147,
    cmdFirmwareHeaderDownload = 148,
    cmdFirmwareDownload = 149,
    cmdFirmwareDownloadComplete = 150,
    cmdDeviceActualConfiguration = 151,
    cmdLoopProgressReport = 152,
    cmdMappingErrorsReport = 154,
    cmdMessageCountersReport = 155,
    cmdValidDeviceListReport = 156,
    cmdStartCli = 157,
    cmdLoopDeviceStatusReport = 158,
    cmdInternalPointRange = 159,
    cmdGetPanelDbVersion = 160,
    cmdDeviceDiagnosticsReport = 161,
};

namespace tovra {

inline constexpr quint8 FrameStart = 0x7E;
inline constexpr quint8 FrameEnd = 0x7C;
inline constexpr quint8 FrameEscape = 0x7D;
inline constexpr quint8 RefusalByte = 0xFF;      // byte 3 of a refusal (NACK) packet
inline constexpr quint8 RefusalPasswordLevel = 4; // refusal code: needs a level 2 password
inline constexpr quint8 RefusalWrongPassword = 3;
inline constexpr int HeaderSize = 3;             // length field and sequence byte
// Longest possible frame: the largest packet (65535 bytes) and its CRC, every byte stuffed to two,
// with start and end byte. A receive buffer longer than this without its end byte is garbage.
inline constexpr int MaxFrameBytes = 131076;
// Offset and size of the three password fields inside the panel image (image type 0).
inline constexpr int PanelImagePasswordOffset = 63;
inline constexpr int PanelImagePasswordSize = 6;

} // namespace tovra

// CRC-16 of the reflected polynomial 0xA001, register preset 0x2112, no final XOR.
quint16 PanelCrc16(QByteArrayView bytes);

// The sequence byte after `sequence`: 255 is followed by 0.
constexpr quint8 NextSequence(quint8 sequence) { return quint8(sequence + 1); }

// The name that heads the dump of a sent request; "Unknown Command" for a code without one.
QString CommandName(quint8 command);

// A whole packet: the length field (body size + 3), the sequence byte and the body (command code
// and arguments, or reply data). The body must leave the length within 16 bits.
QByteArray MakePacket(quint8 sequence, QByteArrayView body);
// The length field of a packet (0 when it has fewer than two bytes).
int PacketLengthField(QByteArrayView packet);
// True when the length field gives the packet's size and the packet holds at least the length
// field and the sequence byte: a reply with no data (length 3) is a whole packet.
bool PacketSizeMatches(QByteArrayView packet);
// True when the packet is a refusal: length 5 and byte 3 is 0xFF. Its code is byte 4.
bool IsRefusal(QByteArrayView packet);

// The serial frame of a packet: start byte, stuffed packet and CRC, end byte.
QByteArray FramePacket(QByteArrayView packet);
// Appends `bytes` stuffed: 0x7C, 0x7D, 0x7E become 0x7D followed by 0x5C, 0x5D, 0x5E.
void AppendStuffed(QByteArray &out, QByteArrayView bytes);

// A received frame taken apart: everything between the start byte and the end byte unstuffed
// (0x7D followed by anything other than 0x5C/0x5D/0x5E gives 0x00); the last two bytes are the CRC.
struct TUnframedPacket
{
    QByteArray Packet;        // the packet bytes, CRC removed
    quint16 ReceivedCrc = 0;
    bool HasCrc = false;      // false when fewer than two bytes were between start and end byte
    bool CrcMatches() const { return HasCrc && PanelCrc16(Packet) == ReceivedCrc; }
};
// `frame` runs from the start byte 0x7E to the end byte 0x7C (a frame without them is taken as it is).
TUnframedPacket UnframePacket(QByteArrayView frame);

// Password of Initiate Session: padded on the right with "0" to at least 8 characters, each pair of
// characters one byte (first character the low four bits, second the high four; a character that is
// no hexadecimal digit counts 0; an odd last character is dropped).
QByteArray PackPassword(const QString &password);

// Request bodies (command code and arguments; multi-byte values big-endian).
namespace request {
QByteArray StatusRequest();
QByteArray EventHistory(quint16 start);
QByteArray SendConfiguration(quint8 type, QByteArrayView image, quint8 number, quint16 index);
QByteArray RequestConfiguration(quint8 type, quint8 number, quint16 index);
QByteArray EndSession();
QByteArray InitiateSession(const QString &password);
QByteArray WalkTest(quint16 start);
QByteArray DeviceStatus(quint8 selector, quint8 loop, quint16 index);
QByteArray DeviceSensitivity(quint8 selector, quint8 loop, quint16 index);
QByteArray AnalogStatus();
QByteArray ActualDevice(quint8 loop, quint16 index);
QByteArray LoopProgress(quint8 loop);
QByteArray MappingErrors(quint8 loop);
QByteArray MessageCounters(quint8 loop, quint8 firstDevice);
QByteArray ValidDeviceList(quint8 loop);
QByteArray InternalPointRange(quint8 category);
} // namespace request

// Gathers serial frames from deliveries of any size. Bytes outside a frame are dropped until 0x7E;
// each frame from 0x7E to 0x7C is handed on whole. A frame that grows past MaxFrameBytes without its
// end byte is dropped (reported through onOverflow) and the receiver waits for the next 0x7E.
class TFrameReceiver
{
public:
    void Deliver(QByteArrayView bytes, const std::function<void(const QByteArray &frame)> &onFrame,
                 const std::function<void()> &onOverflow = {});
    void Clear();
    bool InFrame() const { return FInFrame; }

private:
    QByteArray FBuffer;
    bool FInFrame = false;
};

// Cuts a TCP byte stream into bare packets by their 2-byte length field: every whole packet is handed
// on, the rest kept for the next delivery. A declared length below the length field and sequence
// byte (3) can never be met: the buffer is dropped and onBadLength told.
class TPacketStreamReceiver
{
public:
    void Deliver(QByteArrayView bytes, const std::function<void(const QByteArray &packet)> &onPacket,
                 const std::function<void()> &onBadLength = {});
    void Clear() { FBuffer.clear(); }
    qsizetype Buffered() const { return FBuffer.size(); }

private:
    QByteArray FBuffer;
};

// ---- Packet dumps ----

// Marks, per byte of a packet (CRC bytes included at packet size and packet size + 1), whether it is
// a secret that no dump may show: the password bytes of Initiate Session, the password fields of a
// panel image sent with Configuration Download or received in reply to a Configuration Upload of
// type 0, and the CRC of any packet holding such bytes. `received` tells a reply from a request;
// `lastRequest` is the last packet sent (which decides how a reply is read).
QList<bool> SecretPacketBytes(QByteArrayView packet, bool received, QByteArrayView lastRequest);

// The lines of a dump of `wire` (the bytes as written or read: a whole frame when `framed`, else a
// bare packet): each byte "[XX]" (upper-case hex), 16 to a line; a secret byte (see
// SecretPacketBytes) shows as "[**]", so the count of bytes stays the same.
QStringList PacketDumpLines(QByteArrayView wire, bool framed, bool received, QByteArrayView lastRequest);

} // namespace qorv
