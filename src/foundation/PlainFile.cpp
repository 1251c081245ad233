#include "foundation/PlainFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qorv {

namespace {

TFileIdentity IdentityOf(const struct stat &Status)
{
    return {quint64(Status.st_dev), quint64(Status.st_ino), qint64(Status.st_size),
            qint64(Status.st_mtim.tv_sec) * 1000000000 + Status.st_mtim.tv_nsec};
}

} // namespace

std::optional<TFileIdentity> FileIdentityOf(const QString &Path)
{
    struct stat status {};
    if (Path.isEmpty() || Path.startsWith(QLatin1Char(':')) || ::stat(QFile::encodeName(Path).constData(), &status) != 0
        || !S_ISREG(status.st_mode))
        return std::nullopt;
    return IdentityOf(status);
}

std::optional<QByteArray> ReadPlainFile(const QString &Path, std::optional<TFileIdentity> *Identity)
{
    if (Identity)
        Identity->reset();
    // Qt reads a name starting with ":" from its resources.
    if (Path.isEmpty() || Path.startsWith(QLatin1Char(':')))
        return std::nullopt;
    const int handle = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    struct stat status {};
    if (::fstat(handle, &status) == 0 && S_ISREG(status.st_mode)) {
        QByteArray read(qsizetype(status.st_size), Qt::Uninitialized);
        qsizetype size = 0;
        bool failed = false;
        // The end is found by a read into a small buffer of its own: growing the whole buffer for it
        // would copy a large file once more, and touch as much new memory again.
        char probe[4096];
        for (;;) {
            const bool full = size == read.size();
            char *into = full ? probe : read.data() + size;
            const ssize_t got = ::read(handle, into, full ? sizeof probe : size_t(read.size() - size));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                failed = got < 0;
                break;
            }
            // A file that grew since its status was read is read to its end.
            if (full)
                read.append(probe, got);
            size += got;
        }
        if (!failed) {
            read.resize(size);
            bytes = std::move(read);
            // The bytes are what the file holds under that identity only when nothing wrote into it
            // while it was read.
            struct stat after {};
            if (Identity && ::fstat(handle, &after) == 0 && IdentityOf(after) == IdentityOf(status))
                *Identity = IdentityOf(status);
        }
    }
    ::close(handle);
    return bytes;
}

} // namespace qorv
