/*
 * Puts a scripted modem in front of another transport while looking like a transport itself, so a
 * panel can be attached to it unchanged. One online flag decides the path: online, bytes are
 * relayed both ways; offline, incoming bytes are gathered into command lines and the panel's
 * output is discarded. Result texts go straight to the underlying line and so are sent in either
 * mode.
 */
#include "ModemFront.h"

#include <QTimer>

ModemFront::ModemFront(SimTransport *line, QObject *parent) : SimTransport(parent), FLine(line)
{
    connect(FLine, &SimTransport::Received, this, &ModemFront::FromLine);
}

bool ModemFront::Control(const QStringList &words, QString &error)
{
    if (words.size() >= 3 && words[1] == QLatin1String("dial")) {
        // Joins the remaining words, so that a result such as "NO CARRIER" is queued as one
        // answer.
        FDialResults.append(words.mid(2).join(QLatin1Char(' ')));
        return true;
    }
    if (words.size() == 3 && words[1] == QLatin1String("callback")) {
        // Any word but "on" clears the pending call, so with "held" only an explicit ring calls.
        FCallbackPending = words[2] == QLatin1String("on");
        return true;
    }
    if (words.size() == 2 && words[1] == QLatin1String("ring")) {
        if (FAutoAnswerRings > 0) {
            emit Log(QStringLiteral("ring"));
            Ring();
        }
        return true;
    }
    if (words.size() == 2 && words[1] == QLatin1String("drop")) {
        if (FOnline) {
            FOnline = false;
            emit Log(QStringLiteral("drop"));
            Result(QStringLiteral("NO CARRIER"));
        }
        return true;
    }
    error = QStringLiteral("not understood");
    return false;
}

void ModemFront::WriteNow(const QByteArray &bytes)
{
    if (FOnline)
        FLine->Send(bytes);
}

void ModemFront::FromLine(const QByteArray &bytes)
{
    QByteArray rest = bytes;
    if (FOnline) {
        // The escape is recognised only at the start of a received chunk; elsewhere "+++" is
        // passed on as data. What follows it in the same chunk is read as command input.
        if (!rest.startsWith("+++")) {
            Arrived(rest);
            return;
        }
        FOnline = false;
        emit Log(QStringLiteral("escape"));
        Result(QStringLiteral("OK"));
        rest.remove(0, 3);
    }
    for (const char c : rest) {
        // CR and LF each end a line, so CR LF yields an empty second line, which is skipped. An
        // unfinished line waits in FCommand for the next chunk.
        if (c == '\r' || c == '\n') {
            const QString line = QString::fromLatin1(FCommand).trimmed();
            FCommand.clear();
            if (!line.isEmpty())
                Command(line);
        } else {
            FCommand.append(c);
        }
    }
}

void ModemFront::Command(const QString &line)
{
    // As a Hayes modem, the command starts at "AT": what comes before it (the "+++" of an escape
    // sent while in command mode) is dropped.
    const qsizetype at = line.indexOf(QLatin1String("AT"), 0, Qt::CaseInsensitive);
    if (at < 0) {
        emit Log(QStringLiteral("at ") + line);
        Result(QStringLiteral("ERROR"));
        return;
    }
    emit Log(QStringLiteral("at ") + line.mid(at));
    const QString upper = line.mid(at).toUpper();
    if (upper.startsWith(QLatin1String("ATDT"))) {
        const QString result = FDialResults.isEmpty() ? QStringLiteral("CONNECT 2400") : FDialResults.takeFirst();
        Result(result);
        // Only a result starting with "CONNECT" goes online; a queued "BUSY" leaves the modem in
        // command mode.
        FOnline = result.startsWith(QLatin1String("CONNECT"));
        return;
    }
    if (upper == QLatin1String("ATA")) {
        Result(QStringLiteral("CONNECT 2400"));
        FOnline = true;
        return;
    }
    if (upper == QLatin1String("ATH0") || upper == QLatin1String("ATH"))
        FHungUp = true;
    if (upper.startsWith(QLatin1String("ATS0=")))
        FAutoAnswerRings = upper.mid(5).toInt();
    if (upper == QLatin1String("ATZ"))
        FAutoAnswerRings = 0;
    Result(QStringLiteral("OK"));
    // Tested after each command that reaches this point, so hang-up and auto-answer may be set in
    // either order. Clearing the pending flag first makes the panel call once.
    if (FCallbackPending && FHungUp && FAutoAnswerRings > 0) {
        FCallbackPending = false;
        // The panel calls: "RING" in two writes, a little apart, so that it arrives split.
        QTimer::singleShot(100, this, &ModemFront::Ring);
    }
}

void ModemFront::Ring()
{
    FLine->Send("\r\nRI");
    // Passing this as context cancels the second half if the modem object is destroyed in the
    // meantime.
    QTimer::singleShot(100, this, [this] { FLine->Send("NG\r\n"); });
}

#include "moc_ModemFront.cpp"
