/*
 * Keeps an ordered list of scripted faults and hands them out one reply at a time. A control line
 * is parsed into a fault and queued; each request then takes the first entry that matches its
 * command, and the counters in that entry decide whether it applies now and when it is removed.
 */
#include "SimFaults.h"

#include <utility>

namespace {

const std::pair<const char *, FaultKind> KindNames[] = {
    {"drop", FaultKind::Drop},       {"silence", FaultKind::Silence}, {"badcrc", FaultKind::BadCrc},
    {"badlength", FaultKind::BadLength}, {"disconnect", FaultKind::Disconnect}, {"nack", FaultKind::Nack},
    {"stale", FaultKind::Stale},     {"split", FaultKind::Split},     {"coalesce", FaultKind::Coalesce},
    {"retransmit", FaultKind::Retransmit}, {"wrongecho", FaultKind::WrongEcho},
};

bool Number(const QString &text, int &value)
{
    bool ok = false;
    // Base 0 lets the prefix choose the base: 0x83 is 131, and a leading 0 means octal.
    value = text.toInt(&ok, 0);
    return ok;
}

} // namespace

// Fills a local fault and appends it only after the whole line has parsed, so a refused line
// leaves the table unchanged.
bool FaultTable::Add(const QStringList &words, QString &error)
{
    Fault fault;
    qsizetype i = 0;
    if (words.isEmpty()) {
        error = QStringLiteral("fault needs a kind");
        return false;
    }
    for (const auto &[name, kind] : KindNames)
        if (words[0] == QLatin1String(name))
            fault.Kind = kind;
    if (fault.Kind == FaultKind::None) {
        error = QStringLiteral("unknown fault ") + words[0];
        return false;
    }
    ++i;
    if (fault.Kind == FaultKind::Nack && (i >= words.size() || !Number(words[i++], fault.Argument))) {
        error = QStringLiteral("nack needs a code");
        return false;
    }
    // Options may come in any order. The number is consumed only if it parses; otherwise the
    // keyword itself is reported, so "next x" gives "unexpected next".
    while (i < words.size()) {
        const QString &word = words[i++];
        if (word == QLatin1String("always")) {
            fault.Remaining = -1;
        } else if (word == QLatin1String("next") && i < words.size() && Number(words[i], fault.Remaining)) {
            ++i;
        } else if (word == QLatin1String("cmd") && i < words.size() && Number(words[i], fault.Command)) {
            ++i;
        } else if (word == QLatin1String("after") && i < words.size() && Number(words[i], fault.After)) {
            ++i;
        } else {
            error = QStringLiteral("unexpected ") + word;
            return false;
        }
    }
    FFaults.append(fault);
    return true;
}

// Earlier entries win. With "badcrc next 2 after 1", the first matching request gets no fault, the
// second and third get a bad CRC, and the entry is gone by the fourth.
Fault FaultTable::Take(int command)
{
    for (qsizetype i = 0; i < FFaults.size(); ++i) {
        Fault &fault = FFaults[i];
        if (fault.Command != -1 && fault.Command != command)
            continue;
        if (fault.After > 0) {
            --fault.After;
            // Ends the search, so a waiting entry also keeps later ones from applying to this
            // request.
            return {};
        }
        // Copied because removing the entry would leave the reference dangling. A Remaining of -1
        // is not counted down, so that entry stays.
        const Fault taken = fault;
        if (fault.Remaining > 0 && --fault.Remaining == 0)
            FFaults.removeAt(i);
        return taken;
    }
    return {};
}
