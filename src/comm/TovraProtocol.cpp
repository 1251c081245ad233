/*
 * Converts between packets and the bytes on the link, in both directions. Outgoing, a request body
 * is given its header by MakePacket and, for the serial line, its CRC, stuffing and delimiters by
 * FramePacket. Incoming, TFrameReceiver collects a serial frame for UnframePacket to take apart,
 * while TPacketStreamReceiver cuts a TCP stream by length fields alone. The dump functions reuse
 * the same unstuffing to find which wire bytes must be masked. Just the two receivers keep state
 * between calls, so each needs its own instance per link and a Clear when old bytes no longer
 * count.
 */
#include "comm/TovraProtocol.h"

#include "foundation/BitArrayHelper.h"

#include <array>
#include <cstring>

namespace qorv {

namespace {

// Each entry is what one byte value leaves after eight steps, lowest bit first. Entry 128, for
// example, is shifted down to 1 in seven steps, and the eighth turns it into 0xA001.
constexpr std::array<quint16, 256> MakeCrcTable()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xA001 : value >> 1;
        table[i] = quint16(value);
    }
    return table;
}

constexpr std::array<quint16, 256> CrcTable = MakeCrcTable();

struct TCommandNameEntry
{
    quint8 Code;
    const char *Name;
};

// The order is free because CommandName compares the codes one by one. A new command needs an
// entry here to be named in dumps.
constexpr TCommandNameEntry CommandNames[] = {
    {cmdStatusRequest, "Status Request"},
    {cmdEventHistoryReport, "Event History Report"},
    {cmdConfigurationDownload, "Configuration Download"},
    {cmdConfigurationUpload, "Configuration Upload"},
    {cmdTerminateCommunications, "Terminate Communications"},
    {cmdInitiateSession, "Initiate Session"},
    {cmdWalkTestReport, "Walk Test Report"},
    {cmdDeviceStatusReport, "Device Status Report"},
    {cmdDeviceSensitivityReport, "Device Sensitivity/Maintenance Report"},
    {cmdAnalogSystemStatusReport, "Analog System Status Report"},
    {cmdFirmwareHeaderDownload, "Firmware Header Download"},
    {cmdFirmwareDownload, "Firmware Download"},
    {cmdFirmwareDownloadComplete, "Firmware Download Complete"},
    {cmdDeviceActualConfiguration, "Device Actual Configuration"},
    {cmdLoopProgressReport, "Loop Progress Report"},
    {cmdMappingErrorsReport, "Mapping Errors Report"},
    {cmdMessageCountersReport, "Message Counters Report"},
    {cmdValidDeviceListReport, "Valid Device List Report"},
    {cmdStartCli, "Start CLI"},
    {cmdLoopDeviceStatusReport, "Loop Device Status Report"},
    {cmdInternalPointRange, "Internal Point Range"},
    {cmdGetPanelDbVersion, "Get Panel DB Version"},
    {cmdDeviceDiagnosticsReport, "Device Diagnostics Report"},
};

void AppendWord(QByteArray &out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

// The command code comes first, so it lands at byte 3 of the packet once MakePacket has put the
// three header bytes before it; SecretPacketBytes relies on that position.
QByteArray Body(quint8 command, std::initializer_list<quint8> arguments = {})
{
    QByteArray body;
    body.reserve(int(arguments.size()) + 1);
    body.append(char(command));
    for (quint8 b : arguments)
        body.append(char(b));
    return body;
}

quint8 Hi(quint16 value) { return quint8(value >> 8); }
quint8 Lo(quint16 value) { return quint8(value & 0xFF); }

// A character that is no hexadecimal digit counts 0.
int HexDigit(QChar c) { return qMax(0, HexDigitValue(c)); }

// The cast matters where char is signed: bytes from 0x80 up would otherwise turn negative and
// spoil the shifts and comparisons that use them.
quint8 ByteAt(QByteArrayView bytes, qsizetype i) { return quint8(bytes[i]); }

} // namespace

// The table handles a whole byte per step. Empty input returns the preset 0x2112 unchanged.
quint16 PanelCrc16(QByteArrayView bytes)
{
    quint16 crc = 0x2112;
    for (char c : bytes)
        crc = quint16((crc >> 8) ^ CrcTable[(crc ^ quint8(c)) & 0xFF]);
    return crc;
}

QString CommandName(quint8 command)
{
    for (const TCommandNameEntry &entry : CommandNames)
        if (entry.Code == command)
            return QString::fromLatin1(entry.Name);
    return QStringLiteral("Unknown Command");
}

// The length field counts itself: sequence 5 with the one-byte body 0x81 gives 00 04 05 81.
QByteArray MakePacket(quint8 sequence, QByteArrayView body)
{
    // The assertion is gone in release builds, so callers must themselves keep the body to 65532
    // bytes; a longer one would wrap the 16-bit length.
    Q_ASSERT(body.size() + tovra::HeaderSize <= 0xFFFF);
    QByteArray packet;
    packet.reserve(body.size() + tovra::HeaderSize);
    AppendWord(packet, quint16(body.size() + tovra::HeaderSize));
    packet.append(char(sequence));
    packet.append(body);
    return packet;
}

int PacketLengthField(QByteArrayView packet)
{
    return packet.size() < 2 ? 0 : (ByteAt(packet, 0) << 8) | ByteAt(packet, 1);
}

bool PacketSizeMatches(QByteArrayView packet)
{
    return packet.size() >= tovra::HeaderSize && PacketLengthField(packet) == packet.size();
}

// Checking the exact size keeps a longer reply whose data merely start with 0xFF from being taken
// for a refusal.
bool IsRefusal(QByteArrayView packet)
{
    return packet.size() == 5 && PacketLengthField(packet) == 5 && ByteAt(packet, 3) == tovra::RefusalByte;
}

namespace {

// Writes `bytes` stuffed at `out` (room for twice their count); returns the end of what was written.
char *Stuff(char *out, QByteArrayView bytes)
{
    for (char c : bytes) {
        const quint8 b = quint8(c);
        // Flipping bit 5 turns the three reserved values into ordinary ones (0x7E goes out as 7D
        // 5E). No start or end byte is left inside the content, which lets TFrameReceiver find the
        // frame's end by a plain search.
        if (b == tovra::FrameEnd || b == tovra::FrameEscape || b == tovra::FrameStart) {
            *out++ = char(tovra::FrameEscape);
            *out++ = char(b ^ 0x20);
        } else {
            *out++ = c;
        }
    }
    return out;
}

} // namespace

// Grows the array to the worst case, then cuts it back to what was written; earlier content stays.
// The input must not be a view into the same array, since resizing may move its storage.
void AppendStuffed(QByteArray &out, QByteArrayView bytes)
{
    const qsizetype start = out.size();
    out.resize(start + 2 * bytes.size());
    char *end = Stuff(out.data() + start, bytes);
    out.truncate(end - out.constData());
}

QByteArray FramePacket(QByteArrayView packet)
{
    // The CRC covers the packet before stuffing, and its own two bytes are stuffed as well,
    // because either may equal a reserved value.
    const quint16 crc = PanelCrc16(packet);
    const char crcBytes[2] = {char(Hi(crc)), char(Lo(crc))};
    // Six extra bytes: start, end and two CRC bytes that may each double. The largest packet,
    // 65535 bytes, thus needs 131076, which is MaxFrameBytes.
    QByteArray frame(2 * packet.size() + 6, Qt::Uninitialized);
    char *out = frame.data();
    *out++ = char(tovra::FrameStart);
    out = Stuff(out, packet);
    out = Stuff(out, QByteArrayView(crcBytes, 2));
    *out++ = char(tovra::FrameEnd);
    frame.truncate(out - frame.constData());
    return frame;
}

namespace {

// Unstuffs the bytes between start and end byte; `wireIndexOf`, when given, receives for each
// unstuffed byte the index of its first wire byte, and one more entry: the index after the last.
QByteArray Unstuff(QByteArrayView frame, QList<qsizetype> *wireIndexOf)
{
    qsizetype begin = 0, end = frame.size();
    if (end > 0 && ByteAt(frame, 0) == tovra::FrameStart)
        begin = 1;
    // The comparison with begin keeps an empty frame from being read before its first byte, and
    // the content length from going negative.
    if (end > begin && ByteAt(frame, end - 1) == tovra::FrameEnd)
        --end;
    QByteArray out(end - begin, Qt::Uninitialized);
    char *o = out.data();
    for (qsizetype i = begin; i < end; ++i) {
        // Recorded before the escape's second byte is consumed, so a pair is known by its first
        // byte. For 7E 41 7D 5E 42 7C the entries are 1, 2, 4 and the closing 5.
        if (wireIndexOf)
            wireIndexOf->append(i);
        quint8 b = ByteAt(frame, i);
        // An escape with nothing after it inside the frame has no partner to decode and stays
        // 0x7D.
        if (b == tovra::FrameEscape && i + 1 < end) {
            const quint8 next = ByteAt(frame, ++i);
            b = (next == 0x5C || next == 0x5D || next == 0x5E) ? quint8(next ^ 0x20) : 0x00;
        }
        *o++ = char(b);
    }
    out.truncate(o - out.constData());
    if (wireIndexOf)
        wireIndexOf->append(end);
    return out;
}

} // namespace

// Splits without judging: a wrong CRC is still returned, and the caller asks CrcMatches. With
// fewer than two content bytes, whatever there is stays in Packet.
TUnframedPacket UnframePacket(QByteArrayView frame)
{
    TUnframedPacket result;
    QByteArray content = Unstuff(frame, nullptr);
    if (content.size() >= 2) {
        result.HasCrc = true;
        result.ReceivedCrc = quint16((ByteAt(content, content.size() - 2) << 8) | ByteAt(content, content.size() - 1));
        content.chop(2);
    }
    result.Packet = std::move(content);
    return result;
}

// The low half of each byte comes first: "1234" is padded to "12340000" and gives 21 43 00 00.
// Longer passwords are not cut, so ten characters give five bytes.
QByteArray PackPassword(const QString &password)
{
    QString text = password;
    if (text.size() < 8)
        text = text.leftJustified(8, QLatin1Char('0'));
    QByteArray packed;
    packed.reserve(text.size() / 2);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2)
        packed.append(char(HexDigit(text[i]) | (HexDigit(text[i + 1]) << 4)));
    return packed;
}

namespace request {

QByteArray StatusRequest() { return Body(cmdStatusRequest); }
QByteArray EventHistory(quint16 start) { return Body(cmdEventHistoryReport, {Hi(start), Lo(start), 3}); }

// The image comes second in the parameters but last on the wire. Four arguments precede it, so it
// starts at packet byte 8, the offset SecretPacketBytes counts from; the two must change together.
QByteArray SendConfiguration(quint8 type, QByteArrayView image, quint8 number, quint16 index)
{
    QByteArray body = Body(cmdConfigurationDownload, {type, number, Hi(index), Lo(index)});
    body.append(image);
    return body;
}

// The type ends up at packet byte 4, where SecretPacketBytes looks in the last request to tell
// whether the reply is a panel image.
QByteArray RequestConfiguration(quint8 type, quint8 number, quint16 index)
{
    return Body(cmdConfigurationUpload, {type, number, Hi(index), Lo(index)});
}

QByteArray EndSession() { return Body(cmdTerminateCommunications, {0}); }

QByteArray InitiateSession(const QString &password)
{
    QByteArray body = Body(cmdInitiateSession);
    body.append(PackPassword(password));
    return body;
}

QByteArray WalkTest(quint16 start) { return Body(cmdWalkTestReport, {Hi(start), Lo(start), 3}); }
// Index 300 is sent as 01 2C. DeviceSensitivity uses the same argument layout under its own
// command code.
QByteArray DeviceStatus(quint8 selector, quint8 loop, quint16 index)
{
    return Body(cmdDeviceStatusReport, {selector, loop, Hi(index), Lo(index), 4});
}
QByteArray DeviceSensitivity(quint8 selector, quint8 loop, quint16 index)
{
    return Body(cmdDeviceSensitivityReport, {selector, loop, Hi(index), Lo(index), 4});
}
QByteArray AnalogStatus() { return Body(cmdAnalogSystemStatusReport); }
QByteArray ActualDevice(quint8 loop, quint16 index) { return Body(cmdDeviceActualConfiguration, {loop, Hi(index), Lo(index)}); }
QByteArray LoopProgress(quint8 loop) { return Body(cmdLoopProgressReport, {loop}); }
QByteArray MappingErrors(quint8 loop) { return Body(cmdMappingErrorsReport, {loop}); }
QByteArray MessageCounters(quint8 loop, quint8 firstDevice) { return Body(cmdMessageCountersReport, {loop, firstDevice}); }
QByteArray ValidDeviceList(quint8 loop) { return Body(cmdValidDeviceListReport, {loop}); }
QByteArray InternalPointRange(quint8 category) { return Body(cmdInternalPointRange, {category}); }

} // namespace request

// One delivery may hold part of a frame or several frames, so onFrame can run any number of times
// per call.
void TFrameReceiver::Deliver(QByteArrayView bytes, const std::function<void(const QByteArray &)> &onFrame,
                             const std::function<void()> &onOverflow)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        if (!FInFrame) {
            const void *start = std::memchr(p, tovra::FrameStart, size_t(end - p));
            if (!start)
                return;
            p = static_cast<const char *>(start);
            FBuffer.clear();
            FInFrame = true;
            FBuffer.append(*p++);
            continue;
        }
        const void *stop = std::memchr(p, tovra::FrameEnd, size_t(end - p));
        const char *last = stop ? static_cast<const char *>(stop) + 1 : end;
        const qsizetype room = tovra::MaxFrameBytes - FBuffer.size();
        if (last - p > room) {
            // Too long to be a frame: drop what was gathered and look for the next start byte from
            // the first byte that did not fit.
            p += room;
            // If the buffer was already full, room is 0 and p has not moved. Leaving the in-frame
            // state sends the next turn to the start-byte search, so the loop still gets on.
            Clear();
            if (onOverflow)
                onOverflow();
            continue;
        }
        FBuffer.append(p, last - p);
        p = last;
        if (stop) {
            // The copy and the reset come before the callback, so a handler that calls Clear
            // neither loses its frame nor upsets the receiver.
            const QByteArray frame = FBuffer;
            Clear();
            onFrame(frame);
        }
    }
}

void TPacketStreamReceiver::Deliver(QByteArrayView bytes, const std::function<void(const QByteArray &)> &onPacket,
                                    const std::function<void()> &onBadLength)
{
    FBuffer.append(bytes);
    while (FBuffer.size() >= 2) {
        const int length = PacketLengthField(FBuffer);
        // Without this check a length of 0 would remove nothing below and hand on empty packets
        // without end.
        if (length < tovra::HeaderSize) {
            FBuffer.clear();
            if (onBadLength)
                onBadLength();
            return;
        }
        if (FBuffer.size() < length)
            return;
        const QByteArray packet = FBuffer.left(length);
        // Removed before the callback runs, so a handler that clears the buffer does not cause
        // bytes of a later packet to be cut off. After 00 04 05 81 00 03 the last two bytes stay,
        // waiting for their sequence byte.
        FBuffer.remove(0, length);
        onPacket(packet);
    }
}

void TFrameReceiver::Clear()
{
    FBuffer.clear();
    FInFrame = false;
}

QList<bool> SecretPacketBytes(QByteArrayView packet, bool received, QByteArrayView lastRequest)
{
    const qsizetype size = packet.size();
    QList<bool> secret(size + 2, false);
    // Marks are clipped to the packet's size, so a short packet is no error. The CRC is hidden as
    // soon as one byte is, because it is computed from the hidden bytes and would hint at them.
    auto mark = [&](qsizetype from, qsizetype count) {
        bool any = false;
        for (qsizetype i = from; i < from + count && i < size; ++i)
            secret[i] = any = true;
        if (any)
            secret[size] = secret[size + 1] = true;
    };
    const int imageAtRequest = 8;  // Configuration Download: image after code, type, number, index
    const int imageAtReply = 3;    // a reply's data start right after the sequence byte
    if (!received && size > 3) {
        const quint8 command = ByteAt(packet, 3);
        if (command == cmdInitiateSession)
            mark(4, size - 4);
        else if (command == cmdConfigurationDownload && size > 4 && ByteAt(packet, 4) == 0)
            mark(imageAtRequest + tovra::PanelImagePasswordOffset, tovra::PanelImagePasswordSize);
    } else if (received && lastRequest.size() > 4 && ByteAt(lastRequest, 3) == cmdConfigurationUpload
               && ByteAt(lastRequest, 4) == 0) {
        // Covers reply bytes 66 to 71 (3 + 63, six bytes); in a download request the same fields
        // lie at 71 to 76. A five-byte refusal is too short to have any marked.
        mark(imageAtReply + tovra::PanelImagePasswordOffset, tovra::PanelImagePasswordSize);
    }
    return secret;
}

QStringList PacketDumpLines(QByteArrayView wire, bool framed, bool received, QByteArrayView lastRequest)
{
    QList<bool> wireSecret(wire.size(), false);
    if (framed) {
        QList<qsizetype> wireIndexOf;
        const QByteArray content = Unstuff(wire, &wireIndexOf);
        // With under two content bytes the packet counts as empty; the flag list still has its two
        // CRC entries, enough for the loop below.
        const qsizetype packetSize = qMax<qsizetype>(0, content.size() - 2);
        const QList<bool> secret = SecretPacketBytes(QByteArrayView(content).first(packetSize), received, lastRequest);
        for (qsizetype i = 0; i < content.size(); ++i) {
            if (!secret[i])
                continue;
            // Both wire bytes of a stuffed pair.
            for (qsizetype w = wireIndexOf[i]; w < wireIndexOf[i + 1]; ++w)
                wireSecret[w] = true;
        }
    } else {
        // A bare packet has no CRC, so the last two flags go unused.
        const QList<bool> secret = SecretPacketBytes(wire, received, lastRequest);
        for (qsizetype i = 0; i < wire.size(); ++i)
            wireSecret[i] = secret[i];
    }
    static const char hex[] = "0123456789ABCDEF";
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < wire.size(); ++i) {
        if (wireSecret[i]) {
            line += QLatin1String("[**]");
        } else {
            const quint8 b = ByteAt(wire, i);
            const char text[4] = {'[', hex[b >> 4], hex[b & 15], ']'};
            line += QLatin1String(text, 4);
        }
        if ((i + 1) % 16 == 0) {
            lines.append(line);
            line.clear();
        }
    }
    // Only a part-filled line is left here: 32 bytes give two lines and no empty third, and no
    // bytes give no lines.
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace qorv
