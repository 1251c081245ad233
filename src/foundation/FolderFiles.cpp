// Folder copy, delete and the renaming of a panel's companion files. Errors stay inside: the callers
// only learn whether everything was done.
#include "foundation/FolderFiles.h"
#include "foundation/PanelCodings.h"
#include "foundation/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qorv {

namespace {

constexpr QDir::Filters EveryFile = QDir::Files | QDir::Hidden | QDir::System;

// Replaces Target through a temporary file, so a failed copy leaves the old file whole; the copy
// keeps the source's modification time.
bool CopyOneFile(const QFileInfo &source, const QString &target)
{
    QFile in(source.filePath());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const bool copied = WriteFileAtomically(target, [&in](QIODevice &out) {
        char chunk[65536];
        qint64 count;
        while ((count = in.read(chunk, sizeof chunk)) > 0) {
            if (out.write(chunk, count) != count)
                return false;
        }
        return count == 0;
    });
    if (!copied)
        return false;
    QFile copy(target);
    return copy.open(QIODevice::ReadOnly)
           && copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
}

// The path without trailing separators, so that a link names itself and not what it points at.
QString WithoutTrailingSlash(const QString &path)
{
    QString result = path;
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

bool IsLink(const QString &path)
{
    return QFileInfo(WithoutTrailingSlash(path)).isSymLink();
}

} // namespace

bool CopyFolderFiles(const QString &source, const QString &target, QStringList *notCopied)
{
    // Neither folder may be a link, nor any file on either side: a copy reads and writes only what
    // really lies in the two folders.
    const QDir sourceDir(source);
    if (IsLink(source) || IsLink(target) || !sourceDir.exists())
        return false;
    if (!QFileInfo(target).isDir() && !QDir().mkdir(target))
        return false;
    const QDir targetDir(target);
    bool allCopied = true;
    for (const QFileInfo &file : sourceDir.entryInfoList(EveryFile)) {
        const QString copy = targetDir.filePath(file.fileName());
        if (file.isSymLink() || IsLink(copy) || !CopyOneFile(file, copy)) {
            allCopied = false;
            if (notCopied)
                notCopied->append(file.fileName());
        }
    }
    return allCopied;
}

bool DeleteFolderTree(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // "link/" names what the link points at: without the trailing separators the link itself is
    // looked at.
    const QString path = WithoutTrailingSlash(folder);
    const QFileInfo info(path);
    // A link is removed, never followed: what it points at is not ours to delete.
    if (info.isSymLink())
        return QFile::remove(path);
    if (!info.exists())
        return true;
    // removeRecursively removes links inside the tree without following them.
    return info.isDir() && QDir(path).removeRecursively();
}

void RenamePanelFiles(const QString &folder, const QString &oldName, const QString &newName)
{
    // The new name must stay inside Folder.
    if (oldName.isEmpty() || !IsValidPathName(newName))
        return;
    const QDir dir(folder);
    const qsizetype dot = oldName.size();
    for (const QString &name : dir.entryList(EveryFile)) {
        // Only OldName + "." + one extension: "A.B.XML" belongs to a panel named "A.B", not "A".
        if (name.size() <= dot + 1 || name.at(dot) != QLatin1Char('.')
            || !name.startsWith(oldName, Qt::CaseInsensitive))
            continue;
        const QString extension = name.mid(dot + 1);
        if (extension.contains(QLatin1Char('.')))
            continue;
        // QFile::rename refuses to replace an existing file.
        QFile::rename(dir.filePath(name), dir.filePath(newName + QLatin1Char('.') + extension));
    }
}

bool IsSubFolder(const QString &name, quint8 attr)
{
    return IsDirectoryAttr(attr) && name != QLatin1String(".") && name != QLatin1String("..");
}

bool IsValidPathName(const QString &name)
{
    // 255 bytes is the longest name a Linux file system keeps.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.toUtf8().size() > 255)
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

bool IsLinkFreeBelow(const QString &folder, const QString &path)
{
    const QString base = WithoutTrailingSlash(folder);
    if (!path.startsWith(base) || (path.size() > base.size() && path.at(base.size()) != QLatin1Char('/')))
        return true;
    QString current = base;
    for (const QString &part : path.mid(base.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current += QLatin1Char('/') + part;
        if (QFileInfo(current).isSymLink())
            return false;
    }
    return true;
}

} // namespace qorv
