// Where the user's data lives (the user's data folder, or a portable program's folder), where the
// built-in files are found, and the one-time move of an earlier version's data.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "foundation/ProgramFolders.h"
#include "TestFiles.h"

#include <unistd.h>

using namespace qorv;
using qorv::test::ReadBytes;
using qorv::test::WriteBytes;

namespace {

class TEnvironment
{
public:
    TEnvironment(const char *Name, const QByteArray &Value) : FName(Name), FOld(qgetenv(Name)), FHad(qEnvironmentVariableIsSet(Name))
    {
        if (Value.isNull())
            qunsetenv(Name);
        else
            qputenv(Name, Value);
    }
    ~TEnvironment()
    {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    const char *FName;
    QByteArray FOld;
    bool FHad;
};

} // namespace

TEST(DataFolder, TheUsersDataFolderUnlessAPortableProgramIsAskedFor)
{
    QTemporaryDir exe, data, asked, fromEnvironment;
    const TEnvironment xdg("XDG_DATA_HOME", data.path().toLocal8Bit());
    const TEnvironment none(DataFolderVariable, QByteArray());
    const QString user = WithSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    ASSERT_TRUE(user.startsWith(data.path() + u'/')) << user.toStdString();

    // A writable executable folder is no reason to write beside the program.
    TDataFolderChoice choice = ChooseDataFolder(exe.path());
    EXPECT_EQ(choice.Folder, user);
    EXPECT_FALSE(choice.Portable);
    EXPECT_TRUE(QFileInfo(user).isDir());
    EXPECT_EQ(ChooseDataFolder(QString()).Folder, user);

    // The command line first, then the environment, then the marker beside the executable.
    WriteBytes(exe.filePath(PortableMarkerName), "");
    choice = ChooseDataFolder(exe.path());
    EXPECT_EQ(choice.Folder, exe.path() + u'/');
    EXPECT_TRUE(choice.Portable);
    {
        const TEnvironment variable(DataFolderVariable, fromEnvironment.filePath("sub").toLocal8Bit());
        choice = ChooseDataFolder(exe.path());
        EXPECT_EQ(choice.Folder, fromEnvironment.filePath("sub") + u'/');
        EXPECT_TRUE(choice.Portable);
        EXPECT_TRUE(QFileInfo(fromEnvironment.filePath("sub")).isDir());
        choice = ChooseDataFolder(exe.path(), asked.path());
        EXPECT_EQ(choice.Folder, asked.path() + u'/');
        EXPECT_TRUE(choice.Portable);
    }
}

TEST(DataFolder, TheCommandLineNamesItsFolderEitherWay)
{
    EXPECT_EQ(RequestedDataFolder({"qorv", "--data-folder", "/x/y"}), "/x/y");
    EXPECT_EQ(RequestedDataFolder({"qorv", "--data-folder=/x/y"}), "/x/y");
    EXPECT_EQ(RequestedDataFolder({"qorv"}), "");
    EXPECT_EQ(RequestedDataFolder({"qorv", "--data-folder"}), "");
    // The program's own name is never an option.
    EXPECT_EQ(RequestedDataFolder({"--data-folder=/x"}), "");
}

TEST(BuiltinFolder, TheInstalledShareFolderOrTheResources)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
    EXPECT_EQ(ChooseBuiltinFolder(prefix.filePath("bin")), ":/data/");
    ASSERT_TRUE(QDir(prefix.path()).mkpath("share/qorv/devicedb"));
    EXPECT_EQ(ChooseBuiltinFolder(prefix.filePath("bin")), prefix.filePath("share/qorv") + u'/');
    EXPECT_EQ(ChooseBuiltinFolder(QString()), ":/data/");

    EXPECT_EQ(FileUrl(":/data/help/a.htm").toString(), "qrc:/data/help/a.htm");
    EXPECT_EQ(FileUrl("/usr/share/qorv/help/a.htm").toString(), "file:///usr/share/qorv/help/a.htm");
}

TEST(EarlierData, MovesOnceAndNeverReplacesWhatTheDataFolderHolds)
{
    QTemporaryDir exe, data;
    WriteBytes(exe.filePath("Users.XML"), "old users");
    ASSERT_TRUE(QDir(exe.path()).mkpath("Projects/P/01_00_00"));
    WriteBytes(exe.filePath("Projects/P/01_00_00/Project.XML"), "project");
    WriteBytes(exe.filePath("Activity.XML"), "old log");
    WriteBytes(exe.filePath("QORV.INI"), "old ini");
    WriteBytes(exe.filePath("tblModels.XML"), "a built-in table: stays");
    WriteBytes(data.filePath("Activity.XML"), "new log");

    const TDataMove move = MoveEarlierData(exe.path(), data.path());
    EXPECT_EQ(move.Moved, QStringList({"Users.XML", "Projects"}));
    EXPECT_EQ(BroughtEntries(move, "Projects"), QStringList{"P"});
    EXPECT_EQ(move.LeftBehind, QStringList({"Activity.XML"}));
    EXPECT_TRUE(move.Failed.isEmpty());
    EXPECT_EQ(ReadBytes(data.filePath("Users.XML")), "old users");
    EXPECT_EQ(ReadBytes(data.filePath("Projects/P/01_00_00/Project.XML")), "project");
    EXPECT_EQ(ReadBytes(data.filePath("Activity.XML")), "new log");
    EXPECT_EQ(ReadBytes(exe.filePath("Activity.XML")), "old log");
    EXPECT_FALSE(QFileInfo::exists(exe.filePath("Users.XML")));
    EXPECT_FALSE(QFileInfo::exists(exe.filePath("Projects")));
    EXPECT_TRUE(QFileInfo::exists(exe.filePath("tblModels.XML")));
    // Settings are no data: they go to the settings folder, by a move of their own.
    EXPECT_FALSE(QFileInfo::exists(data.filePath("QORV.INI")));
    EXPECT_EQ(ReadBytes(exe.filePath("QORV.INI")), "old ini");

    // Once: the next start finds nothing to move.
    EXPECT_TRUE(MoveEarlierData(exe.path(), data.path()).Moved.isEmpty());
    // The same folder (a portable program's) moves nothing.
    EXPECT_TRUE(MoveEarlierData(data.path(), data.path() + "/").Moved.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(data.filePath("Users.XML")));
}

// One project the data folder already has keeps only that project behind: every other one moves,
// and so does every template the data folder lacks.
TEST(EarlierData, AFolderTheDataFolderHasTakesEachEntryItLacks)
{
    QTemporaryDir exe, data;
    for (const char *project : {"P1", "P2", "P3"}) {
        ASSERT_TRUE(QDir(exe.path()).mkpath(QStringLiteral("Projects/%1/01_00_00").arg(QLatin1String(project))));
        WriteBytes(exe.filePath(QStringLiteral("Projects/%1/01_00_00/Project.XML").arg(QLatin1String(project))),
                   "old " + QByteArray(project));
    }
    ASSERT_TRUE(QDir(exe.path()).mkpath("Template"));
    WriteBytes(exe.filePath("Template/T1.XML"), "old template");
    ASSERT_TRUE(QDir(data.path()).mkpath("Projects/P1/01_00_00"));
    WriteBytes(data.filePath("Projects/P1/01_00_00/Project.XML"), "new P1");
    ASSERT_TRUE(QDir(data.path()).mkpath("Template"));

    const TDataMove move = MoveEarlierData(exe.path(), data.path());
    EXPECT_EQ(move.Moved, QStringList({"Projects/P2", "Projects/P3", "Template/T1.XML"}));
    EXPECT_EQ(move.LeftBehind, QStringList({"Projects/P1"}));
    // What the move brought: only the entries it merged in.
    EXPECT_EQ(BroughtEntries(move, "Projects"), QStringList({"P2", "P3"}));
    EXPECT_EQ(BroughtEntries(move, "Template"), QStringList{"T1.XML"});
    EXPECT_EQ(ReadBytes(data.filePath("Projects/P1/01_00_00/Project.XML")), "new P1");
    EXPECT_EQ(ReadBytes(data.filePath("Projects/P2/01_00_00/Project.XML")), "old P2");
    EXPECT_EQ(ReadBytes(data.filePath("Projects/P3/01_00_00/Project.XML")), "old P3");
    EXPECT_EQ(ReadBytes(data.filePath("Template/T1.XML")), "old template");
    // What stayed is where it was; the folder emptied by the move goes.
    EXPECT_EQ(ReadBytes(exe.filePath("Projects/P1/01_00_00/Project.XML")), "old P1");
    EXPECT_EQ(QDir(exe.filePath("Projects")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"P1"});
    EXPECT_FALSE(QFileInfo::exists(exe.filePath("Template")));

    // The next start finds only what stays, and says so again.
    const TDataMove again = MoveEarlierData(exe.path(), data.path());
    EXPECT_TRUE(again.Moved.isEmpty());
    EXPECT_EQ(again.LeftBehind, QStringList({"Projects/P1"}));
}

TEST(EarlierData, SettingsMoveToTheSettingsFolder)
{
    QTemporaryDir data, config;
    const TEnvironment xdg("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    EXPECT_EQ(UserSettingsFolder(), config.path() + "/Orvel/");
    WriteBytes(data.filePath("FORMS.INI"), "[TFormQORV]\nState=2\n");
    WriteBytes(data.filePath("QORV.INI"), "[Communication]\n");
    ASSERT_TRUE(QDir().mkpath(UserSettingsFolder()));

    const TDataMove move = MoveEarlierData(data.path(), UserSettingsFolder(), SettingsFileNames());
    EXPECT_EQ(move.Moved, QStringList({"QORV.INI", "FORMS.INI"}));
    EXPECT_EQ(ReadBytes(UserSettingsFolder() + "FORMS.INI"), "[TFormQORV]\nState=2\n");
    EXPECT_FALSE(QFileInfo::exists(data.filePath("FORMS.INI")));
    EXPECT_FALSE(QFileInfo::exists(data.filePath("QORV.INI")));
}

TEST(EarlierData, TheNoticeSaysWhatMovedWhatStayedAndWhere)
{
    const TDataMove nothing{"/opt/qorv", "/home/u/data/", {}, {}, {}, {}};
    EXPECT_EQ(DataMoveNotice(nothing, TMovedKind::Data), "");

    const struct
    {
        TDataMove Move;
        TMovedKind Kind;
        const char *Notice;
    } cases[] = {
        {{"/opt/qorv", "/home/u/data/", {"Users.XML", "Projects/P2"}, {}, {}, {}},
         TMovedKind::Data,
         "Your data was moved from /opt/qorv to /home/u/data/: Users.XML, Projects/P2."},
        {{"/opt/qorv", "/home/u/data/", {"Projects/P2"}, {"Projects/P1"}, {}, {}},
         TMovedKind::Data,
         "Your data was moved from /opt/qorv to /home/u/data/: Projects/P2.\n\n"
         "Left in /opt/qorv, since /home/u/data/ already has its own of the same name: Projects/P1."},
        // Nothing moved: what stayed is said all the same.
        {{"/opt/qorv", "/home/u/data/", {}, {"Projects/P1", "Users.XML"}, {}, {}},
         TMovedKind::Data,
         "Left in /opt/qorv, since /home/u/data/ already has its own of the same name: Projects/P1, Users.XML."},
        {{"/opt/qorv", "/home/u/data/", {}, {}, {"Sound"}, {}},
         TMovedKind::Data,
         "Could not be moved from /opt/qorv to /home/u/data/, and stays in /opt/qorv: Sound."},
        {{"/home/u/data/", "/home/u/config/Orvel/", {"QORV.INI", "FORMS.INI"}, {}, {}, {}},
         TMovedKind::Settings,
         "Your settings were moved from /home/u/data/ to /home/u/config/Orvel/: QORV.INI, FORMS.INI."},
        {{"/usr/bin", "/home/u/data/", {"Projects/P2"}, {}, {}, {"Users.XML", "Projects/P1"}},
         TMovedKind::Data,
         "Your data was moved from /usr/bin to /home/u/data/: Projects/P2.\n\n"
         "Your data was copied from /usr/bin to /home/u/data/, and the earlier copy stays in /usr/bin: Users.XML, "
         "Projects/P1."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DataMoveNotice(c.Move, c.Kind).toStdString(), c.Notice);
}

// A folder reached through a link is the same folder: nothing moves onto itself.
TEST(EarlierData, TheSameFolderThroughALinkMovesNothing)
{
    QTemporaryDir data, links;
    WriteBytes(data.filePath("Users.XML"), "users");
    const QString link = links.filePath("data");
    ASSERT_TRUE(QFile::link(data.path(), link));
    EXPECT_TRUE(SameFolder(link, data.path()));
    EXPECT_TRUE(SameFolder(data.path() + "/", data.path()));
    EXPECT_FALSE(SameFolder(links.path(), data.path()));
    EXPECT_FALSE(SameFolder(links.filePath("missing"), links.filePath("missing")));
    EXPECT_FALSE(SameFolder(QString(), data.path()));
    const TDataMove move = MoveEarlierData(link, data.path());
    EXPECT_TRUE(move.Moved.isEmpty() && move.LeftBehind.isEmpty() && move.Failed.isEmpty());
    EXPECT_EQ(ReadBytes(data.filePath("Users.XML")), "users");
}

// The names are found by one listing of the old folder; a link among them stays where it is, and a
// name only in another letter case is another name.
TEST(EarlierData, OnlyTheNamesThereInTheirOwnCaseMoveAndLinksStay)
{
    QTemporaryDir exe, data, elsewhere;
    WriteBytes(exe.filePath("users.xml"), "not the store");
    WriteBytes(elsewhere.filePath("Activity.XML"), "someone's log");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("Activity.XML"), exe.filePath("Activity.XML")));
    WriteBytes(exe.filePath("InternatlPoints.XML"), "points");
    const TDataMove move = MoveEarlierData(exe.path(), data.path());
    EXPECT_EQ(move.Moved, QStringList({"InternatlPoints.XML"}));
    EXPECT_TRUE(move.LeftBehind.isEmpty() && move.Failed.isEmpty());
    EXPECT_TRUE(QFileInfo(exe.filePath("Activity.XML")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(exe.filePath("users.xml")));
    EXPECT_FALSE(QFileInfo::exists(data.filePath("Users.XML")));
}

namespace {

// A folder the user cannot change, as the move meets it: a rename is refused, and so is the removal
// of the original once it was copied. As root a folder's modes refuse nothing, so the refusals are
// made by the operations themselves there.
struct TUnchangeableFolder
{
    explicit TUnchangeableFolder(const QString &Folder) : FFolder(Folder)
    {
        if (getuid() == 0) {
            Ops.Rename = [](const QString &, const QString &) { return false; };
            Ops.Remove = [](const QString &) { return false; };
            Ops.CanRemove = [](const QString &) { return false; };
        }
    }
    ~TUnchangeableFolder() { Open(); }
    void Close() const { QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::ExeOwner); }
    void Open() const { QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

    TEntryOps Ops = FileSystemOps();

private:
    QString FFolder;
};

} // namespace

// Beside a program the user cannot change: what could only be copied is said as copied, with the
// folder its original stays in, and neither it nor what stayed since the data folder had its own is
// copied or told of again, even after the user removed the copy; changed content is told anew.
TEST(EarlierData, FromAFolderTheUserCannotChangeACopyIsSaidAndMadeOnce)
{
    QTemporaryDir exe, data, config;
    WriteBytes(exe.filePath("Users.XML"), "old users");
    WriteBytes(exe.filePath("Activity.XML"), "old log");
    for (const char *project : {"Beacon", "Harbour"}) {
        ASSERT_TRUE(QDir(exe.path()).mkpath(QStringLiteral("Projects/%1").arg(QLatin1String(project))));
        WriteBytes(exe.filePath(QStringLiteral("Projects/%1/Project.XML").arg(QLatin1String(project))), project);
    }
    WriteBytes(data.filePath("Activity.XML"), "new log");
    const QString record = config.filePath("taken.txt");
    const TUnchangeableFolder folder(exe.path());
    folder.Close();

    const auto move = [&] {
        TTakenRecord taken(record);
        const TDataMove result = MoveEarlierData(exe.path(), data.path(), EarlierDataNames(), &taken, folder.Ops);
        EXPECT_TRUE(taken.Save());
        return result;
    };
    const TDataMove first = move();
    EXPECT_EQ(first.Copied, QStringList({"Users.XML", "Projects"}));
    EXPECT_EQ(first.LeftBehind, QStringList({"Activity.XML"}));
    EXPECT_TRUE(first.Moved.isEmpty() && first.Failed.isEmpty());
    EXPECT_EQ(DataMoveNotice(first, TMovedKind::Data),
              QStringLiteral("Your data was copied from %1 to %2, and the earlier copy stays in %1: Users.XML, "
                             "Projects.\n\nLeft in %1, since %2 already has its own of the same name: Activity.XML.")
                  .arg(exe.path(), data.path()));
    EXPECT_EQ(ReadBytes(data.filePath("Users.XML")), "old users");
    EXPECT_EQ(ReadBytes(data.filePath("Projects/Harbour/Project.XML")), "Harbour");
    EXPECT_EQ(ReadBytes(exe.filePath("Users.XML")), "old users");
    EXPECT_EQ(ReadBytes(exe.filePath("Projects/Beacon/Project.XML")), "Beacon");

    // The next start: nothing to tell; after the user removed the copies, still no second copy.
    const TDataMove second = move();
    EXPECT_TRUE(second.Copied.isEmpty() && second.LeftBehind.isEmpty() && second.Moved.isEmpty());
    ASSERT_TRUE(QFile::remove(data.filePath("Users.XML")));
    ASSERT_TRUE(QDir(data.filePath("Projects")).removeRecursively());
    const TDataMove third = move();
    EXPECT_TRUE(third.Copied.isEmpty() && third.LeftBehind.isEmpty() && third.Moved.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(data.filePath("Users.XML")));

    // Other content under the same name is other data.
    folder.Open();
    WriteBytes(exe.filePath("Users.XML"), "other users");
    folder.Close();
    EXPECT_EQ(move().Copied, QStringList{"Users.XML"});
    EXPECT_EQ(ReadBytes(data.filePath("Users.XML")), "other users");

    // Without its record (another user, a lost file) the copy is made and said again.
    EXPECT_EQ(MoveEarlierData(exe.path(), data.path(), {"Projects"}, nullptr, folder.Ops).Copied,
              QStringList{"Projects"});
}

TEST(EarlierData, TheContentPrintFollowsNamesAndBytes)
{
    QTemporaryDir a, b;
    for (const QTemporaryDir *dir : {&a, &b}) {
        ASSERT_TRUE(QDir(dir->path()).mkpath("P/01"));
        WriteBytes(dir->filePath("P/01/Project.XML"), "project");
    }
    EXPECT_EQ(ContentPrint(a.filePath("P")), ContentPrint(b.filePath("P")));
    WriteBytes(b.filePath("P/01/Project.XML"), "changed");
    EXPECT_NE(ContentPrint(a.filePath("P")), ContentPrint(b.filePath("P")));
    WriteBytes(b.filePath("P/01/Project.XML"), "project");
    ASSERT_TRUE(QDir(b.path()).rename("P/01", "P/02"));
    EXPECT_NE(ContentPrint(a.filePath("P")), ContentPrint(b.filePath("P")));
}
