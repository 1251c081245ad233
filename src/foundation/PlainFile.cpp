#include "foundation/PlainFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qorv {

std::optional<QByteArray> ReadPlainFile(const QString &Path)
{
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
        }
    }
    ::close(handle);
    return bytes;
}

} // namespace qorv
