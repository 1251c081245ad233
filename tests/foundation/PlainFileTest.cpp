// A plain file read whole in one pass; anything else is left to QFile, which says why it cannot.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/PlainFile.h"
#include "TestFiles.h"

using namespace qorv;

TEST(PlainFile, ReadsAPlainFileWholeAndLeavesEverythingElse)
{
    QTemporaryDir folder;
    QByteArray large(200000, 'x');
    large[0] = '\0';
    large[large.size() - 1] = 'y';
    test::WriteBytes(folder.filePath("large"), large);
    test::WriteBytes(folder.filePath("empty"), QByteArray());
    EXPECT_EQ(ReadPlainFile(folder.filePath("large")), std::optional<QByteArray>(large));
    EXPECT_EQ(ReadPlainFile(folder.filePath("empty")), std::optional<QByteArray>(QByteArray()));
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    EXPECT_EQ(ReadPlainFile(folder.filePath("folder")), std::nullopt);
    EXPECT_EQ(ReadPlainFile(folder.filePath("missing")), std::nullopt);
    EXPECT_EQ(ReadPlainFile(QString()), std::nullopt);
    // A file whose size its status does not tell (it is made as it is read) is read to its end.
    const std::optional<QByteArray> made = ReadPlainFile(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(made->startsWith("Name:")) << made->left(40).constData();
    EXPECT_TRUE(made->endsWith('\n'));
    // A resource is Qt's to read.
    EXPECT_EQ(ReadPlainFile(QStringLiteral(":/data/ui/MainMenu.txt")), std::nullopt);
}

// A file read whole is known again by its identity until it is replaced or written into.
TEST(PlainFile, TheIdentityOfAFileReadChangesWhenItIsReplacedOrWrittenInto)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("file");
    test::WriteBytes(path, "first");
    std::optional<TFileIdentity> read;
    ASSERT_TRUE(ReadPlainFile(path, &read).has_value());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(FileIdentityOf(path), read);
    test::WriteBytes(folder.filePath("other"), "first");
    EXPECT_NE(FileIdentityOf(folder.filePath("other")), read);
    ASSERT_TRUE(QFile::rename(folder.filePath("other"), path + ".new"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(path + ".new", path));
    EXPECT_NE(FileIdentityOf(path), read);
    ASSERT_TRUE(ReadPlainFile(path, &read).has_value());
    test::WriteBytes(path, "first and more");
    EXPECT_NE(FileIdentityOf(path), read);
    EXPECT_EQ(FileIdentityOf(folder.filePath("missing")), std::nullopt);
    EXPECT_EQ(ReadPlainFile(folder.filePath("missing"), &read), std::nullopt);
    EXPECT_EQ(read, std::nullopt);
    EXPECT_EQ(FileIdentityOf(folder.path()), std::nullopt);
}
