#pragma once
// The rules of the project manager and of the project name dialog: what the lists show and what each
// command does to the folder store, the user store and the activity log. The windows only show them.
//
// Rights are checked here, whatever the buttons show: New Project needs an Owner or stronger;
// deleting a project or a version, renaming, importing, exporting and creating from a template need
// an Administrator; saving and deleting templates an Owner or stronger.
#include "foundation/IPrompter.h"
#include "projects/IProject.h"
#include "projects/Users.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qorv {

class TPropProject;

// The dialogs a command may need; the window shows them (tests answer them).
struct TProjectDialogs
{
    // Where messages and failures are told, under the title of the window the prompter belongs to;
    // none: nothing is said.
    IPrompter *Prompter = nullptr;
    // A question with Yes and No; true for Yes.
    std::function<bool(const QString &Text)> Confirm;
    // The project name dialog: the entered name, or none for Cancel.
    std::function<std::optional<QString>()> AskProjectName;
    // Long work that can still stop (the reading of a large project): how far it got, 0 to 100,
    // with the answer whether the user asked it to stop (the Cancel of the progress); unset: told
    // as the project manager's Progress, and the work never stops.
    std::function<bool(int Percent)> StoppableProgress;

    void Show(const QString &Text) const;
    // A command that failed (shown as an error).
    void ShowError(const QString &Text) const;
    bool Ask(const QString &Text) const;
};

// "Insufficient privilege", the refusal of a command the user's level does not allow.
QString InsufficientPrivilegeText();
bool MayCreateProject(TUsers &Users);
bool MayAdministerProjects(TUsers &Users);
bool MayManageTemplates(TUsers &Users);

// The name of the folder under ProjectsDir whose name equals Name without regard to letter case
// (any kind of entry counts); empty when there is none.
QString ExistingProjectName(const QString &ProjectsDir, const QString &Name);

// The project name dialog's rules.
class TProjectNameRules
{
public:
    enum class TClose { Stay, Accept, Cancel };
    struct TOk
    {
        TClose Close;
        QString Message; // empty: nothing to show
    };

    explicit TProjectNameRules(QString ProjectsDir) : FProjectsDir(std::move(ProjectsDir)) {}
    // The whole text as the edit may hold it (typed or pasted): blanks become "_", refused
    // characters are left out, at most 32 characters.
    static QString Edited(const QString &Text);
    // OK: an empty or invalid name stays with its message; the name of an existing project (in any
    // letter case) shows "Duplicated Project: %s" and stays for another name; else accepts.
    TOk Ok(const QString &Text) const;

private:
    QString FProjectsDir;
};

struct TVersionRow
{
    QString Version;
    QString Date; // of the version's Project.XML, the short date format; empty without one
};

struct TProjectUserRow
{
    int UserPosition;
    int ProjectPosition;
    QString UserName;
    QString FirstName;
    QString LastName;
    QString UserType;
};

class TProjectManager : public QObject
{
    Q_OBJECT
public:
    // ProjectsDir ends with "/".
    TProjectManager(TUsers &Users, TPropProject &Project, QString ProjectsDir);

    TUsers &Users() const { return FUsers; }

    TProjectDialogs Dialogs;
    // The main window's current project name; Open Project sets it.
    QString CurrentProjectName;
    // Chosen by Open Project: the project and version for the caller.
    QString ProjectName;
    QString ProjectVersion;

    // ---- Lists ----
    // The project folders assigned to the logged-on user, sorted.
    QStringList UserProjects() const;
    // For an administrator: the project folders no account has (moved from an earlier version, left
    // so by one), sorted; empty for anyone else. An administrator assigns them like any other.
    QStringList UnassignedProjects() const;
    // The version folders, highest first.
    std::vector<TVersionRow> Versions(const QString &Name) const;
    // The description of changes of a version, with line breaks as CR LF; empty when there is none.
    QString Changes(const QString &Name, const QString &Version) const;
    // The accounts that have the project (exact name), in store order.
    std::vector<TProjectUserRow> ProjectUsers(const QString &Name);

    // ---- Commands (each answers whether it changed something) ----
    // A change of the user store that cannot be written shows the store's reason; New and Rename
    // then take back their folder, so the project is not left without its users.
    // Asks for a name, creates the project's first version and assigns it to the user; the new name.
    std::optional<QString> NewProject();
    // Opens the version into the project object; false, with a message and nothing changed, when its
    // Project.XML cannot be loaded. A Project.XML of LargeProjectBytes or more (some 2,500 regions)
    // tells its progress (Dialogs).
    bool OpenProject(const QString &Name, const QString &Version);
    static constexpr qint64 LargeProjectBytes = 1 << 20;
    // How often a large project's progress is shown while it is read (ms).
    static constexpr int LargeProjectPollStep = 20;
    // Asks first.
    bool DeleteProject(const QString &Name);
    bool DeleteVersion(const QString &Name, const QString &Version);
    // Asks for the new name; the new name.
    std::optional<QString> RenameProject(const QString &OldName);
    // Positions of the rows to remove (user position, project position), from the first downward.
    bool RemoveUsers(const QString &Name, const std::vector<TProjectUserRow> &Rows);
    bool AssignUsers(const QString &Name, const QList<int> &UserPositions);

signals:
    // The open project or its open version has been deleted.
    void ProjectDeleted();
    // Long work of a command (the reading of a large project): how far it got, 0 to 100, told from
    // its start on; and that it ended before it got there (it failed). Work that succeeds is ended
    // by whoever takes its result on (the project's tree).
    void Progress(int Percent);
    void ProgressEnded();

private:
    // True when the user asked the work to stop.
    bool ShowStoppableProgress(int Percent);
    bool Refused(bool Allowed) const;
    // Whether the user store's last change could not be made; its reason is shown.
    bool StoreFailed() const;
    void Log(const QString &Action) const;
    QString LoggedOnName() const;
    bool IsOpenFolder(const QString &Folder) const;
    // Says so when another process has the project open (it is theirs to change).
    bool HeldByAnother(const QString &Name) const;
    // Reads a large project's file on a thread of its own while the progress shows and the user's
    // input is taken; Stopped tells whether the user stopped it (the reading then throws).
    IProject::IXMLProject ReadLargeProject(const QString &File, bool &Stopped);
    // Making a project's document takes about this many times as long as checking its text.
    static constexpr int LargeProjectBuildPace = 4;

    TUsers &FUsers;
    TPropProject &FProject;
    QString FProjectsDir;
};

} // namespace qorv
