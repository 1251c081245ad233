#pragma once
// The trivial file transfer protocol (RFC 1350) as plain functions over bytes, for the firmware
// server: the packets it reads and writes, the netascii conversion, and the lookup of a requested
// name in the served folder.
#include <QByteArray>
#include <QString>

#include <optional>

namespace qorv::tftp {

enum TOpcode : quint16 { opRRQ = 1, opWRQ = 2, opDATA = 3, opACK = 4, opERROR = 5 };

inline constexpr int BlockSize = 512;

enum TErrorCode : quint16 {
    errNotDefined = 0,
    errFileNotFound = 1,
    errAccessViolation = 2,
    errIllegalOperation = 4,
    errUnknownTransferId = 5,
};

struct TRequest
{
    TOpcode Opcode;
    QString FileName;
    QString Mode; // lower case: "octet" or "netascii"
};

// A read or write request; nothing when the datagram is no well-formed request (options after the
// mode, RFC 2347, are ignored).
std::optional<TRequest> ParseRequest(const QByteArray &datagram);
// The block number of an ACK; nothing for any other datagram.
std::optional<quint16> ParseAck(const QByteArray &datagram);
bool IsError(const QByteArray &datagram);

QByteArray DataPacket(quint16 block, const QByteArray &data);
QByteArray AckPacket(quint16 block);
QByteArray ErrorPacket(quint16 code, const QByteArray &message);
QByteArray RequestPacket(TOpcode opcode, const QByteArray &fileName, const QByteArray &mode);

// netascii on the wire: every LF as CR LF, every CR as CR NUL.
QByteArray ToNetascii(const QByteArray &bytes);

// The bare file name of a requested name: "/" read as "\", then the part after the last "\" or ":".
QString BareFileName(const QString &requested);

// The path of the file to serve for a bare name in the folder: the exact name first, then a
// case-blind match. Nothing for "", "." and "..", and for anything but a regular file (a folder, a
// link, a device).
std::optional<QString> ResolveServedFile(const QString &folder, const QString &bareName);

} // namespace qorv::tftp
