/*
 * Converts between TFTP packets and their fields, and turns a requested name into the path of a
 * file to serve. The parsers reject a datagram that does not fit, and the builders put two-byte
 * words, high byte first, ahead of the payload. No state is kept between calls. A name from a
 * request goes through BareFileName before ResolveServedFile, which refuses one that still holds a
 * slash or backslash.
 */
#include "comm/Tftp.h"

#include <QDir>
#include <QFileInfo>

namespace qorv::tftp {

namespace {

quint16 Word(const QByteArray &bytes, qsizetype at)
{
    // The casts stop bytes from 0x80 up from sign-extending where char is signed: 01 80 gives 384.
    return quint16((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}

QByteArray WordBytes(quint16 value)
{
    QByteArray out(2, '\0');
    out[0] = char(value >> 8);
    out[1] = char(value & 0xFF);
    return out;
}

bool IsRegularFile(const QString &path)
{
    // isFile follows links, so a link to a file would pass it and has to be ruled out separately.
    const QFileInfo info(path);
    return info.exists() && !info.isSymLink() && info.isFile();
}

} // namespace

std::optional<TRequest> ParseRequest(const QByteArray &datagram)
{
    if (datagram.size() < 4)
        return std::nullopt;
    const quint16 opcode = Word(datagram, 0);
    if (opcode != opRRQ && opcode != opWRQ)
        return std::nullopt;
    const qsizetype nameEnd = datagram.indexOf('\0', 2);
    if (nameEnd < 0)
        return std::nullopt;
    const qsizetype modeEnd = datagram.indexOf('\0', nameEnd + 1);
    if (modeEnd < 0)
        return std::nullopt;
    // For 00 01 "a" 00 "octet" 00, nameEnd is 3 and modeEnd is 9, which gives "a" and "octet".
    TRequest request{TOpcode(opcode), QString::fromLatin1(datagram.mid(2, nameEnd - 2)),
                     QString::fromLatin1(datagram.mid(nameEnd + 1, modeEnd - nameEnd - 1)).toLower()};
    if (request.Mode != QLatin1String("octet") && request.Mode != QLatin1String("netascii"))
        return std::nullopt;
    return request;
}

std::optional<quint16> ParseAck(const QByteArray &datagram)
{
    if (datagram.size() < 4 || Word(datagram, 0) != opACK)
        return std::nullopt;
    return Word(datagram, 2);
}

bool IsError(const QByteArray &datagram) { return datagram.size() >= 4 && Word(datagram, 0) == opERROR; }

QByteArray DataPacket(quint16 block, const QByteArray &data) { return WordBytes(opDATA) + WordBytes(block) + data; }

QByteArray AckPacket(quint16 block) { return WordBytes(opACK) + WordBytes(block); }

QByteArray ErrorPacket(quint16 code, const QByteArray &message)
{
    return WordBytes(opERROR) + WordBytes(code) + message + '\0';
}

QByteArray RequestPacket(TOpcode opcode, const QByteArray &fileName, const QByteArray &mode)
{
    return WordBytes(opcode) + fileName + '\0' + mode + '\0';
}

QByteArray ToNetascii(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (const char c : bytes) {
        if (c == '\n')
            out += "\r\n";
        else if (c == '\r')
            out += QByteArray("\r\0", 2);
        else
            out += c;
    }
    return out;
}

QString BareFileName(const QString &requested)
{
    QString name = requested;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // With no separator both searches give -1 and the whole name is kept; "C:\fw/a.bin" is cut at
    // 5, leaving "a.bin".
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char(':')));
    return name.mid(cut + 1);
}

std::optional<QString> ResolveServedFile(const QString &folder, const QString &bareName)
{
    if (bareName.isEmpty() || bareName == QLatin1String(".") || bareName == QLatin1String("..")
        || bareName.contains(QLatin1Char('/')) || bareName.contains(QLatin1Char('\\')))
        return std::nullopt;
    const QDir dir(folder);
    const QString exact = dir.filePath(bareName);
    if (IsRegularFile(exact))
        return exact;
    // Reached only when the exact name is no regular file; among entries differing only in case,
    // the first listed wins.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &entry : entries)
        if (entry.compare(bareName, Qt::CaseInsensitive) == 0 && IsRegularFile(dir.filePath(entry)))
            return dir.filePath(entry);
    return std::nullopt;
}

} // namespace qorv::tftp
