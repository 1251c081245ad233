#pragma once
// Whole-file reads and writes for the tests that look at what landed on disk.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "foundation/BuiltinFiles.h"

namespace qorv::test {

// The file's bytes; "<unreadable>" when it cannot be opened, so that a missing file never passes
// for an empty one.
inline QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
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

} // namespace qorv::test
