#pragma once
// What every command stands on, made as the program's start-up makes it but without a window and
// without writing: the edition, the settings, the file-name catalogue over the data folder, the
// device database, the panels' services; the user logged on with the password; the project version
// opened for reading; the activity log.
#include "foundation/Exception.h"
#include "foundation/IPrompter.h"
#include "projects/ActivityLog.h"
#include "projects/PropProject.h"
#include "projects/Users.h"
#include "ui/tree/PanelSet.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace qorv {

class TRegIniObj;
class TDefaultDevices;
class TStatus;
struct TCommandLine;

// A command the user may not run as asked (rights, an existing file, a project another has open):
// the activity log records it as refused, not failed.
class TCommandRefused : public Exception
{
public:
    using Exception::Exception;
};

// A panel of the open project as the project tree shows it.
struct TProjectPanel
{
    QString Name;
    int PageType = 0; // the tree's panel activation argument
    bool Addressable = false;
    // Whether the project marks its configuration read from the panel.
    bool WasRead = false;
};

class TCommandSession : private IPanelSetHost
{
public:
    // Makes the process-wide objects; qorv::Exception when the data folder has no user store.
    TCommandSession(const TCommandLine &Line, const QString &Program);
    ~TCommandSession() override;
    TCommandSession(const TCommandSession &) = delete;
    TCommandSession &operator=(const TCommandSession &) = delete;

    // Logs the user on with the password (read as the command line says); TCommandRefused with the
    // store's reason when refused.
    void Logon();
    TUsers &Users() { return FUsers; }
    QString UserName();
    QString ProjectsDir() const;
    // An entry in the activity log under the logged-on user's name (the name given on the command
    // line before a logon); false, with the reason in Why, when the log cannot record it.
    bool Record(const QString &Action, QString *Why = nullptr);
    // As Record, for what only reads: an entry that cannot be written is said on standard error
    // ("went unrecorded") and the command goes on.
    void AddActivity(const QString &Action);

    // Opens the project's version (the latest when Version is empty) for reading, after checking
    // that the project is the user's; qorv::Exception with the file and the reason otherwise.
    void OpenProject(const QString &Name, const QString &Version);
    QString ProjectName() const { return FProjectName; }
    QString ProjectVersion() const { return FVersion; }
    QString ProjectDataFile() const;
    // The reports write their working documents (correlations, the comparisons of loops and user
    // keys) beside the panel's files, as the window does: a command that reports works on a private
    // copy of the version folder, so that the user's folder stays as it was.
    void WorkOnACopy();
    // A message with the private copy's folder named as the user's own.
    QString InUsersFolder(QString Text) const;
    // The panels of the open project, in the tree's order; only the one named when Only is given
    // (qorv::Exception when there is none of that name).
    std::vector<TProjectPanel> Panels(const QString &Only);
    // Loads the panel as the project tree does, writing nothing; qorv::Exception with the reason.
    void LoadPanel(const TProjectPanel &Panel);
    TPanelSet &PanelSet() { return FPanels; }
    // What the program told the user (the panels, the commands) since the last Told().clear():
    // the reasons a command did not do its work.
    TCollectingPrompter &Told() { return FTold; }

private:
    const TCommandLine &FLine;
    std::unique_ptr<TRegIniObj> FSettings;
    std::unique_ptr<TDefaultDevices> FDevices;
    std::unique_ptr<TStatus> FStatus;
    TUsers FUsers;
    TPropProject FProject;
    TActivityLog FActivities;
    TCollectingPrompter FTold;
    TPanelSet FPanels{*this, FTold};
    QString FProjectName;
    QString FVersion;
    std::unique_ptr<QTemporaryDir> FCopy;
    QString FOriginalFolder;
};

} // namespace qorv
