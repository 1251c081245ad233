/*
 * Checks copying a folder's files, deleting a folder tree and renaming a panel's companion files,
 * on real files below a temporary root. Each test builds its folders, calls one of the three
 * functions and then looks at the disk as well as at the result. The common rule is that the
 * functions stay inside the folder they are given: links are not followed and new names cannot
 * lead elsewhere. The copy and the delete report a partial failure as false, and the copy still
 * handles the other files.
 */
#include <gtest/gtest.h>

#include "foundation/FolderFiles.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace qorv;

// The inline namespace gives the fixture a qualified name of its own, while the TEST_F lines
// outside it still find it as FolderFiles.
inline namespace folder_files_test {

class FolderFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FRoot.isValid()); }

    QString Path(const QString &relative) const { return FRoot.filePath(relative); }

    void Write(const QString &relative, const QByteArray &content) const
    {
        test::WriteBytes(Path(relative), content);
    }

    QByteArray Read(const QString &relative) const { return test::ReadBytes(Path(relative)); }

    // Hidden files are listed but folders are not, so an expected list shows stray files and
    // leaves subfolders out.
    QStringList Files(const QString &relative) const
    {
        return QDir(Path(relative)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir FRoot;
};

} // namespace

TEST_F(FolderFiles, CopyFolderFilesCopiesFilesOnly)
{
    QDir(FRoot.path()).mkpath("src/sub");
    Write("src/a.XML", "new a");
    Write("src/.hidden", "h");
    Write("src/sub/inner.txt", "inner");
    QDir(FRoot.path()).mkdir("dst");
    Write("dst/a.XML", "old a");
    Write("dst/keep.txt", "keep");
    // A time well in the past, so a copy that merely got the current time would fail the last
    // check.
    const QDateTime stamp(QDate(2020, 5, 6), QTime(7, 8, 9));
    {
        // Qt sets a file's time through an open file. The block closes it again before the copy.
        QFile source(Path("src/a.XML"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(source.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    // The subfolder is left out without counting as a failure. A file of the same name is
    // replaced, and other files in the target stay.
    EXPECT_TRUE(CopyFolderFiles(Path("src"), Path("dst")));
    EXPECT_EQ(Read("dst/a.XML"), "new a");
    EXPECT_EQ(Read("dst/.hidden"), "h");
    EXPECT_EQ(Read("dst/keep.txt"), "keep");
    EXPECT_FALSE(QFileInfo::exists(Path("dst/sub")));
    EXPECT_EQ(QFileInfo(Path("dst/a.XML")).lastModified(), stamp);
}

TEST_F(FolderFiles, CopyFolderFilesCreatesOneLevelOnly)
{
    QDir(FRoot.path()).mkdir("src");
    Write("src/a", "a");
    // A missing target folder is made if its parent exists. "x/y" would need two new levels and is
    // refused.
    EXPECT_TRUE(CopyFolderFiles(Path("src"), Path("new")));
    EXPECT_EQ(Read("new/a"), "a");
    EXPECT_FALSE(CopyFolderFiles(Path("src"), Path("x/y")));
    EXPECT_FALSE(CopyFolderFiles(Path("missing"), Path("other")));
}

TEST_F(FolderFiles, CopyFolderFilesReportsAFileThatCouldNotBeCopied)
{
    QDir(FRoot.path()).mkpath("src");
    QDir(FRoot.path()).mkpath("dst/b"); // a folder where file b should go
    Write("src/a", "a");
    Write("src/b", "b");
    Write("src/c", "c");
    EXPECT_FALSE(CopyFolderFiles(Path("src"), Path("dst")));
    // Both a and c arrive, so the failure at b changes the result but does not end the copy.
    EXPECT_EQ(Read("dst/a"), "a");
    EXPECT_EQ(Read("dst/c"), "c");
}

TEST_F(FolderFiles, CopyFolderFilesCopiesNoLinkNorThroughOne)
{
    QDir(FRoot.path()).mkpath("outside");
    QDir(FRoot.path()).mkpath("src");
    QDir(FRoot.path()).mkpath("dst");
    Write("outside/secret", "s");
    Write("outside/victim", "v");
    Write("src/a", "a");
    Write("src/victim", "new");
    // The four links cover a file in the source, a file in the target, the source folder itself
    // and the target folder itself.
    ASSERT_TRUE(QFile::link(Path("outside/secret"), Path("src/secret")));
    ASSERT_TRUE(QFile::link(Path("outside/victim"), Path("dst/victim")));
    ASSERT_TRUE(QFile::link(Path("outside"), Path("srclink")));
    ASSERT_TRUE(QFile::link(Path("outside"), Path("dstlink")));

    // False because of the two linked files; the plain file a is copied all the same.
    EXPECT_FALSE(CopyFolderFiles(Path("src"), Path("dst")));
    EXPECT_EQ(Read("dst/a"), "a");
    EXPECT_FALSE(QFileInfo::exists(Path("dst/secret")));
    // Writing through dst/victim would have put "new" into the file outside.
    EXPECT_EQ(Read("outside/victim"), "v");
    EXPECT_FALSE(CopyFolderFiles(Path("srclink"), Path("other")));
    // With a trailing slash the system looks at what a link points to, so the slash has to be
    // dropped before the link can be recognised.
    EXPECT_FALSE(CopyFolderFiles(Path("src"), Path("dstlink/")));
    EXPECT_FALSE(QFileInfo::exists(Path("outside/a")));
    EXPECT_FALSE(QFileInfo::exists(Path("other")));
}

TEST_F(FolderFiles, DeleteFolderTree)
{
    // An empty name must be refused, because QDir takes an empty path as the current folder.
    EXPECT_FALSE(DeleteFolderTree(QString()));
    QDir(FRoot.path()).mkpath("tree/a/b");
    Write("tree/top.txt", "t");
    Write("tree/a/b/deep.txt", "d");
    Write("tree/a/.hidden", "h");
    EXPECT_TRUE(DeleteFolderTree(Path("tree")));
    EXPECT_FALSE(QFileInfo::exists(Path("tree")));
    // A folder that is not there counts as deleted, since nothing remains of it.
    EXPECT_TRUE(DeleteFolderTree(Path("never-there")));
    EXPECT_TRUE(QFileInfo::exists(FRoot.path()));
}

TEST_F(FolderFiles, DeleteFolderTreeNeverFollowsLinksOutOfTheTree)
{
    QDir(FRoot.path()).mkpath("outside");
    Write("outside/precious.txt", "p");
    QDir(FRoot.path()).mkpath("tree");
    ASSERT_TRUE(QFile::link(Path("outside"), Path("tree/dirlink")));
    ASSERT_TRUE(QFile::link(Path("outside/precious.txt"), Path("tree/filelink")));
    ASSERT_TRUE(QFile::link(Path("outside"), Path("toplink")));

    EXPECT_TRUE(DeleteFolderTree(Path("tree")));
    EXPECT_FALSE(QFileInfo::exists(Path("tree")));
    // The link itself is the folder to delete, also when it is named with trailing separators
    // (the catalogue's folder names end with one).
    for (const char *name : {"toplink", "toplink/", "toplink//"}) {
        // Each pass removes the link, so the next one makes it again. The first pass uses the link
        // made above.
        ASSERT_TRUE(QFileInfo(Path("toplink")).isSymLink() || QFile::link(Path("outside"), Path("toplink")));
        EXPECT_TRUE(DeleteFolderTree(FRoot.path() + "/" + name)) << name;
        EXPECT_FALSE(QFileInfo(Path("toplink")).isSymLink()) << name;
        EXPECT_EQ(Read("outside/precious.txt"), "p") << name;
    }
}

TEST_F(FolderFiles, DeleteFolderTreeReportsWhatRemains)
{
    Write("plain-file", "x");
    // A plain file is not a folder to delete: the call fails and leaves it in place.
    EXPECT_FALSE(DeleteFolderTree(Path("plain-file")));
    EXPECT_TRUE(QFileInfo::exists(Path("plain-file")));
    // A non-empty folder that cannot be removed: a file inside a folder whose
    // own folder refuses writes. Root may write anywhere, so only check when not root.
    QDir(FRoot.path()).mkpath("locked/inner");
    Write("locked/inner/f", "f");
    // Removing a file needs write permission on the folder that holds it, so f is protected
    // although f itself stays writable.
    QFile::setPermissions(Path("locked/inner"), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(Path("locked/inner/probe"));
    // Trying to create a file shows whether the permissions bind this user, without asking who it
    // is.
    const bool enforced = !probe.open(QIODevice::WriteOnly);
    probe.remove();
    if (enforced) {
        EXPECT_FALSE(DeleteFolderTree(Path("locked")));
        EXPECT_TRUE(QFileInfo::exists(Path("locked/inner/f")));
    }
    // Permission is given back whether or not the check ran, so that the temporary folder can be
    // removed at the end.
    QFile::setPermissions(Path("locked/inner"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(FolderFiles, RenamePanelFilesRenamesOnlyTheCompanionFiles)
{
    // Each file holds its own name, so its contents later show where it came from.
    for (const char *name : {"Panel.XML", "panel.ORG", "Panel.ext", "Panel.XML.bak", "Panel.B.XML",
                             "Panel2.XML", "MyPanel.XML", "Panel.", "Panel"})
        Write(QString::fromLatin1(name), name);
    Write("New.ext", "existing");

    RenamePanelFiles(FRoot.path(), QStringLiteral("Panel"), QStringLiteral("New"));
    // The old name matches whatever its case, so "panel.ORG" becomes "New.ORG" with its extension
    // kept. Names with a second dot, an empty extension or none at all stay. QDir sorts by case
    // here, which puts "New.XML" before "New.ext".
    EXPECT_EQ(Files(""), QStringList({"MyPanel.XML", "New.ORG", "New.XML", "New.ext", "Panel",
                                      "Panel.", "Panel.B.XML", "Panel.XML.bak", "Panel.ext",
                                      "Panel2.XML"}));
    EXPECT_EQ(Read("New.XML"), "Panel.XML");
    EXPECT_EQ(Read("New.ORG"), "panel.ORG");
    EXPECT_EQ(Read("New.ext"), "existing"); // never overwritten
    EXPECT_EQ(Read("Panel.ext"), "Panel.ext");
}

TEST_F(FolderFiles, RenamePanelFilesStaysInsideTheFolder)
{
    QDir(FRoot.path()).mkpath("v");
    Write("v/Panel.XML", "p");
    // Joined without a check, "../Escaped" would move the file to "Escaped.XML" in the root. The
    // calls after it try "..", an empty old name and a line break, and none may rename anything.
    RenamePanelFiles(Path("v"), QStringLiteral("Panel"), QStringLiteral("../Escaped"));
    RenamePanelFiles(Path("v"), QStringLiteral("Panel"), QStringLiteral(".."));
    RenamePanelFiles(Path("v"), QString(), QStringLiteral("X"));
    RenamePanelFiles(Path("v"), QStringLiteral("Panel"), QStringLiteral("Bad\nName"));
    EXPECT_EQ(Files("v"), QStringList({"Panel.XML"}));
    // The list holds files only, so the folder v does not appear and an escaped file would.
    EXPECT_EQ(Files(""), QStringList());
}
