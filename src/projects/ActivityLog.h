#pragma once
// The activity log: one entry per user action, newest first, in Activity.XML. The window, the
// commands and other users' windows all add to the one file: each entry goes in under the file's
// lock, into what the file holds at that moment (foundation/FileLock.h), so no writer erases
// another's entries.
#include "projects/IActivities.h"
#include "foundation/Now.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <future>
#include <optional>

namespace qorv {

class TActivityLog
{
public:
    // Before an entry is added to a log of more than this many entries, the oldest one goes.
    static constexpr int MaxEntries = 1000;

    TActivityLog() = default;
    ~TActivityLog();
    TActivityLog(const TActivityLog &) = delete;
    TActivityLog &operator=(const TActivityLog &) = delete;

    // Writes the default document when the file is missing, then loads it and holds it. False on any
    // error, with its reason in OpenError(); a log that failed to open holds nothing, so every later
    // Add fails too and the file is never written.
    bool Open(const QString &FileName);
    // Why the last Open failed; empty after a good one.
    QString OpenError() const { return FOpenError; }
    // Under the file's lock: reads the log as the file holds it, drops the oldest entry of a full
    // log, inserts the new one first and writes it. False on any error, with its reason in
    // LastError(); the file is then as it was. No message is shown.
    bool Add(const QString &UserName, const QString &Action);
    // Why the last Add failed.
    QString LastError() const { return FLastError; }
    // Adds the entry as Add does and writes the log out on another thread (the start shows its
    // logon window meanwhile). Every later use of the log waits for that save, and so does its end.
    void AddInBackground(const QString &UserName, const QString &Action);
    // Returns once the save AddInBackground began has ended; at once when there is none.
    void WaitForBackgroundSave() const;
    bool IsOpen() const { return FRoot.has_value(); }
    // The log as this object last read or wrote it; only while IsOpen().
    IActivities::IXMLActivities Root() const;

    // The clock, replaceable by tests.
    std::function<QDateTime()> Now = [] { return CurrentDateTime(); };

private:
    // The entry first in the file's log under its lock; false on an error (said in FLastError).
    bool Append(const QString &UserName, const QString &Action, const QDateTime &When);

    std::optional<IActivities::IXMLActivities> FRoot;
    QString FFileName;
    // The file's bytes as this log last wrote them; empty when others may have written since.
    QByteArray FWrittenText;
    QString FOpenError;
    QString FLastError;
    // The document is the saving thread's until this is ready.
    mutable std::future<bool> FBackgroundSave;
};

// "mm/dd/yyyy" whatever the user's settings.
QString ActivityDateText(const QDate &Date);
// The time of day in the user's long time format, without a time-zone name.
QString ActivityTimeText(const QTime &Time);

} // namespace qorv
