#include "projects/ActivityLog.h"

#include "foundation/AtomicFile.h"
#include "foundation/BuiltinFiles.h"
#include "projects/DocumentSave.h"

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
    FOpenError.clear();
    try {
        if (!QFileInfo::exists(FileName) && !WriteFileAtomically(FileName, DefaultActivitiesXml(), &FOpenError))
            return false;
        FRoot = IActivities::LoadActivities(FileName);
        FRoot->OwnerDocument()->StopKeepingSavedContent();
        return true;
    } catch (const std::exception &e) {
        FOpenError = QString::fromUtf8(e.what());
        return false;
    }
}

bool TActivityLog::Insert(const QString &UserName, const QString &Action)
{
    WaitForBackgroundSave();
    if (!FRoot)
        return false;
    try {
        if (FRoot->Count() > MaxEntries)
            FRoot->Delete(FRoot->Count() - 1);
        const IActivities::IXMLActivity entry = FRoot->Insert(0);
        const QDateTime now = Now();
        entry.SetDate(ActivityDateText(now.date()));
        entry.SetTime(ActivityTimeText(now.time()));
        entry.SetUserName(UserName);
        entry.SetAction(Action);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TActivityLog::Add(const QString &UserName, const QString &Action)
{
    return Insert(UserName, Action) && Save();
}

void TActivityLog::AddInBackground(const QString &UserName, const QString &Action)
{
    if (!Insert(UserName, Action))
        return;
    // Nothing else touches the document until the save has ended: every other use waits first. What
    // the save throws stays on its thread: the wait, in the destructor too, must not throw.
    const IActivities::IXMLActivities root = *FRoot;
    FBackgroundSave = std::async(std::launch::async, [root] {
        try {
            return TrySaveDocument(root);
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

bool TActivityLog::Save()
{
    WaitForBackgroundSave();
    return FRoot && TrySaveDocument(*FRoot);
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
