#pragma once
// The Project and Configure commands of the main window and their twins on the tree's popup menu:
// opening, creating, saving, closing, importing and exporting projects, panel templates, and adding
// and deleting regions, sites and panels. What the commands check, ask, write and log lives here;
// the tree, the pages and the modal windows are reached through the two interfaces below, which the
// main window implements (tests script them).
//
// Rights are asked here before anything is written, so the user sees why a command did nothing:
// adding and saving need an Editor or stronger, deleting nodes an Owner or stronger. The project
// store refuses the same on its own.
#include <QModelIndex>
#include <QString>

#include <functional>
#include <optional>

#include "properties/PropertyType.h"
#include "ui/commands/IOpenPanels.h"

namespace qorv {

class IPrompter;
class IProjectUser;
class TPanelSet;
class TPropProject;
class TUsers;
struct TTreeNode;

// The model of an Add Panel item: tags 3 to 5 the Kelm models, 6 to 8 the second family by
// edition, 9 and 10 the small and large addressable model of the edition. None for any other pair.
std::optional<TPanelType> AddPanelModel(int Tag, quint8 Edition);

// What the project manager's window tells the commands while it is open.
class IProjectManagerEvents
{
public:
    virtual ~IProjectManagerEvents() = default;
    // The window's Management button: the manager again in mode 3.
    virtual void ManagementAsked() = 0;
    // The open project or its open version was deleted.
    virtual void ProjectDeleted() = 0;
};

struct TProjectManagerRequest
{
    int Mode = 3; // 0 open, 1 new, 2 delete, 3 manager
    bool UserControls = false;
    bool RenameEnabled = false;
    QString CurrentProjectName;
    // Who hears the window's Management button and deletions; none: nobody.
    IProjectManagerEvents *Events = nullptr;
};

// The renames typed in the inspector, once the inspector's own checks have passed; each true when
// the rename was made.
class IRenameCommands
{
public:
    virtual ~IRenameCommands() = default;
    virtual bool RenameProjectFromInspector(const QString &OldName, const QString &NewName) = 0;
    virtual bool RenamePanelFromInspector(const QString &OldName, const QString &NewName) = 0;
};

struct TSaveAsAnswer
{
    QString ProjectName;
    QString Version;
};

// The modal windows the commands open. Each shows its window, lets it do its own work and report
// its own failures, and releases it.
class IProjectWindows
{
public:
    virtual ~IProjectWindows() = default;
    // The project chosen when the window closed with OK naming one (it is open in the store then).
    virtual std::optional<QString> ProjectManager(const TProjectManagerRequest &Request) = 0;
    // The Save As window with the current name; the name and version written on OK.
    virtual std::optional<TSaveAsAnswer> SaveAs(const QString &ProjectName) = 0;
    // The templates window: mode 0 answers the selected template, mode 1 the new template's name,
    // mode 2 deletes in the window and answers nothing.
    virtual std::optional<QString> Templates(int Mode) = 0;
    // The import window, offering File (empty: the user chooses the archive).
    virtual void Import(const QString &File) = 0;
    virtual void Export() = 0;
};

// The main window's tree, pages, inspector, menus and session as the commands use them.
class IProjectView
{
public:
    virtual ~IProjectView() = default;

    // ---- The tree ----
    virtual QModelIndex SelectedNode() const = 0;
    // Rebuilds the tree from the store under a project node captioned Name without running the node
    // view; the project node is selected.
    virtual void RebuildTree(const QString &Name) = 0;
    virtual void SetNodeCaption(const QModelIndex &Node, const QString &Caption) = 0;
    virtual void ExpandNode(const QModelIndex &Node) = 0;
    virtual void CollapseNode(const QModelIndex &Node) = 0;
    // Selecting runs the node view, as a click does.
    virtual void SelectNode(const QModelIndex &Node) = 0;
    // Selects the node of that code under the selected node's panel.
    virtual void SelectPanelNode(int Code) = 0;
    virtual void ShowNodeView() = 0;

    // ---- Pages and the inspector ----
    // Hides the inspector and the pages, shows the project viewer and its project node.
    virtual void ShowProjectView() = 0;
    // The project's help topic in the help pane.
    virtual void ShowProjectHelp() = 0;
    // Hides the project viewer and the pages, stops the modem light, closes the training windows.
    virtual void CloseProjectView() = 0;
    virtual void HideAllPages() = 0;
    // Empties and hides the inspector.
    virtual void ClearInspector() = 0;
    // Empties the inspector (it may show the panels' objects) and leaves it where it is.
    virtual void EmptyInspector() = 0;
    // Ends the inspector's edit in progress as leaving its row does (a refused text is said there).
    virtual void CommitInspectorEdits() = 0;
    // The project root in the inspector at the window's top left.
    virtual void InspectProject(bool ReadOnly) = 0;
    virtual void HideEventNotifications() = 0;
    virtual void HideNarratorPicture() = 0;
    // Hides the inspector, the event-notification and Communication Status windows.
    virtual void HideFloatingWindows() = 0;
    // The inspector shows its object's values again once the running edit has ended.
    virtual void RefreshInspectorLater() = 0;

    // ---- Menus ----
    // Reports > System > Project, Save and Save As.
    virtual void EnableProjectItems(bool Enabled) = 0;
    // Reports > Panel and the Tools menu.
    virtual void EnablePanelItems(bool Enabled) = 0;
    virtual void EnableConfigureMenu(bool Enabled) = 0;
    virtual void UpdateMenusForPanel() = 0;
    // The Reports items by the current panel and the Configure items by the selected node.
    virtual void UpdateMenusForSelection() = 0;

    // ---- The addressable session ----
    virtual bool SessionExists() const = 0;
    virtual bool SessionConnected() const = 0;
    virtual bool SessionIdle() const = 0;
    // A job of either family runs on the current panel (the program's state Job).
    virtual bool PanelJobRunning() const = 0;
    // A connection is being made (dialling, a TCP connect, the session being opened).
    virtual bool SessionConnecting() const = 0;
    // Before Close, Open or the project manager let the panels go: a job running on the panel ends
    // once the user agrees; false keeps the user where they were.
    virtual bool LetGoOfJobPanel() = 0;
    virtual void StartDisconnect() = 0;
    // Disconnects, then runs Step once the link is down.
    virtual void DisconnectThen(std::function<void()> Step) = 0;
    virtual void HideCommStatus() = 0;
};

class TProjectCommands : public IOpenPanels, public IRenameCommands, private IProjectManagerEvents
{
public:
    // Edition: the process-wide edition code (it picks the Add Panel models).
    // Prompter: what the commands say and ask; what they say once the command has ended is told
    // later through it.
    TProjectCommands(TPropProject &Project, TUsers &Users, TPanelSet &Panels, IProjectView &View,
                     IProjectWindows &Windows, IPrompter &Prompter, quint8 Edition);

    // The name of the project the project manager last returned (the report commands use it); the
    // training mode gives its own folder.
    QString OpenProjectName() const { return FOpenProjectName; }
    void SetOpenProjectName(const QString &Name) { FOpenProjectName = Name; }
    // A project is shown in the window (from its opening to Close or its deletion).
    bool ProjectShown() const { return FProjectShown; }

    // Runs the project manager in Mode; a project it opened is shown in the tree and the inspector.
    bool RunProjectManager(int Mode);
    // The project view with the project's help topic.
    void ShowProject();
    void CloseProjectView();
    // The project manager's word when the open project or version is gone.
    void ProjectDeleted() override;

    // ---- Project menu ----
    void mnuManageProjectClick();
    void mnuOpenProjectClick();
    void mnuDeleteProjectClick();
    void mnuSaveClick();
    void mnuSaveAsClick();
    void mnuSaveAsTemplateClick();
    void mnuCreateFromTemplateClick();
    void mnuDeleteTemplateClick();
    void mnuImportClick();
    // The import window with an archive given to the program (opened from the desktop).
    void OfferImport(const QString &File);
    void mnuExportClick();
    void mnuCloseClick();

    // ---- Configure menu (and popup) ----
    void mnuAddRegionClick();
    void mnuAddSiteClick();
    void mnuAddPanelClick(int Tag);
    void mnuDeleteClick();

    // Adds a panel of Model under the selected node's container and selects it; its name, empty when
    // refused.
    QString AddPanelOfType(TPanelType Model);
    void DeleteNode();
    // Writes the current panel's documents as the template Name.
    void WriteTemplate(const QString &Name);
    // The model a template was saved from; none when its document is unreadable or names none.
    std::optional<TPanelType> TemplateModel(const QString &Name) const;

    // ---- Renames from the inspector (each true when the rename was made) ----
    // The open project's folder: refused names, an existing folder in any letter case ("Duplicated
    // Project: %s" after the edit), a failed move each leave the old name everywhere.
    bool RenameProjectFromInspector(const QString &OldName, const QString &NewName) override;
    // The current panel's documents; on success the project entry follows and the addressable
    // panel's copies are loaded again from the new files.
    bool RenamePanelFromInspector(const QString &OldName, const QString &NewName) override;

    // Saves the current panel, the read copy (unless a read from the panel filled it only partly)
    // and the diagnostics copy; with Close also empties the inspector and frees them. A panel that
    // cannot be written is said ("Cannot save panel %s", then the file and the system's reason);
    // then nothing is freed and the answer is false.
    // Asked: a save the user asked for, also of what opening completed in memory.
    bool SaveOpenPanels(bool Close, bool Asked);
    bool SaveOpenPanels(bool Close) override { return SaveOpenPanels(Close, false); }
    // The same as the user leaves the open panels (for another panel or a project node of the
    // tree): saved, then freed. When a save fails the user is asked whether to leave without
    // saving; false (nothing freed) when they stay. A user who may not change the project changed
    // nothing, so nothing is written for them.
    bool LeaveOpenPanels();
    // Before the shown project is left (Close, another project in the project manager, Exit): the
    // inspector's edit in progress, the open panels and the project document are saved for a user
    // who may change the project. When a save fails, each failure is said and the user is asked
    // whether to leave without saving: true when they leave (nothing more is written), false when
    // they stay in the project, nothing freed. For any other user nothing is written and nothing
    // said.
    bool SaveBeforeLeaving();
    // Before the project is left with the addressable session (Close, the program's end): true when
    // no session is open. A connected one is ended when the user agrees ("Do you want to disconnect
    // from communication?"), and Again runs once the link is down; one still being made or ended
    // is waited for (said). False while the session stays.
    bool SessionLetsGo(std::function<void()> Again);

private:
    // IProjectManagerEvents
    void ManagementAsked() override { RunProjectManager(3); }

    const IProjectUser &User() const;
    QString UserName() const;
    void Log(const QString &Action);
    // Shows the refusal and answers false when the user may not change the project.
    bool MayChange();
    // After a failed save on the way out: true when the user leaves without saving.
    bool LeaveWithoutSaving();
    // "Cannot save project %s" with the project document's file.
    void SayProjectNotSaved();
    void Refuse(const QString &Text);
    bool Confirm(const QString &Text);
    // Before another project is opened: a connection is ended; false (said) while one is being made.
    bool DisconnectFirst();
    // Step, made to run only while the project it was made for is still the one shown.
    std::function<void()> ForThisProject(std::function<void()> Step);
    // Empties and hides the inspector and frees every panel object.
    void ReleasePanels();
    // The panels and the project document go; steps made for the project are dropped.
    void LeaveProject();
    // Empties the inspector and frees the current panel, the read and the diagnostics copy.
    void FreeOpenPanels();
    QModelIndex ProjectNode() const;
    // After a change of the store: the tree again, with the node at those store positions selected
    // (Level 1 region, 2 site, 3 panel). Invalid when none.
    QModelIndex RebuildAndFind(int Level, int Region, int Site, int Panel);
    void RebuildTree();
    // Deletes a region, site or panel node's item from the store, then shows the tree again; false
    // (said) when the open panels could not be saved first, and nothing was deleted.
    bool RemoveFromStore(const QModelIndex &Node);

    TPropProject &FProject;
    TUsers &FUsers;
    TPanelSet &FPanels;
    IProjectView &FView;
    IProjectWindows &FWindows;
    IPrompter &FPrompter;
    quint8 FEdition;
    QString FOpenProjectName;
    bool FProjectShown = false;
    // Counts the projects left: a pending step made for an earlier one does nothing.
    quint64 FGeneration = 0;
};

} // namespace qorv
