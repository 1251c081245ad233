/*
 * Runs the export and import of project archives as a chain of checks, questions and messages
 * around ExportProjectArchive and ImportProjectArchive. Both demand the administrator right and
 * talk to the user through Dialogs. Import first settles the project name, then takes the
 * project's lock, assigns the project to the logged-in user and only then extracts. That order
 * lets a failed extraction be answered by taking the assignment back while the lock is still held.
 */
#include "projects/ProjectTransfer.h"

#include "foundation/FolderFiles.h"
#include "foundation/TovraFiles.h"
#include "projects/Formatted.h"
#include "projects/ProjectOwnership.h"
#include "projects/ProjectVersions.h"
#include "projects/UserManagerRules.h"

#include <QDir>
#include <QFileInfo>

namespace qorv {

QStringList TProjectExport::Projects() const
{
    QStringList names;
    // Names that Export would refuse as part of a path are not offered.
    for (const QString &name : ProjectFolderNames(FProjectsDir))
        if (IsValidPathName(name))
            names.append(name);
    return names;
}

bool TProjectExport::Export(const QString &Project, const QString &Folder, const QString &FileName)
{
    if (FileName.isEmpty()) {
        Dialogs.Show(Tx("Please enter an export file name"));
        return false;
    }
    // With no project chosen the export ends without a message.
    if (Project.isEmpty())
        return false;
    if (!MayAdministerProjects(FUsers)) {
        Dialogs.Show(InsufficientPrivilegeText());
        return false;
    }
    if (!IsValidPathName(Project) || !IsValidPathName(FileName)) {
        Dialogs.Show(Tx("Invalid file name"));
        return false;
    }
    // The slash is added before the folder is tested, since the archive path is made by plain
    // joining: "/out" and "P.zip" give "/out/P.zip".
    QString folder = Folder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!QFileInfo(folder).isDir()) {
        if (!Dialogs.Ask(Tx("Directory does not exists!  Create directory?")))
            return false;
        if (!QDir().mkpath(folder)) {
            Dialogs.ShowError(Tx("Error creating directory!"));
            return false;
        }
    }
    const QString archive = folder + FileName;
    if (QFileInfo::exists(archive)
        && !Dialogs.Ask(Tx("Overwrite existing export file ") + FileName + QLatin1Char('?')))
        return false;
    QString error;
    // A failed link check skips the export and leaves error empty, so the general "Invalid file
    // operation" is shown.
    if (!IsLinkFreeBelow(FProjectsDir, FProjectsDir + Project)
        || !ExportProjectArchive(FProjectsDir + Project, archive, Project, Progress, &error)) {
        Dialogs.ShowError(error.isEmpty() ? Tx("Invalid file operation") : error);
        return false;
    }
    // The message names the file only when it differs, apart from letter case, from the name
    // TTovraFiles gives for this project.
    if (FileName.compare(TTovraFiles::ExportFileName(Project), Qt::CaseInsensitive) != 0)
        Dialogs.Show(Formatted(QStringLiteral("Project %s exported as %s!"), {Project, FileName}));
    else
        Dialogs.Show(Formatted(QStringLiteral("Project %s exported!"), Project));
    return true;
}

QString TProjectImport::ProjectNameOf(const QString &FileName)
{
    QString name = FileName;
    // Backslashes are turned first, so that a Windows path splits on every platform:
    // "D:\in\Plant.v2.zip" gives "Plant".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
}

namespace {

// Others may have assigned projects since: the entry is found by its name.
void TakeBackAssignment(TUsers &Users, int Position, const QString &Name)
{
    // Reloading comes first because the count and indexes used below must belong to the current
    // list. At most one entry is removed, and if the name is no longer there nothing happens.
    Users.LoadProjects(Position);
    for (int project = Users.ProjectCount(Position) - 1; project >= 0; --project)
        if (TPropUserProj *entry = Users.GetProject(Position, project); entry && entry->Project_Name() == Name) {
            Users.RemoveProject(Position, project);
            return;
        }
}

} // namespace

TProjectImport::TResult TProjectImport::Import(const QString &FileName)
{
    if (FileName.isEmpty()) {
        Dialogs.Show(Tx("Please select import file"));
        return TResult::Stay;
    }
    if (!MayAdministerProjects(FUsers)) {
        Dialogs.Show(InsufficientPrivilegeText());
        return TResult::Close;
    }
    const auto askName = [this]() -> std::optional<QString> {
        // Without an AskProjectName handler the question counts as cancelled, which closes the
        // import.
        return Dialogs.AskProjectName ? Dialogs.AskProjectName() : std::nullopt;
    };
    QString name = Name.isEmpty() ? ProjectNameOf(FileName) : Name;
    // A file name that makes no good project name: the user names the project.
    if (!ProjectNameError(name).isEmpty()) {
        const std::optional<QString> entered = askName();
        if (!entered)
            return TResult::Close;
        name = *entered;
    }
    bool overwrite = false;
    // On consent the name takes the spelling that ExistingProjectName returned, so the lock, the
    // assignment and the extraction all use that one.
    if (const QString existing = ExistingProjectName(FProjectsDir, name); !existing.isEmpty()) {
        const QString question = Formatted(QStringLiteral("Project \"%s\" aleady exists."), existing)
                                 + QStringLiteral("\n\r")
                                 + Tx("Do you want to overwrite the existing project?");
        if (Dialogs.Ask(question)) {
            overwrite = true;
            name = existing;
        } else {
            if (!Dialogs.Ask(Tx("Rename project? ")))
                return TResult::Close;
            const std::optional<QString> entered = askName();
            if (!entered)
                return TResult::Close;
            // The new name is not looked up again. Since overwrite stays false, it reaches the
            // archive import with TExistingProject::Refuse.
            name = *entered;
        }
    }
    // Every refusal says why, below the line that names the project.
    const auto fail = [&](const QString &Reason) {
        // The lambda captures name by reference, so the message shows the name as it stands when
        // the refusal happens.
        Dialogs.ShowError(Formatted(QStringLiteral("Error: Unable to import %s"), name) + QLatin1Char('\n') + Reason);
        return TResult::Close;
    };
    // Names entered by the user at either question are checked here for the first time; there is
    // no second chance to correct them.
    if (const QString error = ProjectNameError(name); !error.isEmpty())
        return fail(TranslateText(error));
    if (overwrite && !OpenProject.isEmpty() && name.compare(OpenProject, Qt::CaseInsensitive) == 0)
        return fail(Tx("The project is open. Close it before importing over it."));
    // A project another has open is theirs: nothing is imported over it, and nobody opens it while
    // it is being written.
    const TProjectLockTry lock = TakeProjectLock(FProjectsDir, name, FUsers.LoggedOnUser().Name());
    // The lock is a local of this method, so it is held through the extraction and any taking back
    // of the assignment.
    if (!lock.Lock)
        return fail(lock.Refusal(name) + QLatin1Char('.'));
    // Assigned first: an assignment is easily taken back, an overwritten project is not.
    const std::optional<int> position = FUsers.LoggedInPosition();
    const bool assigned = position && FUsers.AddProject(*position, name); // one who has it keeps one entry
    // A false answer from AddProject is an error only if LastChangeFailed says so; a user who
    // already had the project goes on with assigned false.
    if (!assigned && FUsers.LastChangeFailed())
        return fail(TranslateText(FUsers.LastError()));
    QString error;
    // Without consent to overwrite the mode is Refuse, whatever ReplaceExisting says; that flag
    // only chooses between Replace and Merge.
    const TExistingProject existing = !overwrite       ? TExistingProject::Refuse
                                      : ReplaceExisting ? TExistingProject::Replace
                                                        : TExistingProject::Merge;
    if (!ImportProjectArchive(FileName, FProjectsDir, name, existing, Limits, Progress, &error)) {
        // Only an entry added by this call is removed. A user who had the project before the
        // import keeps it.
        if (assigned)
            TakeBackAssignment(FUsers, *position, name);
        return fail(error.isEmpty() ? Tx("Invalid file operation") : error);
    }
    // Set on success alone, so after a failure it still holds the name of an earlier import.
    ImportedName = name;
    Dialogs.Show(Formatted(QStringLiteral("%s imported"), name));
    return TResult::Close;
}

} // namespace qorv
