// Folders made for the user's data are open to the user only, whatever the umask; an earlier
// start's looser modes are tightened once, and links are left alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/PrivateFiles.h"
#include "TestFiles.h"

using namespace qorv;
using qorv::test::FileMode;

TEST(PrivateFiles, EveryFolderMadeIsOpenToTheUserOnly)
{
    const test::TScopedUmask umask(022);
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("open"));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("open"), QFile::Permissions(0x7755)));
    const int openMode = FileMode(dir.filePath("open"));

    ASSERT_TRUE(MakePrivateFolder(dir.filePath("open/share/Orvel/Utility")));
    EXPECT_EQ(FileMode(dir.filePath("open/share")), 0700);
    EXPECT_EQ(FileMode(dir.filePath("open/share/Orvel")), 0700);
    EXPECT_EQ(FileMode(dir.filePath("open/share/Orvel/Utility")), 0700);
    // What was there is not this function's to change.
    EXPECT_EQ(FileMode(dir.filePath("open")), openMode);
    EXPECT_TRUE(MakePrivateFolder(dir.filePath("open/share/Orvel/Utility/")));

    // A file where a folder should go.
    test::WriteBytes(dir.filePath("file"), "x");
    EXPECT_FALSE(MakePrivateFolder(dir.filePath("file/sub")));
    EXPECT_FALSE(MakePrivateFolder(QString()));
}

TEST(PrivateFiles, LooserModesAreTightenedOnceAndLinksLeftAlone)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("data");
    const QString file = dir.filePath("data/Users.XML");
    ASSERT_TRUE(QDir(dir.path()).mkdir("data"));
    test::WriteBytes(file, "users");
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x7755)));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::Permissions(0x6644)));
    ASSERT_EQ(FileMode(folder), 0755);
    ASSERT_EQ(FileMode(file), 0644);

    EXPECT_TRUE(TakeOthersAccess(folder));
    EXPECT_TRUE(TakeOthersAccess(file));
    EXPECT_EQ(FileMode(folder), 0700);
    EXPECT_EQ(FileMode(file), 0600);
    // Once: nothing is left to take.
    EXPECT_FALSE(TakeOthersAccess(folder));
    EXPECT_FALSE(TakeOthersAccess(file));
    EXPECT_FALSE(TakeOthersAccess(dir.filePath("missing")));

    // The link stays, and so does what it points at.
    const QString shared = dir.filePath("shared");
    test::WriteBytes(shared, "not the user's data");
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::Permissions(0x6644)));
    ASSERT_TRUE(QFile::link(shared, dir.filePath("data/Activity.XML")));
    EXPECT_FALSE(TakeOthersAccess(dir.filePath("data/Activity.XML")));
    EXPECT_EQ(FileMode(shared), 0644);
}
