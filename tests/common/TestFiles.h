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

// Every file below a folder with its bytes and its time of change, taken when made; Changed() names
// the files written, added or removed since.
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

private:
    using TFiles = QMap<QString, std::pair<QByteArray, QDateTime>>;
    static TFiles Take(const QString &Folder)
    {
        TFiles files;
        QDirIterator it(Folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(QDir(Folder).relativeFilePath(path), {ReadBytes(path), it.fileInfo().lastModified()});
        }
        return files;
    }

    QString FFolder;
    TFiles FFiles;
};

} // namespace qorv::test
