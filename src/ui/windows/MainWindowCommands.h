#pragma once
// The main window's Project and Configure menus and their twins on the project tree's popup menu,
// connected to the project commands (ui/commands/ProjectCommands.h). This class is the commands'
// view of the window (tree, pages, inspector, menus, session) and opens their modal windows: the
// project manager, Save As, templates, import and export.
#include <QObject>

#include <memory>

#include "ui/commands/ProjectCommands.h"
#include "ui/windows/ProjectViewRequests.h"

class QMainWindow;
class QWidget;

namespace qorv {

class IMainWindowState;
class MainMessageBus;
class TAppContext;
class TFormObjectInspector;
class TMainWindowConnection;
class TMainWindowProject;
class TMainWindowTraining;

// The real modal windows of the project commands, over Parent.
class TProjectDialogWindows : public IProjectWindows
{
public:
    TProjectDialogWindows(QWidget &Parent, TMainWindowProject &View, TAppContext &Context)
        : FParent(Parent), FView(View), FContext(Context)
    {
    }
    std::optional<QString> ProjectManager(const TProjectManagerRequest &Request) override;
    std::optional<TSaveAsAnswer> SaveAs(const QString &ProjectName) override;
    std::optional<QString> Templates(int Mode) override;
    void Import(const QString &File) override;
    void Export() override;

private:
    QWidget &FParent;
    TMainWindowProject &FView;
    TAppContext &FContext;
};

// The parts of the main window the project commands work on.
struct TMainWindowCommandParts
{
    QMainWindow &Window;
    TMainWindowProject &View;
    TAppContext &Context;
    MainMessageBus &Bus;
    TFormObjectInspector *Inspector;
    TMainWindowTraining &Training;
    TMainWindowConnection &Connection;
    IMainWindowState &State;
};

class TMainWindowCommands : public QObject, private IProjectView, private IProjectWindows, private IProjectLeaving
{
    Q_OBJECT
public:
    // Expects the window's project store and user store (the start-up made them).
    explicit TMainWindowCommands(const TMainWindowCommandParts &Parts);
    ~TMainWindowCommands() override;

    TProjectCommands &Commands() { return *FCommands; }
    // Offers to import an archive the program was given (a file opened from the desktop), as the
    // Import command does when the logged-on user may import; else says why not.
    void OfferImport(const QString &File);
    // Replaces the modal windows (tests script them); none puts the real ones back.
    void SetWindows(std::unique_ptr<IProjectWindows> Windows);

private:
    void ConnectMenus();

    // IProjectLeaving: the project commands' own, for the project view and the window's closing.
    bool LeaveOpenPanels() override { return FCommands->LeaveOpenPanels(); }
    void LeaveProjectView() override { FCommands->CloseProjectView(); }
    bool SaveBeforeLeaving() override;

    // IProjectView
    QModelIndex SelectedNode() const override;
    void RebuildTree(const QString &Name) override;
    void SetNodeCaption(const QModelIndex &Node, const QString &Caption) override;
    void ExpandNode(const QModelIndex &Node) override;
    void CollapseNode(const QModelIndex &Node) override;
    void SelectNode(const QModelIndex &Node) override;
    void SelectPanelNode(int Code) override;
    void ShowNodeView() override;
    void ShowProjectView() override;
    void ShowProjectHelp() override;
    void CloseProjectView() override;
    void HideAllPages() override;
    void ClearInspector() override;
    void EmptyInspector() override;
    void CommitInspectorEdits() override;
    void InspectProject(bool ReadOnly) override;
    void HideEventNotifications() override;
    void HideNarratorPicture() override;
    void HideFloatingWindows() override;
    void RefreshInspectorLater() override;
    void EnableProjectItems(bool Enabled) override;
    void EnablePanelItems(bool Enabled) override;
    void EnableConfigureMenu(bool Enabled) override;
    void UpdateMenusForPanel() override;
    void UpdateMenusForSelection() override;
    bool SessionExists() const override;
    bool SessionConnected() const override;
    bool SessionIdle() const override;
    bool PanelJobRunning() const override;
    bool SessionConnecting() const override;
    bool LetGoOfJobPanel() override;
    void StartDisconnect() override;
    void DisconnectThen(std::function<void()> Step) override;
    void HideCommStatus() override;

    // IProjectWindows: forwarded to the current windows.
    std::optional<QString> ProjectManager(const TProjectManagerRequest &Request) override;
    std::optional<TSaveAsAnswer> SaveAs(const QString &ProjectName) override;
    std::optional<QString> Templates(int Mode) override;
    void Import(const QString &File) override;
    void Export() override;

    void EnableItems(std::initializer_list<const char *> Names, bool Enabled);

    TMainWindowCommandParts FParts;
    std::unique_ptr<IProjectWindows> FWindows;
    std::unique_ptr<TProjectCommands> FCommands;
};

} // namespace qorv
