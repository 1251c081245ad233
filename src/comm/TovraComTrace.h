#pragma once
// The trace file of the addressable link, "TovraComTrace.txt" in the application folder: one line
// per call, "%10.10d %s %s" (tick count in ms as a signed 32-bit value, indent, message) ended by
// CR LF. It is started afresh at a connection made while the Debug setting is on; until then (and
// for the rest of the run when no such connection happens) nothing is written.
#include <QString>

#include <functional>

namespace qorv {

class IClock;

class TTovraComTrace
{
public:
    // folder: where the trace file goes (the application folder, ending with "/").
    // readDebug, readDisplayPacket: the Debug and DisplayPacket settings, read afresh at each use;
    // empty functions read the process-wide settings object.
    TTovraComTrace(const QString &folder, IClock &clock, std::function<bool()> readDebug = {},
                   std::function<bool()> readDisplayPacket = {});

    static QString TraceFileBaseName(); // "TovraComTrace.txt"

    // At a connection: with Debug on, names the trace file and starts it afresh with one line.
    // Throws qorv::Exception when the file cannot be written.
    void StartTrace();
    // Empty until a connection was made with Debug on.
    QString FileName() const { return FFileName; }

    // Nothing without a file name. A negative count first removes that many blanks from the front
    // of the indent (when it is that long); 99 starts the file afresh; a positive count other than
    // 99 adds that many blanks to the indent after the line. A file that cannot be written throws
    // qorv::Exception.
    void WriteTraceLine(const QString &message, int count);

    bool DebugOn() const;
    bool DisplayPacketOn() const;

    // The line for a tick count and message: "%10.10d %s %s".
    static QString FormatLine(qint32 tick, const QString &indent, const QString &message);

private:
    QString FFolder;
    IClock &FClock;
    std::function<bool()> FReadDebug;
    std::function<bool()> FReadDisplayPacket;
    QString FFileName;
    QString FIndent;
};

// Appends text and CR LF to the file (created when missing; deleted and created again when
// startAfresh). Throws qorv::Exception when the file cannot be written.
void AppendTraceLine(const QString &fileName, const QString &text, bool startAfresh);

} // namespace qorv
