#pragma once
// The main window's reactions to its own life (activation, F1, closing), the project tree's buttons
// and changes, the inspector's rename and navigation callbacks, the launch of the editors on the
// current addressable panel, the report operations and the data-version upgrade.
//
// The editors, the loop device window, the loop map, the diagnostics window, the project manager and
// the renames are built elsewhere: each is reached through a std::function below, which the program's
// assembly (or the project commands) sets. Until one is set, using it says that it is not available.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QKeyEvent;
class QModelIndex;
class QToolButton;
class QWidget;

namespace qorv {

class IReportCommands;
class TFormQORV;
class TTovraPanel;

enum class TRelationEditor { Zones, Correlations, UserKeys };

class TMainWindowEvents : public QObject
{
    Q_OBJECT
public:
    explicit TMainWindowEvents(TFormQORV &Window);
    ~TMainWindowEvents() override;

    // ---- What other work plugs in ----
    // Management > "&Project..." of the project commands.
    std::function<void()> ManageProjects;
    // The modal editors and windows on the current addressable panel.
    std::function<void(TRelationEditor Editor, TTovraPanel &Panel)> OpenRelationEditor;
    std::function<void(TTovraPanel &Panel)> OpenLoopDeviceWindow;
    std::function<void(TTovraPanel &Expected, TTovraPanel *Actual)> OpenLoopMap;
    std::function<void(TTovraPanel &DiagnosticsCopy)> OpenDiagnostics;
    // The renames of the project commands, after the window's own checks; true when made.
    std::function<bool(const QString &OldName, const QString &NewName)> RenamePanel;
    std::function<bool(const QString &OldName, const QString &NewName)> RenameProject;
    // The project commands' leaving of the open panels at Exit (saved for a user who may change the
    // project, then freed). Unset: the window saves the current panel and its read and diagnostics
    // copies itself, for such a user.
    std::function<void()> LeaveOpenPanels;
    // Before the window closes: what the user typed is written; false (said) keeps the window and
    // its project open.
    std::function<bool()> SaveBeforeLeaving;
    // The addressable difference report's two panels go to the report service.
    std::function<void(TTovraPanel *Actual, TTovraPanel *Expected)> SetDifferenceInputs;
    // The name the project manager returned the open project under (the project commands); unset:
    // the project's own Project_Name.
    std::function<QString()> OpenProjectName;

    // ---- Life cycle ----
    void FormActivate();
    // F1 anywhere in the window and Help > "Help Topics": the help at its start page.
    void OpenHelp();
    // A key that no control of the window used: F1 opens the help, any other goes to the object
    // inspector's key handling. The inspector's own keys and those of the lists the user moves in
    // (the project tree, the fronts' lists) have been used where they were typed. True when used.
    bool FormKeyDown(const QKeyEvent &Event);
    // Closing the window: logs "Exiting Application", saves and frees; runs once.
    void FormDestroy();

signals:
    // The window's close was accepted and everything was let go: the program ends (main quits its
    // event loop, whatever other windows were ever opened).
    void Ended();

public:
    bool BringPreviewToFront();
    void CloseWaitingWindow();

    // ---- The project tree and the help pane ----
    void sbFullExpandClick();
    void sbFullCollapseClick();
    void sbBranchExpandClick();
    void sbBranchCollapseClick();
    void sbMinimizeClick();
    void sbMaxRestoreClick();
    void fcTVProjectChanging();
    void fcTVProjectChange();
    void fcTVProjectExpandingCollapsing(const QModelIndex &Node);

    // ---- Inspector callbacks ----
    bool RenamePanelFromInspector(const QString &OldName, const QString &NewName);
    bool RenameProjectFromInspector(const QString &OldName, const QString &NewName);
    void SelectNodeFromInspector(int Code);

    // ---- Editors and tools ----
    void ShowZoneEditor();
    void ShowCorrelationEditor();
    void ShowUserKeyEditor();
    void ShowDeviceConfigurationForm();
    void ShowLoopMap();
    void mnuStatusDiagnosticClick();

    // ---- Other operations ----
    // "Panel name must be unique" (after the command) and true when the open version holds Name's
    // document in any letter case.
    bool CheckPanelNameUnique(const QString &Name);
    QWidget *FindReplicaControl(const QString &Name) const;
    void UpgradeTovraPanelData(const QString &Folder, const QString &PanelName);
    IReportCommands &Reports();
    // The name the open project was opened under and its own name (both empty while none is open).
    std::pair<QString, QString> ProjectNames();

    // Set when a panel rename from the inspector succeeded; the loop device window and Read From
    // Panel reload the panel first (ReloadIfRenamed).
    bool RenameFlag = false;
    // Selects the tree's top node, then the node selected before again: the open panels are saved and
    // closed, and the renamed panel is loaded from its new files.
    void ReloadRenamedPnl();
    // ReloadRenamedPnl when the rename flag is set; clears the flag.
    void ReloadIfRenamed();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildButtons();
    void ConnectTree();
    void ConnectMenus();
    void ExpandAll(const QModelIndex &Node, bool Expand);
    void SetHelpPaneHeight(int Height);
    void ShowRelationEditor(TRelationEditor Editor, const char *What);
    void RestoreRenamedCaption(const QString &OldName, const QString &NewName);
    void SaveOpenPanelsHere();
    void ReportSaveFailure(const QString &Text);
    // After the close was accepted: the other windows still on show close, and Ended is told.
    void EndProgram();

    TFormQORV &FWindow;
    std::unique_ptr<class TMainWindowReportHost> FReportHost;
    std::unique_ptr<IReportCommands> FReports;
    bool FDestroyed = false;
    // The close saved the open panels (or the user chose to leave them unsaved): FormDestroy does
    // not write them again.
    bool FSavedBeforeClosing = false;
    bool FBulkExpansion = false;
};

} // namespace qorv
