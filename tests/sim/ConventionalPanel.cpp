/*
 * Simulates the panel's end of a framed serial protocol for tests. Received bytes pass through a
 * per-channel collector that cuts out what lies between two flag bytes, undoes the escaping and
 * checks length and CRC; the request then goes to a command switch that reads or changes the
 * panel's memory banks. A scripted fault is fetched once per valid request and shapes the reply on
 * its way out. Control lines set the identity, password, history and faults that later replies
 * draw on. No session state is kept, so commands are answered whether or not a session was opened
 * first.
 */
#include "ConventionalPanel.h"

#include "SimText.h"
#include "SimTransport.h"

namespace {

constexpr quint8 ConvFlag = 0x7E, ConvEscape = 0x7D;

// Works bitwise from the high bit down, starting at 0. For the single byte 0x01 the register
// starts as 0x0100, seven shifts make it 0x8000, and the eighth shifts that bit out and leaves
// 0x1021.
quint16 ConvCrc(const QByteArray &bytes)
{
    quint16 crc = 0;
    for (char c : bytes) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// Escapes both special bytes so that a flag on the wire can only be a frame boundary: 7E goes out
// as 7D 5E, and 7D as 7D 5D.
QByteArray ConvFramed(const QByteArray &payloadWithCrc)
{
    QByteArray out(1, char(ConvFlag));
    for (char c : payloadWithCrc) {
        if (quint8(c) == ConvFlag || quint8(c) == ConvEscape) {
            out += char(ConvEscape);
            out += char(quint8(c) ^ 0x20);
        } else {
            out += c;
        }
    }
    return out + char(ConvFlag);
}

QByteArray ConvUnescaped(const QByteArray &bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        quint8 b = quint8(bytes[i]);
        // An escape with nothing after it is kept as an ordinary byte, which avoids reading past
        // the end.
        if (b == ConvEscape && i + 1 < bytes.size())
            b = quint8(bytes[++i]) ^ 0x20;
        out += char(b);
    }
    return out;
}

} // namespace

void ConventionalPanel::AddChannel(SimTransport *channel, bool framed)
{
    if (!framed)
        return; // the conventional panels have no network side
    // Creates the channel's entry with its default state, outside any frame.
    FChannels[channel];
    connect(channel, &SimTransport::Received, this, [this, channel](const QByteArray &b) { Receive(channel, b); });
}

// Flags alternate between opening and closing, so each frame needs its own pair, and bytes between
// frames are dropped. The state outlives the call, so a frame may arrive in several pieces.
void ConventionalPanel::Receive(SimTransport *channel, const QByteArray &bytes)
{
    Channel &state = FChannels[channel];
    for (char c : bytes) {
        if (quint8(c) != ConvFlag) {
            if (state.InFrame)
                state.Buffer += c;
            continue;
        }
        if (state.InFrame) {
            state.InFrame = false;
            // Unescaping must wait until the frame has been cut out, or an escaped 7E would look
            // like a boundary.
            FrameArrived(channel, ConvUnescaped(state.Buffer));
        } else {
            state.InFrame = true;
            state.Buffer.clear();
        }
    }
}

void ConventionalPanel::FrameArrived(SimTransport *channel, const QByteArray &content)
{
    // The length byte counts the whole content, itself and the two CRC bytes included, so the
    // shortest request is 4: length, command, CRC. Frames refused here or by the CRC check get no
    // reply and use up no fault.
    if (content.size() < 4 || quint8(content[0]) != content.size()) {
        emit Log(QStringLiteral("bad frame length"));
        return;
    }
    const QByteArray payload = content.left(content.size() - 2);
    if (ConvCrc(payload) != quint16(quint8(content[content.size() - 2]) << 8 | quint8(content.back()))) {
        emit Log(QStringLiteral("bad frame crc"));
        return;
    }
    const quint8 command = quint8(payload[1]);
    // Write: bank lo hi; read: bank count lo hi.
    const int low = command == 0x83 ? 3 : 4;
    // Requires both address bytes to be present before they are read. The address is low byte
    // first: 34 01 gives 52 + 256 = 308.
    const bool memory = (command == 0x83 || command == 0x84) && payload.size() > low + 1;
    const int address = memory ? quint8(payload[low]) + 256 * quint8(payload[low + 1]) : 0;
    // Taken before the log line, so that a dropped request leaves no trace in the log, although it
    // still uses up its fault.
    Fault fault = FFaults.Take(command);
    if (fault.Kind == FaultKind::Drop)
        return;
    emit Log(QStringLiteral("request cmd %1 bank %2 address %3 length %4")
                 .arg(command)
                 .arg(memory ? QString::number(quint8(payload[2])) : QStringLiteral("-"),
                      memory ? QString::number(address) : QStringLiteral("-"))
                 .arg(payload.size() + 2));
    // Runs before the fault is acted on, so a write that then meets silence, a disconnect or a
    // nack has still changed the bank.
    QByteArray data = Answer(payload, fault);
    switch (fault.Kind) {
    case FaultKind::Silence:
        return;
    case FaultKind::Disconnect:
        // Forgets the framing state first, so that the next connection starts outside a frame.
        FChannels[channel] = Channel{};
        channel->Disconnect();
        emit Log(channel->Name() + QStringLiteral(" disconnected"));
        return;
    case FaultKind::Nack:
        data = QByteArray(1, char(0xFF)) + char(fault.Argument);
        break;
    case FaultKind::Retransmit:
        data = QByteArray("\xFF\x01", 2);
        break;
    // Other kinds send the normal answer; WrongEcho has already been applied in Answer.
    default:
        break;
    }
    // The 3 stands for the length byte and the two CRC bytes: the 31 status bytes give 34. The CRC
    // is computed after this, so a BadLength reply carries a CRC that matches its wrong length.
    QByteArray reply(1, char(data.size() + 3 + (fault.Kind == FaultKind::BadLength ? 1 : 0)));
    reply += data;
    quint16 crc = ConvCrc(reply);
    if (fault.Kind == FaultKind::BadCrc)
        crc ^= 0xFFFF;
    reply += char(crc >> 8);
    reply += char(crc & 0xFF);
    channel->Send(ConvFramed(reply));
}

QByteArray ConventionalPanel::Answer(const QByteArray &payload, const Fault &fault)
{
    const quint8 command = quint8(payload[1]);
    const QByteArray arguments = payload.mid(2);
    switch (command) {
    case 0x86:
        // Compares the whole argument, so a passcode of the wrong length fails too. The explicit
        // sizes on the literals are needed because a zero byte would otherwise end them.
        if (arguments != Packed(FPassword))
            return QByteArray("\xFF\x03", 2);
        return FCallback ? QByteArray("\x00\x02", 2) : QByteArray("\x00\x01", 2);
    case 0x81: {
        // Bytes not set below, such as index 4 between firmware and dialer, stay zero.
        QByteArray status(31, '\0');
        status[0] = char(FModel);
        for (int i = 0; i < 3; ++i) {
            status[1 + i] = char(FFirmware[i]);
            status[5 + i] = char(FDialer[i]);
        }
        status[8] = char(FJumper);
        return status;
    }
    case 0x83: {
        if (arguments.size() < 3 || quint8(arguments[0]) > 1)
            return QByteArray("\xFF\x02", 2);
        const int bank = quint8(arguments[0]);
        const int address = quint8(arguments[1]) + 256 * quint8(arguments[2]);
        QByteArray data = arguments.mid(3);
        // A write that would cross the end of the bank is refused whole. In the 512-byte bank 0,
        // two bytes at 510 fit and three do not.
        if (address + data.size() > FBanks[bank].size())
            return QByteArray("\xFF\x02", 2);
        // Replaces as many bytes as it inserts, which keeps the bank's size fixed.
        FBanks[bank].replace(address, data.size(), data);
        if (bank == 1)
            return QByteArray(1, '\0');
        // The bank already holds the right data; only the echo is altered, by the lowest bit of
        // its middle byte (index 2 of 4).
        if (fault.Kind == FaultKind::WrongEcho && !data.isEmpty())
            data[data.size() / 2] = char(data[data.size() / 2] ^ 0x01);
        return data + Remote();
    }
    case 0x84: {
        if (arguments.size() < 4 || quint8(arguments[0]) > 1)
            return QByteArray("\xFF\x02", 2);
        const int bank = quint8(arguments[0]);
        const int count = quint8(arguments[1]);
        const int address = quint8(arguments[2]) + 256 * quint8(arguments[3]);
        if (address + count > FBanks[bank].size())
            return QByteArray("\xFF\x02", 2);
        return FBanks[bank].mid(address, count) + (bank == 0 ? Remote() : QByteArray());
    }
    case 0x82: {
        // Only the second argument byte selects the page. Index 1 answers with page number 2 and
        // records 2 and 3; past the end of the history the page number comes alone.
        const int index = arguments.size() >= 2 ? quint8(arguments[1]) : 0;
        QByteArray page(1, char(index + 1));
        for (int i = index * 2; i < FHistory.size() && i < index * 2 + 2; ++i)
            page += FHistory[i];
        return page;
    }
    case 0x85:
        return QByteArray(1, '\0');
    default:
        return QByteArray("\xFF\x02", 2);
    }
}

QByteArray ConventionalPanel::Remote() const
{
    return QByteArray(1, char(FRemote[0])) + char(FRemote[1]);
}

// A line whose numbers do not parse fails its condition and falls through to the error at the end.
bool ConventionalPanel::Control(const QStringList &words, QString &error)
{
    const QString verb = words.value(0);
    const QString what = words.value(1);
    const bool set = verb == QLatin1String("set");
    if (set && what == QLatin1String("model") && ParseInts(words, 2, &FModel, 1))
        return true;
    if (set && what == QLatin1String("firmware") && ParseInts(words, 2, FFirmware, 3))
        return true;
    if (set && what == QLatin1String("dialer") && ParseInts(words, 2, FDialer, 3))
        return true;
    if (set && what == QLatin1String("jumper") && ParseInts(words, 2, &FJumper, 1))
        return true;
    if (set && what == QLatin1String("remote") && ParseInts(words, 2, FRemote, 2))
        return true;
    if (set && what == QLatin1String("password") && words.size() <= 3) {
        // Without a third word this sets an empty password.
        FPassword = words.value(2);
        return true;
    }
    if (set && what == QLatin1String("callback") && words.size() == 3) {
        FCallback = words[2] == QLatin1String("on");
        return true;
    }
    if (verb == QLatin1String("history") && words.size() == 2) {
        const QByteArray record = QByteArray::fromHex(words[1].toLatin1());
        // The length is checked on the decoded bytes, so only records of exactly 8 bytes enter the
        // history.
        if (record.size() == 8) {
            FHistory.append(record);
            return true;
        }
    }
    if (verb == QLatin1String("fault"))
        return FFaults.Add(words.mid(1), error);
    if (verb == QLatin1String("clear") && words.size() == 1) {
        // Removes the pending faults only; banks, history and settings stay.
        FFaults.Clear();
        return true;
    }
    error = QStringLiteral("not understood");
    return false;
}

#include "moc_ConventionalPanel.cpp"
