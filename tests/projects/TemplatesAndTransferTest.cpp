// Templates and the steps of project export and import.
#include "ProjectStoreFixture.h"
#include "ZipMaker.h"

#include "documents/DefaultTovraPanel.h"
#include "foundation/FolderFiles.h"
#include "projects/ProjectTemplates.h"
#include "projects/ProjectTransfer.h"

namespace qorv::test {
namespace {

using TemplatesTest = ProjectStoreFixture;

TEST_F(TemplatesTest, TheListShowsEachTemplateOnce)
{
    // Seven files fold into four names. N.XML and N.EXT share one entry, as do A.XML and a.EXT,
    // while a file without an extension still counts as a template.
    for (const char *file : {"N.XML", "N.EXT", "b.XML", "A.XML", "a.EXT", ".hidden", "plain"})
        WriteBytes(TemplateDir + file, "x");
    // The empty entry comes first and the rest are sorted without regard to letter case, which is
    // why "b" stands before "N". A name that begins with a dot is left out.
    EXPECT_EQ(TemplateNames(TemplateDir), QStringList({"", "a", "b", "N", "plain"}));
    // A missing folder gives a wholly empty list, without the empty entry that leads a filled one.
    EXPECT_EQ(TemplateNames(AppDir + "missing/"), QStringList());
}

TEST_F(TemplatesTest, DeletingATemplate)
{
    TTemplateRules rules(Users, TemplateDir);
    TCollectingPrompter told;
    rules.SetPrompter(&told);
    // This is a reference, so the checks below see messages that arrive after this line.
    const QStringList &messages = told.Told;
    WriteBytes(TemplateDir + "Conv.XML", "x");
    WriteBytes(TemplateDir + "Addr.XML", "x");
    // Addr has two files and Conv has one. Deleting Addr must remove both files yet report a
    // single message, and the empty list afterwards shows that neither file was left.
    WriteBytes(TemplateDir + "Addr.EXT", "x");
    ASSERT_TRUE(rules.DeleteTemplate("Conv"));
    ASSERT_TRUE(rules.DeleteTemplate("Addr"));
    EXPECT_EQ(messages, QStringList({"Template File (Conv) deleted!", "Template File (Addr) deleted!"}));
    EXPECT_EQ(TemplateNames(TemplateDir), QStringList());
    // Missing, or not a name: nothing shown.
    EXPECT_FALSE(rules.DeleteTemplate("Conv"));
    // The file lies outside the template folder. Its content is read back below to show that a
    // path leading through the parent folder deletes nothing.
    WriteBytes(AppDir + "evil.XML", "keep");
    EXPECT_FALSE(rules.DeleteTemplate("../evil"));
    EXPECT_FALSE(rules.DeleteTemplate(""));
    EXPECT_EQ(ReadBytes(AppDir + "evil.XML"), "keep");
    // The count is still two, so the three refused calls above told the user nothing.
    EXPECT_EQ(messages.size(), 2);

    LogOnAs(TAuthority::Editor, "editor");
    WriteBytes(TemplateDir + "T.XML", "x");
    // A missing right is reported, unlike a missing file or a bad name, and the file must still be
    // there afterwards.
    EXPECT_FALSE(rules.DeleteTemplate("T"));
    EXPECT_EQ(messages.last(), "Insufficient privilege");
    EXPECT_TRUE(QFileInfo::exists(TemplateDir + "T.XML"));
}

TEST_F(TemplatesTest, TemplateNamesFollowTheNameRule)
{
    TTemplateRules rules(Users, TemplateDir);
    EXPECT_EQ(rules.SaveAsError(""), "Please enter panel name");
    // Edited turns typed text into a usable name: "../t" becomes "t" and a blank becomes "_".
    // SaveAsError does no such repair, so the same "../t" given to it directly is refused.
    EXPECT_EQ(TTemplateRules::Edited("../t"), "t");
    EXPECT_EQ(TTemplateRules::Edited("my panel"), "my_panel");
    EXPECT_EQ(rules.SaveAsError("../t"), "Invalid file name");
    EXPECT_EQ(rules.SaveAsError("t"), "");
    LogOnAs(TAuthority::Editor, "editor");
    // "t" passed two lines above, so the refusal here comes from the level alone.
    EXPECT_EQ(rules.SaveAsError("t"), "Insufficient privilege");
}

TEST_F(TemplatesTest, TheModelComesFromLine2)
{
    WriteBytes(TemplateDir + "T.XML", ITovraPanel::BuildDefaultTovraPanelXml("P1", "TarnD"));
    EXPECT_EQ(TemplateModel(TemplateDir, "T"), "TarnD");
    EXPECT_EQ(TemplateModel(TemplateDir, "Missing"), "");
    // T.XML exists, so the empty answer shows that the name is judged and not just looked up.
    EXPECT_EQ(TemplateModel(TemplateDir, "../T"), "");
    // The second line ends inside the attribute's value. Without a closing quote the answer must
    // be empty, not the half-read "Tarn".
    WriteBytes(TemplateDir + "Cut.XML", "<?xml version=\"1.0\"?>\n<Panel Model=\"Tarn");
    EXPECT_EQ(TemplateModel(TemplateDir, "Cut"), "");
}

// Gives each transfer test an exporter and an importer over the same user store and projects
// folder, with one project, Demo, already in place. The tests script the dialogs through the
// fixture's Answers and Names and read what was shown from Messages and Questions.
class TransferTest : public ProjectStoreFixture
{
protected:
    void SetUp() override
    {
        // The base runs first, because the lines below use the user store and folders it provides.
        ProjectStoreFixture::SetUp();
        Export = std::make_unique<TProjectExport>(Users, ProjectsDir);
        Import = std::make_unique<TProjectImport>(Users, ProjectsDir);
        // Both objects get the fixture's scripted dialogs, so their messages and questions land in
        // the same lists, and a check on the last message refers to whichever of the two ran last.
        Export->Dialogs = Scripted();
        Import->Dialogs = Scripted();
        MakeProject("Demo", {"01_00_00", "01_00_01"});
        // The folder is named here but not created. ExportMessages depends on that to get the
        // question about creating it; tests that write archives by hand create it themselves.
        ExportDir = AppDir + "out/";
    }
    QString ExportDir;
    std::unique_ptr<TProjectExport> Export;
    std::unique_ptr<TProjectImport> Import;
};

TEST_F(TransferTest, ExportMessages)
{
    EXPECT_FALSE(Export->Export("Demo", ExportDir, ""));
    EXPECT_EQ(Messages.last(), "Please enter an export file name");
    EXPECT_FALSE(Export->Export("Demo", ExportDir, "Demo.Tovra")); // folder missing, No
    EXPECT_EQ(Questions.last(), "Directory does not exists!  Create directory?");
    // The scripted Yes is used up by the folder question. The later exports find the folder there,
    // and with no answer left a question counts as No, which the overwrite check below relies on.
    Answers = {true};
    ASSERT_TRUE(Export->Export("Demo", ExportDir, "Demo.Tovra"));
    EXPECT_EQ(Messages.last(), "Project Demo exported!");
    EXPECT_EQ(ArchiveComment(ExportDir + "Demo.Tovra"), "Demo");
    ASSERT_TRUE(Export->Export("Demo", ExportDir, "Other.zip"));
    // The message names the file when it differs from the project's name with the usual extension:
    // Demo.Tovra gives the short text, Other.zip the long one.
    EXPECT_EQ(Messages.last(), "Project Demo exported as Other.zip!");
    const QByteArray before = ReadBytes(ExportDir + "Demo.Tovra");
    // Adding a file makes a new archive differ from the old one. Equal bytes after No thus prove
    // that nothing was rewritten, and the new entry after Yes proves that the archive was.
    WriteBytes(ProjectsDir + "Demo/01_00_00/New.XML", "new");
    EXPECT_FALSE(Export->Export("Demo", ExportDir, "Demo.Tovra"));
    EXPECT_EQ(Questions.last(), "Overwrite existing export file Demo.Tovra?");
    EXPECT_EQ(ReadBytes(ExportDir + "Demo.Tovra"), before);
    Answers = {true};
    ASSERT_TRUE(Export->Export("Demo", ExportDir, "Demo.Tovra"));
    EXPECT_TRUE(ZipNames(ExportDir + "Demo.Tovra").contains("01_00_00/New.XML"));
    // A file where the folder should be.
    WriteBytes(AppDir + "file", "x");
    // The user agrees, but a folder cannot be made beneath a plain file, so the failure comes from
    // the creation itself.
    Answers = {true};
    EXPECT_FALSE(Export->Export("Demo", AppDir + "file/sub", "Demo.Tovra"));
    EXPECT_EQ(Messages.last(), "Error creating directory!");
}

TEST_F(TransferTest, ImportUnderTheArchivesName)
{
    Answers = {true};
    ASSERT_TRUE(Export->Export("Demo", ExportDir, "Demo.v2.Tovra"));
    // The listing is taken before the project is deleted, so that the imported tree can be
    // compared with it.
    const QStringList demo = Tree(ProjectsDir + "Demo");
    ASSERT_TRUE(DeleteFolderTree(ProjectsDir + "Demo"));
    EXPECT_EQ(Import->Import(""), TProjectImport::TResult::Stay);
    EXPECT_EQ(Messages.last(), "Please select import file");
    // The file name has two dots, yet the project comes back as Demo and not as Demo.v2.
    EXPECT_EQ(Import->Import(ExportDir + "Demo.v2.Tovra"), TProjectImport::TResult::Close);
    EXPECT_EQ(Messages.last(), "Demo imported");
    EXPECT_EQ(Tree(ProjectsDir + "Demo"), demo);
    // The user had the project already: one entry stays.
    Users.LoadProjects(*Users.LoggedInPosition());
    EXPECT_EQ(Users.ProjectCount(*Users.LoggedInPosition()), 1);
}

TEST_F(TransferTest, AnExistingProjectIsLeftAloneOrOverwritten)
{
    QDir().mkpath(ExportDir);
    // The archive's name differs from the project's in letter case only. Its second entry is a
    // bare folder, marked as such by S_IFDIR, to show that an empty folder is created too.
    ASSERT_TRUE(MakeZip(ExportDir + "demo.zip", {{"01_00_00/Project.XML", "imported"}, {"09_00_00/", "", S_IFDIR | 0755}}));
    const QByteArray mine = ReadBytes(ProjectsDir + "Demo/01_00_00/Project.XML");
    // No, then No: nothing.
    Answers = {false, false};
    Import->Import(ExportDir + "demo.zip");
    EXPECT_EQ(Questions.first(), "Project \"Demo\" aleady exists.\n\rDo you want to overwrite the existing project?");
    EXPECT_EQ(Questions.last(), "Rename project? ");
    // No, Yes and a new name.
    Answers = {false, true};
    Names = {QString("Fresh")};
    Import->Import(ExportDir + "demo.zip");
    EXPECT_EQ(Messages.last(), "Fresh imported");
    EXPECT_EQ(ReadBytes(ProjectsDir + "Fresh/01_00_00/Project.XML"), "imported");
    EXPECT_EQ(ReadBytes(ProjectsDir + "Demo/01_00_00/Project.XML"), mine);
    // Yes: into the existing folder, whatever the letter case of the archive's name.
    Answers = {true};
    Import->Import(ExportDir + "demo.zip");
    EXPECT_EQ(Messages.last(), "Demo imported");
    EXPECT_EQ(ReadBytes(ProjectsDir + "Demo/01_00_00/Project.XML"), "imported");
    // 01_00_01 is not in the archive and survives, so overwriting lays the archive over the
    // project and does not replace the folder.
    EXPECT_TRUE(QFileInfo::exists(ProjectsDir + "Demo/01_00_01/Project.XML"));
    EXPECT_TRUE(QFileInfo(ProjectsDir + "Demo/09_00_00").isDir());
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "demo"));
}

TEST_F(TransferTest, TheOpenProjectIsNeverImportedOver)
{
    QDir().mkpath(ExportDir);
    ASSERT_TRUE(MakeZip(ExportDir + "demo.zip", {{"01_00_00/Project.XML", "imported"}}));
    const QByteArray mine = ReadBytes(ProjectsDir + "Demo/01_00_00/Project.XML");
    // The main window would write its values back over the imported files: refused, whatever the
    // letter case.
    Import->OpenProject = QStringLiteral("DEMO");
    // Agreeing to overwrite does not help while the project is open. The result is Close even so;
    // Stay is what an import without a chosen file returns.
    Answers = {true};
    EXPECT_EQ(Import->Import(ExportDir + "demo.zip"), TProjectImport::TResult::Close);
    EXPECT_EQ(Messages.last(), "Error: Unable to import Demo\nThe project is open. Close it before importing over it.");
    EXPECT_EQ(ReadBytes(ProjectsDir + "Demo/01_00_00/Project.XML"), mine);
    // Under another name it is imported.
    Answers = {false, true};
    Names = {QString("Fresh")};
    Import->Import(ExportDir + "demo.zip");
    EXPECT_EQ(Messages.last(), "Fresh imported");
}

TEST_F(TransferTest, ABadNameIsAskedForAndAHostileArchiveIsRefused)
{
    QDir().mkpath(ExportDir);
    // The first file has nothing before its extension and the second holds characters a project
    // name may not have, so neither yields a name and the user is asked.
    for (const char *file : {".Tovra", "a b;c.Tovra"}) {
        ASSERT_TRUE(MakeZip(ExportDir + file, {{"01_00_00/Project.XML", "x"}}));
        NamesAsked = 0;
        // No value stands for a cancelled dialog. The count of one shows that cancelling ends the
        // import instead of asking again.
        Names = {std::nullopt};
        Import->Import(ExportDir + file);
        EXPECT_EQ(NamesAsked, 1) << file;
    }
    Names = {QString("Named")};
    Import->Import(ExportDir + "a b;c.Tovra");
    EXPECT_EQ(Messages.last(), "Named imported");

    // The good entry comes before the bad one, so an import that wrote entries as it met them and
    // then stopped would leave an Evil folder behind.
    ASSERT_TRUE(MakeZip(ExportDir + "Evil.Tovra", {{"01_00_00/Project.XML", "x"}, {"../evil", "x"}}));
    Import->Import(ExportDir + "Evil.Tovra");
    EXPECT_EQ(Messages.last(), "Error: Unable to import Evil\nEntry outside the project folder: ../evil");
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "Evil"));
    EXPECT_FALSE(QFileInfo::exists(AppDir + "evil"));

    // Laid over a project that has a folder where the archive has a file.
    ASSERT_TRUE(QDir().mkpath(ProjectsDir + "Demo/V1"));
    ASSERT_TRUE(MakeZip(ExportDir + "Demo.Tovra", {{"V2/Project.XML", "p"}, {"V1", "data"}}));
    Answers = {true};
    Import->Import(ExportDir + "Demo.Tovra");
    EXPECT_EQ(Messages.last(), "Error: Unable to import Demo\nEntry that is a file where the project has a folder: V1");
    EXPECT_TRUE(QFileInfo(ProjectsDir + "Demo/V1").isDir());
}

TEST_F(TransferTest, AnImportEitherCompletesOrChangesNothing)
{
    QDir().mkpath(ExportDir);
    const QString beyond = QString::fromUtf8("Проект");
    // An archive named beyond Latin-1: the user names the project, and the name dialog refuses
    // such a name in turn.
    ASSERT_TRUE(MakeZip(ExportDir + beyond + ".Tovra", {{"01_00_00/Project.XML", "x"}}));
    // The first run cancels the name dialog, and the second answers it with the same unusable
    // name, which must end in an error.
    Names = {std::nullopt};
    Import->Import(ExportDir + beyond + ".Tovra");
    EXPECT_EQ(NamesAsked, 1);
    Names = {beyond};
    Import->Import(ExportDir + beyond + ".Tovra");
    EXPECT_EQ(Messages.last(),
              "Error: Unable to import " + beyond + "\nA project name can only hold characters of ISO-8859-1 (Latin-1)");
    EXPECT_EQ(QDir(ProjectsDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"Demo"}));

    // A refused archive takes its assignment back.
    const int me = *Users.LoggedInPosition();
    ASSERT_TRUE(MakeZip(ExportDir + "Bad.Tovra", {{"../evil", "x"}}));
    Import->Import(ExportDir + "Bad.Tovra");
    // The one remaining assignment is Demo's, so Bad has not stayed on the user's list.
    EXPECT_EQ(Users.ProjectCount(me), 1);

    // A user store that cannot be written: nothing is imported.
    ASSERT_TRUE(MakeZip(ExportDir + "New.Tovra", {{"01_00_00/Project.XML", "x"}}));
    ASSERT_TRUE(QFile::remove(AppDir + "Users.XML"));
    // A folder in the place of the user file makes reading it fail, which stops the import before
    // any project folder appears.
    ASSERT_TRUE(QDir().mkdir(AppDir + "Users.XML"));
    Import->Import(ExportDir + "New.Tovra");
    EXPECT_TRUE(Messages.last().startsWith("Error: Unable to import New\nCannot read the file"));
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "New"));
    EXPECT_EQ(Users.ProjectCount(me), 1);
}

TEST_F(TransferTest, OnlyAnAdministratorMovesProjects)
{
    LogOnAs(TAuthority::Owner, "owner");
    // A Yes lies ready, so the export folder would be created if the level were checked only after
    // the question.
    Answers = {true};
    EXPECT_FALSE(Export->Export("Demo", ExportDir, "Demo.Tovra"));
    EXPECT_EQ(Messages.last(), "Insufficient privilege");
    EXPECT_FALSE(QFileInfo::exists(ExportDir));
    QDir().mkpath(ExportDir);
    ASSERT_TRUE(MakeZip(ExportDir + "New.Tovra", {{"01_00_00/Project.XML", "x"}}));
    Import->Import(ExportDir + "New.Tovra");
    EXPECT_EQ(Messages.last(), "Insufficient privilege");
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "New"));
}

TEST_F(TransferTest, ANameGivenBeforehandIsTakenAndCheckedAsATypedOne)
{
    QDir().mkpath(ExportDir);
    ASSERT_TRUE(MakeZip(ExportDir + "demo.zip", {{"01_00_00/Project.XML", "imported"}}));
    // The archive's name is taken by an existing project; the given one is not.
    Import->Name = "Harbour";
    Import->Import(ExportDir + "demo.zip");
    EXPECT_EQ(Messages.last(), "Harbour imported");
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(ReadBytes(ProjectsDir + "Harbour/01_00_00/Project.XML"), "imported");
    // A given name that breaks the rule is asked for again (here: no answer), and nothing is written.
    Import->Name = "bad/name";
    // The earlier import's name is cleared so that the empty check below speaks of this import
    // alone.
    Import->ImportedName.clear();
    Import->Import(ExportDir + "demo.zip");
    EXPECT_TRUE(Import->ImportedName.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "bad"));
}

} // namespace
} // namespace qorv::test
