#include "foundation/AtomicFile.h"

#include "foundation/FileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace qorv {

namespace {

// QSaveFile writes into "<name>.XXXXXX" (six random letters) and renames it over the file; a
// process killed between the two leaves that complete copy behind, and nothing else ever removes it.
void RemoveLeftoverCopies(const QString &fileName)
{
    const QFileInfo target(fileName);
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDir folder = target.absoluteDir();
    const QStringList candidates =
        folder.entryList({target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : candidates) {
        const QFileInfo copy(folder.filePath(name));
        if (leftover.match(name).hasMatch() && !copy.isSymLink())
            QFile::remove(copy.filePath());
    }
}

std::function<bool(QIODevice &)> Writing(const QByteArray &bytes)
{
    return [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); };
}

// The write itself, under the file's write lock (or where none can be made).
bool WriteHeldFile(const QString &fileName, const std::function<bool(QIODevice &)> &produce, QString *errorText,
                   TNewFileAccess access)
{
    RemoveLeftoverCopies(fileName);
    // A file that is there keeps its modes (QSaveFile copies them); a new one is the user's alone,
    // whatever the umask would give it, unless the caller asked for the umask's (QSaveFile makes a
    // new file with those).
    const bool makePrivate = access == TNewFileAccess::UserOnly && !QFileInfo::exists(fileName);
    QSaveFile file(fileName);
    // QSaveFile buffers its writes and commit() renames even when the last buffered write failed
    // (a full disk): flush and look at the error first, so the old file is only replaced by a
    // complete new one.
    const QFileDevice::Permissions privateModes = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (file.open(QIODevice::WriteOnly) && (!makePrivate || file.setPermissions(privateModes)) && produce(file) && file.flush()
        && file.error() == QFileDevice::NoError && file.commit())
        return true;
    if (errorText)
        *errorText = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace

bool WriteFileAtomically(const QString &fileName, const std::function<bool(QIODevice &)> &produce,
                         QString *errorText, TNewFileAccess access)
{
    TFileWriteLock lock(fileName);
    if (!lock.Take() && lock.HeldByAnother()) {
        if (errorText)
            *errorText = lock.ErrorText();
        return false;
    }
    return WriteHeldFile(fileName, produce, errorText, access);
}

bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *errorText, TNewFileAccess access)
{
    return WriteFileAtomically(fileName, Writing(bytes), errorText, access);
}

bool WriteFileAtomically(const TFileWriteLock &held, const QByteArray &bytes, QString *errorText, TNewFileAccess access)
{
    return WriteHeldFile(held.FileName(), Writing(bytes), errorText, access);
}

bool WriteOwnedFileAtomically(const QString &fileName, const QByteArray &bytes, QString *errorText, TNewFileAccess access)
{
    return WriteHeldFile(fileName, Writing(bytes), errorText, access);
}

} // namespace qorv
