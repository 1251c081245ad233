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

// The store, the log and the projects hold secrets in a reversible cipher: a file the writer makes
// is the user's alone whatever the umask, and a file that is there keeps the modes it has.
TEST(AtomicFile, ANewFileIsTheUsersAloneAndAnOldOneKeepsItsModes)
{
    const qorv::test::TScopedUmask umask(022);
    QTemporaryDir dir;
    const QString fresh = dir.filePath("Users.XML");
    ASSERT_TRUE(WriteFileAtomically(fresh, QByteArray("new")));
    EXPECT_EQ(qorv::test::FileMode(fresh), 0600);
    ASSERT_TRUE(WriteFileAtomically(fresh, QByteArray("again")));
    EXPECT_EQ(qorv::test::FileMode(fresh), 0600);

    const QString shared = dir.filePath("Shared.XML");
    WriteBytes(shared, "old");
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(WriteFileAtomically(shared, QByteArray("new")));
    EXPECT_EQ(qorv::test::FileMode(shared), 0640);
    EXPECT_EQ(ReadBytes(shared), "new");
}

// A file the user saves where they choose (a report, an export) gets the modes the umask gives any
// program's saved file, so that a folder the user shares shares it; one that is there keeps its own.
TEST(AtomicFile, AFileSavedWhereTheUserChoosesFollowsTheUmask)
{
    QTemporaryDir dir;
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
        const qorv::test::TScopedUmask umask(mask);
        const QString report = dir.filePath(QStringLiteral("Report%1.pdf").arg(mask));
        ASSERT_TRUE(WriteFileAtomically(report, QByteArray("new"), nullptr, qorv::TNewFileAccess::AsUmask));
        EXPECT_EQ(qorv::test::FileMode(report), int(0666 & ~mask)) << mask;
    }
    const qorv::test::TScopedUmask umask(022);
    const QString kept = dir.filePath("Kept.csv");
    ASSERT_TRUE(WriteFileAtomically(kept, QByteArray("old")));
    ASSERT_TRUE(WriteFileAtomically(kept, QByteArray("new"), nullptr, qorv::TNewFileAccess::AsUmask));
    EXPECT_EQ(qorv::test::FileMode(kept), 0600);
}
