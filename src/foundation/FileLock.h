#pragma once
// One writer at a time for the files that the window, the commands and other users share (the data
// folder may lie on a network share). A file is changed under the lock "<file>.lock" beside it: a
// file made atomically that names its host and process (QLockFile), taken over when that process is
// gone. The change is made to what the file holds at that moment, never to a copy read earlier, and
// the lock is held for the write only.
//
// An open project is held longer, from its opening to its closing, by an ownership lock that also
// names the user and the time it was taken, so that a second opener is told who has it.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLockFile;

namespace qorv {

// The lock file of a shared file.
QString LockFileOf(const QString &FileName);

// The lock of one write of a file, held from Take to the end of the object. Every write of the atomic
// writer takes it (AtomicFile.h), so that no two writers replace the file at once.
class TFileWriteLock
{
public:
    explicit TFileWriteLock(QString FileName);
    ~TFileWriteLock();
    TFileWriteLock(const TFileWriteLock &) = delete;
    TFileWriteLock &operator=(const TFileWriteLock &) = delete;

    // Takes the lock, waiting a while for another writer (one whose process is gone is taken over);
    // false when it cannot be had, ErrorText() then says why.
    bool Take();
    bool IsTaken() const;
    // Whether Take failed since another writer held the lock all the while (not since the lock file
    // could not be made at all).
    bool HeldByAnother() const { return FHeldByAnother; }
    QString ErrorText() const { return FError; }
    // The file written under the lock.
    const QString &FileName() const { return FFileName; }

private:
    QString FFileName;
    std::unique_ptr<QLockFile> FLock;
    QString FError;
    bool FHeldByAnother = false;
};

// Takes the file's lock (waiting a while for another writer), reads what the file holds now (empty
// when it does not exist), lets Change change it and, when Change answers true, writes the result
// atomically; then gives the lock back. False when the lock cannot be had, the file cannot be read or
// written, or Change answers false; ErrorText, when given, then says why (Change may set it too).
bool UpdateFileUnderLock(const QString &FileName, const std::function<bool(QByteArray &Contents)> &Change,
                         QString *ErrorText = nullptr);

// Who holds an ownership lock, as they said when they took it.
struct TLockHolder
{
    QString User;
    QString Host;
    qint64 Process = 0;
    QDateTime Since;
};

class TOwnershipLock
{
public:
    // LockFileName: the lock's own file; the note of its holder lies beside it ("<lock>.owner").
    explicit TOwnershipLock(QString LockFileName);
    ~TOwnershipLock();
    TOwnershipLock(const TOwnershipLock &) = delete;
    TOwnershipLock &operator=(const TOwnershipLock &) = delete;

    // Takes the lock for User at Now and writes the note; a lock whose process is gone (on this host)
    // is taken over. False when someone else holds it (Holder() says who) or the lock cannot be made
    // (ErrorText() says why).
    bool Take(const QString &User, const QDateTime &Now);
    // Gives the lock back and removes the note; nothing when it is not held.
    void Release();
    bool IsTaken() const;
    // Who holds the lock now (this process too); none when nobody does.
    std::optional<TLockHolder> Holder() const;
    QString ErrorText() const { return FError; }
    QString FileName() const { return FFileName; }

private:
    QString NoteFileName() const;

    QString FFileName;
    std::unique_ptr<QLockFile> FLock;
    QString FError;
};

// "Harbour is open by admin on host1 (process 42) since 12/17/2026 10:05:00": who holds a project.
QString HolderText(const QString &What, const TLockHolder &Holder);

} // namespace qorv
