#include "projects/ActivityLog.h"

#include "foundation/AtomicFile.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/FileLock.h"
#include "documents/XmlBinding.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace qorv {

TActivityLog::~TActivityLog()
{
    WaitForBackgroundSave();
}

bool TActivityLog::Open(const QString &FileName)
{
    WaitForBackgroundSave();
    FRoot.reset();
    FFileName.clear();
    FOpenError.clear();
    try {
        // Made under the lock: two starts at once must not both write the empty log, the second
        // over the first one's entry.
        if (!QFileInfo::exists(FileName)
            && !UpdateFileUnderLock(
                FileName,
                [](QByteArray &Contents) {
                    if (!Contents.isEmpty())
                        return false; // another writer made it meanwhile
                    Contents = DefaultActivitiesXml();
                    return true;
                },
                &FOpenError)
            && !QFileInfo::exists(FileName))
            return false;
        FOpenError.clear();
        FRoot = IActivities::LoadActivities(FileName);
        FRoot->OwnerDocument()->StopKeepingSavedContent();
        FFileName = FileName;
        return true;
    } catch (const std::exception &e) {
        FRoot.reset();
        FOpenError = QString::fromUtf8(e.what());
        return false;
    }
}

bool TActivityLog::Append(const QString &UserName, const QString &Action, const QDateTime &When)
{
    std::optional<IActivities::IXMLActivities> written;
    QByteArray text;
    QString error;
    const bool added = UpdateFileUnderLock(
        FFileName,
        [&](QByteArray &Contents) {
            try {
                // Nobody wrote since this log's last entry: the log held here is the file's.
                std::optional<IActivities::IXMLActivities> held;
                if (FRoot && !FWrittenText.isEmpty() && Contents == FWrittenText)
                    held = FRoot;
                FWrittenText.clear(); // until this entry is written
                const IActivities::IXMLActivities root =
                    held ? *held
                         : LoadDocumentFromText<IActivities::IXMLActivities>(Contents, IActivities::RootName, FFileName);
                // Written out at once: nothing asks what it held before the entry.
                root.OwnerDocument()->StopKeepingSavedContent();
                if (root.Count() > MaxEntries)
                    root.Delete(root.Count() - 1);
                const IActivities::IXMLActivity entry = root.Insert(0);
                entry.SetDate(ActivityDateText(When.date()));
                entry.SetTime(ActivityTimeText(When.time()));
                entry.SetUserName(UserName);
                entry.SetAction(Action);
                Contents = root.OwnerDocument()->SaveToText();
                written = root;
                text = Contents;
                return true;
            } catch (const std::exception &e) {
                // A log that no longer reads as one is left for the user to look at.
                error = QDir::toNativeSeparators(FFileName) + QStringLiteral(": ") + QString::fromUtf8(e.what());
                return false;
            }
        },
        &error);
    FLastError = added ? QString() : error;
    if (added) {
        FRoot = written;
        FWrittenText = text;
    } else if (written) {
        // The entry is in the log held here but not in the file: the log held is the file's again
        // (the next entry reads the file in any case).
        try {
            FRoot = IActivities::LoadActivities(FFileName);
        } catch (const std::exception &) {
        }
    }
    return added;
}

bool TActivityLog::Add(const QString &UserName, const QString &Action)
{
    WaitForBackgroundSave();
    if (!FRoot) {
        FLastError = FOpenError.isEmpty() ? QStringLiteral("the activity log is not open") : FOpenError;
        return false;
    }
    return Append(UserName, Action, Now());
}

void TActivityLog::AddInBackground(const QString &UserName, const QString &Action)
{
    WaitForBackgroundSave();
    if (!FRoot)
        return;
    // Nothing else touches the log until the write has ended: every other use waits first. What
    // the write throws stays on its thread: the wait, in the destructor too, must not throw.
    FBackgroundSave = std::async(std::launch::async, [this, UserName, Action, when = Now()] {
        try {
            return Append(UserName, Action, when);
        } catch (...) {
            return false;
        }
    });
}

void TActivityLog::WaitForBackgroundSave() const
{
    if (FBackgroundSave.valid())
        FBackgroundSave.get();
}

IActivities::IXMLActivities TActivityLog::Root() const
{
    WaitForBackgroundSave();
    return *FRoot;
}

QString ActivityDateText(const QDate &Date)
{
    return Date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString ActivityTimeText(const QTime &Time)
{
    // Qt's long format ends with the time zone, which the log has never carried.
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale().toString(Time, format.trimmed());
}

} // namespace qorv
