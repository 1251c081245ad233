#pragma once
// The main window's project side: the project tree fcTVProject with the help pane docked below it
// (left of the client area), the panel front replicas in the client area beside the inspector, and
// what the user does there. One class, its work in files named for each job:
//   MainWindowProject.cpp           the layout, the events it routes, what it asks of the other parts
//   MainWindowProjectTree.cpp       building the tree (with its loading notice), selection, captions,
//                                   the tree's clicks and pop-up menu
//   MainWindowProjectNodeView.cpp   the node view dispatcher: may the node be shown, its plan run
//   MainWindowProjectPanels.cpp     panel activation: the page of the current panel, its status
//   MainWindowProjectInspector.cpp  showing objects in the inspector (read only below Editor)
//   MainWindowProjectFronts.cpp     the fronts' tabs, display lines, dragging and buttons
//   MainWindowProjectMenus.cpp      the Management > Users, Project > Exit and Help > About commands
// and two helpers of their own: the help pane (ProjectHelpPane.h) and the loading notice
// (ProjectLoadingNotice.h).
//
// The open project and its panels are the workspace's (Workspace.h): the view shows them and
// follows its signals. What the view asks of the other parts (the session, the project commands'
// leaving, a running job, the training's recorder, the windows a node opens, the user manager, the
// user's level) needs an answer or opens a window: it is reached through the small interfaces of
// ProjectViewRequests.h, each handed to the view by the part that implements it; until one is
// there, a window says that it is not available and never reports success. What the view tells is
// said by its signals.
#include <QModelIndex>
#include <QObject>
#include <QPoint>

#include <memory>
#include <vector>

#include "properties/PropertyType.h"
#include "ui/Prompter.h"
#include "ui/UserAuthority.h"
#include "ui/tree/NodeViewPlan.h"
#include "ui/tree/PanelSet.h"
#include "ui/tree/Workspace.h"
#include "ui/windows/ProjectHelpPane.h"
#include "ui/windows/ProjectLoadingNotice.h"
#include "ui/windows/ProjectViewRequests.h"

class QDockWidget;
class QLabel;
class QListWidget;
class QMainWindow;
class QScrollArea;
class QSplitter;
class QTreeView;
class QWidget;

namespace qorv {

class TSeamRegistry;

class IInspectorPanel;
class TFormEventNotification;
class TFormObjectInspector;
class TModemLight;
class TPanelBase;
class TPictureDragger;
class TPropBase;
class TPropProject;
class TPropRegion;
class TPropSite;
class TProjectTreeModel;
class TReplicaDragger;
class TReplicaRegistry;

class TMainWindowProject : public QObject, private IPanelSetHost
{
    Q_OBJECT
public:
    // Moves the inspector from wherever it is into the client area. The window owns what is built;
    // the controller is owned by the window's code and goes before the window's widgets, and the
    // workspace outlives it. The hooks it fills in the inspector are published in Seams.
    TMainWindowProject(QMainWindow &Window, TWorkspace &Workspace, TFormObjectInspector *Inspector,
                       TSeamRegistry &Seams);
    ~TMainWindowProject() override;

signals:
    // A node of the Communication page chose the panel's connection (0 modem, 1 serial, 2 TCP/IP), as
    // the page's radio button of that method does.
    void ConnectionMethodPicked(int Type);
    // A node's view has been shown: the menus follow the panel, rights and edition.
    void NodeViewShown();
    // The current panel has something to say, once the edit that said it has ended.
    void PanelMessage(const QString &Text);
    // The project, a region or a site is shown in the inspector (its validate callbacks follow it).
    void StorageItemShown(qorv::TPropBase &Item);

public:
    // ---- What the main window's parts give (all optional, ProjectViewRequests.h) ----
    TFormEventNotification *EventNotifications = nullptr;
    void SetAuthority(const IUserAuthority *Authority) { FAuthority = Authority; }
    const IUserAuthority *Authority() const { return FAuthority; }
    void SetSession(ISessionControl *Session) { FSession = Session; }
    ISessionControl *Session() const { return FSession; }
    void SetLeaving(IProjectLeaving *Leaving) { FLeaving = Leaving; }
    IProjectLeaving *Leaving() const { return FLeaving; }
    void SetJobGuard(IJobPanelGuard *Guard) { FJobGuard = Guard; }
    IJobPanelGuard *JobGuard() const { return FJobGuard; }
    void SetRecorder(IMacroRecorder *Recorder) { FRecorder = Recorder; }
    void SetNodeWindows(INodeWindows *Windows) { FNodeWindows = Windows; }
    INodeWindows *NodeWindows() const { return FNodeWindows; }
    void SetUserManager(IUserManagerWindow *Window) { FUserManager = Window; }
    IUserManagerWindow *UserManager() const { return FUserManager; }
    // The level the project is shown at; Visitor until the authority is given.
    TAuthority CurrentAuthority() const;

    // ---- The layout (MainWindowProject.cpp) ----
    QTreeView *Tree() const { return FTree; }
    TProjectTreeModel *TreeModel() const { return FModel; }
    TReplicaRegistry &Replicas() const { return *FReplicas; }
    TWorkspace &Workspace() const { return FWorkspace; }
    TPanelSet &Panels() const { return FPanels; }
    // The canvas of the fronts, the modem picture and the narrator.
    QWidget *Client() const { return FClient; }
    // The client area: the canvas in its scroll area, and the inspector beside it.
    QSplitter *ClientArea() const { return FClientArea; }
    // Shares the client area between the front on show and the inspector (ClientSplit.h); without a
    // front the inspector takes all of it.
    void PlaceInspector();
    QWidget *ProjViewer() const { return FProjViewer; }
    TModemLight &ModemLight() const { return *FModemLight; }
    TReplicaDragger &Dragger() const { return *FDragger; }
    TProjectHelpPane &HelpPane() const { return *FHelpPane; }
    QLabel *HelpDescription() const { return FHelpPane->Description(); }
    void ShowHelpTopic(const QString &Topic) { FHelpPane->ShowTopic(Topic); }
    void ShowHelpTopicIn(const QString &Folder, const QString &Topic) { ShowHelpTopic(Folder + Topic); }

    // ---- The tree (MainWindowProjectTree.cpp) ----
    // Shows the open project's tree (none open: the project node alone) under a project node
    // captioned Name, the project node selected. A tree of WaitingTreeNodes nodes or more (shown or
    // let go) shows the waiting notice with how far it got.
    void BuildProjectTree(const QString &Name);
    static constexpr size_t LargeTreeNodes = 100000; // about 2,000 addressable panels
    size_t WaitingTreeNodes = LargeTreeNodes;
    // The project node alone, captioned as it was: the project was let go.
    void ReleaseTree();
    // The loading notice of a project (ProjectLoadingNotice.h); the tree built next goes on from
    // where it is and ends it.
    bool ShowLoading(int Percent, bool Stop = false);
    void EndLoading();
    QModelIndex SelectedNode() const;
    void SelectNode(const QModelIndex &Node);
    void SelectPanelNode(int Code, bool Add);
    void RefreshPanelCaptions();
    void UpdateMenusForNode(const QModelIndex &Node);
    void fcTVProjectClick();
    void fcTVProjectMouseUp(const QPoint &Pos);

    // ---- The node views (MainWindowProjectNodeView.cpp) ----
    void ShowNodeView();
    // Before the open panels go (another panel, the project, region or site node): true when no
    // addressable connection is open or the user agreed to end it. While a disconnection still
    // waits, its last step (a read's or a Close's) works on these panels: the user is asked to wait.
    // A refusal puts the selection back on the node that was selected.
    bool ConfirmDisconnect();
    bool MultiSelect = false;
    // Persistent: a rebuilt tree leaves it invalid rather than pointing into the old one.
    QPersistentModelIndex PreviousNode;
    int PanelModel = 0;

    // ---- Panel activation (MainWindowProjectPanels.cpp) ----
    bool ActivatePanel(int PageType);
    // A NAC zone of Panel changed: the pages of the panel shown follow it. Any other panel (the copy
    // a read fills) changes nothing on screen and loads nothing, nor does the panel shown while the
    // tree's highlight is on another panel (the user is being asked about leaving it).
    void NacZoneChanged(TPanelBase &Panel);
    // The status bar names the panel shown.
    void ShowPanelStatus(const QString &Name);
    void ShowAllPages(bool Visible);
    void HideAllPages() { ShowAllPages(false); }
    void UpdateReportMenus();
    void ApplyRestoreRule(int PageType);
    QString VisiblePages;
    QLabel *DisplayLine1Label = nullptr;
    QLabel *DisplayLine2Label = nullptr;

    // ---- The inspector (MainWindowProjectInspector.cpp) ----
    void InspectObject(bool Add, QWidget *Control, TPropBase *Object);
    void InspectListSelection(QListWidget *List, const std::vector<TPropBase *> &Objects);

    // ---- The fronts (MainWindowProjectFronts.cpp) ----
    void pcTovraChange(int Index);
    void fcLabelDisplayClick(QLabel *Label);
    void fcBtnTovraDevicesConfigureClick();

    // ---- The menus (MainWindowProjectMenus.cpp) ----
    void mnuUsersClick();
    void mnuExitClick();
    void mnuAboutClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // MainWindowProject.cpp
    void BuildLayout();
    // The workspace's questions (IPanelSetHost), answered through the session and the leaving.
    bool SessionConnected() override;
    void StartDisconnect() override;
    bool SaveAndCloseOpenPanels() override;
    // The windows a node opens, or "not available" naming What.
    INodeWindows &NodeWindowsFor(const char *What) const;
    void OpenRelationEditor(TRelationEditor Editor);
    TPropProject *Project() const { return FWorkspace.Project(); }

    // MainWindowProjectTree.cpp
    void NodeChanged();

    // MainWindowProjectNodeView.cpp
    void RunPlan(const TNodeViewPlan &Plan, const QModelIndex &Node);
    void RunProjectPlan(const TNodeViewPlan &Plan, const QModelIndex &Node);
    void FillList(QListWidget *List, const std::vector<TPropBase *> &Objects, const QStringList &Texts);
    void ReselectPanelNode(const QModelIndex &Node);
    // Whether showing Node may let go of what a running job holds (the job guard).
    bool MayShowNode(const QModelIndex &Node);
    // The user stays where they were: the node selected before the refused click again.
    void KeepPreviousNode();
    // Node selected (and with ShowNow shown at once) and shown again once the click or key that
    // left it has been handled.
    void ReturnToNode(const QPersistentModelIndex &Node, bool ShowNow = false);
    // The current node opens a window of its own.
    bool NodeOpensWindow(const QModelIndex &Node);
    // After a load of the panel Name was asked: true (and FStayed set) when the user stayed with
    // another panel that could not be saved.
    bool StayedOnOpenPanel(const QString &Name);
    QModelIndex NodeOfCurrentPanel() const;

    // MainWindowProjectPanels.cpp
    void RefreshTovraPage();
    // A panel whose documents did not open: no page shows, its node is greyed with the reason as its
    // tip, and the status bar says so. True: the dispatcher goes on (there is nothing to show).
    bool MarkUnopenedPanel(const QModelIndex &PanelNode);
    void MarkPanelNode(const QModelIndex &PanelNode, bool Opened);
    void StatusText(const QString &Text);
    // What the view does when the workspace says a panel was loaded.
    void CurrentPanelLoaded(TPanelBase &Panel);
    void TovraPanelLoaded();

    // MainWindowProjectInspector.cpp
    void ApplyVisitorReadOnly(TPropBase *Object) const;
    void ShowObject(TPropBase *Object);
    void HideInspector();

    // MainWindowProjectFronts.cpp
    void ConnectReplicas();
    void ConnectReplicaPages();

    // MainWindowProjectMenus.cpp: connects the handlers to the menu items of these names.
    void ConnectMenus();

    QMainWindow &FWindow;
    TWorkspace &FWorkspace;
    TPanelSet &FPanels;
    TFormObjectInspector *FInspector;
    const IUserAuthority *FAuthority = nullptr;
    ISessionControl *FSession = nullptr;
    IProjectLeaving *FLeaving = nullptr;
    IJobPanelGuard *FJobGuard = nullptr;
    IMacroRecorder *FRecorder = nullptr;
    INodeWindows *FNodeWindows = nullptr;
    IUserManagerWindow *FUserManager = nullptr;
    QDockWidget *FDock = nullptr;
    QWidget *FProjViewer = nullptr;
    QSplitter *FProjSplitter = nullptr;
    QTreeView *FTree = nullptr;
    TProjectTreeModel *FModel = nullptr;
    std::unique_ptr<TProjectHelpPane> FHelpPane;
    TProjectLoadingNotice FLoadingNotice;
    QSplitter *FClientArea = nullptr;
    QScrollArea *FClientScroll = nullptr;
    QWidget *FClient = nullptr;
    QLabel *FModem = nullptr;
    std::unique_ptr<TReplicaRegistry> FReplicas;
    TReplicaDragger *FDragger = nullptr;
    TPictureDragger *FPictureDragger = nullptr;
    TModemLight *FModemLight = nullptr;
    std::unique_ptr<TPropRegion> FRegionObject;
    std::unique_ptr<TPropSite> FSiteObject;
    std::unique_ptr<IInspectorPanel> FInspectorPanel;
    int FLoadingPageType = -1;
    // The help topic the last panel activation gave (conventional panels have one).
    QString FPanelHelpTopic;
    bool FPressedOnSelected = false;
    // The current node was reached by a key (an arrow, a letter): a window it opens waits for
    // Return, which sets FOpenByReturn while the node is shown again.
    bool FArrivedByKeys = false;
    bool FOpenByReturn = false;
    bool FNodeByKeys = false;
    // The node whose choice the user refused last (No to leaving what is shown): the pop-up menu of
    // the same click then opens for no node.
    QPersistentModelIndex FRefusedNode;
    bool FDispatching = false;
    bool FBuilding = false;
    // The open panel could not be saved and the user stays with it: the node view goes back to the
    // node that was selected.
    bool FStayed = false;
    // The node view being shown has asked whether the open panels' connection may end, and the
    // user agreed: panel activation does not ask again.
    bool FLeaveConfirmed = false;
};

} // namespace qorv
