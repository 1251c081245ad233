/*
 * Cuts a modem's byte stream into lines and recognises result texts in them. Unfinished bytes stay
 * in the reader between deliveries, so a line split across two of them comes out whole.
 */
#include "comm/AtCommands.h"

namespace qorv {

void TAtLineReader::Deliver(QByteArrayView bytes, const std::function<void(const QString &)> &onLine)
{
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
            const QString line = QString::fromLatin1(FLine).trimmed();
            // Emptied before onLine runs, so the callback finds the reader ready for the next
            // line.
            FLine.clear();
            if (!line.isEmpty())
                onLine(line);
            continue;
        }
        // After 256 bytes without a line end the buffer is dropped, and the 257th byte starts a
        // new line.
        if (FLine.size() >= MaxLine)
            FLine.clear();
        FLine.append(c);
    }
}

TAtResultLine ParseAtResult(const QString &line)
{
    const QString text = line.trimmed().toUpper();
    struct Word
    {
        const char *Text;
        TAtResult Result;
    };
    static constexpr Word Words[] = {
        {"OK", TAtResult::Ok},
        {"RING", TAtResult::Ring},
        {"NO CARRIER", TAtResult::NoCarrier},
        {"BUSY", TAtResult::Busy},
        {"NO DIALTONE", TAtResult::NoDialtone},
        {"NO DIAL TONE", TAtResult::NoDialtone},
        {"NO ANSWER", TAtResult::NoAnswer},
        {"ERROR", TAtResult::Error},
    };
    for (const Word &w : Words)
        if (text == QLatin1String(w.Text))
            return {w.Result, 0};
    if (text == QLatin1String("CONNECT"))
        return {TAtResult::Connect, 0};
    if (text.startsWith(QLatin1String("CONNECT "))) {
        // "CONNECT 2400" or "CONNECT 2400/ARQ"
        const QString rate = text.mid(8).section(QLatin1Char('/'), 0, 0).trimmed();
        // "CONNECT 2400/ARQ" gives 2400; a text that is no number still counts as Connect, with
        // rate 0.
        bool ok = false;
        const int value = rate.toInt(&ok);
        return {TAtResult::Connect, ok ? value : 0};
    }
    return {};
}

bool IsCallFailure(TAtResult result)
{
    switch (result) {
    case TAtResult::NoCarrier:
    case TAtResult::Busy:
    case TAtResult::NoDialtone:
    case TAtResult::NoAnswer:
    case TAtResult::Error:
        return true;
    default:
        return false;
    }
}

} // namespace qorv
