#pragma once
// Whole-file reads and writes for the tests that look at what landed on disk.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>

#include <sys/stat.h>

#include "foundation/BuiltinFiles.h"

namespace qorv::test {

// The file's bytes; "<unreadable>" when it cannot be opened, so that a missing file never passes
// for an empty one.
inline QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Every file below folder (the hidden ones too) with its modification time and contents, one line
// each in name order, but those whose name or first folder is in `except`: equal listings mean that
// nothing was written.
inline QStringList FileListing(const QString &folder, const QStringList &except = {})
{
    QStringList entries;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(folder.size() + 1);
        if (except.contains(name) || except.contains(name.section(u'/', 0, 0)))
            continue;
        const QFileInfo info(path);
        entries << name + u' ' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u' ' +
                       QString::fromLatin1(QCryptographicHash::hash(ReadBytes(path), QCryptographicHash::Sha1).toHex());
    }
    entries.sort();
    return entries;
}

// The permission bits of a file or folder (a link's own), -1 when it is not there.
inline int FileMode(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The process's umask (which the programs it starts inherit) for the life of the object: the one most
// desktops have, 022, unless told.
class TScopedUmask
{
public:
    explicit TScopedUmask(mode_t mask = 022) : FOld(::umask(mask)) {}
    ~TScopedUmask() { ::umask(FOld); }
    TScopedUmask(const TScopedUmask &) = delete;
    TScopedUmask &operator=(const TScopedUmask &) = delete;

private:
    mode_t FOld;
};

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Gives an existing file the packed date stamp.
inline void SetStamp(const QString &path, quint32 stamp)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly));
    ASSERT_TRUE(f.setFileTime(FileStampToDateTime(stamp), QFileDevice::FileModificationTime));
}

// Every file below a folder with its bytes, its time of change and its inode (an atomic write
// replaces the file), taken when made; Changed() names the files written, added or removed since,
// by their paths below the folder.
class TFolderSnapshot
{
public:
    explicit TFolderSnapshot(const QString &Folder) : FFolder(Folder), FFiles(Take(Folder)) {}

    QStringList Changed() const
    {
        const auto now = Take(FFolder);
        QStringList changed;
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (FFiles.value(it.key()) != it.value())
                changed << it.key();
        for (auto it = FFiles.cbegin(); it != FFiles.cend(); ++it)
            if (!now.contains(it.key()))
                changed << it.key();
        return changed;
    }
    // The files added or removed since, but not those written over.
    QStringList AddedOrRemoved() const
    {
        const auto now = Take(FFolder);
        QStringList changed;
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!FFiles.contains(it.key()))
                changed << it.key();
        for (auto it = FFiles.cbegin(); it != FFiles.cend(); ++it)
            if (!now.contains(it.key()))
                changed << it.key();
        return changed;
    }
    // The bytes the file at Path below the folder had when taken; empty when there was none.
    QByteArray Bytes(const QString &Path) const { return FFiles.value(Path).Bytes; }

private:
    struct TFile
    {
        QByteArray Bytes;
        QDateTime Modified;
        ino_t Inode = 0;
        bool operator==(const TFile &) const = default;
    };
    using TFiles = QMap<QString, TFile>;
    static TFiles Take(const QString &Folder)
    {
        TFiles files;
        QDirIterator it(Folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat info {};
            const ino_t inode = ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
            files.insert(QDir(Folder).relativeFilePath(path), {ReadBytes(path), it.fileInfo().lastModified(), inode});
        }
        return files;
    }

    QString FFolder;
    TFiles FFiles;
};

} // namespace qorv::test
