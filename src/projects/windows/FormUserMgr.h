#pragma once
// The user manager: the accounts by level, the selected account in an inspector of its own, adding
// and deleting accounts, assigning projects. Every change goes through the user commands, which
// check the rights, save the file and log the activity; the lists come from TUserManagerRules.
#include "foundation/controls/MessageBoxPrompter.h"
#include "projects/UserManagerRules.h"
#include "projects/windows/UserInspector.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qorv {

class TFormUserMgr : public QDialog
{
    Q_OBJECT
public:
    // ProjectsDir: the "Projects" folder whose sub-folders can be assigned.
    TFormUserMgr(TUserCommands &Commands, std::unique_ptr<IUserInspector> Inspector, const QString &ProjectsDir,
                 QWidget *Parent = nullptr);
    ~TFormUserMgr() override;

    void FillUserList();
    void FillProjectList(int Position);
    void AddUserOfLevel(TAuthority Level);
    void DeleteSelectedUser();
    void AssignProject();
    void RemoveProject();
    void RemoveAllProjects();
    // The inspector's name check of the selected account.
    bool NameCheck(const QString &OldName, const QString &NewName);

    // The position carried by the selected row; -1 when none is selected.
    int SelectedUserPosition() const;

    // Where the window and the commands tell their messages while it is open; boxes over the
    // window unless another is handed in (tests).
    void SetPrompter(IPrompter &Prompter);
    // Replaceable for tests: Yes/No questions and the two pickers.
    std::function<bool(const QString &)> OnConfirm;
    std::function<std::optional<TAuthority>()> OnChooseLevel;
    std::function<std::optional<QStringList>()> OnChooseProjects;

    QListWidget *lvUserType = nullptr;
    QTreeWidget *lvUsers = nullptr;
    QTreeWidget *lvProjects = nullptr;
    QPushButton *btnDeleteUser = nullptr;
    QPushButton *btnAddUser = nullptr;
    QPushButton *btnAssignProject = nullptr;
    QPushButton *btnRemoveProject = nullptr;
    QPushButton *btnRemoveAllProjects = nullptr;
    QPushButton *btnClose = nullptr;
    QWidget *pnlObjectInspector = nullptr;
    // Under the inspector while the selected account has no password: what happens at its logon.
    QLabel *lblNoPassword = nullptr;
    QMenuBar *MainMenu = nullptr;
    QList<QAction *> AddUserItems;  // tags 0 to 4
    QList<QAction *> ViewLevelItems; // tags 0 to 4
    QList<QAction *> ViewStyleItems; // Icon, Small Icon, List, Report
    QAction *DeleteUserItem = nullptr;

    IUserInspector &Inspector() { return *FInspector; }

signals:
    // Help asked from the menu: "::\\Help_topics\\x.htm" names a topic of the full help, nothing
    // its contents.
    void HelpRequested(const QString &Topic);

protected:
    void showEvent(QShowEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void done(int Result) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildMenu();
    void RefillKeepingSelection();
    void UserSelected();
    void RowRefresh(const QString &Name);
    void ShowPasswordNote();
    void SetViewStyle(int Style);
    // The five captions of the level legend, translated, each in a cell wide enough for it.
    void SetLevelCaptions();
    void SelectLastUserRow();
    // Runs a command at the window's edge: a failure is shown, never thrown into the event loop.
    void Guarded(const std::function<void()> &Command);

    TUserCommands &FCommands;
    TUserManagerRules FRules;
    std::unique_ptr<IUserInspector> FInspector;
    QString FProjectsDir;
    TWindowPrompter FPrompt{*this};
    // The commands' prompter of the window's owner, given back when the window goes.
    IPrompter *FOwnerPrompter = nullptr;
};

} // namespace qorv
