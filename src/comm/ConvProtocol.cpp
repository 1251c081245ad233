/*
 * Turns requests into escaped, checksummed frames and received bytes back into checked payloads.
 * Outgoing, the convrequest builders all end in Payload, which sets the length byte, and ConvFrame
 * then adds the CRC, the escapes and the flags. Incoming, Feed cuts frames out of the stream,
 * ValidateFrame undoes the escapes and compares length and CRC, and the reply checks read the
 * payload it yields. The CRC is taken over unescaped bytes in both directions. Partial frames are
 * remembered between calls, so each stream needs a collector of its own.
 */
#include "ConvProtocol.h"

#include <QStringList>

#include <array>

namespace qorv {

namespace {

// The CRC of each high byte, one bit at a time, worked out once.
constexpr std::array<quint16, 256> ConvCrcTable = [] {
    std::array<quint16, 256> table{};
    // Entry 1 starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth drops that bit
    // and XORs in 0x1021, which is the entry's value.
    for (int byte = 0; byte < 256; ++byte) {
        quint16 crc = quint16(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
        table[byte] = crc;
    }
    return table;
}();

} // namespace

// One table lookup replaces eight single-bit shifts. Over 04 81 the register goes 0x0000, 0x4084,
// 0x4D6D, so the status request travels as 7E 04 81 4D 6D 7E.
quint16 ConvCrc16(QByteArrayView bytes)
{
    quint16 crc = 0;
    for (const char c : bytes)
        crc = quint16((crc << 8) ^ ConvCrcTable[((crc >> 8) ^ quint8(c)) & 0xFF]);
    return crc;
}

namespace {

void AppendEscaped(QByteArray& out, quint8 byte)
{
    // Escaping both values keeps 0x7E out of the frame's interior, which is what lets the
    // collector take any 0x7E as a boundary.
    if (byte == conv::FrameEscape || byte == conv::FrameFlag) {
        out.append(char(conv::FrameEscape));
        out.append(char(byte ^ 0x20));
    } else {
        out.append(char(byte));
    }
}

// Unescapes frame[*pos] (and its pair); false when the frame ends first.
bool ReadUnescaped(QByteArrayView inner, qsizetype& pos, quint8& out)
{
    if (pos >= inner.size())
        return false;
    const quint8 byte = quint8(inner[pos++]);
    if (byte != conv::FrameEscape) {
        out = byte;
        return true;
    }
    // An escape as the last inner byte has no partner; the read fails here instead of running past
    // the view.
    if (pos >= inner.size())
        return false;
    const quint8 next = quint8(inner[pos++]);
    out = next == 0x5D ? 0x7D : next == 0x5E ? 0x7E : 0x00;
    return true;
}

} // namespace

QByteArray ConvEscape(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + 4);
    for (const char c : bytes)
        AppendEscaped(out, quint8(c));
    return out;
}

QByteArray ConvFrame(QByteArrayView payload)
{
    const quint16 crc = ConvCrc16(payload);
    QByteArray frame;
    frame.reserve(payload.size() + 8);
    frame.append(char(conv::FrameFlag));
    for (const char c : payload)
        AppendEscaped(frame, quint8(c));
    // A CRC byte can itself be 0x7D or 0x7E, so both are escaped like the payload.
    AppendEscaped(frame, quint8(crc >> 8));
    AppendEscaped(frame, quint8(crc & 0xFF));
    frame.append(char(conv::FrameFlag));
    return frame;
}

TConvFrameCheck ValidateFrame(QByteArrayView frame)
{
    // The verdict starts as SizeError, so an early return that sets nothing else reports a size
    // error.
    TConvFrameCheck check;
    if (frame.size() < 4 || quint8(frame.front()) != conv::FrameFlag
        || quint8(frame.back()) != conv::FrameFlag)
        return check;
    const QByteArrayView inner = frame.sliced(1, frame.size() - 2);
    const qsizetype escapes = frame.count(char(conv::FrameEscape));
    qsizetype pos = 0;
    quint8 length = 0;
    // Flags and escape bytes are outside the length count: five counted bytes, one of them
    // escaped, arrive as 8 bytes, and 8 - 1 equals 5 + 2. A length of at least 3 keeps the loop
    // count below from going negative.
    if (!ReadUnescaped(inner, pos, length) || length < 3 || frame.size() - escapes != length + 2)
        return check;
    QByteArray payload;
    payload.reserve(length);
    payload.append(char(length));
    quint8 byte = 0;
    for (int i = 0; i < length - 3; ++i) {
        if (!ReadUnescaped(inner, pos, byte))
            return check;
        payload.append(char(byte));
    }
    quint8 hi = 0;
    quint8 lo = 0;
    if (!ReadUnescaped(inner, pos, hi) || !ReadUnescaped(inner, pos, lo) || pos != inner.size())
        return check;
    if (quint16((hi << 8) | lo) != ConvCrc16(payload)) {
        check.verdict = TConvFrameCheck::CrcError;
        return check;
    }
    // Only 05 FF 01 is singled out, and its payload is not handed on. A refusal with another
    // reason byte comes out as Good and is left for IsConvRefusal to recognise.
    if (payload.size() == 3 && quint8(payload[1]) == 0xFF && quint8(payload[2]) == 1) {
        check.verdict = TConvFrameCheck::RetransmitRequest;
        return check;
    }
    check.verdict = TConvFrameCheck::Good;
    check.payload = std::move(payload);
    return check;
}

int ConvFrameErrorCode(TConvFrameCheck::Verdict verdict)
{
    switch (verdict) {
    case TConvFrameCheck::SizeError: return 4;
    case TConvFrameCheck::CrcError: return 3;
    default: return 0;
    }
}

QString ConvFrameErrorText(TConvFrameCheck::Verdict verdict)
{
    switch (verdict) {
    case TConvFrameCheck::SizeError: return QStringLiteral("Packet Size Error");
    case TConvFrameCheck::CrcError: return QStringLiteral("Packet CRC Error");
    default: return {};
    }
}

// A frame split over several reads is completed by a later call, so one call may return no frame
// or several. They are still escaped and unchecked.
QList<QByteArray> TConvFrameCollector::Feed(QByteArrayView bytes)
{
    QList<QByteArray> frames;
    for (const char c : bytes) {
        if (!m_inFrame) {
            if (quint8(c) == conv::FrameFlag) {
                m_inFrame = true;
                m_frame = QByteArray(1, c);
            }
            continue;
        }
        m_frame.append(c);
        // The flag is tested before the size because a frame of exactly 512 bytes is allowed: its
        // last byte is the closing flag. Any other byte in that place means the frame is too long.
        if (quint8(c) == conv::FrameFlag) {
            frames.append(m_frame);
            Reset();
        } else if (m_frame.size() >= conv::MaxFrameBytes) {
            Reset();
        }
    }
    return frames;
}

void TConvFrameCollector::Reset()
{
    m_frame.clear();
    m_inFrame = false;
}

// "1234" is padded to "12340000" and packs to 21 43 00 00. The loop takes whole pairs, so without
// the even count a last character would be lost.
QByteArray PackConvPasscode(const QString& passcode)
{
    QString padded = passcode;
    while (padded.size() < 8 || padded.size() % 2 != 0)
        padded.append(QLatin1Char('0'));
    const auto digit = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return int(u - u'0');
        if (u >= u'a' && u <= u'f')
            return int(u - u'a' + 10);
        if (u >= u'A' && u <= u'F')
            return int(u - u'A' + 10);
        return 0;
    };
    QByteArray packed;
    for (qsizetype i = 0; i + 1 < padded.size(); i += 2)
        packed.append(char(digit(padded[i]) | (digit(padded[i + 1]) << 4)));
    return packed;
}

namespace convrequest {

namespace {
// The 3 covers the length byte and the two CRC bytes that ConvFrame appends later: a session
// request with four passcode bytes has length 1 + 4 + 3 = 8. Head and tail together must stay
// within 252 bytes to fit the one-byte length.
QByteArray Payload(std::initializer_list<quint8> head, QByteArrayView tail = {})
{
    QByteArray payload;
    payload.append(char(head.size() + tail.size() + 3));
    for (const quint8 b : head)
        payload.append(char(b));
    payload.append(tail);
    return payload;
}
} // namespace

QByteArray Status() { return Payload({conv::CmdStatus}); }
QByteArray Terminate() { return Payload({conv::CmdTerminate}); }

QByteArray InitiateSession(const QString& passcode)
{
    return Payload({conv::CmdInitiateSession}, PackConvPasscode(passcode));
}

QByteArray EventHistory(quint8 index) { return Payload({conv::CmdEventHistory, 0x00, index}); }

// The index goes high byte first, unlike the addresses in Write and Read, which go low byte first.
QByteArray WalkTest(quint16 index)
{
    return Payload({conv::CmdWalkTest, quint8(index >> 8), quint8(index & 0xFF), 0x01});
}

QByteArray ChangeAccessCode(const QString& passcode, bool secondFamilyDialer)
{
    // Low byte of the address; the 0x00 after it is the high byte. A passcode over eight
    // characters is cut to four packed bytes here, while InitiateSession sends them all.
    const quint8 address = secondFamilyDialer ? 0x95 : 0x70;
    return Payload({conv::CmdWrite, conv::BankDialer, address, 0x00},
                   PackConvPasscode(passcode).left(4));
}

QByteArray Write(quint8 bank, quint16 address, QByteArrayView data)
{
    return Payload({conv::CmdWrite, bank, quint8(address & 0xFF), quint8(address >> 8)}, data);
}

QByteArray Read(quint8 bank, quint16 address, quint8 count)
{
    return Payload({conv::CmdRead, bank, count, quint8(address & 0xFF), quint8(address >> 8)});
}

QByteArray WritePanelBlock(QByteArrayView block) { return Write(conv::BankPanel, 0, block); }

QByteArray ReadPanelBlock(bool secondFamily)
{
    return Read(conv::BankPanel, 0,
                quint8(secondFamily ? conv::SecondFamilyBlockSize : conv::FirstFamilyBlockSize));
}

} // namespace convrequest

bool IsConvRefusal(QByteArrayView payload)
{
    return payload.size() >= 2 && quint8(payload[0]) == 5 && quint8(payload[1]) == 0xFF;
}

// A byte is 0 to 255, so -1 cannot be mistaken for a result.
int ConvReplyResult(QByteArrayView payload)
{
    return payload.size() > 1 ? quint8(payload[1]) : -1;
}

int ConvReplyDetail(QByteArrayView payload)
{
    return payload.size() > 2 ? quint8(payload[2]) : -1;
}

QString ConvVersionText(QByteArrayView bytes)
{
    QStringList parts;
    // The cast keeps a byte above 0x7F from being formatted as a negative number where char is
    // signed.
    for (const char c : bytes)
        parts.append(QStringLiteral("%1").arg(quint8(c), 2, 16, QLatin1Char('0')).toUpper());
    return parts.join(QLatin1Char('.'));
}

} // namespace qorv
