#include "foundation/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>

namespace qorv {

namespace {

constexpr mode_t OthersAccess = S_IRWXG | S_IRWXO;

} // namespace

bool MakePrivateFolder(const QString &Folder)
{
    if (Folder.isEmpty())
        return false;
    // The usual start finds it in place: one look.
    if (QFileInfo(Folder).isDir())
        return true;
    // The missing folders, outermost first; mkpath would make each with the umask's looser modes.
    QStringList missing;
    for (QString path = QDir::cleanPath(QDir(Folder).absolutePath()); !QFileInfo::exists(path);
         path = QFileInfo(path).path()) {
        missing.prepend(path);
        if (QFileInfo(path).path() == path)
            break;
    }
    for (const QString &path : missing)
        if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0 && errno != EEXIST)
            return false;
    return QFileInfo(Folder).isDir();
}

bool TakeOthersAccess(const QString &Path)
{
    const QByteArray name = QFile::encodeName(Path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || S_ISLNK(status.st_mode) || !(status.st_mode & OthersAccess))
        return false;
    return ::chmod(name.constData(), status.st_mode & 07777 & ~OthersAccess) == 0;
}

} // namespace qorv
