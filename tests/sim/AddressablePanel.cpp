/*
 * Plays the panel's side of a request and reply protocol over its SimTransport channels. Received
 * bytes are gathered per channel, cut into packets by length field or by frame marks, and checked;
 * PacketArrived then logs the request, has Answer work out the reply data, and wraps and sends it.
 * A fault looked up for the command can suppress, spoil or split that reply. Buffers belong to a
 * channel, while the image store, fixed answers and settings are shared by all channels. Control
 * changes this shared state, and Load and Dump move images between the store and files.
 */
#include "AddressablePanel.h"

#include "SimText.h"
#include "SimTransport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Start and End are the borders of a frame, so none of these three values may appear unescaped in
// its content.
constexpr quint8 Start = 0x7E, End = 0x7C, Escape = 0x7D;

// CRC-16 of the reflected polynomial 0xA001 from 0x2112, bit by bit.
quint16 Crc(const QByteArray &bytes)
{
    quint16 crc = 0x2112;
    for (char c : bytes) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise spread its
        // sign into the high half. Example: 0x2112 with byte 0x12 gives 0x2100, whose eight low
        // bits are 0, so eight plain shifts leave 0x0021.
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// The code byte after Escape is the original with bit 0x20 cleared: 7C becomes 7D 5C, 7D becomes
// 7D 5D and 7E becomes 7D 5E.
QByteArray Escaped(const QByteArray &bytes)
{
    QByteArray out;
    for (char c : bytes) {
        const quint8 b = quint8(c);
        if (b == Start || b == End || b == Escape) {
            out += char(Escape);
            out += char(b == End ? 0x5C : b == Escape ? 0x5D : 0x5E);
        } else {
            out += c;
        }
    }
    return out;
}

// Reverses Escaped. An unknown code byte turns into 0, and an Escape with nothing after it is kept
// as it stands, so the look-ahead never reads past the end.
QByteArray Unescaped(const QByteArray &bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        quint8 b = quint8(bytes[i]);
        if (b == Escape && i + 1 < bytes.size()) {
            const quint8 next = quint8(bytes[++i]);
            b = next == 0x5C ? End : next == 0x5D ? Escape : next == 0x5E ? Start : 0;
        }
        out += char(b);
    }
    return out;
}

// High byte first: 01 2C is 1 * 256 + 44 = 300. The caller must make sure that both bytes exist.
int Word(const QByteArray &bytes, qsizetype at) { return quint8(bytes[at]) * 256 + quint8(bytes[at + 1]); }

// Dump puts this text into its file names and Load rebuilds it from them, so the format must stay
// the same in all three places.
QString Key(int type, int number, int index)
{
    return QStringLiteral("%1-%2-%3").arg(type).arg(number).arg(index);
}

// Overwrites two bytes already in the array, high byte first: 2024 becomes 07 E8. Bits above the
// low 16 are lost.
void PutWord(QByteArray &bytes, qsizetype at, int value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value & 0xFF);
}

// A report record of Size bytes: the device index and loop first, Text at TextAt padded with blanks.
QByteArray ReportRecord(int size, int index, int loop, qsizetype textAt, const QString &text)
{
    // The text is padded or cut to exactly this width, so the replacement keeps the record at its
    // size. The caller has to leave 41 bytes from textAt on.
    constexpr int TextSize = 41;
    QByteArray record(size, '\0');
    PutWord(record, 0, index);
    record[2] = char(loop);
    record.replace(textAt, TextSize, text.toLatin1().leftJustified(TextSize, ' ', true));
    return record;
}

} // namespace

// Call it once per channel: a second call would connect Receive again, and the same bytes would be
// handled twice.
void AddressablePanel::AddChannel(SimTransport *channel, bool framed)
{
    FChannels[channel].Framed = framed;
    connect(channel, &SimTransport::Received, this, [this, channel](const QByteArray &b) { Receive(channel, b); });
}

void AddressablePanel::Receive(SimTransport *channel, const QByteArray &bytes)
{
    Channel &state = FChannels[channel];
    if (!state.Framed) {
        // Bare packets: gathered until the length field is reached.
        state.Buffer += bytes;
        // A length below 4 cannot cover the length field, sequence and command. With no usable
        // packet border, what was gathered is dropped.
        if (state.Buffer.size() >= 2 && Word(state.Buffer, 0) < 4) {
            emit Log(QStringLiteral("bad packet length"));
            state.Buffer.clear();
        }
        // One delivery may hold several packets or only part of one; an incomplete rest waits in
        // the buffer for the next call.
        while (state.Buffer.size() >= 2 && Word(state.Buffer, 0) >= 4 && state.Buffer.size() >= Word(state.Buffer, 0)) {
            const QByteArray packet = state.Buffer.left(Word(state.Buffer, 0));
            // Removed before it is handled, because a Disconnect fault clears the buffer on the
            // way; the loop then finds it empty and ends.
            state.Buffer.remove(0, packet.size());
            PacketArrived(channel, packet);
        }
        return;
    }
    for (char c : bytes) {
        const quint8 b = quint8(c);
        // InFrame and Buffer live in the channel, so a frame may be spread over several
        // deliveries. Bytes outside a frame are skipped.
        if (!state.InFrame) {
            if (b == Start) {
                state.InFrame = true;
                state.Buffer.clear();
            }
            continue;
        }
        if (b == End) {
            state.InFrame = false;
            // Unescaping waits until the border is found: an End value in the content travels as
            // 7D 5C, so a raw End can only close the frame.
            FrameArrived(channel, Unescaped(state.Buffer));
        } else {
            state.Buffer += c;
        }
    }
}

void AddressablePanel::FrameArrived(SimTransport *channel, const QByteArray &content)
{
    // Makes sure the two CRC bytes can be read from the tail. Five bytes leave a packet of three,
    // which PacketArrived turns away if the CRC matches.
    if (content.size() < 5) {
        emit Log(QStringLiteral("bad frame short"));
        return;
    }
    const QByteArray packet = content.left(content.size() - 2);
    if (Crc(packet) != Word(content, content.size() - 2)) {
        emit Log(QStringLiteral("bad frame crc"));
        return;
    }
    PacketArrived(channel, packet);
}

// A request is two length bytes that count the whole packet, a sequence, a command and the
// arguments: 00 04 01 81 is command 129 with sequence 1 and no arguments. Both kinds of channel
// end up here.
void AddressablePanel::PacketArrived(SimTransport *channel, const QByteArray &packet)
{
    if (packet.size() < 4 || Word(packet, 0) != packet.size()) {
        emit Log(QStringLiteral("bad packet length"));
        return;
    }
    const quint8 sequence = quint8(packet[2]);
    const quint8 command = quint8(packet[3]);
    const QByteArray arguments = packet.mid(4);
    Fault fault = FFaults.Take(command);
    // Drop acts before the log and before Answer, so the request leaves no trace in either;
    // Silence below only withholds the reply.
    if (fault.Kind == FaultKind::Drop)
        return;
    const bool image = (command == 131 || command == 132) && arguments.size() >= 4;
    const auto field = [&](int value) { return image ? QString::number(value) : QStringLiteral("-"); };
    // The password (134) stays out of the log.
    const bool logArguments = !image && command != 134 && !arguments.isEmpty();
    // The conditions inside the calls are needed because arguments are evaluated before field
    // runs; without them a short request would be read past its end.
    emit Log(QStringLiteral("request seq %1 cmd %2 type %3 number %4 index %5 length %6")
                 .arg(sequence).arg(command)
                 .arg(field(image ? quint8(arguments[0]) : 0), field(image ? quint8(arguments[1]) : 0),
                      field(image ? Word(arguments, 2) : 0))
                 .arg(packet.size())
             + (logArguments ? QStringLiteral(" arguments ") + QString::fromLatin1(arguments.toHex()) : QString()));
    // Runs before the fault is applied, so an image is stored or an account stepped even when the
    // reply is then withheld or replaced.
    QByteArray data = Answer(command, arguments);
    switch (fault.Kind) {
    case FaultKind::Silence:
        return;
    case FaultKind::Disconnect:
        // Resets the reception state so that half a packet from before the break is not joined to
        // what comes after it.
        FChannels[channel].Buffer.clear();
        FChannels[channel].InFrame = false;
        channel->Disconnect();
        emit Log(channel->Name() + QStringLiteral(" disconnected"));
        return;
    case FaultKind::Nack:
        data = QByteArray(1, char(0xFF)) + char(fault.Argument);
        break;
    default:
        break;
    }
    Channel &state = FChannels[channel];
    // The cast wraps round, so the stale number for sequence 0 is 255.
    quint8 replySequence = fault.Kind == FaultKind::Stale ? quint8(sequence - 1) : sequence;
    QByteArray reply;
    // Counts its own two bytes, the sequence and the data; unlike a request, a reply carries no
    // command. One data byte gives 4, or 5 under BadLength, though only 4 bytes are sent.
    const int length = data.size() + 3 + (fault.Kind == FaultKind::BadLength ? 1 : 0);
    reply += char(length >> 8);
    reply += char(length & 0xFF);
    reply += char(replySequence);
    reply += data;
    if (state.Framed) {
        quint16 crc = Crc(reply);
        // Inverting all the bits guarantees a mismatch. A bare channel has no CRC, so there this
        // fault changes nothing.
        if (fault.Kind == FaultKind::BadCrc)
            crc ^= 0xFFFF;
        QByteArray withCrc = reply;
        withCrc += char(crc >> 8);
        withCrc += char(crc & 0xFF);
        reply = char(Start) + Escaped(withCrc) + char(End);
    }
    // Fetched before it is overwritten, since Coalesce sends the last reply again directly ahead
    // of the new one. On the first reply it is empty.
    const QByteArray previous = state.LastReply;
    state.LastReply = reply;
    if (fault.Kind == FaultKind::Coalesce) {
        channel->Send(previous + reply);
    } else if (fault.Kind == FaultKind::Split && reply.size() >= 3) {
        // Three writes, each on its own turn of the event loop so that they arrive apart.
        const qsizetype third = reply.size() / 3;
        // Ten bytes go out as 3, 3 and 4, the last part taking the remainder. Under three bytes a
        // third would be 0, hence the size check. With the channel as context, the timers do not
        // fire once it is destroyed.
        channel->Send(reply.left(third));
        QTimer::singleShot(20, channel, [channel, reply, third] { channel->Send(reply.mid(third, third)); });
        QTimer::singleShot(40, channel, [channel, reply, third] { channel->Send(reply.mid(2 * third)); });
    } else {
        channel->Send(reply);
    }
}

QByteArray AddressablePanel::Answer(quint8 command, const QByteArray &arguments)
{
    // An answer set for this command and these exact arguments, then for the command alone.
    const QString exact = QStringLiteral("%1-%2").arg(command).arg(QString::fromLatin1(arguments.toHex()));
    // Tested with contains, so an empty fixed answer counts too. A fixed answer also bypasses the
    // work below: a 131 then stores nothing and a 134 checks no password. Without arguments the
    // exact key ends in a dash, as in "129-".
    if (FAnswers.contains(exact))
        return FAnswers.value(exact);
    if (FAnswers.contains(QString::number(command)))
        return FAnswers.value(QString::number(command));
    switch (command) {
    case 129:
        return StatusRecord();
    case 131: {
        if (arguments.size() < 4)
            return QByteArray("\xFF\x02", 2);
        int number = quint8(arguments[1]);
        // A user-key image names its key in its first byte.
        if (quint8(arguments[0]) == 5 && number == 0 && arguments.size() > 4)
            number = quint8(arguments[4]);
        // An image sent again under the same key replaces the earlier one.
        FStore[Key(quint8(arguments[0]), number, Word(arguments, 2))] = arguments.mid(4);
        return QByteArray(1, '\0');
    }
    case 132: {
        if (arguments.size() < 4)
            return QByteArray("\xFF\x02", 2);
        int number = quint8(arguments[1]);
        // The OH receivers and the user keys are asked for with number 0 each time: the panel steps
        // through its accounts 1 to 8, or its keys 1 and 2, and starts again.
        if (quint8(arguments[0]) == 4 && number == 0) {
            // Account 7 is followed by 7 % 8 + 1 = 8, and 8 by 8 % 8 + 1 = 1. The step is taken
            // whatever the index and whether or not an image is stored.
            number = FNextAccount;
            FNextAccount = FNextAccount % 8 + 1;
        } else if (quint8(arguments[0]) == 5 && number == 0) {
            number = FNextUserKey;
            FNextUserKey = FNextUserKey % 2 + 1;
        }
        // An unknown key gives empty data, so the reply still goes out, with just its length and
        // sequence.
        return FStore.value(Key(quint8(arguments[0]), number, Word(arguments, 2)));
    }
    case 133:
        return QByteArray(1, '\0');
    case 134:
        if (arguments != Packed(FPassword))
            return QByteArray("\xFF\x03", 2);
        // The explicit size is needed because the leading zero byte would otherwise end the
        // string.
        return FCallback ? QByteArray("\x00\x02", 2) : QByteArray("\x00\x01", 2);
    case 159: // no internal point of the category in use
        return QByteArray("\x00\xFF\xFF\x00\x00", 5);
    case 156: // no valid and no actual device
        return QByteArray(66, '\0');
    case 130: // report pages
    case 144:
        return EventPage(command, arguments.size() >= 2 ? Word(arguments, 0) : 0);
    case 145:
    case 146:
        if (arguments.size() < 4)
            return QByteArray("\xFF\x02", 2);
        // The first argument is not used; the loop is the second and the index the last two.
        return DevicePage(command, quint8(arguments[1]), Word(arguments, 2));
    case 147: // analog status: all values 0
        return QByteArray(10, '\0');
    case 152: { // loop progress of the asked loop: all counts 0
        QByteArray progress(28, '\0');
        progress[0] = arguments.isEmpty() ? char(1) : arguments[0];
        return progress;
    }
    case 151:
    case 154:
    case 155:
        return QByteArray(1, '\0');
    default:
        return QByteArray("\xFF\x01", 2);
    }
}

// Adds to what is already held, replacing equal keys. If a file cannot be opened, the entries read
// before it stay.
bool AddressablePanel::Load(const QString &folder, QString &error)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        error = QStringLiteral("no folder ") + folder;
        return false;
    }
    static const QRegularExpression image(QStringLiteral("^image-(\\d+)-(\\d+)-(\\d+)\\.bin$"));
    // The second group keeps its dash, so both groups joined form the key Answer looks up; it is
    // lowercased because toHex writes lowercase digits.
    static const QRegularExpression answer(QStringLiteral("^answer-(\\d+)(-[0-9a-fA-F]*)?\\.bin$"));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        // Comes before the name is matched, so an unreadable file stops the load even if its name
        // fits neither pattern.
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
            return false;
        }
        const QByteArray bytes = file.readAll();
        if (const auto m = image.match(name); m.hasMatch())
            FStore[Key(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())] = bytes;
        else if (const auto m = answer.match(name); m.hasMatch())
            FAnswers[m.captured(1) + m.captured(2).toLower()] = bytes;
    }
    return true;
}

QByteArray AddressablePanel::StatusRecord() const
{
    // Starts as all zeros, so only the bytes set below carry anything. The settings are cut to
    // their low eight bits.
    QByteArray record(65, '\0');
    record[0] = char(FModel);
    for (int i = 0; i < 3; ++i)
        record[1 + i] = char(FFirmware[i]);
    for (int i = 0; i < 4; ++i)
        record[4 + i] = char(FDatabase[i]);
    record[29] = char(FBrand);
    if (FMapping)
        record[32] = char(quint8(record[32]) | 0x01);
    if (FLoops == 2)
        record[39] = char(quint8(record[39]) | 0x08);
    return record;
}

QByteArray AddressablePanel::EventPage(quint8 command, int first) const
{
    constexpr int EventSize = 79, PerPage = 3;
    QByteArray page;
    // A command without a count has 0 events and gives an empty page. With 5 events and first = 3,
    // events 3 and 4 make a page of 158 bytes.
    for (int n = first; n < FEvents.value(command) && n < first + PerPage; ++n) {
        // Event n: active, loop 1 at address n + 1, on 1 January 2024 at noon.
        QByteArray event = ReportRecord(EventSize, n, 0, 26, QStringLiteral("Event %1").arg(n + 1));
        // Replaces the loop that ReportRecord puts at byte 2; in an event the loop is at byte 9.
        event[2] = char(0x80);
        event[9] = 1;
        PutWord(event, 10, n);
        event[15] = 12;
        event[16] = 1;
        event[17] = 1;
        PutWord(event, 18, 2024);
        page += event;
    }
    return page;
}

QByteArray AddressablePanel::DevicePage(quint8 command, int loop, int index) const
{
    const bool sensitivity = command == 146;
    constexpr int PerPage = 4;
    QByteArray records;
    int count = 0, lastLoop = 0, lastIndex = 0;
    // The map is sorted by loop, so pages follow on in a fixed order. With 3 devices on loop 1 and
    // 5 on loop 2, a status page from loop 1, index 0 holds 1.1, 1.2, 1.3 and 2.1.
    for (auto it = FDevices.cbegin(); it != FDevices.cend() && count < PerPage; ++it) {
        if (it.key() < loop || (sensitivity && it.key() != loop))
            continue;
        // The asked index applies only to the asked loop; later loops start at their first device.
        for (int i = it.key() == loop ? index : 0; i < it.value() && count < PerPage; ++i, ++count) {
            const QString text = QStringLiteral("Device %1.%2").arg(it.key()).arg(i + 1);
            QByteArray record = sensitivity ? ReportRecord(58, i, it.key(), 5, text)
                                            : ReportRecord(60, i, it.key(), 7, text);
            if (sensitivity)
                record[4] = 1; // a sensitivity code
            else
                record[6] = 1; // the first device state
            records += record;
            lastLoop = it.key();
            lastIndex = i;
        }
    }
    if (count == 0)
        return QByteArray();
    QByteArray page(3, '\0');
    // Names the last record in the page, known only after the loop: index 0 and loop 2 in the
    // example above.
    PutWord(page, 0, lastIndex);
    page[2] = char(lastLoop);
    return page + records;
}

// Tries the forms in turn. Missing words read as empty text, and a line whose words or numbers fit
// no form falls through to the error at the end.
bool AddressablePanel::Control(const QStringList &words, QString &error)
{
    const QString verb = words.value(0);
    const QString what = words.value(1);
    if (verb == QLatin1String("set") && what == QLatin1String("model") && ParseInts(words, 2, &FModel, 1))
        return true;
    if (verb == QLatin1String("set") && what == QLatin1String("brand") && ParseInts(words, 2, &FBrand, 1))
        return true;
    if (verb == QLatin1String("set") && what == QLatin1String("firmware") && ParseInts(words, 2, FFirmware, 3))
        return true;
    if (verb == QLatin1String("set") && what == QLatin1String("database") && ParseInts(words, 2, FDatabase, 4))
        return true;
    if (verb == QLatin1String("set") && what == QLatin1String("password") && words.size() <= 3) {
        FPassword = words.value(2);
        return true;
    }
    if (verb == QLatin1String("set") && what == QLatin1String("callback") && words.size() == 3) {
        FCallback = words[2] == QLatin1String("on");
        return true;
    }
    if (verb == QLatin1String("set") && what == QLatin1String("mapping") && words.size() == 3) {
        FMapping = words[2] == QLatin1String("on");
        return true;
    }
    if (verb == QLatin1String("set") && what == QLatin1String("loops") && ParseInts(words, 2, &FLoops, 1))
        return true;
    // Read into a local first, so that the report command can be checked before a count is stored.
    int counts[2] = {};
    if (verb == QLatin1String("events") && ParseInts(words, 1, counts, 2) && (counts[0] == 130 || counts[0] == 144)) {
        FEvents[counts[0]] = counts[1];
        return true;
    }
    if (verb == QLatin1String("devices") && ParseInts(words, 1, counts, 2)) {
        FDevices[counts[0]] = counts[1];
        return true;
    }
    if (verb == QLatin1String("dump") && words.size() == 2)
        return Dump(words[1], error);
    if (verb == QLatin1String("load") && words.size() == 2)
        return Load(words[1], error);
    if (verb == QLatin1String("answer") && (words.size() == 3 || words.size() == 4)) {
        // answer <cmd> [<arguments hex>] <reply hex|->
        const QString key = words.size() == 4 ? words[1] + QLatin1Char('-') + words[2].toLower() : words[1];
        const QString reply = words.last();
        // A dash stores an empty answer, which is still sent as a reply without data.
        FAnswers[key] = reply == QLatin1String("-") ? QByteArray() : QByteArray::fromHex(reply.toLatin1());
        return true;
    }
    if (verb == QLatin1String("fault"))
        return FFaults.Add(words.mid(1), error);
    if (verb == QLatin1String("clear") && words.size() == 1) {
        FFaults.Clear();
        return true;
    }
    // Settings, event and device counts and faults are kept; clear handles the faults.
    if (verb == QLatin1String("forget") && words.size() == 1) {
        FAnswers.clear();
        FStore.clear();
        FNextAccount = 1;
        FNextUserKey = 1;
        return true;
    }
    error = QStringLiteral("not understood");
    return false;
}

// Writes only the images, not the fixed answers, and leaves other files in the folder alone, so a
// later Load would pick those up too.
bool AddressablePanel::Dump(const QString &folder, QString &error) const
{
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create ") + folder;
        return false;
    }
    for (auto it = FStore.cbegin(); it != FStore.cend(); ++it) {
        QFile file(QDir(folder).filePath(QStringLiteral("image-%1.bin").arg(it.key())));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size()) {
            error = file.errorString();
            return false;
        }
    }
    return true;
}

#include "moc_AddressablePanel.cpp"
#include "moc_SimPanel.cpp"
