#pragma once
// The rules of the "Communication Status" window (TCommStatusForm): the lines of one addressable job
// with their styles, the error and retry counts, the closing line coloured by how the job went, and
// what the button does. The window only shows what this class decides.
#include <QString>

namespace qorv {

enum class TStatusLineStyle { Normal, Blue, Red, Olive };

struct TStatusLine
{
    QString Text;
    TStatusLineStyle Style = TStatusLineStyle::Normal;
    bool operator==(const TStatusLine &) const = default;
};

class TCommStatusLog
{
public:
    // Both counts back to 0 (each job's start).
    void Reset();
    // A status text of the link: "Retransmitting . . ." counts a retry; every text but " " gets
    // "(INFO) " in front.
    TStatusLine InfoLine(const QString &Text);
    // An error of the link: "(ERROR) %d : %s" in red; counts an error.
    TStatusLine ErrorLine(int Code, const QString &Text);
    // The closing line: red after errors; olive with " with Retries!" after retries; else blue. No
    // text: an empty line in the normal style.
    TStatusLine FinishLine(const QString &Text) const;

    // The Cancel button: true when it only closes the window (the session is idle or connecting),
    // false when it asks "Are you sure that you want to disconnect?".
    static bool CancelOnlyCloses(int SessionState) { return SessionState == 3 || SessionState == 0; }

    int ErrorCount() const { return FErrors; }
    int RetryCount() const { return FRetries; }

private:
    int FErrors = 0;
    int FRetries = 0;
};

} // namespace qorv
