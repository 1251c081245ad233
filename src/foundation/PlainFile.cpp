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
        for (;;) {
            if (size == read.size())
                read.resize(size + 65536);
            const ssize_t got = ::read(handle, read.data() + size, size_t(read.size() - size));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                failed = got < 0;
                break;
            }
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
