/*
 * Tests the catalogue that builds the program's file and folder paths and carries out a few
 * operations on project folders and panel files. Panel paths start from the current project's
 * folder, user files from the application folder and fixed tables from the built-in folder. The
 * operations are tried on real files in a temporary folder, and they must refuse names or links
 * that lead out of the place they work in. The last tests cover the name rule by itself and the
 * one catalogue shared by the process.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "foundation/Common.h"
#include "foundation/FolderFiles.h"
#include "foundation/TovraFiles.h"

#include "LangSources.h"

using qorv::TTovraFiles;
using qorv::test::LangSources;

// The names are used unqualified below, which the inline namespace allows.
inline namespace tovra_files_test {

// Creates an empty file, or empties an existing one. The parent folder must exist already. A
// failure returns from this helper only, so the calling test continues.
void Touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// A file the files object names without an argument, and where it is expected.
using FileOp = QString (TTovraFiles::*)() const;
// Tables of these let one loop call many methods through member pointers, as in (files.*c.op)().
struct TNamedFile
{
    FileOp op;
    const char *path;
};

class TovraFilesTest : public ::testing::Test
{
protected:
    // The order matters: A is built from dir, and files from A. A ends with a slash, so expected
    // paths are formed by appending to it. The English locale keeps these tests independent of any
    // language list.
    QTemporaryDir dir;
    QString A = dir.path() + "/";
    TTovraFiles files{A, LangSources(1033)};
    qorv::TProjectFolder project;

    // The catalogue gets a pointer and sees later SetFolder calls through it, so project must stay
    // alive while files is in use.
    void SetUp() override { files.SetProject(&project); }
};

} // namespace

TEST_F(TovraFilesTest, PanelFilesAreFolderPanelAndExtension)
{
    using Op = QString (TTovraFiles::*)(const QString &) const;
    // The methods in this table take a panel name, so they need a pointer type other than FileOp.
    const struct { Op op; const char *extension; } cases[] = {
        {&TTovraFiles::PanelXmlPath, ".XML"},
        {&TTovraFiles::PanelOriginalPath, ".ORG"},
        {&TTovraFiles::PanelExtensionPath, ".EXT"},
        {&TTovraFiles::PanelActualPath, ".ACT"},
        {&TTovraFiles::PanelMappingCopyPath, ".AMP"},
        {&TTovraFiles::PanelDiagnosticsCopyPath, ".DIA"},
        {&TTovraFiles::PanelHistoryPath, ".HST"},
        {&TTovraFiles::PanelStatusPath, ".STA"},
        {&TTovraFiles::PanelSensitivityPath, ".SEN"},
        {&TTovraFiles::PanelDeviceStatusPath, ".ADS"},
        {&TTovraFiles::PanelWalkTestPath, ".WAT"},
        {&TTovraFiles::PanelValidationPath, ".VAL"},
        {&TTovraFiles::PanelDiffReportPath, ".QRP"},
        {&TTovraFiles::PanelAnalogStatusPath, ".DAS"},
        {&TTovraFiles::PanelDeviceStatusHistoryPath, ".DSH"},
        {&TTovraFiles::PanelLoopProgressPath, ".DLP"},
        {&TTovraFiles::PanelLoopStatusPath, ".DLS"},
        {&TTovraFiles::PanelMappingErrorsPath, ".DME"},
        {&TTovraFiles::PanelMessageCountersPath, ".DMC"},
        {&TTovraFiles::PanelActualDevicesPath, ".ADV"},
        {&TTovraFiles::PanelExpectedDevicesPath, ".EDV"},
        {&TTovraFiles::PanelActualUserKeysPath, ".AUK"},
        {&TTovraFiles::PanelExpectedUserKeysPath, ".EUK"},
        {&TTovraFiles::PanelCorrelationsPath, ".COR"},
    };
    for (const auto &c : cases) {
        // The folder brings its own slash and is simply put in front. The extension is appended
        // and replaces nothing: "A.B" becomes "F/A.B.XML". With an empty folder the bare file name
        // remains.
        project.SetFolder("F/");
        EXPECT_EQ((files.*c.op)("Main"), QString("F/Main") + c.extension);
        EXPECT_EQ((files.*c.op)("A.B"), QString("F/A.B") + c.extension);
        project.SetFolder("");
        EXPECT_EQ((files.*c.op)("Main"), QString("Main") + c.extension);
    }
    // The folder is asked at each call: nothing is cached.
    project.SetFolder("G/");
    EXPECT_EQ(files.PanelXmlPath("Main"), "G/Main.XML");
}

TEST_F(TovraFilesTest, UsersFilesLieInTheApplicationFolder)
{
    // The names are compared letter by letter, "InternatlPoints.XML" included: a changed spelling
    // would make the program look for another file. Folder entries end with a slash so that a name
    // can be appended directly.
    const TNamedFile cases[] = {
        {&TTovraFiles::UsersXmlPath, "Users.XML"},
        {&TTovraFiles::ActivityXmlPath, "Activity.XML"},
        {&TTovraFiles::InternalPointsPath, "InternatlPoints.XML"},
        {&TTovraFiles::TemplateDir, "Template/"},
        {&TTovraFiles::TrainingDir, "Training/"},
        {&TTovraFiles::SoundDir, "Sound/"},
        {&TTovraFiles::ProjectsDir, "Projects/"},
        {&TTovraFiles::UserKeysXtrPath, "UserKeys.xtr"},
        {&TTovraFiles::CorrelationsXtrPath, "Correlations.xtr"},
    };
    for (const auto &c : cases)
        EXPECT_EQ((files.*c.op)(), A + c.path);
}

TEST_F(TovraFilesTest, BuiltinFilesKeepTheirExactNamesInTheBuiltinFolder)
{
    // Read where the program is installed or from its resources (a test's built-in folder), never
    // from the user's folder: each is there, under the name it always had.
    const TNamedFile cases[] = {
        {&TTovraFiles::ModelsTablePath, "devicedb/tblModels.XML"},
        {&TTovraFiles::LutreModelsTablePath, "devicedb/tblModelsLutre.XML"},
        {&TTovraFiles::DeviceTypesTablePath, "devicedb/tblDeviceTypes.XML"},
        {&TTovraFiles::DevTypeListsTablePath, "devicedb/tblDeviceTypeLists.XML"},
        {&TTovraFiles::ModelAddressTablePath, "devicedb/tblModelAddress.XML"},
        {&TTovraFiles::ModelPropertiesTablePath, "devicedb/tblModelProperties.XML"},
        {&TTovraFiles::PropertyListsTablePath, "devicedb/tblPropertyLists.XML"},
        {&TTovraFiles::PropertyTypesTablePath, "devicedb/tblPropertyTypes.XML"},
        {&TTovraFiles::PropertyValuesTablePath, "devicedb/tblPropertyValues.XML"},
        {&TTovraFiles::DeviceStateBitsLookupPath, "lookup/DeviceStateBits_Lookup.XML"},
        {&TTovraFiles::InternalSensorTroubleBitsLookupPath, "lookup/InternalSensorTroubleBits_Lookup.XML"},
        {&TTovraFiles::InternalModuleTroubleBitsLookupPath, "lookup/InternalModuleTroubleBits_Lookup.XML"},
        {&TTovraFiles::LoopStatusLookupPath, "lookup/LoopStatus_Lookup.XML"},
        {&TTovraFiles::MappingErrorsLookupPath, "lookup/MappingErrors_Lookup.XML"},
        {&TTovraFiles::MessageCountersLookupPath, "lookup/MessageCounters_Lookup.XML"},
        {&TTovraFiles::SystemStatusLookupPath, "lookup/SystemStatus_Lookup.XML"},
        {&TTovraFiles::DeviceStateBitsLookupFromXmlXtrPath, "transforms/DeviceStateBits_Lookup_FromXML.XTR"},
        {&TTovraFiles::DeviceStatusFromXmlXtrPath, "transforms/DeviceStatus_FromXML.XTR"},
        {&TTovraFiles::DeviceStatusToXmlXtrPath, "transforms/DeviceStatus_ToXML.XTR"},
        {&TTovraFiles::InternalModuleTroubleBitsLookupFromXmlXtrPath, "transforms/InternalModuleTroubleBits_Lookup_FromXML.XTR"},
        {&TTovraFiles::InternalSensorTroubleBitsLookupFromXmlXtrPath, "transforms/InternalSensorTroubleBits_Lookup_FromXML.XTR"},
        {&TTovraFiles::LoopStatusHistoryFromXmlXtrPath, "transforms/LoopStatus_History_FromXML.XTR"},
        {&TTovraFiles::LoopStatusHistoryToXmlXtrPath, "transforms/LoopStatus_History_ToXML.XTR"},
        {&TTovraFiles::LoopStatusLookupFromXmlXtrPath, "transforms/LoopStatus_Lookup_FromXML.XTR"},
        {&TTovraFiles::MappingErrorsLookupFromXmlXtrPath, "transforms/MappingErrors_Lookup_FromXML.XTR"},
        {&TTovraFiles::MessageCountersLookupFromXmlXtrPath, "transforms/MessageCounters_Lookup_FromXML.XTR"},
        {&TTovraFiles::SystemStatusLookupFromXmlXtrPath, "transforms/SystemStatus_Lookup_FromXML.XTR"},
        {&TTovraFiles::ActivityXtrPath, "transforms/Activity.xtr"},
        {&TTovraFiles::ConvPanelXtrPath, "transforms/ConvPanel.xtr"},
        {&TTovraFiles::BromPanelXtrPath, "transforms/BromPanel.xtr"},
        {&TTovraFiles::DeviceXtrPath, "transforms/Device.xtr"},
        {&TTovraFiles::HistoryXtrPath, "transforms/History.xtr"},
        {&TTovraFiles::HistoryTovraXtrPath, "transforms/HistoryTovra.xtr"},
        {&TTovraFiles::ProjectXtrPath, "transforms/Project.xtr"},
        {&TTovraFiles::ProjectValidationTovraXtrPath, "transforms/ProjectValidationTovra.xtr"},
        {&TTovraFiles::SensitivityTovraXtrPath, "transforms/SensitivityTovra.xtr"},
        {&TTovraFiles::PanelStatusXtrPath, "transforms/PanelStatus.xtr"},
        {&TTovraFiles::DeviceStatusTovraXtrPath, "transforms/DeviceStatusTovra.xtr"},
        {&TTovraFiles::TovraPanelXtrPath, "transforms/TovraPanel.xtr"},
        {&TTovraFiles::UserXtrPath, "transforms/User.xtr"},
        {&TTovraFiles::WalkTestXtrPath, "transforms/WalkTest.xtr"},
        {&TTovraFiles::WalkTestTovraXtrPath, "transforms/WalkTestTovra.xtr"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ((files.*c.op)(), qorv::BuiltinFolder + c.path);
        // The first check fixes the name; this one also proves that a file is really there, which
        // catches an entry whose file was left out of the build.
        EXPECT_TRUE(QFileInfo::exists((files.*c.op)())) << c.path;
    }
    // Two methods share one file, so a change to it affects both uses.
    EXPECT_EQ(files.DeviceXtrPath(), files.DiffDeviceXtrPath());
}

TEST_F(TovraFilesTest, NamedFilesAndFolders)
{
    // The flag chooses only the extension: true gives ".EXT", false gives ".XML".
    EXPECT_EQ(files.TemplatePath("T1", true), A + "Template/T1.EXT");
    EXPECT_EQ(files.TemplatePath("T1", false), A + "Template/T1.XML");
    EXPECT_EQ(files.TrainingMacroPath("Intro"), A + "Training/Intro.MAC");
    EXPECT_EQ(files.ProjectDir("P"), A + "Projects/P/");
    EXPECT_EQ(files.ProjectVersionDir("P", "01_00_00"), A + "Projects/P/01_00_00/");
    EXPECT_EQ(files.ProjectXmlPath("P", "01_00_00"), A + "Projects/P/01_00_00/Project.XML");
    // These two are static and return a bare name; the caller adds the folder.
    EXPECT_EQ(TTovraFiles::CsvFileName("Events"), "Events.CSV");
    EXPECT_EQ(TTovraFiles::ExportFileName("P"), "P.Tovra");
    // The embedded help names its file with a lower-case extension, the help file with ".CHM".
    EXPECT_EQ(files.EmbeddedHelpPrefix(), qorv::BuiltinFolder + "EN_US_Tovra_QORV_EMBED/Embedded_Topics/");
}

TEST_F(TovraFilesTest, AppDirGetsItsSeparator)
{
    // QTemporaryDir gives its path without a final slash, so the constructor has to add it. The
    // fixture passes a path that already has one, and there it is not doubled.
    TTovraFiles noSlash(dir.path(), LangSources(1033));
    EXPECT_EQ(noSlash.AppDir(), A);
}

TEST(TovraFilesHelp, MissingTranslatedHelpFallsBackToEnglishForTheRun)
{
    QTemporaryDir helpFolder;
    // AppFolder is global, so it is saved here and restored at the end. The checks in between are
    // EXPECT, so a failing one still reaches the restore.
    const QString savedAppFolder = qorv::AppFolder;
    qorv::AppFolder = "/app/";

    // The third argument is the folder searched for help files, while the returned path is built
    // on "/app/". That is why the test can expect paths that do not exist on disk.
    TTovraFiles french("/app/", LangSources(3084), helpFolder.path());
    EXPECT_EQ(french.HelpFilePath(), "/app/EN_US_Tovra_QORV.CHM");
    // Only the help falls back to English; display texts are still translated into French.
    EXPECT_EQ(french.Translator()->TranslateToLanguage("Battery Low"), "Batterie faible");
    // The decision is not taken again when the file turns up later.
    Touch(helpFolder.filePath("FR_CA_Tovra_QORV.CHM"));
    EXPECT_EQ(french.HelpFilePath(), "/app/EN_US_Tovra_QORV.CHM");

    // With the French help file in the folder, French help is used.
    TTovraFiles withHelp("/app/", LangSources(3084), helpFolder.path());
    EXPECT_EQ(withHelp.HelpFilePath(), "/app/FR_CA_Tovra_QORV.CHM");

    // Colombian Spanish has its help file now and gets its own prefix. No Portuguese one was
    // created, so 1046 falls back to "EN_US_".
    Touch(helpFolder.filePath("ES_CO_Tovra_QORV.CHM"));
    EXPECT_EQ(TTovraFiles("/app/", LangSources(4106), helpFolder.path()).LanguagePrefix(), "ES_CO_");
    EXPECT_EQ(TTovraFiles("/app/", LangSources(1046), helpFolder.path()).LanguagePrefix(), "EN_US_");

    qorv::AppFolder = savedAppFolder;
}

TEST_F(TovraFilesTest, ProjectFoldersAreCreatedAndDeleted)
{
    // The Projects folder is made first, because the test expects only the project and version
    // folders from CreateProjectDirs.
    ASSERT_TRUE(QDir().mkdir(files.ProjectsDir()));
    files.CreateProjectDirs("P", "01_00_00");
    EXPECT_TRUE(QDir(files.ProjectVersionDir("P", "01_00_00")).exists());
    files.CreateProjectDirs("P", "01_00_01"); // the project folder exists already
    Touch(files.ProjectXmlPath("P", "01_00_01"));

    // Deleting one version must leave its sibling and the files in it alone.
    files.DeleteProjectVersion("P", "01_00_00");
    EXPECT_FALSE(QDir(files.ProjectVersionDir("P", "01_00_00")).exists());
    EXPECT_TRUE(QFile::exists(files.ProjectXmlPath("P", "01_00_01")));

    // The project goes with its remaining version and the file inside, but the Projects folder
    // itself must stay.
    files.DeleteProjectDir("P");
    EXPECT_FALSE(QDir(files.ProjectDir("P")).exists());
    EXPECT_TRUE(QDir(files.ProjectsDir()).exists());
}

TEST_F(TovraFilesTest, ProjectFolderThatIsALinkKeepsWhatItPointsAt)
{
    // The first link points at a folder that holds a subfolder, the second straight at a folder
    // that holds a file. A recursive delete that followed either link would remove keep.txt.
    ASSERT_TRUE(QDir().mkpath(A + "elsewhere/V"));
    Touch(A + "elsewhere/V/keep.txt");
    ASSERT_TRUE(QDir().mkdir(files.ProjectsDir()));
    ASSERT_TRUE(QFile::link(A + "elsewhere", A + "Projects/P"));
    ASSERT_TRUE(QFile::link(A + "elsewhere/V", A + "Projects/Q"));

    // The project folder's name ends with "/": the link is removed, not what it points at.
    files.DeleteProjectDir("P");
    files.DeleteProjectDir("Q");
    // The paths are written without a final slash on purpose: with one, the question would be
    // about the link's target. isSymLink looks at the link itself, whereas exists would follow it.
    EXPECT_FALSE(QFileInfo(A + "Projects/P").isSymLink());
    EXPECT_FALSE(QFileInfo(A + "Projects/Q").isSymLink());
    EXPECT_TRUE(QFile::exists(A + "elsewhere/V/keep.txt"));
}

TEST_F(TovraFilesTest, UnsafeProjectNamesTouchNothing)
{
    ASSERT_TRUE(QDir().mkdir(files.ProjectsDir()));
    files.CreateProjectDirs("P", "V");
    Touch(files.ProjectXmlPath("P", "V"));
    Touch(A + "Users.XML");

    // Each name would lead to another folder or is unfit as a name. ".." would turn the project
    // folder into "Projects/../", which is the application folder with Users.XML in it; an empty
    // name or "." would mean the Projects folder itself.
    const QString bad[] = {"", ".", "..", "a/b", "a\\b", "tab\there", "nl\n", QString(QChar(0x7F))};
    for (const QString &name : bad) {
        EXPECT_FALSE(qorv::IsValidPathName(name));
        files.DeleteProjectDir(name);
        // Each bad name is tried both as project and as version, since either one becomes part of
        // the path.
        files.DeleteProjectVersion("P", name);
        files.DeleteProjectVersion(name, "V");
        files.CreateProjectDirs(name, "V");
        // The project name is good here and only the version is bad. Both must be checked before
        // anything is created, or an empty "Q" would be left behind and show in the listing below.
        files.CreateProjectDirs("Q", name);
    }
    EXPECT_TRUE(QFile::exists(files.ProjectXmlPath("P", "V")));
    EXPECT_TRUE(QFile::exists(A + "Users.XML"));
    // Comparing the whole listing also finds folders that were created by mistake, not just files
    // that went missing.
    EXPECT_EQ(QDir(files.ProjectsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"P"}));
    EXPECT_EQ(QDir(A).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"Projects", "Users.XML"}));
    // Spaces and dots within a name are allowed; only the names "." and ".." are refused for their
    // dots.
    EXPECT_TRUE(qorv::IsValidPathName("Main Site 1.2"));
}

TEST_F(TovraFilesTest, RenamePanelXmlNeverReplacesAFile)
{
    project.SetFolder(A);
    EXPECT_FALSE(files.RenamePanelXml("Old", "New")); // no source
    Touch(files.PanelXmlPath("Old"));
    Touch(files.PanelActualPath("Old"));
    EXPECT_TRUE(files.PanelXmlExists("Old"));
    EXPECT_TRUE(files.RenamePanelXml("Old", "New"));
    EXPECT_TRUE(files.PanelXmlExists("New"));
    EXPECT_FALSE(files.PanelXmlExists("Old"));
    EXPECT_TRUE(QFile::exists(files.PanelActualPath("Old"))); // only the ".XML" file moves

    Touch(files.PanelXmlPath("Other"));
    // The target exists, so the rename is refused and the source keeps its name. A plain POSIX
    // rename would silently replace the target.
    EXPECT_FALSE(files.RenamePanelXml("New", "Other"));
    EXPECT_TRUE(files.PanelXmlExists("New"));
}

TEST_F(TovraFilesTest, PanelNamesThatLeaveTheFolderMoveNothing)
{
    ASSERT_TRUE(QDir().mkpath(A + "Projects/P/V"));
    ASSERT_TRUE(QDir().mkpath(A + "outside"));
    project.SetFolder(A + "Projects/P/V/");
    Touch(files.PanelXmlPath("Main"));
    // The last name is one byte over the limit of 255. Each name is used as target, as source and
    // in the existence check, because all three build a path from it.
    const QString bad[] = {"../../outside/x", "../x", "a/b", "", "..", QString(256, QLatin1Char('n'))};
    for (const QString &name : bad) {
        EXPECT_FALSE(files.RenamePanelXml("Main", name)) << name.toStdString();
        EXPECT_FALSE(files.RenamePanelXml(name, "Other")) << name.toStdString();
        EXPECT_FALSE(files.PanelXmlExists(name)) << name.toStdString();
    }
    // The good panel was the source of every first rename, so it must still be under its old name.
    EXPECT_TRUE(files.PanelXmlExists("Main"));
    EXPECT_TRUE(QDir(A + "outside").isEmpty());
}

// All names here pass the name rule, so the refusals must come from looking at the folders on
// disk. One link stands in for a project folder, the other for a version folder.
TEST_F(TovraFilesTest, NothingActsThroughALinkInsideTheProjectsFolder)
{
    ASSERT_TRUE(QDir().mkpath(A + "outside/V1"));
    Touch(A + "outside/V1/Project.XML");
    Touch(A + "outside/Panel.XML");
    ASSERT_TRUE(QDir().mkpath(A + "Projects/P"));
    ASSERT_TRUE(QFile::link(A + "outside", A + "Projects/link"));
    ASSERT_TRUE(QFile::link(A + "outside", A + "Projects/P/V2"));

    EXPECT_FALSE(files.DeleteProjectVersion("link", "V1"));
    EXPECT_FALSE(files.CreateProjectDirs("link", "NEW"));
    EXPECT_FALSE(files.CreateProjectDirs("P", "V2"));
    // Panel.XML can be reached through the link, so the refusal is not due to a missing source.
    project.SetFolder(A + "Projects/P/V2/");
    EXPECT_FALSE(files.RenamePanelXml("Panel", "Moved"));
    project.SetFolder(A + "Projects/link/");
    EXPECT_FALSE(files.RenamePanelXml("Panel", "Moved"));

    EXPECT_TRUE(QFile::exists(A + "outside/V1/Project.XML"));
    EXPECT_TRUE(QFile::exists(A + "outside/Panel.XML"));
    EXPECT_FALSE(QFileInfo::exists(A + "outside/NEW"));
    EXPECT_FALSE(QFileInfo::exists(A + "outside/Moved.XML"));
    // The counterpart: P is a real folder, so a new version is still created in it, even with a
    // link beside it.
    EXPECT_TRUE(files.CreateProjectDirs("P", "V3"));
}

TEST(PathNames, NamesLongerThan255BytesAreRefused)
{
    // The limit counts UTF-8 bytes, not characters. U+00E9 takes two bytes, so 127 of them and one
    // "a" make 255 and pass, while 128 make 256 and are refused although that is far fewer than
    // 255 characters.
    EXPECT_TRUE(qorv::IsValidPathName(QString(255, QLatin1Char('a'))));
    EXPECT_FALSE(qorv::IsValidPathName(QString(256, QLatin1Char('a'))));
    EXPECT_TRUE(qorv::IsValidPathName(QString(127, QChar(0xE9)) + "a")); // 255 bytes in UTF-8
    EXPECT_FALSE(qorv::IsValidPathName(QString(128, QChar(0xE9))));     // 256 bytes
}

TEST(TovraFilesProcess, OneCatalogueAndItsTranslatorArePublished)
{
    // The test needs a process without a catalogue, so no earlier test may leave one behind.
    ASSERT_EQ(qorv::TovraFiles, nullptr);
    // Whatever the machine's locale: no language file is looked for.
    const QLocale saved;
    // The default locale belongs to the whole process, which is why the old one is put back at the
    // end. English for the United States maps to 1033, for which no list is opened.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qorv::TTovraFiles *first = qorv::CreateTovraFiles();
    EXPECT_EQ(qorv::TovraFiles, first);
    EXPECT_EQ(qorv::ResStrings, first->Translator());
    // A second call returns the existing object and does not build another, so pointers handed out
    // earlier stay valid.
    EXPECT_EQ(qorv::CreateTovraFiles(), first);
    EXPECT_TRUE(first->AppDir().endsWith('/'));
    // Freeing clears both globals together, because the published translator is the catalogue's
    // own. The pointer in first must not be used after this call.
    qorv::FreeTovraFiles();
    EXPECT_EQ(qorv::TovraFiles, nullptr);
    EXPECT_EQ(qorv::ResStrings, nullptr);
    QLocale::setDefault(saved);
}
