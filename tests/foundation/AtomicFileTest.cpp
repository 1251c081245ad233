#include <gtest/gtest.h>

#include "foundation/AtomicFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using qorv::WriteFileAtomically;
using qorv::test::ReadBytes;
using qorv::test::WriteBytes;

// A save that died between writing its copy and renaming it leaves "<name>.XXXXXX" behind: the next
// save of the same file removes it, and nothing that only looks alike.
TEST(AtomicFile, TheNextSaveRemovesCopiesThatAKilledSaveLeft)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Users.XML");
    const QStringList leftovers{"Users.XML.AbCdEf", "Users.XML.x1Y2z3"};
    const QStringList kept{"Users.XML.bak", "Users.XML.AbCdEfG", "Users.XML.Ab-dEf", "Other.XML.AbCdEf",
                           "users.xml.AbCdEf", "Users.XML"};
    for (const QString &name : leftovers + kept)
        WriteBytes(dir.filePath(name), "old");
    ASSERT_TRUE(QFile::link(dir.filePath("Users.XML.bak"), dir.filePath("Users.XML.LnKlNk")));

    ASSERT_TRUE(WriteFileAtomically(file, QByteArray("new")));
    EXPECT_EQ(ReadBytes(file), "new");
    for (const QString &name : leftovers)
        EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
    // A link is no copy of ours; what it points to is left alone.
    EXPECT_TRUE(QFileInfo(dir.filePath("Users.XML.LnKlNk")).isSymLink());
    EXPECT_EQ(ReadBytes(dir.filePath("Users.XML.bak")), "old");
}
