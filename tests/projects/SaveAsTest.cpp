// Project versions: the latest version, the name rule, the spin rules and the steps of Save As.
#include "ProjectFixture.h"

#include "projects/IProject.h"
#include "projects/ProjectVersions.h"

#include <QFile>

namespace qorv::test {
namespace {

// Runs Save As on the fixture's open project, which starts as version 01_00_00 of P. The tests
// look at both the returned result and the folders on disk, since a refusal must leave no trace
// there.
class SaveAsTest : public ProjectFixture
{
protected:
    // Saves as the fixture's own user, an administrator. Tests about other users call
    // SaveNewVersion directly.
    TSaveAsResult SaveAs(const QString &Name, TVersionNumbers Numbers, const QString &Description = QString())
    {
        return SaveNewVersion(Project, &User, ProjectsDir, Name, Numbers, Description);
    }
    // Lists the project folders, so that a test can show that a refused name created none.
    QStringList Projects() const { return QDir(ProjectsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
};

TEST_F(SaveAsTest, TheLatestVersionIsTheHighestVersionFolder)
{
    EXPECT_EQ(LatestVersion(ProjectsDir + "P"), "01_00_00");
    // The major number decides first, so 02_00_01 beats 01_09_09. The other two are not in the
    // two-digit form and are passed over.
    for (const char *folder : {"02_00_01", "01_09_09", "zz", "1_2_3"})
        ASSERT_TRUE(QDir().mkdir(ProjectsDir + "P/" + folder));
    // This is a file, not a folder, so it does not count although its number is the highest.
    Touch(ProjectsDir + "P/03_00_00");
    EXPECT_EQ(LatestVersion(ProjectsDir + "P"), "02_00_01");
    EXPECT_EQ(LatestVersion(ProjectsDir + "None"), "");
    EXPECT_EQ(ParseVersionName("02_00_01"), (TVersionNumbers{2, 0, 1}));
    EXPECT_FALSE(ParseVersionName("2_0_1"));
    EXPECT_EQ(VersionName({1, 0, 10}), "01_00_10");
}

TEST_F(SaveAsTest, ProjectNamesFollowTheNameRule)
{
    // The space becomes an underscore, while the exclamation mark, slash and dot are dropped.
    EXPECT_EQ(FilterProjectName("a b!c/d.e"), "a_bcde");
    EXPECT_EQ(FilterProjectName("-=[]_`"), "-=[]_`");
    // Longer names are cut to 32 characters.
    EXPECT_EQ(FilterProjectName(QString(40, 'x')), QString(32, 'x'));
    EXPECT_EQ(FilterProjectName(QStringLiteral("\u00e9t\u00e9\t")), QStringLiteral("\u00e9t\u00e9"));
    // The check refuses what the filter would repair: "a b" is an error here, although filtering
    // turns it into "a_b". A name of 33 characters is one too long, and an empty error text means
    // the name is accepted.
    const std::vector<std::pair<QString, QString>> cases{
        {"", "Please enter project name"}, {"a/b", "Invalid file name"}, {"..", "Invalid file name"},
        {"a b", "Invalid file name"},     {QString(33, 'x'), "Invalid file name"}, {"New-1", ""}};
    for (const auto &[name, error] : cases)
        EXPECT_EQ(ProjectNameError(name), error) << name.toStdString();
}

TEST_F(SaveAsTest, SpinsNeverGoBelowTheLatestVersion)
{
    TSaveAsSpins spins;
    EXPECT_EQ(spins.Numbers(), (TVersionNumbers{1, 0, 0}));
    // The latest minor and build are lower limits just as long as the numbers before them equal
    // the latest ones.
    spins.SetLatest({1, 2, 3});
    EXPECT_EQ(spins.Minor().Minimum, 2);
    EXPECT_EQ(spins.Build().Minimum, 3);
    // Any build of major 2 is newer than 1.2.3, so minor and build drop to 0 and so do their
    // limits.
    spins.MajorChanged(2);
    EXPECT_EQ(spins.Numbers(), (TVersionNumbers{2, 0, 0}));
    EXPECT_EQ(spins.Minor().Minimum, 0);
    EXPECT_EQ(spins.Build().Minimum, 0);
    // Back at the latest major, 0.0 would be too low, so the values rise to 2 and 3 again.
    spins.MajorChanged(1);
    EXPECT_EQ(spins.Numbers(), (TVersionNumbers{1, 2, 3}));
    EXPECT_EQ(spins.Minor().Minimum, 2);
    EXPECT_EQ(spins.Build().Minimum, 3);
    // Minor 4 is above the latest 2, which frees the build to start at 0; going back to 2 restores
    // its limit of 3.
    spins.MinorChanged(4);
    EXPECT_EQ(spins.Numbers(), (TVersionNumbers{1, 4, 0}));
    EXPECT_EQ(spins.Build().Minimum, 0);
    spins.MinorChanged(2);
    EXPECT_EQ(spins.Build().Value, 3);
    EXPECT_EQ(spins.Build().Minimum, 3);
}

TEST_F(SaveAsTest, TheSameVersionIsRefused)
{
    const TSaveAsResult result = SaveAs("P", {1, 0, 0});
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.Message, "Version already exists, please choose another version number");
}

TEST_F(SaveAsTest, ANewBuildCopiesTheOpenVersion)
{
    ASSERT_TRUE(Project.InsertPanelInNewRegion(0, "P1", TPanelType::KelmA));
    WriteBytes(VersionDir + "P1.XML", "panel");
    WriteBytes(VersionDir + "P1.ACT", "read");
    Project.SetComment("unsaved"); // reaches the new version, not the open one
    // Read after the comment was set, to show later that saving a new version does not write the
    // pending change into the old one.
    const QByteArray openVersion = ReadBytes(ProjectXml());

    const TSaveAsResult result = SaveAs("P", {1, 0, 1}, "a\r\nb");
    ASSERT_TRUE(result.Done);
    EXPECT_EQ(result.Message, "");
    EXPECT_EQ(result.NewVersion, "01_00_01");
    const QString newFolder = ProjectsDir + "P/01_00_01/";
    EXPECT_EQ(FilesIn(newFolder), (QStringList{"P1.ACT", "P1.XML", "Project.XML"}));
    EXPECT_EQ(ReadBytes(newFolder + "P1.XML"), "panel");
    EXPECT_EQ(ReadBytes(ProjectXml()), openVersion);
    // The project now works in the new folder, so later changes go to the new version.
    EXPECT_EQ(Project.Folder(), newFolder);

    const IProject::IXMLProject saved = IProject::LoadProject(newFolder + "Project.XML");
    EXPECT_EQ(saved.Version(), "01_00_01");
    EXPECT_EQ(saved.Name(), "P");
    // The line break of the description is held as the text of two character references, and
    // loading does not turn it back into a break.
    EXPECT_EQ(saved.Changes(), "a&#13;&#10;b");
    EXPECT_EQ(saved.Comment(), "unsaved");
    EXPECT_EQ(saved.Count(), 1);
    // The root element has to start on the second line, after the XML declaration.
    EXPECT_TRUE(Line2(newFolder + "Project.XML").startsWith("<Project "));
}

TEST_F(SaveAsTest, ANewNameStartsANewProject)
{
    const TSaveAsResult result = SaveAs("New", {1, 0, 0});
    ASSERT_TRUE(result.Done);
    EXPECT_EQ(IProject::LoadProject(ProjectsDir + "New/01_00_00/Project.XML").Name(), "New");
    EXPECT_EQ(Project.Project_Name(), "New");
}

TEST_F(SaveAsTest, NamesThatLeaveTheProjectsFolderAreRefused)
{
    for (const QString name : {"a/b", "..", "", "../P2", "x\ny"}) {
        const TSaveAsResult result = SaveAs(name, {1, 0, 1});
        EXPECT_FALSE(result.Done) << name.toStdString();
        EXPECT_EQ(result.Message, name.isEmpty() ? "Please enter project name" : "Invalid file name");
    }
    EXPECT_EQ(Projects(), QStringList{"P"});
    // "../P2" would have created a folder beside Projects, which a look into Projects alone would
    // miss.
    EXPECT_EQ(QDir(Temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Projects"});
    EXPECT_EQ(Project.Folder(), VersionDir);
}

TEST_F(SaveAsTest, AProjectFolderThatIsALinkIsNotFollowed)
{
    ASSERT_TRUE(QDir().mkdir(Temp.filePath("elsewhere")));
    // The name itself is valid, so this refusal comes from the link and has a different message
    // from the one for bad names.
    ASSERT_TRUE(QFile::link(Temp.filePath("elsewhere"), ProjectsDir + "Linked"));
    const TSaveAsResult result = SaveAs("Linked", {1, 0, 0});
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.Message, "Invalid file operation");
    EXPECT_EQ(QDir(Temp.filePath("elsewhere")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

TEST_F(SaveAsTest, AnotherUsersProjectIsADuplicate)
{
    // The existing version is 01_00_00 and 01_00_01 is asked for, so the refusal is about the user
    // and not about a version that exists.
    ASSERT_TRUE(QDir().mkpath(ProjectsDir + "Other/01_00_00"));
    TProjectUserStandIn editor(TAuthority::Editor, {"P"});
    const TSaveAsResult refused = SaveNewVersion(Project, &editor, ProjectsDir, "Other", {1, 0, 1}, "");
    EXPECT_FALSE(refused.Done);
    EXPECT_EQ(refused.Message, "Duplicated Project: Other");
    EXPECT_FALSE(QFile::exists(ProjectsDir + "Other/01_00_01"));

    // The assignment matches in any letter case: "other" covers the project Other.
    TProjectUserStandIn assigned(TAuthority::Editor, {"other"});
    EXPECT_TRUE(SaveNewVersion(Project, &assigned, ProjectsDir, "Other", {1, 0, 1}, "").Done);
    // The build is 2 because the save before has just created 01_00_01.
    EXPECT_TRUE(SaveAs("Other", {1, 0, 2}).Done); // an administrator
}

TEST_F(SaveAsTest, FilesThatCouldNotBeCopiedAreNamed)
{
    WriteBytes(VersionDir + "P1.XML", "panel");
    // A link to nothing cannot be read, not even by root.
    ASSERT_TRUE(QFile::link(Temp.filePath("gone"), VersionDir + "P1.HST"));
    const TSaveAsResult result = SaveAs("P", {1, 0, 1});
    // A file that fails to copy does not undo the save: the version counts as done, and the
    // message tells what is absent from it.
    EXPECT_TRUE(result.Done);
    EXPECT_EQ(result.Message, "Files not copied: P1.HST");
    EXPECT_EQ(FilesIn(ProjectsDir + "P/01_00_01"), (QStringList{"P1.XML", "Project.XML"}));
}

TEST_F(SaveAsTest, OperatorsCannotSaveAs)
{
    // The operator is assigned to P, so the level alone causes the refusal, and it comes before a
    // version folder is created.
    TProjectUserStandIn operatorUser(TAuthority::Operator, {"P"});
    const TSaveAsResult result = SaveNewVersion(Project, &operatorUser, ProjectsDir, "P", {1, 0, 1}, "");
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.Message, "Insufficient privilege to save project");
    EXPECT_EQ(QDir(ProjectsDir + "P").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"01_00_00"});
}

} // namespace
} // namespace qorv::test
