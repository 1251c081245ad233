// The project manager's rules: the name dialog, the lists, and every command with its rights, its
// folders, its user assignments and its activity entries.
#include "ProjectStoreFixture.h"

#include "projects/ProjectManager.h"
#include "projects/ProjectOwnership.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qorv::test {
namespace {

// Puts a TProjectManager on top of the store fixture's users, project and projects folder, with
// scripted dialogs in place of real ones. A test queues replies in Answers and Names before a
// command and afterwards reads what was shown from Questions and Messages. When the queues are
// empty, a question is answered No and the name dialog is cancelled, so a test must fill them
// again for each command that should go through.
class ProjectManagerTest : public ProjectStoreFixture
{
protected:
    void SetUp() override
    {
        ProjectStoreFixture::SetUp();
        Manager = std::make_unique<TProjectManager>(Users, Project, ProjectsDir);
        Manager->Dialogs = Scripted();
        // The manager is also the context object of the connection, so the connection ends with
        // it.
        QObject::connect(Manager.get(), &TProjectManager::ProjectDeleted, Manager.get(), [this] { ++Deleted; });
    }
    // Lists the names of the projects assigned to the user at this position in the user store.
    // LoadProjects has to come before the count and the entries are asked for.
    QStringList Assigned(int Position)
    {
        QStringList names;
        Users.LoadProjects(Position);
        for (int j = 0; j < Users.ProjectCount(Position); ++j)
            names.append(Users.GetProject(Position, j)->Project_Name());
        return names;
    }

    std::unique_ptr<TProjectManager> Manager;
    // Counts the ProjectDeleted signals, by which a window learns that the project it shows is
    // gone.
    int Deleted = 0;
};

TEST_F(ProjectManagerTest, TheNameDialogTakesOnlyGoodNames)
{
    MakeProject("Demo");
    const TProjectNameRules rules(ProjectsDir);
    // The edit's filter turns a space into an underscore but drops path characters altogether, so
    // "a/b" becomes "ab". Other punctuation stays, and the 33rd character is cut off.
    EXPECT_EQ(TProjectNameRules::Edited("my proj"), "my_proj");
    for (const char *text : {"a/b", "a.b", "a\\b", "a:b"})
        EXPECT_EQ(TProjectNameRules::Edited(text), "ab") << text;
    EXPECT_EQ(TProjectNameRules::Edited("a-b=[c]_`"), "a-b=[c]_`");
    EXPECT_EQ(TProjectNameRules::Edited(QString(33, 'x')), QString(32, 'x'));

    const TProjectNameRules::TOk empty = rules.Ok("");
    EXPECT_EQ(empty.Close, TProjectNameRules::TClose::Stay);
    EXPECT_EQ(empty.Message, "Please enter project name");
    // Names that reach OK without the edit's filter (set by a program) are checked whole.
    EXPECT_EQ(rules.Ok("a/b").Close, TProjectNameRules::TClose::Stay);
    EXPECT_EQ(rules.Ok("..").Close, TProjectNameRules::TClose::Stay);
    // Names are compared without regard to letter case, so "demo" collides with the folder "Demo".
    // The message repeats the name as typed, while ExistingProjectName returns the spelling on
    // disk.
    const TProjectNameRules::TOk duplicate = rules.Ok("demo");
    EXPECT_EQ(duplicate.Close, TProjectNameRules::TClose::Stay);
    EXPECT_EQ(duplicate.Message, "Duplicated Project: demo");
    EXPECT_EQ(rules.Ok("New").Close, TProjectNameRules::TClose::Accept);
    EXPECT_EQ(ExistingProjectName(ProjectsDir, "DEMO"), "Demo");
}

TEST_F(ProjectManagerTest, AUserSeesOnlyTheAssignedProjects)
{
    MakeProject("Mine");
    // The folder is made directly, without the assignment that MakeProject adds, so even an
    // administrator does not find it among the user's own projects.
    ASSERT_TRUE(QDir().mkpath(ProjectsDir + "Other/01_00_00"));
    EXPECT_EQ(Manager->UserProjects(), QStringList({"Mine"}));
    LogOnAs(TAuthority::Editor, "ed");
    EXPECT_EQ(Manager->UserProjects(), QStringList());
}

// Projects nobody has (moved from an earlier version, or left so) are an administrator's to give out.
TEST_F(ProjectManagerTest, AnAdministratorSeesAndAssignsUnassignedProjects)
{
    MakeProject("Mine");
    ASSERT_TRUE(QDir().mkpath(ProjectsDir + "Lighthouse/01_00_00"));
    EXPECT_EQ(Manager->UnassignedProjects(), QStringList({"Lighthouse"}));
    // Assigning takes positions in the user store, not names. The project then moves from the
    // unassigned list to the user's own.
    ASSERT_TRUE(Manager->AssignUsers("Lighthouse", {*Users.LoggedInPosition()}));
    EXPECT_EQ(Manager->UnassignedProjects(), QStringList());
    EXPECT_EQ(Manager->UserProjects(), QStringList({"Lighthouse", "Mine"}));
    // Leaves one project unassigned again, so that the owner's empty list below comes from missing
    // rights and not from a lack of such projects.
    ASSERT_TRUE(QDir().mkpath(ProjectsDir + "Other/01_00_00"));
    LogOnAs(TAuthority::Owner, "owner");
    EXPECT_EQ(Manager->UnassignedProjects(), QStringList());
}

// A project another window has open opens read-only, when the user wants it so, and nothing of it is
// written; once it is given back, it opens as the user's own.
TEST_F(ProjectManagerTest, AProjectAnotherHasOpenOpensReadOnly)
{
    MakeProject("Demo");
    // A second project object with its own manager plays the other window. It shares the user
    // store, and SetUser supplies the name "admin" that the question shows.
    TPropProject otherWindow;
    otherWindow.SetUser(&Users.LoggedOnUser());
    TProjectManager other(Users, otherWindow, ProjectsDir);
    ASSERT_TRUE(other.OpenProject("Demo", "01_00_00"));
    const QString file = ProjectsDir + "Demo/01_00_00/Project.XML";
    const QByteArray before = ReadBytes(file);

    // Declining the read-only offer makes the opening fail and leaves no project open.
    Answers = {false};
    EXPECT_FALSE(Manager->OpenProject("Demo", "01_00_00"));
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_TRUE(Questions[0].startsWith("Demo is open by admin on ")) << Questions[0].toStdString();
    EXPECT_TRUE(Questions[0].endsWith("Open it read-only? Nothing of it can be saved.")) << Questions[0].toStdString();
    EXPECT_FALSE(Project.IsOpen());

    Answers = {true};
    ASSERT_TRUE(Manager->OpenProject("Demo", "01_00_00"));
    EXPECT_TRUE(Project.IsOpenReadOnly());
    EXPECT_TRUE(Project.ReadOnlyReason().startsWith("Demo is open by admin")) << Project.ReadOnlyReason().toStdString();
    // The property is set on the open document only. Save and InsertRegion are what refuse, and
    // the bytes of the file prove that nothing reached it.
    Project.SetProjectProperty("City", "Elsewhere");
    EXPECT_FALSE(Project.Save());
    EXPECT_FALSE(Project.InsertRegion(0, "R"));
    EXPECT_EQ(ReadBytes(file), before);

    // Closing the other window's project gives up its lock. The read-only one is closed as well,
    // so that the next opening starts afresh and can take the lock without a question.
    otherWindow.Close();
    Project.Close();
    Questions.clear();
    ASSERT_TRUE(Manager->OpenProject("Demo", "01_00_00"));
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_FALSE(Project.IsOpenReadOnly());
    EXPECT_TRUE(Project.Owns(ProjectLockFile(ProjectsDir, "Demo")));
    Project.Close();
    // The lock file lasts only as long as the project is open.
    EXPECT_FALSE(QFileInfo::exists(ProjectLockFile(ProjectsDir, "Demo")));
}

TEST_F(ProjectManagerTest, VersionsListHighestFirstWithTheirDatesAndChanges)
{
    MakeProject("Demo", {"01_00_00", "02_00_00", "01_00_01"});
    // A version folder without a project file. It is still listed, with an empty date and no
    // changes.
    ASSERT_TRUE(QDir().mkpath(ProjectsDir + "Demo/03_00_00"));
    QFile file(ProjectsDir + "Demo/02_00_00/Project.XML");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Writes the changes in their doubly escaped stored form: &amp;#13; is read by the parser as
    // &#13; and then turned into a carriage return. The quotes are escaped only once, as XML
    // needs.
    bytes.replace("Changes=\"\"", "Changes=\"line one&amp;#13;&amp;#10;line &quot;two&quot;\"");
    WriteBytes(ProjectsDir + "Demo/02_00_00/Project.XML", bytes);
    // The row shows the file's date: a date set here, not today's, which may change during the test.
    const QDate stamped(2021, 6, 15);
    QFile stampedFile(ProjectsDir + "Demo/02_00_00/Project.XML");
    // setFileTime works only on an open file. The stamp comes after WriteBytes, since writing
    // would set the modification time to now.
    ASSERT_TRUE(stampedFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stampedFile.setFileTime(QDateTime(stamped, QTime(12, 0)), QFileDevice::FileModificationTime));
    stampedFile.close();

    const std::vector<TVersionRow> rows = Manager->Versions("Demo");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Version, "03_00_00");
    EXPECT_EQ(rows[0].Date, "");
    EXPECT_EQ(rows[1].Version, "02_00_00");
    EXPECT_EQ(rows[1].Date, QLocale().toString(stamped, QLocale::ShortFormat));
    EXPECT_EQ(rows[2].Version, "01_00_01");
    EXPECT_EQ(rows[3].Version, "01_00_00");
    EXPECT_EQ(Manager->Changes("Demo", "02_00_00"), "line one\r\nline \"two\"");
    EXPECT_EQ(Manager->Changes("Demo", "01_00_00"), "");
    EXPECT_EQ(Manager->Changes("Demo", "03_00_00"), "");
    // A name that leads out of the projects folder gives an empty text, like a version without a
    // file.
    EXPECT_EQ(Manager->Changes("..", "x"), "");
}

TEST_F(ProjectManagerTest, NewProjectCreatesTheFirstVersionAndAssignsIt)
{
    // One name for two calls: the first NewProject uses it up and the second finds the dialog
    // cancelled, which must add neither a message nor an activity.
    Names = {QString("X")};
    EXPECT_EQ(Manager->NewProject(), "X");
    EXPECT_TRUE(QFileInfo(ProjectsDir + "X/01_00_00/Project.XML").isFile());
    EXPECT_EQ(Assigned(*Users.LoggedInPosition()), QStringList({"X"}));
    EXPECT_EQ(Activities(), QStringList({"Project Created: X"}));
    EXPECT_TRUE(Messages.isEmpty());
    // Cancel: nothing.
    EXPECT_EQ(Manager->NewProject(), std::nullopt);
    EXPECT_EQ(Activities().size(), 1);
}

TEST_F(ProjectManagerTest, NewProjectFailsVisiblyWithoutActivity)
{
    // A file where the projects folder should be stops root as well.
    ASSERT_TRUE(QDir(ProjectsDir).removeRecursively());
    WriteBytes(AppDir + "Projects", "not a folder");
    Names = {QString("X")};
    EXPECT_EQ(Manager->NewProject(), std::nullopt);
    // A failed creation shows one message and leaves neither an activity entry nor an assignment
    // to a project that does not exist.
    EXPECT_EQ(Messages, QStringList({"Unable to create project X"}));
    EXPECT_TRUE(Activities().isEmpty());
    EXPECT_EQ(Assigned(*Users.LoggedInPosition()), QStringList());
}

TEST_F(ProjectManagerTest, OpenProjectWritesNameAndVersionIntoTheFile)
{
    MakeProject("X", {"01_00_00", "01_00_01"});
    // The project is checked before the version, so two empty names give only the message about
    // the project.
    EXPECT_FALSE(Manager->OpenProject("", ""));
    EXPECT_FALSE(Manager->OpenProject("X", ""));
    EXPECT_EQ(Messages, QStringList({"Please select a project", "Please select project version"}));
    // A copied version still names its origin; opening it corrects the file.
    QFile::remove(ProjectsDir + "X/01_00_01/Project.XML");
    WriteTextFileIfMissing(ProjectsDir + "X/01_00_01/Project.XML", DefaultProjectXml("Old", "01_00_00"));
    ASSERT_TRUE(Manager->OpenProject("X", "01_00_01"));
    EXPECT_EQ(Manager->ProjectName, "X");
    EXPECT_EQ(Manager->ProjectVersion, "01_00_01");
    EXPECT_EQ(Project.Folder(), ProjectsDir + "X/01_00_01/");
    const QByteArray line2 = ReadBytes(ProjectsDir + "X/01_00_01/Project.XML").split('\n').value(1);
    EXPECT_TRUE(line2.contains("Name=\"X\"")) << line2.constData();
    EXPECT_TRUE(line2.contains("Version=\"01_00_01\"")) << line2.constData();
    EXPECT_EQ(Activities(), QStringList({"Project Accessed: X"}));
}

// A large project tells how far its opening got from before its file is read: its reading in
// pieces, then the steps after it; a large file that cannot be read ends the progress before the
// message says why.
TEST_F(ProjectManagerTest, ALargeProjectTellsItsProgressFromBeforeItIsRead)
{
    MakeProject("Big");
    MakeProject("Broken");
    const QString file = ProjectsDir + "Big/01_00_00/Project.XML";
    QByteArray bytes = ReadBytes(file);
    // Three times the limit puts the file well into the range that reports progress. The padding
    // sits in the Changes attribute, so the document stays a valid project.
    const QByteArray padding(int(3 * TProjectManager::LargeProjectBytes), 'x');
    bytes.replace("Changes=\"\"", "Changes=\"" + padding + "\"");
    ASSERT_GT(bytes.size(), 3 * TProjectManager::LargeProjectBytes);
    WriteBytes(file, bytes);
    // Keeps each percentage together with whether the project was open at that moment. The
    // percentages alone could not show that progress began before the file was read.
    struct TTold
    {
        int Percent;
        bool Open;
    };
    std::vector<TTold> told;
    int ended = 0;
    QObject::connect(Manager.get(), &TProjectManager::Progress, [&](int Percent) { told.push_back({Percent, Project.IsOpen()}); });
    const QMetaObject::Connection ending = QObject::connect(Manager.get(), &TProjectManager::ProgressEnded, [&] { ++ended; });

    ASSERT_TRUE(Manager->OpenProject("Big", "01_00_00"));
    ASSERT_GE(told.size(), 4U);
    EXPECT_EQ(told.front().Percent, 0);
    EXPECT_FALSE(told.front().Open);
    // The reading of the text told its pieces before the project was open.
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const TTold &t) { return t.Percent > 0 && t.Percent < 50 && !t.Open; }));
    // Progress may repeat a value but must not go back.
    for (size_t n = 1; n < told.size(); ++n)
        EXPECT_GE(told[n].Percent, told[n - 1].Percent);
    // A successful opening stops at 70 with the project open and does not emit ProgressEnded. That
    // signal comes from the manager only when the opening fails or is stopped.
    EXPECT_EQ(told.back().Percent, 70);
    EXPECT_TRUE(told.back().Open);
    EXPECT_EQ(ended, 0);

    const QString broken = ProjectsDir + "Broken/01_00_00/Project.XML";
    // The attribute value is never closed, so the file is both large enough for progress and
    // impossible to parse.
    WriteBytes(broken, "<?xml version=\"1.0\"?>\n<Project Name=\"" + padding);
    // Without this the first handler would count too, and a single signal would make ended 2.
    QObject::disconnect(ending);
    QObject::connect(Manager.get(), &TProjectManager::ProgressEnded, [&] {
        ++ended;
        // Runs while the signal is being handled. A message already in the list would mean that it
        // was shown before the progress ended.
        EXPECT_TRUE(Messages.isEmpty());
    });
    Messages.clear();
    EXPECT_FALSE(Manager->OpenProject("Broken", "01_00_00"));
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith("Unable to open project Broken")) << Messages.first().toStdString();
}

// The reading of a large project stops when the user asks it to, even when the asking comes as the
// reading ends: the project open before stays open, the lock taken is given back, nothing is written and no
// message is shown.
TEST_F(ProjectManagerTest, ALargeProjectsReadingStopsWhenAskedAndChangesNothing)
{
    MakeProject("X");
    MakeProject("Big");
    ASSERT_TRUE(Manager->OpenProject("X", "01_00_00"));
    const QString file = ProjectsDir + "Big/01_00_00/Project.XML";
    QByteArray bytes = ReadBytes(file);
    // A text of its own: one read whole lately would pass unread (XmlDocument::CheckReadCount).
    bytes.replace("Changes=\"\"", "Changes=\"" + QByteArray(int(3 * TProjectManager::LargeProjectBytes), 's') + "\"");
    WriteBytes(file, bytes);
    // The time is compared as well as the bytes, because rewriting the same content would leave
    // the bytes equal.
    const QDateTime written = QFileInfo(file).lastModified();
    std::vector<int> told;
    int ended = 0;
    // Stopped at the first progress shown while the file is read, however far that got.
    Manager->Dialogs.StoppableProgress = [&](int Percent) {
        told.push_back(Percent);
        // Returning true asks for the stop. The call with 0, made before the reading, gets false;
        // the second call, during the reading, gets true.
        return told.size() > 1;
    };
    QObject::connect(Manager.get(), &TProjectManager::ProgressEnded, [&] { ++ended; });
    Messages.clear();

    EXPECT_FALSE(Manager->OpenProject("Big", "01_00_00"));
    ASSERT_GE(told.size(), 2U);
    EXPECT_EQ(told.front(), 0);
    // The last value told lies within the reading, below the 70 that a finished opening reaches.
    EXPECT_LT(told.back(), 60);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
    // X was open before and is still the open project. Big's lock file is gone and no activity
    // names Big, so a stopped opening leaves no trace.
    EXPECT_EQ(Project.Folder(), ProjectsDir + "X/01_00_00/");
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    EXPECT_FALSE(QFileInfo::exists(ProjectLockFile(ProjectsDir, "Big")));
    EXPECT_EQ(Activities(), QStringList({"Project Accessed: X"}));

    // Not asked to stop, the same project opens.
    Manager->Dialogs.StoppableProgress = [](int) { return false; };
    EXPECT_TRUE(Manager->OpenProject("Big", "01_00_00"));
    EXPECT_EQ(Project.Folder(), ProjectsDir + "Big/01_00_00/");
}

TEST_F(ProjectManagerTest, AMalformedProjectFileChangesNothing)
{
    MakeProject("X");
    MakeProject("Bad");
    ASSERT_TRUE(Manager->OpenProject("X", "01_00_00"));
    // Taken after the opening, which may itself write the name and version into the file.
    const QByteArray open = ReadBytes(ProjectsDir + "X/01_00_00/Project.XML");
    WriteBytes(ProjectsDir + "Bad/01_00_00/Project.XML", "<?xml version=\"1.0\"?>\n<Project Name=\"Bad");
    Messages.clear();
    EXPECT_FALSE(Manager->OpenProject("Bad", "01_00_00"));
    // The message says why, below the line that names the project.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith("Unable to open project Bad\nAttValue: ' expected\nLine: 2")) << Messages.first().toStdString();
    EXPECT_EQ(Project.Folder(), ProjectsDir + "X/01_00_00/");
    EXPECT_EQ(Project.Project_Name(), "X");
    // The manager's ProjectName still matches the project that is open, so the two do not drift
    // apart when an opening fails.
    EXPECT_EQ(Manager->ProjectName, "X");
    EXPECT_EQ(ReadBytes(ProjectsDir + "X/01_00_00/Project.XML"), open);
    EXPECT_EQ(ReadBytes(ProjectsDir + "Bad/01_00_00/Project.XML"), "<?xml version=\"1.0\"?>\n<Project Name=\"Bad");
    EXPECT_EQ(Activities(), QStringList({"Project Accessed: X"}));
}

TEST_F(ProjectManagerTest, DeletingAProjectRemovesFolderAndAssignments)
{
    MakeProject("X");
    MakeProject("Y");
    const int other = AddUser(TAuthority::Editor, "ed");
    // A second user has the project too, so the test shows that deleting removes the assignments
    // of others and not just those of the user who deletes.
    ASSERT_TRUE(Users.AddProject(other, "X"));
    // Tells the manager which project is open. The lower-case x must match X, or ProjectDeleted
    // would not be emitted below.
    Manager->CurrentProjectName = "x";
    EXPECT_FALSE(Manager->DeleteProject("X")); // answered No
    EXPECT_TRUE(QFileInfo::exists(ProjectsDir + "X"));
    Answers = {true};
    ASSERT_TRUE(Manager->DeleteProject("X"));
    EXPECT_EQ(Questions.last(), "Are you sure you want to delete project X");
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "X"));
    EXPECT_EQ(Assigned(other), QStringList());
    EXPECT_EQ(Assigned(*Users.LoggedInPosition()), QStringList({"Y"}));
    EXPECT_EQ(Activities(), QStringList({"Project Deleted: X"}));
    EXPECT_EQ(Deleted, 1);
    Answers = {true};
    ASSERT_TRUE(Manager->DeleteProject("Y"));
    EXPECT_EQ(Deleted, 1); // Y was not open
}

TEST_F(ProjectManagerTest, DeletingVersions)
{
    MakeProject("X", {"01_00_00", "01_00_01"});
    ASSERT_TRUE(Manager->OpenProject("X", "01_00_00"));
    EXPECT_FALSE(Manager->DeleteVersion("X", ""));
    EXPECT_EQ(Messages.last(), "Please select project version");
    Answers = {true};
    // Another version of the project is open, so this deletion sends no ProjectDeleted.
    ASSERT_TRUE(Manager->DeleteVersion("X", "01_00_01"));
    EXPECT_EQ(Questions.last(), "Are you sure to delete version 01_00_01?");
    EXPECT_EQ(Deleted, 0);
    EXPECT_EQ(Activities().last(), "Deleted Project: X;  Version: 01_00_01");
    // The last version, which is open: the project goes and the window hears of it.
    Answers = {true};
    ASSERT_TRUE(Manager->DeleteVersion("X", "01_00_00"));
    // With its last version gone the whole project is removed, folder and assignments included,
    // just as DeleteProject would do it.
    EXPECT_EQ(Deleted, 1);
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "X"));
    EXPECT_EQ(Assigned(*Users.LoggedInPosition()), QStringList());
}

TEST_F(ProjectManagerTest, RenamingMovesTheFolderAndEveryAssignment)
{
    MakeProject("A");
    MakeProject("C");
    const int other = AddUser(TAuthority::Editor, "ed");
    // Gives the project to someone who is not logged on, whose assignment must follow the new name
    // as well.
    ASSERT_TRUE(Users.AddProject(other, "A"));
    Names = {QString("B")};
    EXPECT_EQ(Manager->RenameProject("A"), "B");
    EXPECT_TRUE(QFileInfo(ProjectsDir + "B/01_00_00/Project.XML").isFile());
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "A"));
    EXPECT_EQ(Assigned(other), QStringList({"B"}));
    EXPECT_EQ(Activities(), QStringList({"Project Renamed: A -> B"}));
    // Onto an existing project in another letter case: refused, nothing moves.
    Names = {QString("c")};
    // On a file system that tells letter cases apart, "c" and "C" could be two folders. The rename
    // is refused there too, as project names ignore case.
    EXPECT_EQ(Manager->RenameProject("B"), std::nullopt);
    EXPECT_EQ(Messages.last(), "Invalid file operation");
    EXPECT_TRUE(QFileInfo::exists(ProjectsDir + "B"));
}

TEST_F(ProjectManagerTest, ANameBeyondLatin1IsRefusedAndNothingChanges)
{
    const QString beyond = QString::fromUtf8("Проект");
    const QString refused = "A project name can only hold characters of ISO-8859-1 (Latin-1)";
    MakeProject("A");
    // OK refuses the name with the same text that the manager shows further down.
    const TProjectNameRules::TOk ok = TProjectNameRules(ProjectsDir).Ok(beyond);
    EXPECT_EQ(ok.Close, TProjectNameRules::TClose::Stay);
    EXPECT_EQ(ok.Message, refused);
    EXPECT_EQ(TProjectNameRules::Edited(beyond), beyond); // typed as it is, refused at OK

    // Past the dialog (a program sets the name): still nothing changes.
    const QStringList projects = Tree(ProjectsDir);
    // Snapshots of the folder tree and of the users file, so that the test notices any trace of a
    // half-done command in either place.
    const QByteArray users = ReadBytes(AppDir + "Users.XML");
    // One name for NewProject and one for RenameProject, so that both reach the check of the name
    // and are not merely cancelled.
    Names = {beyond, beyond};
    EXPECT_EQ(Manager->NewProject(), std::nullopt);
    EXPECT_EQ(Manager->RenameProject("A"), std::nullopt);
    EXPECT_EQ(Messages, QStringList({refused, refused}));
    EXPECT_EQ(Tree(ProjectsDir), projects);
    EXPECT_EQ(ReadBytes(AppDir + "Users.XML"), users);
    EXPECT_TRUE(Activities().isEmpty());
}

TEST_F(ProjectManagerTest, AUserStoreThatCannotBeWrittenLeavesTheProjectsAsTheyWere)
{
    MakeProject("A");
    const int other = AddUser(TAuthority::Editor, "ed");
    ASSERT_TRUE(Users.AddProject(other, "A"));
    // This user has no project, so AssignUsers has a real change to save and cannot succeed by
    // having nothing to do.
    const int without = AddUser(TAuthority::Editor, "two");
    const QStringList projects = Tree(ProjectsDir);
    // A folder where the users file was: every save of the store fails.
    ASSERT_TRUE(QFile::remove(AppDir + "Users.XML"));
    ASSERT_TRUE(QDir().mkdir(AppDir + "Users.XML"));
    Names = {QString("X"), QString("B")};
    EXPECT_EQ(Manager->NewProject(), std::nullopt);
    EXPECT_EQ(Manager->RenameProject("A"), std::nullopt);
    EXPECT_FALSE(Manager->AssignUsers("A", {without}));
    // A project's folder and its assignments must change together. When the store cannot be saved,
    // X must not remain, A must not stay renamed to B, and the assignments below must be the
    // earlier ones.
    EXPECT_EQ(Tree(ProjectsDir), projects);
    EXPECT_EQ(Assigned(other), QStringList({"A"}));
    EXPECT_EQ(Assigned(*Users.LoggedInPosition()), QStringList({"A"}));
    EXPECT_EQ(Assigned(without), QStringList());
    // One message for each of the three commands.
    ASSERT_EQ(Messages.size(), 3);
    for (const QString &message : Messages)
        EXPECT_TRUE(message.startsWith("Cannot read the file")) << message.toStdString();
    EXPECT_TRUE(Activities().isEmpty());
}

TEST_F(ProjectManagerTest, RemovingAndAssigningUsers)
{
    MakeProject("X");
    const int one = AddUser(TAuthority::Editor, "one");
    const int two = AddUser(TAuthority::Operator, "two");
    ASSERT_TRUE(Manager->AssignUsers("X", {one, two}));
    EXPECT_EQ(Activities(), QStringList({"Project X assigned to user one", "Project X assigned to user two"}));
    std::vector<TProjectUserRow> rows = Manager->ProjectUsers("X");
    // Three rows for two assigned users: MakeProject had already given the project to admin.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].UserName, "admin");
    EXPECT_EQ(rows[1].UserName, "one");
    EXPECT_EQ(rows[2].UserType, "Operator");

    // An empty selection is refused with a message, before any question is asked.
    EXPECT_FALSE(Manager->RemoveUsers("X", {}));
    EXPECT_EQ(Messages.last(), "No user is selected for removal!");
    Answers = {true};
    // Several users get the general question; a single one is asked about by name, as the last
    // check shows.
    ASSERT_TRUE(Manager->RemoveUsers("X", {rows[1], rows[2]}));
    EXPECT_EQ(Questions.last(), "Are you sure to remove selected users?");
    // Skips the two entries that AssignUsers wrote.
    EXPECT_EQ(Activities().mid(2), QStringList({"Removed user one from project X", "Removed user two from project X"}));
    EXPECT_EQ(Manager->ProjectUsers("X").size(), 1u);
    EXPECT_FALSE(Manager->RemoveUsers("X", {rows[0]})); // answered No
    EXPECT_EQ(Questions.last(), "Are you sure to remove user \"admin\"?");
}

TEST_F(ProjectManagerTest, RightsAreCheckedInTheLogic)
{
    MakeProject("X");
    const auto owner = LogOnAs(TAuthority::Owner, "owner");
    // The owner has the project assigned, so the refusals below come from the lack of rights and
    // not from a project the user cannot see.
    ASSERT_TRUE(Users.AddProject(owner, "X"));
    // Yes is queued for the commands that would ask, so a refusal cannot be mistaken for a
    // question answered No.
    Answers = {true, true, true};
    Names = {QString("Y"), QString("Z")};
    EXPECT_EQ(Manager->NewProject(), "Y");
    EXPECT_FALSE(Manager->DeleteProject("X"));
    EXPECT_FALSE(Manager->DeleteVersion("X", "01_00_00"));
    EXPECT_EQ(Manager->RenameProject("X"), std::nullopt);
    EXPECT_FALSE(Manager->AssignUsers("X", {0}));
    EXPECT_TRUE(QFileInfo::exists(ProjectsDir + "X/01_00_00/Project.XML"));
    // One message each for deleting the project, deleting the version, renaming and assigning. An
    // owner may still create projects and manage templates.
    EXPECT_EQ(Messages, QStringList(4, "Insufficient privilege"));
    EXPECT_FALSE(MayAdministerProjects(Users));
    EXPECT_TRUE(MayManageTemplates(Users));

    LogOnAs(TAuthority::Editor, "editor");
    Messages.clear();
    // The name Z is still queued, since the refused rename did not use it. An editor is turned
    // away although a name is at hand, and no folder Z appears.
    EXPECT_EQ(Manager->NewProject(), std::nullopt);
    EXPECT_EQ(Messages, QStringList({"Insufficient privilege"}));
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir + "Z"));
    EXPECT_FALSE(MayManageTemplates(Users));
}

} // namespace
} // namespace qorv::test
