#include "foundation/FileLock.h"

#include "foundation/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QCoreApplication>
#include <QSysInfo>
#include <QThread>
#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>
#include <algorithm>
#include <chrono>

namespace qorv {

namespace {

using namespace std::chrono_literals;

// A writer holds a file's lock for milliseconds; one that still holds it after this long, on another
// host where its process cannot be asked, is taken to be gone.
constexpr auto WriteLockStaleAfter = 30s;
// How long a writer waits for the one before it.
constexpr auto WriteLockWait = 20s;

QString LockErrorText(const QString &LockFile, QLockFile::LockError Error)
{
    switch (Error) {
    case QLockFile::LockFailedError:
        return QDir::toNativeSeparators(LockFile) + QStringLiteral(": held by another writer for too long");
    case QLockFile::PermissionError:
        return QDir::toNativeSeparators(LockFile) + QStringLiteral(": the lock file cannot be made (no permission)");
    default: break;
    }
    return QDir::toNativeSeparators(LockFile) + QStringLiteral(": the lock file cannot be made");
}

// A lock file says who made it right after it is made; one that still says nothing a while later was
// left by a process killed in between, and QLockFile would wait for its age to go stale.
constexpr auto SilentLockStaleAfter = 2s;

// Takes away a lock file that names no holder and is old enough to have been left so.
void RemoveSilentLock(QLockFile &Lock, const QString &LockFile)
{
    qint64 process = 0;
    QString host;
    QString application;
    if (Lock.getLockInfo(&process, &host, &application))
        return;
    const QDateTime made = QFileInfo(LockFile).lastModified();
    if (made.isValid()
        && made.msecsTo(QDateTime::currentDateTime())
               > std::chrono::duration_cast<std::chrono::milliseconds>(SilentLockStaleAfter).count())
        Lock.removeStaleLockFile();
}

// Whether a process of this host is there (one of another user's answers EPERM).
bool ProcessRuns(qint64 Process)
{
    return Process > 0 && (::kill(pid_t(Process), 0) == 0 || errno == EPERM);
}

} // namespace

QString LockFileOf(const QString &FileName)
{
    return FileName + QStringLiteral(".lock");
}

TFileWriteLock::TFileWriteLock(QString FileName) : FFileName(std::move(FileName)) {}

TFileWriteLock::~TFileWriteLock()
{
    if (FLock)
        FLock->unlock();
}

bool TFileWriteLock::IsTaken() const
{
    return FLock && FLock->isLocked();
}

bool TFileWriteLock::Take()
{
    if (IsTaken())
        return true;
    FError.clear();
    FHeldByAnother = false;
    const QString lockName = LockFileOf(FFileName);
    auto lock = std::make_unique<QLockFile>(lockName);
    lock->setStaleLockTime(std::chrono::duration_cast<std::chrono::milliseconds>(WriteLockStaleAfter).count());
    // QLockFile's own wait sleeps 100 ms and more between tries; writers hold the lock for
    // milliseconds, so this one asks again sooner.
    const QDeadlineTimer deadline(WriteLockWait);
    std::chrono::milliseconds pause = 1ms;
    while (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError || deadline.hasExpired()) {
            FHeldByAnother = lock->error() == QLockFile::LockFailedError;
            FError = LockErrorText(lockName, lock->error());
            return false;
        }
        RemoveSilentLock(*lock, lockName);
        QThread::msleep(static_cast<unsigned long>(pause.count()));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    FLock = std::move(lock);
    return true;
}

bool UpdateFileUnderLock(const QString &FileName, const std::function<bool(QByteArray &Contents)> &Change,
                         QString *ErrorText)
{
    TFileWriteLock lock(FileName);
    if (!lock.Take()) {
        if (ErrorText)
            *ErrorText = lock.ErrorText();
        return false;
    }
    QByteArray contents;
    if (QFile file(FileName); file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (ErrorText)
                *ErrorText = QStringLiteral("Cannot read the file \"%1\": %2").arg(FileName, file.errorString());
            return false;
        }
        contents = file.readAll();
    }
    if (!Change(contents))
        return false;
    return WriteFileAtomically(lock, contents, ErrorText);
}

// ---- Ownership ----

TOwnershipLock::TOwnershipLock(QString LockFileName) : FFileName(std::move(LockFileName)) {}

TOwnershipLock::~TOwnershipLock()
{
    Release();
}

QString TOwnershipLock::NoteFileName() const
{
    return FFileName + QStringLiteral(".owner");
}

bool TOwnershipLock::Take(const QString &User, const QDateTime &Now)
{
    FError.clear();
    if (IsTaken())
        return true;
    auto lock = std::make_unique<QLockFile>(FFileName);
    // Held as long as the project is open: never stale by age, only when its process is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        RemoveSilentLock(*lock, FFileName);
    }
    if (!lock->isLocked() && !lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            FError = LockErrorText(FFileName, lock->error());
        return false;
    }
    const QByteArray note = User.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'
                            + QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                            + Now.toUTC().toString(Qt::ISODate).toUtf8() + '\n';
    // The note only tells who it is; the lock holds without it. Only the lock's holder writes it.
    WriteOwnedFileAtomically(NoteFileName(), note, nullptr, TNewFileAccess::AsUmask);
    FLock = std::move(lock);
    return true;
}

void TOwnershipLock::Release()
{
    if (!FLock)
        return;
    QFile::remove(NoteFileName());
    FLock->unlock();
    FLock.reset();
}

bool TOwnershipLock::IsTaken() const
{
    return FLock && FLock->isLocked();
}

std::optional<TLockHolder> TOwnershipLock::Holder() const
{
    qint64 process = 0;
    QString host;
    QString application;
    if (!QLockFile(FFileName).getLockInfo(&process, &host, &application))
        return std::nullopt;
    // A lock left by a process of this host that is gone holds nothing: the next Take takes it over.
    if (!IsTaken() && host == QSysInfo::machineHostName() && !ProcessRuns(process))
        return std::nullopt;
    TLockHolder holder{QString(), host, process, QFileInfo(FFileName).lastModified()};
    QFile noteFile(NoteFileName());
    if (noteFile.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = noteFile.readAll().split('\n');
        // A note of an earlier holder is not this one's.
        if (lines.size() >= 4 && QString::fromUtf8(lines[1]) == host && lines[2].toLongLong() == process) {
            holder.User = QString::fromUtf8(lines[0]);
            if (const QDateTime since = QDateTime::fromString(QString::fromUtf8(lines[3]), Qt::ISODate); since.isValid())
                holder.Since = since.toLocalTime();
        }
    }
    return holder;
}

QString HolderText(const QString &What, const TLockHolder &Holder)
{
    const QString who = Holder.User.isEmpty() ? QStringLiteral("another user") : Holder.User;
    return QStringLiteral("%1 is open by %2 on %3 (process %4) since %5")
        .arg(What, who, Holder.Host.isEmpty() ? QStringLiteral("another computer") : Holder.Host)
        .arg(Holder.Process)
        .arg(QLocale().toString(Holder.Since, QLocale::ShortFormat));
}

} // namespace qorv
