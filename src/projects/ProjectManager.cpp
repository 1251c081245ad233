/*
 * Lists the projects and versions in the folder store and carries out the commands on them:
 * create, open, delete, rename, and assign or remove users. A command checks the user's right
 * where it needs one, asks through Dialogs, checks that names may become paths, changes the
 * folders first and the user store after them, and then writes to the activity log. Creating and
 * renaming undo the folder step when the user store cannot record the change. Opening fills the
 * shared project object, under a project lock or read-only, and reads large files on a second
 * thread while this one shows progress.
 */
#include "projects/ProjectManager.h"

#include "documents/XmlDocument.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "foundation/FolderFiles.h"
#include "foundation/WorkAside.h"
#include "projects/Formatted.h"
#include "projects/Line2Text.h"
#include "projects/ProjectOwnership.h"
#include "projects/PropProject.h"
#include "projects/ProjectVersions.h"
#include "projects/UserManagerRules.h"
#include "projects/UserRights.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <optional>

namespace qorv {

namespace {

// Names the folder of a new project and is also passed to DefaultProjectXml, so folder and
// document start with the same version. The two-digit parts matter to Versions, which sorts names
// as text.
const QLatin1String FirstVersion("01_00_00");

[[noreturn]] void ThrowOpeningCancelled() { throw Exception(QStringLiteral("The opening was cancelled")); }

// The logon is tested first, so the account's authority is asked for only when somebody is logged
// on; with nobody logged on, each right is denied.
bool LoggedOnWith(TUsers &Users, TRight Right)
{
    return Users.IsLoggedOn() && HasRight(Users.LoggedOnUser().Authority(), Right);
}

} // namespace

void TProjectDialogs::Show(const QString &Text) const
{
    if (Prompter)
        Prompter->Information(QString(), Text);
}

void TProjectDialogs::ShowError(const QString &Text) const
{
    if (Prompter)
        Prompter->Error(QString(), Text);
}

bool TProjectDialogs::Ask(const QString &Text) const
{
    // Without a Confirm function the answer is No, so a command that asks first then changes
    // nothing.
    return Confirm && Confirm(Text);
}

QString InsufficientPrivilegeText()
{
    return Tx("Insufficient privilege");
}

bool MayCreateProject(TUsers &Users)
{
    return LoggedOnWith(Users, TRight::rConfigure);
}

bool MayAdministerProjects(TUsers &Users)
{
    return LoggedOnWith(Users, TRight::rAdministration);
}

bool MayManageTemplates(TUsers &Users)
{
    return LoggedOnWith(Users, TRight::rConfigure);
}

// Compares each entry itself instead of asking the file system, so "PLANT" finds "Plant" also
// where file names are case-sensitive. The name comes back as it is spelled on disk.
QString ExistingProjectName(const QString &ProjectsDir, const QString &Name)
{
    if (Name.isEmpty())
        return {};
    // Files, hidden and system entries count too (on Unix the System flag includes broken links),
    // because any of them would stand in the way of a folder with that name.
    const QStringList entries =
        QDir(ProjectsDir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(Name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

// ---- Project name dialog ----

QString TProjectNameRules::Edited(const QString &Text)
{
    return FilterProjectName(Text);
}

// The validity check comes first, so only a name that passed it is looked up in the projects
// folder. The dialog may close only on Accept; both other results carry a message for the user.
TProjectNameRules::TOk TProjectNameRules::Ok(const QString &Text) const
{
    if (const QString error = ProjectNameError(Text); !error.isEmpty())
        return {TClose::Stay, TranslateText(error)};
    // The user names another project: closing would end the command that asked without a word.
    if (!ExistingProjectName(FProjectsDir, Text).isEmpty())
        return {TClose::Stay, Formatted(QStringLiteral("Duplicated Project: %s"), Text)};
    return {TClose::Accept, {}};
}

// ---- Project manager ----

TProjectManager::TProjectManager(TUsers &Users, TPropProject &Project, QString ProjectsDir)
    : FUsers(Users), FProject(Project), FProjectsDir(std::move(ProjectsDir))
{
}

// Turns a permission into a reason to stop: true means the refusal has been shown and the command
// must return. Callers put it first in their conditions, before a dialog opens or a folder is
// touched.
bool TProjectManager::Refused(bool Allowed) const
{
    if (!Allowed)
        Dialogs.Show(InsufficientPrivilegeText());
    return !Allowed;
}

QString TProjectManager::LoggedOnName() const
{
    return FUsers.LoggedInUser().User_Name();
}

// A false from a user store call does not by itself count as a failure here. Callers combine it
// with this method, which asks the store whether its last change failed; it must therefore run
// right after the call it judges, before another change.
bool TProjectManager::StoreFailed() const
{
    if (!FUsers.LastChangeFailed())
        return false;
    Dialogs.Show(TranslateText(FUsers.LastError()));
    return true;
}

void TProjectManager::Log(const QString &Action) const
{
    FProject.AddActivity(LoggedOnName(), Action);
}

// A name that is no valid path name is not looked up, since the lookup would use it as part of a
// path. The answer is then false, and the caller's own check of the name has to refuse it.
bool TProjectManager::HeldByAnother(const QString &Name) const
{
    const std::optional<TLockHolder> holder = IsValidPathName(Name) ? OtherHolderOf(FProjectsDir, Name) : std::nullopt;
    if (holder)
        Dialogs.ShowError(HolderText(Name, *holder) + QLatin1Char('.'));
    return holder.has_value();
}

// Both paths are cleaned as text, so a trailing "/" makes no difference and the folder need not
// exist any more; DeleteVersion relies on that when it asks after deleting. With no project open
// the answer is false.
bool TProjectManager::IsOpenFolder(const QString &Folder) const
{
    const QString open = FProject.Folder();
    return !open.isEmpty() && QDir::cleanPath(open) == QDir::cleanPath(Folder);
}

// A name must be both a folder on disk and an assignment in the user store: an assignment whose
// folder is gone is not listed, nor is a folder the user does not have.
QStringList TProjectManager::UserProjects() const
{
    QStringList names;
    if (!FUsers.IsLoggedOn())
        return names;
    // Others assign projects too (an import, another administrator): the list is the store's now.
    FUsers.Refresh();
    const int id = FUsers.LoggedInUser().User_ID();
    for (const QString &name : ProjectFolderNames(FProjectsDir))
        if (IsValidPathName(name) && FUsers.UserHasProject(id, name))
            names.append(name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList TProjectManager::UnassignedProjects() const
{
    QStringList names;
    if (!MayAdministerProjects(FUsers))
        return names;
    FUsers.Refresh();
    for (const QString &name : ProjectFolderNames(FProjectsDir))
        if (IsValidPathName(name) && !FUsers.AnyoneHasProject(name))
            names.append(name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

std::vector<TVersionRow> TProjectManager::Versions(const QString &Name) const
{
    std::vector<TVersionRow> rows;
    if (!IsValidPathName(Name))
        return rows;
    const QString folder = FProjectsDir + Name + QLatin1Char('/');
    QStringList versions;
    for (const QString &version : ProjectFolderNames(folder))
        if (IsValidPathName(version))
            versions.append(version);
    // Sorted as text in descending order: "10_00_00" comes before "09_00_00", which comes before
    // "01_00_00". This holds only while the parts keep their leading zeros.
    std::sort(versions.begin(), versions.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) > 0; });
    for (const QString &version : versions) {
        // A version folder without the document still gets a row, with an empty date, so it can be
        // seen and deleted.
        const QFileInfo file(folder + version + QStringLiteral("/Project.XML"));
        const QString date =
            file.isFile() ? QLocale().toString(file.lastModified().date(), QLocale::ShortFormat) : QString();
        rows.push_back({version, date});
    }
    return rows;
}

// Reads the single attribute from the file and does not open the project, so the project object
// stays untouched. Invalid names give an empty text before a path is built from them.
QString TProjectManager::Changes(const QString &Name, const QString &Version) const
{
    if (!IsValidPathName(Name) || !IsValidPathName(Version))
        return {};
    const QString stored = Line2Attribute(FProjectsDir + Name + QLatin1Char('/') + Version + QStringLiteral("/Project.XML"),
                                          "Changes");
    QString text = stored;
    // Stored line breaks are escaped twice. They are replaced before the general decoding, which
    // would turn "&amp;" into "&" so that this pattern was no longer found: "a&amp;#13;&amp;#10;b"
    // becomes "a", CR LF, "b".
    text.replace(QLatin1String("&amp;#13;&amp;#10;"), QLatin1String("\r\n"));
    return DecodeXmlEntities(text);
}

// The rows carry positions in the user store as well as texts, and RemoveUsers passes these
// positions back to the store. They fit only the store as read here, so the rows have to be
// fetched again after assignments change.
std::vector<TProjectUserRow> TProjectManager::ProjectUsers(const QString &Name)
{
    std::vector<TProjectUserRow> rows;
    FUsers.Refresh();
    FUsers.Reload();
    for (int user = 0; user < FUsers.UserCount(); ++user) {
        // Loaded for each account before its projects are counted and fetched by position.
        FUsers.LoadProjects(user);
        for (int project = 0; project < FUsers.ProjectCount(user); ++project) {
            TPropUserProj *entry = FUsers.GetProject(user, project);
            if (!entry || entry->Project_Name() != Name)
                continue;
            TProjectUserRow row{user, project, {}, {}, {}, {}};
            FUsers.ReadUserValue(user, QStringLiteral("User_Name"), row.UserName);
            FUsers.ReadUserValue(user, QStringLiteral("First_Name"), row.FirstName);
            FUsers.ReadUserValue(user, QStringLiteral("Last_Name"), row.LastName);
            FUsers.ReadUserValue(user, QStringLiteral("User_Type"), row.UserType);
            // The type is translated for display, so the row no longer holds the stored value.
            row.UserType = TranslateText(row.UserType);
            rows.push_back(row);
        }
    }
    return rows;
}

// The steps depend on their order: right, name, lock, duplicate check, folder and document,
// assignment, log. Each failure returns no name, and once the folder step has begun it also cleans
// up what was made.
std::optional<QString> TProjectManager::NewProject()
{
    if (Refused(MayCreateProject(FUsers)) || !Dialogs.AskProjectName)
        return std::nullopt;
    const std::optional<QString> entered = Dialogs.AskProjectName();
    if (!entered)
        return std::nullopt;
    const QString name = *entered;
    // The dialog checked the name; it is checked again before it becomes a path.
    if (const QString error = ProjectNameError(name); !error.isEmpty()) {
        Dialogs.Show(TranslateText(error));
        return std::nullopt;
    }
    // Made under the new project's lock: of two made at once under one name, the second finds the
    // first one's folder. A projects folder where no lock can be made says so below, as the folder
    // cannot be made there either.
    const TProjectLockTry lock = TakeProjectLock(FProjectsDir, name, LoggedOnName());
    if (lock.Holder) {
        Dialogs.ShowError(lock.Refusal(name) + QLatin1Char('.'));
        return std::nullopt;
    }
    // Besides refusing duplicates, this makes the clean-up below possible: both failure paths
    // delete the whole project folder, which is right only because nothing of that name, in any
    // letter case, existed before.
    if (!ExistingProjectName(FProjectsDir, name).isEmpty()) {
        Dialogs.Show(Formatted(QStringLiteral("Duplicated Project: %s"), name));
        return std::nullopt;
    }
    const QString versionFolder = FProjectsDir + name + QLatin1Char('/') + FirstVersion + QLatin1Char('/');
    try {
        // One call makes the project folder and its version folder. The link check follows because
        // it looks at the finished path, and it comes before the document is written, so nothing
        // is written through a link.
        if (!QDir().mkpath(versionFolder) || !IsLinkFreeBelow(FProjectsDir, versionFolder))
            throw Exception(Formatted(QStringLiteral("Unable to create project %s"), name));
        WriteTextFileIfMissing(versionFolder + QStringLiteral("Project.XML"), DefaultProjectXml(name, FirstVersion));
    } catch (const std::exception &error) {
        // Nothing half made stays behind.
        if (!QFileInfo::exists(versionFolder + QStringLiteral("Project.XML")))
            DeleteFolderTree(FProjectsDir + name);
        Dialogs.ShowError(QString::fromStdString(error.what()));
        return std::nullopt;
    }
    // Without a position for the logged-in user the assignment is skipped and the project stays,
    // to be found through UnassignedProjects. The folder is taken back only when the store really
    // failed to save.
    if (const std::optional<int> position = FUsers.LoggedInPosition();
        position && !FUsers.AddProject(*position, name) && StoreFailed()) {
        DeleteFolderTree(FProjectsDir + name);
        return std::nullopt;
    }
    Log(TranslateText(QStringLiteral("Project Created: ")) + name);
    return name;
}

// Works in two halves. Up to the check of "opened" it only gathers the lock, the user's consent
// and the loaded document, and each early return leaves the previous project's name, folder and
// ownership as they were. After it, the project object and the fields for the caller are switched
// to the new version.
bool TProjectManager::OpenProject(const QString &Name, const QString &Version)
{
    if (Name.isEmpty()) {
        Dialogs.Show(Tx("Please select a project"));
        return false;
    }
    if (Version.isEmpty()) {
        Dialogs.Show(Tx("Please select project version"));
        return false;
    }
    const QString folder = FProjectsDir + Name + QLatin1Char('/') + Version + QLatin1Char('/');
    // Decides whether the path may be used at all. When false, no lock is taken and no file is
    // read, and the opening ends at the general error message without a reason.
    const bool inside = IsValidPathName(Name) && IsValidPathName(Version) && IsLinkFreeBelow(FProjectsDir, folder);
    // The project belongs to whoever opened it: while another has it, it opens to read only, when
    // the user wants it so. A version of the project held here already stays held.
    TProjectLockTry lock;
    // Serves as text and as flag: empty means the project opens for writing, otherwise it holds
    // the reason why it is read-only.
    QString readOnly;
    if (inside && !FProject.Owns(ProjectLockFile(FProjectsDir, Name))) {
        lock = TakeProjectLock(FProjectsDir, Name, LoggedOnName());
        // Without a lock there are two cases: a known holder leads to the read-only question,
        // while no holder means the lock itself could not be made, and the opening ends with that
        // error.
        if (!lock.Lock) {
            if (!lock.Holder) {
                Dialogs.ShowError(Formatted(QStringLiteral("Unable to open project %s"), Name) + QLatin1Char('\n')
                                  + lock.Error);
                return false;
            }
            readOnly = lock.Refusal(Name);
            if (!Dialogs.Ask(readOnly + QStringLiteral(".\n\nOpen it read-only? Nothing of it can be saved.")))
                return false;
        }
    }
    const QString file = folder + QStringLiteral("Project.XML");
    // A large project shows how far its opening got from the click on: its file is read on a thread
    // of its own while the notice paints and takes the user's input. The check of its text is the
    // first half, the making of its document up to 60 percent, its tree (built by the window) the
    // last 30 percent. Its reading can stop: the store then keeps what it held, the lock taken is
    // given back, and nothing was written.
    const bool large = inside && QFileInfo(file).size() >= LargeProjectBytes;
    bool opened = false;
    if (large) {
        // Shown once before the reading starts; a stop answered already here skips the reading
        // altogether.
        bool stopped = ShowStoppableProgress(0);
        opened = !stopped && FProject.OpenProjectFile(file, [this, &stopped](const QString &File) {
            return ReadLargeProject(File, stopped);
        });
        // Tells a cancelled opening from a failed one: the user's own stop ends the progress
        // without an error message.
        if (stopped) {
            emit ProgressEnded();
            return false;
        }
    } else {
        opened = inside && FProject.OpenProjectFile(file);
    }
    if (!opened) {
        if (large)
            emit ProgressEnded();
        const QString reason = inside ? FProject.OpenError() : QString();
        Dialogs.ShowError(Formatted(QStringLiteral("Unable to open project %s"), Name)
                     + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason));
        return false;
    }
    if (large)
        emit Progress(60);
    // Done only after a successful load, so a failed opening keeps the former ownership. A
    // read-only opening passes on an empty lock. When another version of a project already held
    // here is opened, neither condition is true and the existing ownership stays.
    if (lock.Lock || !readOnly.isEmpty())
        FProject.SetOwnership(std::move(lock.Lock));
    FProject.SetOpenReadOnly(readOnly.isEmpty() ? QString() : readOnly + QLatin1Char('.'));
    FProject.SetProject_Name(Name);
    FProject.SetFolder(folder);
    FProject.SetVersion(Version);
    // Skipped for a read-only opening, because the project then belongs to its holder.
    if (readOnly.isEmpty())
        FProject.SaveOpenedVersion();
    if (large)
        emit Progress(70);
    ProjectName = Name;
    ProjectVersion = Version;
    CurrentProjectName = Name;
    // The entry is written while the window shows the project (its file is synced to the disk):
    // the log's next use waits for it.
    FProject.AddActivityInBackground(LoggedOnName(), TranslateText(QStringLiteral("Project Accessed: ")) + Name);
    return true;
}

bool TProjectManager::ShowStoppableProgress(int Percent)
{
    if (Dialogs.StoppableProgress)
        return Dialogs.StoppableProgress(Percent);
    emit Progress(Percent);
    return false;
}

// The second thread loads the document while this thread polls, shows the percentage and passes on
// the wish to stop. They share "checked", which is atomic, and "read", which this thread touches
// only after RunAside has returned.
IProject::IXMLProject TProjectManager::ReadLargeProject(const QString &File, bool &Stopped)
{
    // Thousandths of the text checked, told by the reading thread.
    std::atomic<int> checked = 0;
    QElapsedTimer clock;
    clock.start();
    // Below zero means the check of the text has not been seen to finish yet.
    qint64 checkTook = -1;
    std::optional<IProject::IXMLProject> read;
    XmlDocument::PrepareForThreads();
    RunAside(
        [&](const std::atomic_bool &Stop) {
            // Has to live as long as LoadProject runs, since it receives the reports. Throwing
            // from a report is how the reading is left midway, so a stop takes effect at the next
            // report.
            const TXmlReadProgress reading([&](qint64 Done, qint64 Total) {
                if (Stop)
                    ThrowOpeningCancelled();
                // With 524,288 of 1,048,576 done this gives 500. The lower bound of 1 avoids a
                // division by zero for an empty total.
                checked = int(Done * 1000 / qMax<qint64>(Total, 1));
            });
            read = IProject::LoadProject(File);
        },
        [&] {
            // The document is made without telling how far it got: its share goes by the time the
            // reading and check took, which it takes about LargeProjectBuildPace times over.
            int percent = checked * 50 / 1000;
            // The division rounds down, so 1000 is reached only when the whole text is checked;
            // the percentage then stands at 50. The first poll that sees this fixes the time the
            // check took.
            if (checked == 1000) {
                if (checkTook < 0)
                    checkTook = clock.elapsed();
                const qint64 building = clock.elapsed() - checkTook;
                // If the check took 500 ms, the making is expected to take 4 * 500 = 2000 ms:
                // after 1000 ms this adds 9 * 1000 / 2000 = 4, giving 54 percent. The cap of 9
                // holds the display at 59 however long it takes, as 60 is told by OpenProject once
                // the document is there. The lower bound of 1 covers a check measured as 0 ms.
                percent += int(qMin<qint64>(9, 9 * building / qMax<qint64>(1, LargeProjectBuildPace * checkTook)));
            }
            // Only ever set to true, so a later poll without a stop does not take the user's wish
            // back.
            if (ShowStoppableProgress(percent))
                Stopped = true;
            return Stopped;
        },
        std::chrono::milliseconds(LargeProjectPollStep));
    // Asked to stop as the reading ended, it still ends as stopped: the open project stays.
    if (Stopped)
        ThrowOpeningCancelled();
    return *read;
}

// The folder goes first and the assignments after it, so a failed deletion leaves the users their
// project.
bool TProjectManager::DeleteProject(const QString &Name)
{
    if (Name.isEmpty() || Refused(MayAdministerProjects(FUsers)))
        return false;
    if (HeldByAnother(Name) || !Dialogs.Ask(Tx("Are you sure you want to delete project ") + Name))
        return false;
    const QString folder = FProjectsDir + Name;
    // The name is checked before the deletion in the same condition, so a name such as ".." cannot
    // lead the deletion out of the projects folder.
    if (!IsValidPathName(Name) || !DeleteFolderTree(folder)) {
        Dialogs.ShowError(Tx("Invalid file operation"));
        return false;
    }
    if (!FUsers.RemoveProjectFromAll(Name))
        StoreFailed(); // the folder is gone; a name left assigned shows no project
    Log(TranslateText(QStringLiteral("Project Deleted: ")) + Name);
    // Letter case is ignored, so the window is told even if the current name is spelled
    // differently.
    if (CurrentProjectName.compare(Name, Qt::CaseInsensitive) == 0)
        emit ProjectDeleted();
    return true;
}

// Deleting the last version deletes the project as well: if "01_00_00" is the only folder left,
// the project folder and the assignments of all users go with it.
bool TProjectManager::DeleteVersion(const QString &Name, const QString &Version)
{
    if (Name.isEmpty() || Version.isEmpty()) {
        Dialogs.Show(Tx("Please select project version"));
        return false;
    }
    if (Refused(MayAdministerProjects(FUsers)))
        return false;
    if (HeldByAnother(Name) || !Dialogs.Ask(Formatted(QStringLiteral("Are you sure to delete version %s?"), Version)))
        return false;
    const QString projectFolder = FProjectsDir + Name + QLatin1Char('/');
    const QString folder = projectFolder + Version + QLatin1Char('/');
    // The project folder must not be reached through a link, or the deletion would hit files
    // outside the store.
    if (!IsValidPathName(Name) || !IsValidPathName(Version) || !IsLinkFreeBelow(FProjectsDir, projectFolder)
        || !DeleteFolderTree(folder)) {
        Dialogs.ShowError(Tx("Invalid file operation"));
        return false;
    }
    if (ProjectFolderNames(projectFolder).isEmpty()) {
        DeleteFolderTree(projectFolder);
        if (!FUsers.RemoveProjectFromAll(Name))
            StoreFailed();
    }
    if (IsOpenFolder(folder))
        emit ProjectDeleted();
    Log(Formatted(QStringLiteral("Deleted Project: %s;  Version: %s"), {Name, Version}));
    return true;
}

// The folder is renamed before the user store, because that step can be undone simply by renaming
// back.
std::optional<QString> TProjectManager::RenameProject(const QString &OldName)
{
    if (OldName.isEmpty() || Refused(MayAdministerProjects(FUsers)) || !Dialogs.AskProjectName || HeldByAnother(OldName))
        return std::nullopt;
    const std::optional<QString> entered = Dialogs.AskProjectName();
    if (!entered)
        return std::nullopt;
    const QString newName = *entered;
    if (const QString error = ProjectNameError(newName); !error.isEmpty() || !IsValidPathName(OldName)) {
        // An empty error means the old name was the invalid one; that case and an empty new name
        // share the general text, while other errors give their own reason.
        Dialogs.Show(error.isEmpty() || newName.isEmpty() ? Tx("Invalid file name") : TranslateText(error));
        return std::nullopt;
    }
    const QString from = FProjectsDir + OldName;
    const QString to = FProjectsDir + newName;
    const QFileInfo old(from);
    // A project that has vanished in the meantime ends the command without a message.
    if (!old.isDir())
        return std::nullopt;
    // The rename itself comes last, so it runs only if the other checks pass. Since the lookup
    // ignores letter case, it also finds the project's own folder: "Plant" cannot be renamed to
    // "PLANT" here.
    if (old.isSymLink() || !ExistingProjectName(FProjectsDir, newName).isEmpty() || !QDir().rename(from, to)) {
        Dialogs.ShowError(Tx("Invalid file operation"));
        return std::nullopt;
    }
    // A false without a failed change, as StoreFailed tells, keeps the new folder name and counts
    // as success.
    if (!FUsers.RenameProject(OldName, newName) && StoreFailed()) {
        // Its users would lose it: the folder goes back to its name.
        QDir().rename(to, from);
        return std::nullopt;
    }
    Log(TranslateText(QStringLiteral("Project Renamed: ")) + OldName + QStringLiteral(" -> ") + newName);
    return newName;
}

// Expects rows from ProjectUsers for the same project; the store is addressed by their positions
// alone, while the names serve the question and the log.
bool TProjectManager::RemoveUsers(const QString &Name, const std::vector<TProjectUserRow> &Rows)
{
    if (Rows.empty()) {
        Dialogs.Show(Tx("No user is selected for removal!"));
        return false;
    }
    if (Refused(MayAdministerProjects(FUsers)))
        return false;
    const QString question = Rows.size() == 1
                                 ? Formatted(QStringLiteral("Are you sure to remove user \"%s\"?"), Rows.front().UserName)
                                 : Tx("Are you sure to remove selected users?");
    if (!Dialogs.Ask(question))
        return false;
    // Removing an entry moves the later entries of that account up by one.
    std::vector<TProjectUserRow> rows = Rows;
    // Accounts ascend, and within an account the highest project position comes first. Rows (2,1),
    // (2,4), (0,3) become (0,3), (2,4), (2,1): removing entry 4 leaves entry 1 in its place,
    // whereas removing 1 first would move 4 to 3.
    std::stable_sort(rows.begin(), rows.end(), [](const TProjectUserRow &a, const TProjectUserRow &b) {
        return a.UserPosition != b.UserPosition ? a.UserPosition < b.UserPosition : a.ProjectPosition > b.ProjectPosition;
    });
    for (const TProjectUserRow &row : rows) {
        // Each removal is logged on its own. A store failure ends the loop, and the rows removed
        // before it stay removed.
        if (FUsers.RemoveProject(row.UserPosition, row.ProjectPosition))
            Log(Formatted(QStringLiteral("Removed user %s from project %s"), {row.UserName, Name}));
        else if (StoreFailed())
            return false;
    }
    return true;
}

// Accounts are handled one by one: a position whose name cannot be read is passed over, and a
// store failure ends the command while the assignments already made remain.
bool TProjectManager::AssignUsers(const QString &Name, const QList<int> &UserPositions)
{
    if (Name.isEmpty() || Refused(MayAdministerProjects(FUsers)))
        return false;
    for (int position : UserPositions) {
        QString userName;
        if (!FUsers.ReadUserValue(position, QStringLiteral("User_Name"), userName))
            continue;
        if (!FUsers.AddProject(position, Name) && StoreFailed())
            return false;
        Log(Formatted(QStringLiteral("Project %s assigned to user %s"), {Name, userName}));
    }
    return true;
}

} // namespace qorv

#include "moc_ProjectManager.cpp"
