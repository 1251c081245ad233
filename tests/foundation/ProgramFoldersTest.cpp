// Where the user's data lives (the user's data folder, or a portable program's folder), where the
// built-in files are found, and the one-time move of an earlier version's data.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "foundation/ProgramFolders.h"
#include "TestFiles.h"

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
    WriteBytes(exe.filePath("QORV.INI"), "old ini");
    WriteBytes(exe.filePath("tblModels.XML"), "a built-in table: stays");
    WriteBytes(data.filePath("QORV.INI"), "new ini");

    const TDataMove move = MoveEarlierData(exe.path(), data.path());
    EXPECT_EQ(move.Moved, QStringList({"Users.XML", "Projects"}));
    EXPECT_EQ(move.LeftBehind, QStringList({"QORV.INI"}));
    EXPECT_EQ(ReadBytes(data.filePath("Users.XML")), "old users");
    EXPECT_EQ(ReadBytes(data.filePath("Projects/P/01_00_00/Project.XML")), "project");
    EXPECT_EQ(ReadBytes(data.filePath("QORV.INI")), "new ini");
    EXPECT_EQ(ReadBytes(exe.filePath("QORV.INI")), "old ini");
    EXPECT_FALSE(QFileInfo::exists(exe.filePath("Users.XML")));
    EXPECT_FALSE(QFileInfo::exists(exe.filePath("Projects")));
    EXPECT_TRUE(QFileInfo::exists(exe.filePath("tblModels.XML")));

    // Once: the next start finds nothing to move.
    EXPECT_TRUE(MoveEarlierData(exe.path(), data.path()).Moved.isEmpty());
    // The same folder (a portable program's) moves nothing.
    EXPECT_TRUE(MoveEarlierData(data.path(), data.path() + "/").Moved.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(data.filePath("Users.XML")));
}
