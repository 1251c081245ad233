#pragma once
// A plain file on disk read whole with a single look at its status: QFile looks at an open file
// three times (twice opening it, once more to read it all), which the start pays for every file it
// reads.
#include <QByteArray>
#include <QString>

#include <optional>

namespace qorv {

// Which file stands at a path, and as what: an atomic write puts a new file (another inode) in the
// old one's place, a write in place changes its size or its time of change.
struct TFileIdentity
{
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
    bool operator==(const TFileIdentity &) const = default;
};

// None for a path that names no plain file on disk.
std::optional<TFileIdentity> FileIdentityOf(const QString &Path);

// The whole contents of Path when it is a plain file on disk that could be read; none otherwise (a
// resource, a folder, a missing or unreadable file): the caller reads it through QFile then, which
// says why it cannot.
// Identity, when given, receives the identity of the file read; none when the file changed while it
// was read.
std::optional<QByteArray> ReadPlainFile(const QString &Path, std::optional<TFileIdentity> *Identity = nullptr);

} // namespace qorv
