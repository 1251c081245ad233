#pragma once
// A shared file's write lock held by the test, as another writer holds it, and the moment a writer
// of the program comes to wait for it: a writer that finds the lock taken reads who holds it, which
// the kernel reports as an open of the lock file (inotify), so the test waits on that event.
#include "TestFiles.h"
#include "foundation/FileLock.h"

#include <QLockFile>
#include <QSysInfo>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>

namespace qorv::test {

// A lock file as QLockFile writes it (process, program, host) of a process of this host that is
// gone: no process has this number.
inline void WriteLockOfAGoneProcess(const QString &LockFile)
{
    WriteBytes(LockFile, "2147483646\nqorv\n" + QSysInfo::machineHostName().toUtf8() + "\n");
}

class THeldWriteLock
{
public:
    explicit THeldWriteLock(const QString &FileName) : FLock(LockFileOf(FileName))
    {
        FLock.setStaleLockTime(0);
        if (!FLock.tryLock(0))
            return;
        FWatch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (FWatch >= 0 && inotify_add_watch(FWatch, QFile::encodeName(LockFileOf(FileName)).constData(), IN_OPEN) < 0) {
            ::close(FWatch);
            FWatch = -1;
        }
    }
    ~THeldWriteLock()
    {
        if (FWatch >= 0)
            ::close(FWatch);
    }
    THeldWriteLock(const THeldWriteLock &) = delete;
    THeldWriteLock &operator=(const THeldWriteLock &) = delete;

    bool IsHeld() const { return FLock.isLocked() && FWatch >= 0; }
    // Whether a writer looked at the lock within a minute.
    bool WaitForAWriter()
    {
        pollfd watched{FWatch, POLLIN, 0};
        if (::poll(&watched, 1, int(std::chrono::milliseconds(std::chrono::minutes(1)).count())) != 1)
            return false;
        char events[4096];
        return ::read(FWatch, events, sizeof events) > 0;
    }
    void Release() { FLock.unlock(); }

private:
    QLockFile FLock;
    int FWatch = -1;
};

} // namespace qorv::test
