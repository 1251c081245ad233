// Project archives: export and import through libzip, entry names from outside, limits, and
// interrupted runs.
#include "ProjectStoreFixture.h"
#include "ZipMaker.h"

#include "foundation/FolderFiles.h"
#include "projects/ProjectArchive.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace qorv::test {
namespace {

class ProjectArchiveTest : public ProjectStoreFixture
{
protected:
    QString Archive(const char *Name = "Demo.Tovra") const { return AppDir + QLatin1String(Name); }
    // Overwrite selects Merge, never Replace; tests of Replace call ImportProjectArchive
    // themselves. LastError is emptied first, so a reason left by an earlier import cannot satisfy
    // a check on this one.
    bool Import(const QString &File, const QString &Name, bool Overwrite = false)
    {
        LastError.clear();
        return ImportProjectArchive(File, ProjectsDir, Name, Overwrite ? TExistingProject::Merge : TExistingProject::Refuse,
                                    Limits, {}, &LastError);
    }
    QStringList Outside() const
    {
        // Everything of the installation that is not a project folder, nor a file made by the test.
        QStringList entries = Tree(AppDir);
        // The prefix ends in a slash, so what lies inside Projects is dropped but the entry
        // "Projects" itself stays in the list.
        entries.removeIf([](const QString &e) {
            return e.startsWith(QLatin1String("Projects/")) || e.endsWith(QLatin1String(".Tovra"))
                   || e.endsWith(QLatin1String(".zip"));
        });
        return entries;
    }

    // Passed to each call of Import; a test that needs tighter limits changes them before
    // importing.
    TImportLimits Limits;
    QString LastError;
};

TEST_F(ProjectArchiveTest, ExportStoresTheFolderRelativeWithTheNameAsComment)
{
    MakeProject("Demo", {"01_00_00", "01_00_01"});
    WriteBytes(ProjectsDir + "Demo/01_00_00/Annex.XML", "<Panel/>");
    WriteBytes(ProjectsDir + "Demo/01_00_01/Panel 1.XML", "<Panel/>");
    // The link is absent from the names expected below: an export leaves links out and does not
    // store what they point to.
    ASSERT_EQ(symlink("/etc/passwd", QFile::encodeName(ProjectsDir + "Demo/01_00_00/link").constData()), 0);
    std::vector<int> percents;
    ASSERT_TRUE(ExportProjectArchive(ProjectsDir + "Demo/", Archive(), "Demo",
                                     [&percents](const QString &, int percent) { percents.push_back(percent); }));
    // Each folder's project document first: the desktop knows an export by its first entries.
    EXPECT_EQ(ZipNames(Archive()), QStringList({"01_00_00/", "01_00_00/Project.XML", "01_00_00/Annex.XML", "01_00_01/",
                                                "01_00_01/Project.XML", "01_00_01/Panel 1.XML"}));
    const QByteArray head = ReadBytes(Archive()).left(512);
    EXPECT_TRUE(head.startsWith("PK\x03\x04"));
    // A zip entry's fixed header takes 30 bytes, so the first name starts at offset 30. The
    // project document's name must follow within the 512 bytes read; indexOf gives -1 otherwise
    // and the check fails.
    EXPECT_GT(head.indexOf("/Project.XML", 30), 30);
    EXPECT_EQ(ArchiveComment(Archive()), "Demo");
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    // What unzip itself sees.
    QProcess unzip;
    // -Z1 prints the bare entry names, one on each line; -z with -qq further down prints the
    // archive comment alone.
    unzip.start("unzip", {"-Z1", Archive()});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    EXPECT_TRUE(unzip.readAllStandardOutput().split('\n').contains("01_00_00/Project.XML"));
    unzip.start("unzip", {"-z", "-qq", Archive()});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    EXPECT_EQ(unzip.readAllStandardOutput().trimmed(), "Demo");
}

// The compression is set for each entry (libzip's own default is its slowest): every file is deflated,
// and a large panel document takes a fraction of its size.
TEST_F(ProjectArchiveTest, ExportDeflatesEveryFile)
{
    MakeProject("Demo", {"01_00_00"});
    QByteArray panel = "<Panel>";
    for (int i = 0; i < 2000; ++i)
        panel += QByteArray("<Device Address=\"") + QByteArray::number(i) + "\" Type=\"Smoke\"/>";
    panel += "</Panel>";
    WriteBytes(ProjectsDir + "Demo/01_00_00/P1.XML", panel);
    ASSERT_TRUE(ExportProjectArchive(ProjectsDir + "Demo", Archive(), "Demo"));
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(Archive()).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    int files = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(zip_get_num_entries(archive, 0)); ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(archive, i, 0, &stat), 0);
        // Folder entries hold no data, so there is nothing to deflate.
        if (QByteArray(stat.name).endsWith('/'))
            continue;
        ++files;
        EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE) << stat.name;
        if (QByteArray(stat.name) == "01_00_00/P1.XML") {
            // Multiplying avoids the rounding of an integer division. The document is 72905 bytes
            // long (2000 devices in 72890 bytes, plus 15 for the Panel tags), so it must shrink to
            // 7290 bytes or fewer.
            EXPECT_LT(stat.comp_size * 10, stat.size);
        }
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
    // Project.XML and P1.XML; the count also proves that the loop did look at files.
    EXPECT_EQ(files, 2);
}

TEST_F(ProjectArchiveTest, AFailedExportLeavesTheOldArchive)
{
    // Stands in the target's place, so that either failing export below would have something to
    // destroy.
    WriteBytes(Archive(), "old");
    EXPECT_FALSE(ExportProjectArchive(ProjectsDir + "Missing", Archive(), "Missing"));
    MakeProject("Empty", {});
    // Makes sure the folder exists, so this export fails for having nothing to store, not for a
    // missing folder as the one above does.
    ASSERT_TRUE(QDir().mkpath(ProjectsDir + "Empty"));
    EXPECT_TRUE(ExportProjectArchive(ProjectsDir + "Empty", Archive(), "Empty") == false);
    EXPECT_EQ(ReadBytes(Archive()), "old");
    // An export is built under a hidden name beside its target; a failed one must take that part
    // away again.
    EXPECT_EQ(QDir(AppDir).entryList({".Demo*"}, QDir::Hidden | QDir::Files), QStringList());
}

TEST_F(ProjectArchiveTest, ARoundTripRecreatesEveryVersion)
{
    MakeProject("Demo", {"01_00_00", "02_00_00"});
    WriteBytes(ProjectsDir + "Demo/02_00_00/P.EXT", QByteArray(100000, 'x'));
    ASSERT_TRUE(ExportProjectArchive(ProjectsDir + "Demo", Archive(), "Demo"));
    // Tree is compared between the two project folders, so its entries have to be relative to the
    // folder it is given.
    const QStringList before = Tree(ProjectsDir + "Demo");
    const QByteArray ext = ReadBytes(ProjectsDir + "Demo/02_00_00/P.EXT");
    ASSERT_TRUE(Import(Archive(), "Copy")) << LastError.toStdString();
    EXPECT_EQ(Tree(ProjectsDir + "Copy"), before);
    EXPECT_EQ(ReadBytes(ProjectsDir + "Copy/02_00_00/P.EXT"), ext);
    EXPECT_TRUE(StaleImportFolders(ProjectsDir).isEmpty());
}

// The imported project holds its panels' access codes: whatever the umask, its files are the user's
// alone.
TEST_F(ProjectArchiveTest, AnImportedProjectsFilesAreTheUsersAlone)
{
    // Under this umask a file created in the usual way gets 0666 & ~022 = 0644. Finding 0600 below
    // therefore shows that the import restricts the mode itself.
    const TScopedUmask umask(022);
    MakeProject("Demo", {"01_00_00"});
    WriteBytes(ProjectsDir + "Demo/01_00_00/P.XML", "<Panel/>");
    ASSERT_TRUE(ExportProjectArchive(ProjectsDir + "Demo", Archive(), "Demo"));
    ASSERT_TRUE(Import(Archive(), "Copy")) << LastError.toStdString();
    for (const char *file : {"Copy/01_00_00/Project.XML", "Copy/01_00_00/P.XML"})
        EXPECT_EQ(FileMode(ProjectsDir + QLatin1String(file)), 0600) << file;
}

TEST_F(ProjectArchiveTest, OverwriteReplacesFilesOfTheSameNameAndKeepsTheOthers)
{
    MakeProject("Demo");
    WriteBytes(ProjectsDir + "Demo/01_00_00/Keep.XML", "keep");
    WriteBytes(ProjectsDir + "Demo/01_00_00/P.XML", "old");
    // Covers three outcomes of a merge: P.XML is in both and is replaced, 01_00_01 is only in the
    // archive and is added, Keep.XML is only in the project and stays.
    ASSERT_TRUE(MakeZip(Archive(), {{"01_00_00/P.XML", "new"}, {"01_00_01/Project.XML", "v2"}}));
    EXPECT_FALSE(Import(Archive(), "Demo")); // not without Overwrite
    EXPECT_EQ(ReadBytes(ProjectsDir + "Demo/01_00_00/P.XML"), "old");
    ASSERT_TRUE(Import(Archive(), "Demo", true)) << LastError.toStdString();
    EXPECT_EQ(ReadBytes(ProjectsDir + "Demo/01_00_00/P.XML"), "new");
    EXPECT_EQ(ReadBytes(ProjectsDir + "Demo/01_00_00/Keep.XML"), "keep");
    EXPECT_EQ(ReadBytes(ProjectsDir + "Demo/01_00_01/Project.XML"), "v2");
    EXPECT_TRUE(StaleImportFolders(ProjectsDir).isEmpty());
}

TEST_F(ProjectArchiveTest, ReplacingLeavesNothingOfTheOldProject)
{
    MakeProject("Demo", {"01_00_00", "01_00_01"});
    WriteBytes(ProjectsDir + "Demo/01_00_00/Old.XML", "old");
    ASSERT_TRUE(MakeZip(Archive(), {{"01_00_00/Project.XML", "new"}, {"01_00_00/P.XML", "p"}}));
    // Unlike Merge, Replace must remove what the archive does not have: Old.XML and the whole
    // folder 01_00_01.
    ASSERT_TRUE(ImportProjectArchive(Archive(), ProjectsDir, "Demo", TExistingProject::Replace, Limits, {}, &LastError))
        << LastError.toStdString();
    EXPECT_EQ(Tree(ProjectsDir + "Demo"), (QStringList{"01_00_00", "01_00_00/P.XML", "01_00_00/Project.XML"}));
    EXPECT_EQ(ReadBytes(ProjectsDir + "Demo/01_00_00/Project.XML"), "new");
    EXPECT_TRUE(StaleImportFolders(ProjectsDir).isEmpty());
}

// A project archive holds at least one version folder with its project document; anything else is
// refused with its reason, and a project it would have replaced stays as it was.
TEST_F(ProjectArchiveTest, AnArchiveWithoutAProjectIsRefused)
{
    // Each archive misses the rule in another way: no folder, a folder without a document, the
    // document at the top, one level too deep, or spelled in lower case. The name is matched with
    // its case.
    const std::vector<std::vector<ZipEntry>> archives = {
        {{"notes.txt", "hello"}},
        {{"01_00_00/", "", S_IFDIR | 0755}},
        {{"Project.XML", "top"}},
        {{"01_00_00/sub/Project.XML", "deep"}},
        {{"01_00_00/project.xml", "case"}, {"01_00_00/P.XML", "p"}},
    };
    MakeProject("Demo", {"01_00_00"});
    const QStringList demo = Tree(ProjectsDir + "Demo");
    for (const auto &entries : archives) {
        ASSERT_TRUE(MakeZip(Archive(), entries));
        SCOPED_TRACE(entries.front().Name.toStdString());
        EXPECT_FALSE(Import(Archive(), "New"));
        EXPECT_EQ(LastError, "The archive holds no project: no folder at its top holds Project.XML");
        EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "New"));
        // The archive has to be judged before the old project is touched, or a refused Replace
        // would already have cost the user Demo.
        EXPECT_FALSE(ImportProjectArchive(Archive(), ProjectsDir, "Demo", TExistingProject::Replace, Limits, {}, &LastError));
        EXPECT_EQ(Tree(ProjectsDir + "Demo"), demo);
    }
}

TEST_F(ProjectArchiveTest, BackslashesAreSeparators)
{
    // The C++ literal holds a single backslash. Linux allows that character in a file name, so
    // without the conversion this would be one oddly named file at the top, and the archive would
    // hold no project.
    ASSERT_TRUE(MakeZip(Archive(), {{"01_00_00\\Project.XML", "x"}}));
    ASSERT_TRUE(Import(Archive(), "Demo")) << LastError.toStdString();
    EXPECT_EQ(ReadBytes(ProjectsDir + "Demo/01_00_00/Project.XML"), "x");
}

TEST_F(ProjectArchiveTest, EntryPathsFromOutside)
{
    // An accepted path comes back with forward slashes, and a trailing slash is kept, since it
    // marks a folder. Parts that are empty, "." or ".." are refused, not tidied away. The literal
    // "a\x01" "b" is split because a hex escape would otherwise take the b as another digit.
    const struct
    {
        const char *Name;
        const char *Path; // empty: refused
    } cases[] = {
        {"01_00_00/Project.XML", "01_00_00/Project.XML"},
        {"01_00_00\\Project.XML", "01_00_00/Project.XML"},
        {"01_00_00/", "01_00_00/"},
        {"a b;c/x", "a b;c/x"},
        {"", ""},
        {"/", ""},
        {"../evil", ""},
        {"..\\evil", ""},
        {"/etc/evil", ""},
        {"\\evil", ""},
        {"C:evil", ""},
        {"c:/evil", ""},
        {"01_00_00/../../evil", ""},
        {"./x", ""},
        {"a//b", ""},
        {"a/./b", ""},
        {"a/..", ""},
        {"a\x01" "b", ""},
        {"a\x7f", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SafeEntryPath(QString::fromUtf8(c.Name)), QString::fromUtf8(c.Path)) << c.Name;
    // One more than the 255 bytes that common Linux file systems allow for a single name.
    EXPECT_EQ(SafeEntryPath(QString(256, 'x')), "");
}

TEST_F(ProjectArchiveTest, HostileArchivesAreRefusedWithNothingWritten)
{
    MakeProject("Demo");
    WriteBytes(ProjectsDir + "Demo/01_00_00/P.XML", "mine");
    const QStringList demoBefore = Tree(ProjectsDir + "Demo");
    // Low enough for one case each to cross: "size" unpacks to more than 2000 bytes against 1000,
    // and "entries" has 6 against 5. The other cases stay below both limits.
    Limits.MaxBytes = 1000;
    Limits.MaxEntries = 5;
    // Comes first wherever it is used, so an import that wrote entries as it met them would have
    // written this one before reaching the bad one.
    const ZipEntry good{"01_00_00/Project.XML", "good"};
    // "two entries one file" repeats the good entry with a backslash: the names differ in the
    // archive but become the same path once separators are converted, so duplicates have to be
    // looked for after that conversion.
    const struct
    {
        const char *What;
        std::vector<ZipEntry> Entries;
    } cases[] = {
        {"parent", {good, {"../evil", "x"}}},
        {"absolute", {good, {"/tmp/evil", "x"}}},
        {"backslash parent", {good, {"..\\evil", "x"}}},
        {"drive letter", {good, {"C:evil", "x"}}},
        {"parent inside", {good, {"01_00_00/../../evil", "x"}}},
        {"link", {good, {"01_00_00/link", "/etc/passwd", S_IFLNK | 0777}}},
        {"device", {good, {"01_00_00/dev", "", S_IFCHR | 0644}}},
        {"fifo", {good, {"01_00_00/fifo", "", S_IFIFO | 0644}}},
        {"control character", {good, {"01_00_00/a\x01" "b", "x"}}},
        {"empty name part", {good, {"01_00_00//x", "x"}}},
        {"two entries one file", {good, {"01_00_00\\Project.XML", "evil"}}},
        {"file and folder", {{"a", "x"}, {"a/b", "y"}}},
        {"folder after file", {{"a/b", "y"}, {"a", "x"}}},
        {"size", {good, {"01_00_00/big", QByteArray(2000, '\0')}}},
        {"entries", {{"1", "x"}, {"2", "x"}, {"3", "x"}, {"4", "x"}, {"5", "x"}, {"6", "x"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(MakeZip(Archive("Hostile.zip"), c.Entries));
        EXPECT_FALSE(Import(Archive("Hostile.zip"), "Hostile"));
        EXPECT_FALSE(LastError.isEmpty());
        // The same archive again, now over an existing project: the refusal must come before any
        // of Demo's files is replaced.
        EXPECT_FALSE(Import(Archive("Hostile.zip"), "Demo", true));
        EXPECT_FALSE(LastError.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "Hostile"));
        EXPECT_EQ(Tree(ProjectsDir + "Demo"), demoBefore);
        EXPECT_EQ(ReadBytes(ProjectsDir + "Demo/01_00_00/P.XML"), "mine");
        EXPECT_EQ(Outside(), QStringList({"Activity.XML", "Projects", "Template", "Users.XML"}));
        // Seen from a project's folder, "../evil" would land right here in the projects folder,
        // which Outside() filters out. Hidden entries are listed too, so a forgotten working
        // folder would show.
        EXPECT_EQ(QDir(ProjectsDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({"Demo"}));
    }
}

TEST_F(ProjectArchiveTest, AnArchiveThatDoesNotFitTheProjectItOverwritesIsRefusedWithItsReason)
{
    MakeProject("Demo");
    // Gives the project folders at V1 and V1/inner for the file entries below to collide with.
    ASSERT_TRUE(QDir().mkpath(ProjectsDir + "Demo/V1/inner"));
    WriteBytes(ProjectsDir + "Demo/01_00_00/P.XML", "mine");
    const QStringList demoBefore = Tree(ProjectsDir + "Demo");
    // Every archive carries V2/Project.XML, so it passes as a project and the clash with Demo is
    // the only reason left to refuse it. The reason names the path where the clash lies: for the
    // entry 01_00_00/P.XML/x that is the file 01_00_00/P.XML, not x.
    const struct
    {
        std::vector<ZipEntry> Entries;
        const char *Reason;
    } cases[] = {
        {{{"V2/Project.XML", "p"}, {"V1", "data"}}, "Entry that is a file where the project has a folder: V1"},
        {{{"V2/Project.XML", "p"}, {"V1/inner", "data"}}, "Entry that is a file where the project has a folder: V1/inner"},
        {{{"V2/Project.XML", "p"}, {"01_00_00/P.XML/x", "y"}},
         "Entry that needs a folder where the project has a file: 01_00_00/P.XML"},
        {{{"V2/Project.XML", "p"}, {"01_00_00/P.XML/", "", S_IFDIR | 0755}},
         "Entry that needs a folder where the project has a file: 01_00_00/P.XML"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Reason);
        ASSERT_TRUE(MakeZip(Archive("Misfit.zip"), c.Entries));
        EXPECT_FALSE(Import(Archive("Misfit.zip"), "Demo", true));
        EXPECT_EQ(LastError, c.Reason);
        EXPECT_EQ(Tree(ProjectsDir + "Demo"), demoBefore);
        EXPECT_TRUE(StaleImportFolders(ProjectsDir).isEmpty());
        // As a project of its own the same archive is fine.
        ASSERT_TRUE(Import(Archive("Misfit.zip"), "Misfit")) << LastError.toStdString();
        // Import without Overwrite refuses a name in use, so the next case needs Misfit gone.
        ASSERT_TRUE(DeleteFolderTree(ProjectsDir + "Misfit"));
    }
}

TEST_F(ProjectArchiveTest, DamagedAndTruncatedArchivesAreRefused)
{
    MakeProject("Demo");
    WriteBytes(ProjectsDir + "Demo/01_00_00/P.XML", QByteArray(5000, 'p'));
    ASSERT_TRUE(ExportProjectArchive(ProjectsDir + "Demo", Archive(), "Demo"));
    const QByteArray bytes = ReadBytes(Archive());
    // A zip keeps its directory at the end, so every cut loses something needed to open it. Even
    // the last byte matters: the archive ends with its comment, and "Demo" would be announced as 4
    // bytes with 3 present.
    for (const qsizetype size : {qsizetype(0), qsizetype(4), bytes.size() / 2, bytes.size() - 1}) {
        WriteBytes(Archive("Cut.zip"), bytes.left(size));
        EXPECT_FALSE(Import(Archive("Cut.zip"), "Cut")) << size;
        EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "Cut"));
    }
    // A flipped byte in the compressed data fails its check while extracting.
    QByteArray damaged = bytes;
    // Finds the first occurrence, in front of the file's data; the directory at the end repeats
    // the name later. "Project.XML" does not match, as a t precedes its dot. The 5 skips the name
    // and the 10 moves on into the data.
    const qsizetype data = damaged.indexOf("P.XML") + 5 + 10;
    // XOR with a value other than zero changes the byte whatever it was.
    damaged[data] = char(damaged[data] ^ 0x55);
    WriteBytes(Archive("Bad.zip"), damaged);
    EXPECT_FALSE(Import(Archive("Bad.zip"), "Bad"));
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "Bad"));
    EXPECT_TRUE(StaleImportFolders(ProjectsDir).isEmpty());
    EXPECT_FALSE(Import(AppDir + "missing.zip", "Missing"));
}

TEST_F(ProjectArchiveTest, LinksOnTheWayAreNotFollowed)
{
    ASSERT_TRUE(MakeZip(Archive(), {{"01_00_00/Project.XML", "x"}}));
    QTemporaryDir elsewhere;
    // Projects/Linked now leads to a folder elsewhere, so a merge that followed it would write
    // outside the projects folder.
    ASSERT_EQ(symlink(QFile::encodeName(elsewhere.path()).constData(),
                      QFile::encodeName(ProjectsDir + "Linked").constData()), 0);
    // Overwrite is set, so the refusal cannot be put down to the name being in use.
    EXPECT_FALSE(Import(Archive(), "Linked", true));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    // The project name comes from the caller, not the archive, and is held to rules of its own: it
    // may neither climb out of the projects folder nor be empty.
    EXPECT_FALSE(Import(Archive(), "../Outside"));
    EXPECT_FALSE(Import(Archive(), ""));
}

TEST_F(ProjectArchiveTest, LimitsComeFromTheSettings)
{
    const TImportLimits defaults;
    const TImportLimits limits = ImportLimitsFromSettings();
    // Checks a range instead of fixed numbers, as the settings decide the values: both limits are
    // positive, and the byte limit is at most 1024 times the default.
    EXPECT_GT(limits.MaxBytes, 0);
    EXPECT_GT(limits.MaxEntries, 0);
    EXPECT_LE(limits.MaxBytes, defaults.MaxBytes * 1024);
}

// Runs Work in a child process killed after a random delay; the child's exit is not waited for
// beyond the kill.
void KillDuring(const std::function<void()> &Work, int MaxMicroseconds)
{
    const pid_t child = fork();
    if (child == 0) {
        // Repeats the work so that the kill finds the child busy even when one run is short. The
        // loop has no exit, so the child never returns into the test framework.
        for (;;)
            Work();
    }
    // Only the parent gets here; a failed fork gives -1, and the kill below would then go to every
    // process it may signal.
    ASSERT_GT(child, 0);
    usleep(useconds_t(QRandomGenerator::global()->bounded(MaxMicroseconds)));
    kill(child, SIGKILL);
    int status = 0;
    // Once this returns the child is gone, so the caller can inspect the files without anything
    // still writing them.
    waitpid(child, &status, 0);
}

TEST_F(ProjectArchiveTest, WhatAKilledExportLeavesGoesWithTheNextExport)
{
    MakeProject("Demo", {"01_00_00", "01_00_01"});
    for (int i = 0; i < 20; ++i)
        WriteBytes(ProjectsDir + QStringLiteral("Demo/01_00_01/Panel%1.XML").arg(i), QByteArray(20000, char('a' + i)));
    const QString target = Archive("Demo.zip");
    // Reads the folder anew at each call, so the checks before and after the last export see its
    // current state.
    const auto hidden = [this] { return QDir(AppDir).entryList({".Demo.zip*"}, QDir::Files | QDir::Hidden); };
    // Each child kills itself while the archive is being written.
    for (int round = 0; round < 3; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            // The signal is raised from the progress callback at the first percentage above 0, so
            // the kill falls inside the export in each round and does not depend on timing.
            ExportProjectArchive(ProjectsDir + "Demo", target, "Demo", [](const QString &, int Percent) {
                if (Percent > 0)
                    raise(SIGKILL);
            });
            // Reached only if the export returned without being killed, which WIFSIGNALED then
            // reports. _exit skips the destructors, so the child cannot delete the temporary
            // folder it shares with the parent.
            _exit(0);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // The unfinished archive must exist under its hidden name alone, never under the target's.
    EXPECT_FALSE(QFileInfo::exists(target));
    ASSERT_FALSE(hidden().isEmpty());
    EXPECT_EQ(ExportLeftovers(target).size(), hidden().size());
    // Parts of a process that still runs, or of another machine, stay.
    const QString running = ExportPartName(target, getppid());
    WriteBytes(running, "busy");
    // No Linux process can have so high a number, so on this machine the part would count as
    // abandoned. The changed eight-digit field, which tells machines apart, is the only thing that
    // protects it.
    QString otherMachine = ExportPartName(target, 999999999);
    otherMachine.replace(QRegularExpression("\\.[0-9a-f]{8}-"), ".00000000-");
    WriteBytes(otherMachine, "theirs");

    ASSERT_TRUE(ExportProjectArchive(ProjectsDir + "Demo", target, "Demo"));
    // Two folders, two Project.XML and 20 panels make 24.
    EXPECT_EQ(ZipNames(target).size(), 24);
    QStringList kept{QFileInfo(running).fileName(), QFileInfo(otherMachine).fileName()};
    // QDir lists names in sorted order, so the expected list has to be sorted as well.
    kept.sort();
    EXPECT_EQ(hidden(), kept);
    EXPECT_TRUE(ExportLeftovers(target).isEmpty());
}

TEST_F(ProjectArchiveTest, KilledExportsAndImportsLeaveNoHalfArchiveNorPartialProject)
{
    MakeProject("Demo", {"01_00_00", "01_00_01"});
    for (int i = 0; i < 20; ++i)
        WriteBytes(ProjectsDir + QStringLiteral("Demo/01_00_01/Panel%1.XML").arg(i),
                   QByteArray(20000, char('a' + i % 26)));
    // Made by an undisturbed export and not written again: the source of every import below and
    // the measure for the names in the killed exports.
    ASSERT_TRUE(ExportProjectArchive(ProjectsDir + "Demo", Archive("Source.zip"), "Demo"));
    const QStringList names = ZipNames(Archive("Source.zip"));
    const QStringList demo = Tree(ProjectsDir + "Demo");
    const QString projectsDir = ProjectsDir;
    const QString source = Archive("Source.zip");
    const QString target = Archive();
    for (int round = 0; round < 12; ++round) {
        KillDuring([&] { ExportProjectArchive(projectsDir + "Demo", target, "Demo"); }, 60000);
        // A kill before the first export finishes leaves no target, which is allowed; a target
        // that exists must list every entry.
        if (QFileInfo::exists(target)) {
            EXPECT_EQ(ZipNames(target), names) << round;
        }
        KillDuring(
            [&] { ImportProjectArchive(source, projectsDir, "Copy", TExistingProject::Merge, {}, {}, nullptr); }, 60000);
        // Copy may be missing, but not partial. Later merges bring the same files again, so the
        // expected tree stays the same from round to round.
        if (QFileInfo::exists(ProjectsDir + "Copy")) {
            EXPECT_EQ(Tree(ProjectsDir + "Copy"), demo) << round;
        }
        KillDuring([&] { ImportProjectArchive(source, projectsDir, "Demo", TExistingProject::Replace, {}, {}, nullptr); }, 60000);
        // Checked without a condition, unlike Copy: Demo existed before, so a killed Replace must
        // leave either the old or the new project, and both have this tree. The next round's
        // export reads from it too.
        EXPECT_EQ(Tree(ProjectsDir + "Demo"), demo) << round;
    }
    // What an interrupted import left beside the projects folder goes with the next import.
    ASSERT_TRUE(ImportProjectArchive(source, ProjectsDir, "Last", TExistingProject::Refuse, {}, {}, nullptr));
    EXPECT_TRUE(StaleImportFolders(ProjectsDir).isEmpty());
}

} // namespace
} // namespace qorv::test
