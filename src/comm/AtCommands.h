#pragma once
// The Hayes AT command set as the modem links use it: a reader that cuts the modem's output into
// lines (a line may come in several deliveries), and the parser of the modem's result lines.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace qorv {

class TAtLineReader
{
public:
    static constexpr qsizetype MaxLine = 256; // longer "lines" are data, not modem output

    // Hands on every whole line (cut at CR or LF), trimmed; empty lines are skipped.
    void Deliver(QByteArrayView bytes, const std::function<void(const QString &line)> &onLine);
    void Clear() { FLine.clear(); }

private:
    QByteArray FLine;
};

enum class TAtResult { Other, Ok, Connect, Ring, NoCarrier, Busy, NoDialtone, NoAnswer, Error };

struct TAtResultLine
{
    TAtResult Result = TAtResult::Other;
    int Rate = 0; // of "CONNECT <rate>"; 0 when the modem gives none
};

// The result of one line (letter case and blanks around it do not matter).
TAtResultLine ParseAtResult(const QString &line);
// The results that end a call attempt: NO CARRIER, BUSY, NO DIALTONE, NO ANSWER, ERROR.
bool IsCallFailure(TAtResult result);

} // namespace qorv
