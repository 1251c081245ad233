#pragma once
// The "Project Manager" window: projects, their versions and their users. Every rule lives in
// TProjectManager (projects/ProjectManager.h); this window shows its lists and calls its commands.
#include "foundation/controls/MessageBoxPrompter.h"
#include "projects/ProjectManager.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace qorv {

class TFormWebHelp;

class TFormProject : public QDialog
{
    Q_OBJECT
public:
    // ProjectsDir ends with "/".
    TFormProject(TUsers &Users, TPropProject &Project, const QString &ProjectsDir, QWidget *Parent = nullptr);

    // 0 Open Project, 1 New Project, 2 Delete Project, 3 Project Manager (the default).
    void SetMode(int Mode);
    int Mode() const { return FMode; }
    void ShowUserControls(bool Shown);

    // The main window's current project name (Open Project sets it).
    void SetCurrentProjectName(const QString &Name) { FManager.CurrentProjectName = Name; }
    QString ProjectName() const { return FManager.ProjectName; }
    QString ProjectVersion() const { return FManager.ProjectVersion; }
    TProjectManager &Manager() { return FManager; }
    // The "Assign Users" picker: the chosen account positions, none for Cancel (tests replace it).
    std::function<std::optional<QList<int>>()> PickUsers;

    // The help topic of the mode, as the pane shows it.
    static QString HelpTopic(int Mode);
    void ShowHelpTopic(const QString &Topic);

    QTreeWidget *lvProject = nullptr;
    QTreeWidget *lvVersion = nullptr;
    QTreeWidget *lvUser = nullptr;
    QLabel *lblUser = nullptr;
    QPlainTextEdit *MemoProjChanges = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnDeleteProject = nullptr;
    QPushButton *btnRename = nullptr;
    QPushButton *btnDeleteVersion = nullptr;
    QPushButton *btnManagement = nullptr;
    QPushButton *btnAssignUsers = nullptr;
    QPushButton *btnRemoveUsers = nullptr;
    QPushButton *btnClose = nullptr;
    TFormWebHelp *wbHelp = nullptr;

    // The commands, as their buttons run them.
    void OpenProjectClick();
    void NewProjectClick();
    void DeleteProjectClick();
    void RenameProjectClick();
    void DeleteVersionClick();
    void AssignUsersClick();
    void RemoveUsersClick();

signals:
    // "Management" was clicked; the window closes after its listeners.
    void ManagementAsked();

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void FillProjects(const QString &Select);
    void ProjectSelected();
    void FillVersions(const QString &Name);
    void FillUsers(const QString &Name);
    void ShowChanges();
    QString SelectedProject() const;
    QString SelectedVersion() const;
    // Runs a command, reporting what it throws.
    void Guarded(const std::function<void()> &Command);

    TProjectManager FManager;
    TWindowPrompter FPrompt{*this};
    QString FProjectsDir;
    int FMode = 3;
    std::vector<TProjectUserRow> FUserRows;
};

} // namespace qorv
