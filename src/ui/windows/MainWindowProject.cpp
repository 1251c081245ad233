#include "ui/windows/MainWindowProject.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "comm/JobHold.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "foundation/controls/ElidedTextTips.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "panels/TovraPanel.h"
#include "projects/Formatted.h"
#include "projects/PropProject.h"
#include "properties/Conversions.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/ClientSplit.h"
#include "ui/JobQuestion.h"
#include "ui/Prompter.h"
#include "ui/SeamRegistry.h"
#include "ui/addressable/TovraPagesLogic.h"
#include "ui/conventional/ConvReplicaNav.h"
#include "ui/tree/NodeViewObjects.h"
#include "ui/tree/ProjectTreeModel.h"
#include "ui/tree/TreeMenuRules.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/AboutBox.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/FormWaiting.h"
#include "ui/windows/MainWindowTovraPages.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaBuilders.h"
#include "ui/windows/replicas/ReplicaDragging.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"
#include "ui/windows/replicas/TovraPageViews.h"

namespace qorv {

// The inspector's view of the current addressable panel's ports, looked up at every question.
class TInspectorPanelAdapter : public IInspectorPanel
{
public:
    explicit TInspectorPanelAdapter(TPanelSet &Panels) : FPanels(Panels) {}
    int PanelTcpIpPort() override
    {
        TTovraPanel *panel = FPanels.CurrentTovraPanel();
        return panel ? panel->TCPIP().TCP_IP_Port() : -1;
    }
    int IPAccountTcpIpPort(int Number) override
    {
        TTovraPanel *panel = FPanels.CurrentTovraPanel();
        return panel ? panel->IPAccountAt(Number).TCP_IP_Port() : -1;
    }

private:
    TPanelSet &FPanels;
};

namespace {

constexpr int ProjectViewerWidth = 200;

// The canvas of the fronts scrolls with its bars and the wheel only: the keys it would take (the
// arrows, Page Up and Down) go on to the main window, which hands them to the inspector.
class TClientScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent *Event) override { Event->ignore(); }
};

bool IsPageControlType(int PageType)
{
    return (PageType >= 0 && PageType <= 2) || (PageType >= 6 && PageType <= 8) || (PageType >= 12 && PageType <= 19);
}

} // namespace

TMainWindowProject::TMainWindowProject(QMainWindow &Window, TWorkspace &Workspace, TFormObjectInspector *Inspector,
                                       TSeamRegistry &Seams)
    : FWindow(Window), FWorkspace(Workspace), FPanels(Workspace.Panels()), FInspector(Inspector)
{
    FWorkspace.Ask(this);
    // First among the listeners: the others find the display lines and the menus as the panel has them.
    connect(&FWorkspace, &TWorkspace::PanelLoaded, this, &TMainWindowProject::CurrentPanelLoaded);
    connect(&FWorkspace, &TWorkspace::TovraPanelLoaded, this, &TMainWindowProject::TovraPanelLoaded);
    BuildLayout();
    ConnectReplicas(Seams);
    if (FInspector)
        Publish(Seams, QStringLiteral("inspector.OnHelpDock"), FInspector->OnHelpDock,
                [this](TFormWebHelp *Pane, int &) { DockHelpPane(Pane); });
    ConnectMenus();
    BuildProjectTree(Tx("Project"));
}

TMainWindowProject::~TMainWindowProject()
{
    FWorkspace.Ask(nullptr);
    // An editor still open writes when it loses the focus: not into the panels freed below.
    if (FInspector)
        FInspector->Inspect(nullptr);
    // The docked help pane belongs to the inspector.
    if (FDockedPane && FInspector)
        FDockedPane->setParent(FInspector);
}

// ---- Layout ----

void TMainWindowProject::BuildLayout()
{
    FProjViewer = new QWidget;
    FProjViewer->setObjectName(QStringLiteral("pnlProjViewer"));
    auto *viewer = new QVBoxLayout(FProjViewer);
    viewer->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(Tx("Project"), FProjViewer);
    caption->setObjectName(QStringLiteral("pnlProjCaption"));
    viewer->addWidget(caption);
    FProjSplitter = new QSplitter(Qt::Vertical, FProjViewer);
    FProjSplitter->setObjectName(QStringLiteral("spProjHelp"));
    viewer->addWidget(FProjSplitter, 1);

    FTree = new QTreeView(FProjSplitter);
    FTree->setObjectName(QStringLiteral("fcTVProject"));
    FTree->setHeaderHidden(true);
    FTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    FModel = new TProjectTreeModel(this);
    FTree->setModel(FModel);
    // No node is cut: the column is as wide as the widest node shown, and the tree scrolls sideways
    // when that is wider than the pane. Should a node be cut all the same, its tool tip shows it.
    FTree->header()->setStretchLastSection(false);
    FTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ShowElidedTextsAsTips(FTree);

    FHelpPanel = new QWidget(FProjSplitter);
    FHelpPanel->setObjectName(QStringLiteral("pnlHelp"));
    auto *help = new QVBoxLayout(FHelpPanel);
    help->setContentsMargins(0, 0, 0, 0);
    FHelpDesc = new QLabel(FHelpPanel);
    FHelpDesc->setObjectName(QStringLiteral("pnlHelpDesc"));
    FHelpDesc->installEventFilter(this);
    help->addWidget(FHelpDesc);
    FDockPanel = new QWidget(FHelpPanel);
    FDockPanel->setObjectName(QStringLiteral("pnlDock"));
    new QVBoxLayout(FDockPanel);
    FDockPanel->layout()->setContentsMargins(0, 0, 0, 0);
    help->addWidget(FDockPanel, 1);
    FHelpPanel->hide();

    FDock = new QDockWidget(&FWindow);
    FDock->setObjectName(QStringLiteral("dockProjViewer"));
    FDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    FDock->setTitleBarWidget(new QWidget(FDock));
    FDock->setWidget(FProjViewer);
    FWindow.addDockWidget(Qt::LeftDockWidgetArea, FDock);
    // Room for the tree's captions; the client area beside it takes the rest of the window.
    FWindow.resizeDocks({FDock}, {ProjectViewerWidth}, Qt::Horizontal);

    // The client area: the replicas, placed rather than laid out as they are moved with the mouse,
    // on a canvas that scrolls when the window is narrower than the front; beside it the inspector,
    // which takes the rest of the window. A splitter between them lets the user share the room.
    FClientArea = new QSplitter(Qt::Horizontal);
    FClientArea->setObjectName(QStringLiteral("spClient"));
    FClientScroll = new TClientScrollArea(FClientArea);
    FClientScroll->setObjectName(QStringLiteral("sbClient"));
    FClientScroll->setAccessibleName(TranslateText(QStringLiteral("Panel")));
    FClientScroll->setFrameShape(QFrame::NoFrame);
    FClientScroll->setWidgetResizable(true);
    FClient = new QWidget;
    FClient->setObjectName(QStringLiteral("pnlClient"));
    FClientScroll->setWidget(FClient);
    FClientArea->addWidget(FClientScroll);
    if (FInspector && FWindow.centralWidget() == FInspector)
        FWindow.takeCentralWidget();
    FWindow.setCentralWidget(FClientArea);
    FReplicas = std::make_unique<TReplicaRegistry>(FClient);
    if (FInspector) {
        FClientArea->addWidget(FInspector);
        FClientArea->setCollapsible(1, false);
        FInspector->show();
    }
    FClientArea->installEventFilter(this);
    PlaceInspector();
    FModem = new QLabel(FClient);
    FModem->setObjectName(QStringLiteral("imgModem"));
    FModem->resize(48, 32);
    FModem->hide();
    FModemLight = new TModemLight(FModem, this);
    FInspectorPanel = std::make_unique<TInspectorPanelAdapter>(FPanels);
}

void TMainWindowProject::ConnectReplicas(TSeamRegistry &Seams)
{
    FDragger = new TReplicaDragger(
        [this] {
            return TDragLimits{FClient->width(), FClient->height()};
        },
        this);
    FPictureDragger = new TPictureDragger(this);
    FPictureDragger->Watch(FModem);
    FReplicas->WhenBuilt(this, [this, &Seams] { ConnectReplicaPages(Seams); });
    FTree->viewport()->installEventFilter(this);
    FTree->installEventFilter(this);
    connect(FTree, &QTreeView::clicked, this, [this] { fcTVProjectClick(); });
    connect(FTree, &QWidget::customContextMenuRequested, this, &TMainWindowProject::fcTVProjectMouseUp);
    connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { NodeChanged(); });
}

void TMainWindowProject::ConnectReplicaPages(TSeamRegistry &Seams)
{
    // The fronts stop a drag when their tabs are drawn.
    const auto stopDragOnDrawTab = [this, &Seams](TReplicaPageControl *Page) {
        Publish(Seams, QStringLiteral("front.OnDrawTab.") + Page->objectName(), Page->ReplicaTabBar()->OnDrawTab,
                [this] { FDragger->StopDrag(); });
    };
    for (TReplicaPageControl *page : FReplicas->Pages()) {
        FDragger->Watch(page);
        stopDragOnDrawTab(page);
        for (int i = 0; i < page->count(); ++i)
            if (QWidget *back = page->widget(i)->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                FDragger->Watch(back);
        for (auto *dialer : page->findChildren<TReplicaPageControl *>())
            stopDragOnDrawTab(dialer);
        // The display lines of the addressable fronts navigate with the other parts of their pages.
        if (page != FReplicas->Tovra())
            for (auto *label : page->findChildren<QLabel *>())
                if (label->objectName().startsWith(QLatin1String("fcLabel")) && label->objectName() != QLatin1String("fcLabelKelmBDisplay2"))
                    label->installEventFilter(this);
    }
    for (int n = 1; n <= 4; ++n)
        if (QWidget *holvo = FReplicas->Control(QStringLiteral("imgKelmAHolvo%1").arg(n)))
            FPictureDragger->Watch(holvo);
    connect(FReplicas->Tovra(), &QTabWidget::currentChanged, this, &TMainWindowProject::pcTovraChange);
    if (auto *configure = FReplicas->Find<QAbstractButton>(QStringLiteral("fcBtnTovraDevicesConfigure")))
        connect(configure, &QAbstractButton::clicked, this, [this] { fcBtnTovraDevicesConfigureClick(); });
}

void TMainWindowProject::ConnectMenus()
{
    TCommandActions &actions = TCommandActions::Of(FWindow);
    actions.On(QStringLiteral("mnuUsers"), *this, [this] { mnuUsersClick(); });
    actions.On(QStringLiteral("mnuExit"), *this, [this] { mnuExitClick(); });
    actions.On(QStringLiteral("mnuAbout"), *this, [this] { mnuAboutClick(); });
}

bool TMainWindowProject::eventFilter(QObject *watched, QEvent *event)
{
    // A larger window shows more of the front first, then gives the inspector the rest.
    if (watched == FClientArea && event->type() == QEvent::Resize)
        PlaceInspector();
    // Before the tree takes the press: whether it lands on the node that is already selected.
    if (watched == FTree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QModelIndex pressed = FTree->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        FPressedOnSelected = pressed.isValid() && pressed == SelectedNode();
        FArrivedByKeys = false;
    }
    // Walking the tree by keys shows each node's page; the window of a node (the zones, the
    // correlations, the loop devices) opens on Return, not on arrival.
    if (watched == FTree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers() == Qt::NoModifier && NodeOpensWindow(SelectedNode())) {
            const QScopedValueRollback opening(FOpenByReturn, true);
            ShowNodeView();
            return true;
        }
        if (!enter)
            FArrivedByKeys = true;
    }
    // The node the key brought has been shown by the time the key comes up.
    if (watched == FTree && event->type() == QEvent::KeyRelease)
        FArrivedByKeys = false;
    if (event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    if (watched == FHelpDesc) {
        pnlHelpDescClick();
        return true;
    }
    if (auto *label = qobject_cast<QLabel *>(watched)) {
        fcLabelDisplayClick(label);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- The tree ----

bool TMainWindowProject::ShowLoading(int Percent, bool Stop)
{
    const QString title = TranslateText(QStringLiteral("Loading project. . ."));
    if (!FormWaiting) {
        TMainWindowNotice notice(FWindow);
        notice.Show(title, true, Stop);
        notice.SetBusyCursor();
        FLoading = true;
        // Painted now, before the work it stands for goes on.
        if (FormWaiting)
            FormWaiting->repaint();
        FLoadingPainted.start();
    }
    if (!FLoading || !FormWaiting)
        return false;
    const bool offered = Stop && FormWaiting->isModal();
    FormWaiting->OfferCancel(offered);
    if (FLoadingPainted.isValid() && FLoadingPainted.elapsed() < PaintStep && Percent < 100)
        return offered && FormWaiting->CancelAsked();
    FormWaiting->SetTitle(title + QStringLiteral(" %1%").arg(Percent));
    // The windows go on painting, and every job's message waits until the tree is there (the work
    // holds the jobs). The notice is modal: the user's input reaches it alone (its Cancel while the
    // work can stop), and every other window answers a click at once by refusing it.
    PaintHoldingJobs(FormWaiting->isModal());
    FLoadingPainted.start();
    return offered && FormWaiting && FormWaiting->CancelAsked();
}

void TMainWindowProject::EndLoading()
{
    if (!std::exchange(FLoading, false))
        return;
    FLoadingPainted.invalidate();
    TMainWindowNotice notice(FWindow);
    notice.RestoreCursor();
    notice.CloseWaitingNotice();
}

void TMainWindowProject::ReleaseTree()
{
    const QString name = FModel->index(0, 0).data().toString();
    FBuilding = true;
    // A large tree gives its memory back as it goes (TProjectTreeModel::Reset).
    FModel->Reset(TTreeNode{name, 0, nkProject, nullptr, {}});
    FBuilding = false;
    FWorkspace.FollowProject();
}

void TMainWindowProject::BuildProjectTree(const QString &Name)
{
    if (FLeaving)
        FLeaving->LeaveOpenPanels();
    FBuilding = true;
    const bool open = FWorkspace.ProjectOpen();
    // A large tree (or letting one go) takes more than a moment: the loading notice says how far it
    // got, going on from the reading of the project when that showed it. A small one shows none.
    const int from = FLoading ? 70 : 0;
    // The windows paint while the notice is up (PaintHoldingJobs): a job's message or reply waits
    // until the tree is whole, as behind a question.
    if (FLoading || FModel->NodeCount() >= WaitingTreeNodes || (open && FModel->CountNodes(*Project()) >= WaitingTreeNodes))
        ShowLoading(from);
    const TProjectTreeModel::TProgress progress = [&](size_t Done, size_t Total) {
        ShowLoading(from + int((100 - from) * Done / std::max<size_t>(Total, 1)));
    };
    if (open)
        FModel->Reset(*Project(), Name, FLoading ? progress : nullptr);
    else
        FModel->Reset(TTreeNode{Name, 0, nkProject, nullptr, {}}, FLoading ? progress : nullptr);
    const QModelIndex topIndex = FModel->index(0, 0);
    FTree->collapseAll();
    FTree->expand(topIndex);
    FTree->selectionModel()->setCurrentIndex(topIndex, QItemSelectionModel::ClearAndSelect);
    UpdateMenusForNode(topIndex);
    EndLoading();
    FBuilding = false;
    FWorkspace.FollowProject();
}

QModelIndex TMainWindowProject::SelectedNode() const { return FTree->currentIndex(); }

void TMainWindowProject::SelectNode(const QModelIndex &Node)
{
    FTree->selectionModel()->setCurrentIndex(Node, QItemSelectionModel::ClearAndSelect);
}

void TMainWindowProject::NodeChanged()
{
    if (!FBuilding && !FDispatching)
        ShowNodeView();
}

void TMainWindowProject::SelectPanelNode(int Code, bool Add)
{
    const QModelIndex panel = PanelNodeOf(SelectedNode());
    if (!panel.isValid())
        return;
    const QModelIndex remembered = SelectedNode();
    const QModelIndex found = FindByCode(panel, Code);
    if (!found.isValid())
        return;
    const auto depth = [](QModelIndex Node) {
        int level = 0;
        for (; Node.parent().isValid(); Node = Node.parent())
            ++level;
        return level;
    };
    QItemSelectionModel *selection = FTree->selectionModel();
    FBuilding = true;
    if (!Add || depth(remembered) != depth(found))
        selection->clearSelection();
    selection->setCurrentIndex(found, QItemSelectionModel::Select);
    FBuilding = false;
    ShowNodeView();
}

void TMainWindowProject::RefreshPanelCaptions()
{
    if (!FWorkspace.ProjectOpen())
        return;
    // Every panel's name from one walk of the document, looked up by the node's store position: a
    // walk to each position would start from the first region again. A node whose position the
    // document no longer holds keeps its caption until the tree is built again.
    const std::vector<TProjectRegionEntry> outline = Project()->Outline();
    const auto nameAt = [&outline](const TNodeIndexes &At) -> const QString * {
        if (At.Region < 0 || size_t(At.Region) >= outline.size())
            return nullptr;
        const std::vector<TProjectSiteEntry> &sites = outline[size_t(At.Region)].Sites;
        if (At.Site < 0 || size_t(At.Site) >= sites.size())
            return nullptr;
        const std::vector<TProjectPanelEntry> &panels = sites[size_t(At.Site)].Panels;
        if (At.Panel < 0 || size_t(At.Panel) >= panels.size())
            return nullptr;
        return &panels[size_t(At.Panel)].Name;
    };
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &Node) {
        for (int row = 0; row < FModel->rowCount(Node); ++row) {
            const QModelIndex child = FModel->index(row, 0, Node);
            // No panel lies below a panel's node.
            if (!IsPanelKind(NodeKind(child)))
                walk(child);
            else if (const QString *name = nameAt(NodeIndexes(child)); name && child.data().toString() != *name)
                FModel->setData(child, *name);
        }
    };
    walk(QModelIndex());
}

void TMainWindowProject::UpdateMenusForNode(const QModelIndex &Node)
{
    ApplyMenuState(FWindow, ConfigureMenuFor(Node.isValid() ? std::optional<int>(NodeKind(Node)) : std::nullopt,
                                             CurrentAuthority()));
}

TAuthority TMainWindowProject::CurrentAuthority() const
{
    return FAuthority ? FAuthority->ShownAuthority() : TAuthority::Visitor;
}

// ---- The dispatcher ----

void TMainWindowProject::ShowNodeView()
{
    if (FDispatching)
        return;
    FDispatching = true;
    // Taken now: the key may come up while the node's panel loads.
    FNodeByKeys = FArrivedByKeys;
    // Ending a running job may fail on its link; the fault is shown and the node stays as it was.
    bool may = false;
    guarded(TranslateText(QStringLiteral("Navigate ")), [&] { may = MayShowNode(SelectedNode()); });
    if (!may) {
        FLeaveConfirmed = false;
        FDispatching = false;
        return;
    }
    if (EventNotifications)
        EventNotifications->hide();
    const QModelIndex node = SelectedNode();
    if (node.isValid() && FInspector) {
        guarded(TranslateText(QStringLiteral("Navigate ")), [&] {
            FInspector->Inspect(nullptr);
            if (!FInspector->CommitEditors())
                return;
            UpdateMenusForNode(node);
            const std::optional<int> code = NodeCode(node);
            if (FWorkspace.ProjectOpen() && !Project()->Save())
                RefreshPanelCaptions();
            if (!code)
                return;
            if (*code > 2 && FWorkspace.ProjectOpen()) {
                const TNodeIndexes at = NodeIndexes(node);
                const QString type = Project()->GetPanelProperty(at.Region, at.Site, at.Panel, QStringLiteral("PANELTYPE"));
                PanelModel = int(PanelTypeFromName(type));
            }
            RunPlan(PlanNodeView(*code, PanelModel, EditionCode), node);
            // Operators and Visitors only look.
            if (CurrentAuthority() >= TAuthority::Operator)
                for (TPropBase *object : FInspector->Selection())
                    object->SetAllReadOnly();
        });
    }
    const bool stayed = std::exchange(FStayed, false);
    FLeaveConfirmed = false;
    if (node.isValid()) {
        emit NodeViewShown();
        if (!stayed)
            PreviousNode = SelectedNode();
    }
    FDispatching = false;
    // The user stays on what they were editing: its node is selected and shown again (its panel is
    // still current, so nothing is loaded). A tree rebuilt meanwhile no longer has the node: the
    // open panel's own node stands for it.
    if (stayed) {
        const QModelIndex back = PreviousNode.isValid() ? QModelIndex(PreviousNode) : NodeOfCurrentPanel();
        if (back.isValid() && back != SelectedNode())
            ReturnToNode(back, true);
    }
}

bool TMainWindowProject::StayedOnOpenPanel(const QString &Name)
{
    if (FPanels.CurrentPanel() && FPanels.NeedsLoad(Name))
        FStayed = true;
    return FStayed;
}

QModelIndex TMainWindowProject::NodeOfCurrentPanel() const
{
    TPanelBase *panel = FPanels.CurrentPanel();
    if (!panel)
        return {};
    return FModel->FindPanel(panel->GetPanelName());
}

void TMainWindowProject::RunProjectPlan(const TNodeViewPlan &Plan, const QModelIndex &Node)
{
    // The open panels go: a session talking through them ends first, when the user agrees.
    if (FPanels.CurrentPanel() && !ConfirmDisconnect())
        return;
    if (!SaveAndCloseOpenPanels()) {
        FStayed = true;
        return;
    }
    TPropBase *object = nullptr;
    if (TPropProject *project = Project()) {
        const TNodeIndexes at = NodeIndexes(Node);
        if (Plan.Object == TViewObject::Project) {
            object = project;
        } else if (Plan.Object == TViewObject::Region) {
            if (!FRegionObject)
                FRegionObject = std::make_unique<TPropRegion>(*project);
            FRegionObject->SetRegion(at.Region);
            object = FRegionObject.get();
        } else {
            if (!FSiteObject)
                FSiteObject = std::make_unique<TPropSite>(*project);
            FSiteObject->SetPosition(at.Region, at.Site);
            object = FSiteObject.get();
        }
    }
    if (object) {
        emit StorageItemShown(*object);
        ShowObject(object);
    }
    // After the object, whose first row would show its own help.
    ShowHelpTopic(Plan.HelpTopic);
    HideAllPages();
    PlaceInspector();
}

void TMainWindowProject::RunPlan(const TNodeViewPlan &Plan, const QModelIndex &Node)
{
    if (Plan.Code < 0)
        return;
    const QPersistentModelIndex node(Node);
    if (!Plan.PageType) {
        RunProjectPlan(Plan, Node);
        return;
    }
    if (!ActivatePanel(*Plan.PageType))
        return;
    TPanelBase *panel = FPanels.CurrentPanel();
    if (!panel)
        return;
    TReplicaPageControl *page = FReplicas->Page(Plan.Page);
    const bool firstDialer = KelmDialerModel(*panel) == 0;
    const bool skipTabs = Plan.FirstDialerOnly && !firstDialer;
    if (page && !Plan.Tab.isEmpty() && !skipTabs)
        page->ShowSheet(Plan.Tab);
    if (page && !Plan.SubTab.isEmpty() && !skipTabs)
        if (auto *dialer = page->findChild<TReplicaPageControl *>(Plan.Page + QStringLiteral("Dialer")))
            dialer->ShowSheet(Plan.SubTab);
    if (Plan.Action == TViewAction::RefreshEventLists)
        ApplyRestoreRule(*Plan.PageType);
    if (Plan.ConnectionMethod >= 0)
        emit ConnectionMethodPicked(Plan.ConnectionMethod);
    if (Plan.TellInspectorPanel)
        FInspector->Panel = FInspectorPanel.get();

    ApplyZoneReadOnlyRules(*panel, Plan.Object, Plan.Index);
    const std::vector<TPropBase *> objects = ViewObjects(*panel, Plan);
    QWidget *control = Plan.Control.isEmpty() ? nullptr : FReplicas->Control(Plan.Control);
    switch (Plan.Inspect) {
    case TInspectMode::Keep: break;
    case TInspectMode::Show:
        if (!objects.empty())
            ShowObject(objects.front());
        break;
    case TInspectMode::InspectAt:
    case TInspectMode::InspectAlone:
        if (!objects.empty())
            InspectObject(Plan.Inspect == TInspectMode::InspectAt && MultiSelect, control, objects.front());
        break;
    case TInspectMode::Hide: HideInspector(); break;
    case TInspectMode::ListSelection: {
        auto *list = qobject_cast<QListWidget *>(control);
        if (Plan.Object == TViewObject::TovraEvents) {
            const std::vector<TPropBase *> events = FillTovraEventsList(list, *dynamic_cast<TTovraPanel *>(panel));
            InspectListSelection(list, events);
            if (list && list->currentRow() >= 0 && EventNotifications && FInspector->CurrentObject()) {
                auto *event = static_cast<TPropTovraEvent *>(events[size_t(list->currentRow())]);
                TFormEventNotification::TRows rows;
                for (int n = 1; n <= event->GetNotificationCount(); ++n)
                    rows.push_back(&event->GetNotification(n));
                ShowEventNotifications(*EventNotifications, rows, panel->Releasing(), QStringLiteral("System_Event"),
                                       FInspector->Selection().size() == 1, FClientArea->geometry(),
                                       FWindow.statusBar()->geometry().top());
            }
            FInspector->show();
            if (list)
                list->setFocus();
        } else if (!objects.empty()) {
            FillList(list, objects, ConvEventListTexts(*panel, Plan.Object, objects));
            InspectListSelection(list, objects);
        } else if (Plan.FirstDialerOnly) {
            FInspector->show();
        }
        break;
    }
    }
    // The node's help page after its object: the node's own topic; else the help of the row the
    // inspector shows; else the page its panel's activation gave.
    if (!Plan.HelpTopic.isEmpty())
        ShowHelpTopic(Plan.HelpTopic);
    else if (!FInspector->isHidden() && FInspector->CurrentObject())
        FInspector->ShowCurrentRowHelp();
    else
        ShowHelpTopic(FPanelHelpTopic);

    // Reached by the keys, the node shows its panel until Return opens its window; opened by Return,
    // the window gives the tree back its node and the focus when it closes.
    if (OpensWindow(Plan.Action) && FNodeByKeys && !FOpenByReturn) {
        if (TTovraPanel *tovra = FPanels.CurrentTovraPanel())
            ShowObject(&tovra->Panel());
        return;
    }
    const bool keepNode = FOpenByReturn;
    switch (Plan.Action) {
    case TViewAction::OpenZoneEditor: OpenRelationEditor(TRelationEditor::Zones); break;
    case TViewAction::OpenCorrelationEditor: OpenRelationEditor(TRelationEditor::Correlations); break;
    case TViewAction::OpenUserKeyEditor: OpenRelationEditor(TRelationEditor::UserKeys); break;
    case TViewAction::OpenDeviceWindow:
        if (!FNodeWindows || !FNodeWindows->LoopDeviceWindowOpen())
            fcBtnTovraDevicesConfigureClick();
        break;
    case TViewAction::OpenDeviceMap: {
        auto *lutre = FReplicas->Find<QAbstractButton>(QStringLiteral("cbTovraLutresensors"));
        if (!lutre || !lutre->isChecked())
            guarded(QString(), [this] { NodeWindowsFor("The device map").OpenDeviceMap(); });
        break;
    }
    default: break;
    }
    // The editors and windows opened above run modally: the tree may have been rebuilt meanwhile
    // (the project left), and then its node is gone.
    if (keepNode && node.isValid()) {
        SelectNode(node);
        FTree->setFocus(Qt::OtherFocusReason);
    } else if (Plan.ReselectPanelNode && node.isValid()) {
        ReselectPanelNode(node);
    }
}

bool TMainWindowProject::NodeOpensWindow(const QModelIndex &Node)
{
    const std::optional<int> code = Node.isValid() ? NodeCode(Node) : std::nullopt;
    return code && OpensWindow(PlanNodeView(*code, PanelModel, EditionCode).Action);
}

void TMainWindowProject::ReselectPanelNode(const QModelIndex &Node)
{
    const QModelIndex panelNode = PanelNodeOf(Node);
    if (!panelNode.isValid())
        return;
    // As after a refused click: the click that opened the editor may still be handled, and would
    // leave its own node highlighted with the panel's node current.
    ReturnToNode(panelNode);
    if (TTovraPanel *panel = FPanels.CurrentTovraPanel())
        ShowObject(&panel->Panel());
}

void TMainWindowProject::FillList(QListWidget *List, const std::vector<TPropBase *> &Objects, const QStringList &Texts)
{
    if (!List)
        return;
    const int row = List->currentRow();
    List->clear();
    for (size_t i = 0; i < Objects.size(); ++i)
        List->addItem(Texts.value(int(i)));
    if (row >= 0 && row < List->count())
        List->setCurrentRow(row);
}

// ---- Showing objects ----

void TMainWindowProject::ApplyVisitorReadOnly(TPropBase *Object) const
{
    if (Object && CurrentAuthority() >= TAuthority::Operator)
        Object->SetAllReadOnly();
}

void TMainWindowProject::ShowObject(TPropBase *Object)
{
    ApplyVisitorReadOnly(Object);
    FInspector->Inspect(Object);
    FInspector->show();
}

void TMainWindowProject::HideInspector()
{
    FInspector->Inspect(nullptr);
    FInspector->hide();
}

void TMainWindowProject::InspectObject(bool Add, QWidget *Control, TPropBase *Object)
{
    ApplyVisitorReadOnly(Object);
    if (Add) {
        if (!FInspector->AddToSelection(Object)) {
            FTree->selectionModel()->clearSelection();
            QApplication::beep();
        }
    } else {
        FInspector->Inspect(Object);
    }
    if (Control)
        FInspector->MarkControl(Control);
    FInspector->show();
}

void TMainWindowProject::InspectListSelection(QListWidget *List, const std::vector<TPropBase *> &Objects)
{
    if (!List)
        return;
    QList<int> rows;
    for (const QListWidgetItem *item : List->selectedItems())
        rows << List->row(item);
    std::sort(rows.begin(), rows.end());
    const auto object = [&](int Row) { return Row >= 0 && Row < int(Objects.size()) ? Objects[size_t(Row)] : nullptr; };
    if (rows.size() > 1) {
        ApplyVisitorReadOnly(object(rows.first()));
        FInspector->Inspect(object(rows.first()));
        for (int i = 1; i < rows.size(); ++i) {
            ApplyVisitorReadOnly(object(rows[i]));
            FInspector->AddToSelection(object(rows[i]));
        }
    } else if (TPropBase *current = object(List->currentRow())) {
        ApplyVisitorReadOnly(current);
        FInspector->Inspect(current);
    }
    FInspector->hide();
    FInspector->show();
}

void TMainWindowProject::PlaceInspector()
{
    const TReplicaPageControl *page = nullptr;
    if (FReplicas->IsBuilt())
        for (const TReplicaPageControl *each : FReplicas->Pages())
            if (each->isVisibleTo(FClient))
                page = each;
    // The canvas is as large as the front, so that the whole front can be scrolled into view.
    FClient->setMinimumSize(page ? page->size() : QSize(0, 0));
    const int total = FClientArea->width() - FClientArea->handleWidth();
    const int front = page ? page->width() + FClientScroll->verticalScrollBar()->sizeHint().width() : 0;
    const TClientSplit split = SplitClientArea(total, front);
    FClientArea->setSizes({split.Front, split.Inspector});
}

void TMainWindowProject::ShowHelpTopic(const QString &Topic)
{
    if (!FInspector || Topic.isEmpty())
        return;
    const QString prefix = TovraFiles ? TovraFiles->LanguagePrefix() : QString();
    FInspector->ShowHelpTopic(QStringLiteral("its:") + BuiltinFolder + prefix +
                              QStringLiteral("Tovra_QORV_EMBED.chm::\\Embedded_Topics\\") + Topic + QStringLiteral(".HTM"));
}

void TMainWindowProject::ShowHelpTopicIn(const QString &Folder, const QString &Topic)
{
    ShowHelpTopic(Folder + Topic);
}

// ---- Panel activation ----

bool TMainWindowProject::ActivatePanel(int PageType)
{
    if (!IsPageControlType(PageType))
        return true;
    const QModelIndex panelNode = PanelNodeOf(SelectedNode());
    const QString name = panelNode.isValid() ? panelNode.data().toString() : QString();
    ShowPanelStatus(name);
    FLoadingPageType = PageType;
    FPanelHelpTopic.clear();
    if (FPanels.CurrentPanel() && FPanels.NeedsLoad(name) && !ConfirmDisconnect())
        return false;
    if (PageType <= 8) {
        // A panel whose save failed stays current; one that did not load is marked.
        if (FPanels.NeedsLoad(name) && !FPanels.LoadConvPanel(PageType, name))
            return StayedOnOpenPanel(name) ? false : MarkUnopenedPanel(panelNode);
        VisiblePages = PageControlName(PageType);
        FPanelHelpTopic = QStringLiteral("Kelm_CONV\\Panel");
        ShowHelpTopic(FPanelHelpTopic);
        if (PageType <= 2)
            ApplyRestoreRule(PageType);
    } else {
        if (FPanels.NeedsLoad(name) && !FPanels.LoadTovraPanel(TPanelType(PageType), name))
            return StayedOnOpenPanel(name) ? false : MarkUnopenedPanel(panelNode);
        VisiblePages = QStringLiteral("pcTovra");
        RefreshTovraPage();
    }
    MarkPanelNode(panelNode, true);
    TPanelBase *panel = FPanels.CurrentPanel();
    if (panel)
        panel->OnErrorMessage = [this](TPanelBase *, const QString &Text) { emit PanelMessage(Text); };
    if (!VisiblePages.isEmpty()) {
        UpdateReportMenus();
        TReplicaPageControl *page = FReplicas->Page(VisiblePages);
        if (page && !page->isVisible()) {
            page->move(0, 0);
            HideAllPages();
            page->show();
            PlaceInspector();
            FInspector->Inspect(nullptr);
            if (EditionCode < 3) {
                FModem->move(0, FClient->height() - FModem->height() - 5);
                FModem->show();
                FModem->raise();
            }
        }
    }
    return true;
}

bool TMainWindowProject::MarkUnopenedPanel(const QModelIndex &PanelNode)
{
    // The other panels stay usable; nothing of another panel stays on screen as if it were this one.
    HideAllPages();
    VisiblePages.clear();
    FInspector->Inspect(nullptr);
    MarkPanelNode(PanelNode, false);
    StatusText(QStringLiteral(" ") + Formatted(QStringLiteral("Cannot open panel %s"), PanelNode.data().toString()));
    return true;
}

void TMainWindowProject::NacZoneChanged(TPanelBase &Panel)
{
    if (&Panel != FPanels.CurrentPanel())
        return;
    const QModelIndex panelNode = PanelNodeOf(SelectedNode());
    if (!panelNode.isValid() || FPanels.NeedsLoad(panelNode.data().toString()))
        return;
    ActivatePanel(int(Panel.GetModel()));
}

void TMainWindowProject::MarkPanelNode(const QModelIndex &PanelNode, bool Opened)
{
    if (!PanelNode.isValid())
        return;
    FModel->setData(PanelNode, Opened ? QVariant() : QVariant(QColor(Qt::gray)), Qt::ForegroundRole);
    FModel->setData(PanelNode, Opened ? QVariant() : QVariant(Formatted(QStringLiteral("Cannot open panel %s"), PanelNode.data().toString())),
                    Qt::ToolTipRole);
}

void TMainWindowProject::RefreshTovraPage()
{
    TTovraPanel *panel = FPanels.CurrentTovraPanel();
    if (!panel)
        return;
    if (auto *group = FReplicas->Find<QGroupBox>(QStringLiteral("rgTovraConnectionMethod"))) {
        const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
        const int method = int(panel->Panel().Connection_Type());
        if (method >= 0 && method < buttons.size()) {
            const QSignalBlocker block(buttons[method]);
            buttons[method]->setChecked(true);
        }
    }
    if (QWidget *loop2 = FReplicas->Control(QStringLiteral("gbTovraDeviceLoop2")))
        loop2->setVisible(panel->LoopCount() == 2);
    // A NAC class change activates the panel again: the NACs a class A pair takes over go.
    ShowNacPictures(*FReplicas, RefreshNacPictures(*panel));
}

void TMainWindowProject::ApplyRestoreRule(int PageType)
{
    auto *kelm = dynamic_cast<TConvPanel *>(FPanels.CurrentPanel());
    if (!kelm)
        return;
    const int model = KelmDialerModel(*kelm);
    const QModelIndex panelNode = PanelNodeOf(SelectedNode());
    const QModelIndex restore = FModel->index(3, 0, FModel->index(2, 0, FModel->index(4, 0, panelNode)));
    TReplicaPageControl *page = FReplicas->PageForType(PageType);
    auto *dialer = page ? page->findChild<TReplicaPageControl *>(page->objectName() + QStringLiteral("Dialer")) : nullptr;
    const QString restoreTab = page ? QStringLiteral("ts%1DialerRestore").arg(page->objectName().mid(2)) : QString();
    if (model == 0 || model == 1) {
        if (restore.isValid())
            FModel->setData(restore, model == 0 ? Tx("Restore") : QString());
        if (dialer && page->isVisible())
            dialer->SetSheetVisible(restoreTab, model == 0);
    }
}

bool TMainWindowProject::MayShowNode(const QModelIndex &Node)
{
    if (!Node.isValid())
        return true;
    // Asked before anything changes: until the user has answered, the page, the inspector and the
    // status bar go on showing what is current, and No leaves all of it as it was.
    const QModelIndex panelNode = PanelNodeOf(Node);
    const QString name = panelNode.isValid() ? panelNode.data().toString() : QString();
    FRefusedNode = QPersistentModelIndex();
    if (FJobGuard && !FJobGuard->LetGoOfJobPanel(name)) {
        FRefusedNode = Node;
        KeepPreviousNode();
        return false;
    }
    // The open panels go for another panel or a project, region or site node.
    if (!FPanels.CurrentPanel() || (panelNode.isValid() && !FPanels.NeedsLoad(name)))
        return true;
    if (!ConfirmDisconnect()) {
        FRefusedNode = Node;
        return false;
    }
    FLeaveConfirmed = true;
    return true;
}

bool TMainWindowProject::ConfirmDisconnect()
{
    // The dispatcher asked before it changed anything.
    if (FLeaveConfirmed)
        return true;
    if (FSession && FSession->SessionDisconnecting()) {
        if (Prompter())
            Prompter()->Information(MessageCaption(), Tx("Trying to disconnect. Please Wait..."));
        KeepPreviousNode();
        return false;
    }
    if (!SessionConnected())
        return true;
    const TJobQuestion question(Tx("Do you want to disconnect from communication?"));
    if (question.Yes()) {
        StartDisconnect();
        return true;
    }
    KeepPreviousNode();
    return false;
}

void TMainWindowProject::KeepPreviousNode() { ReturnToNode(PreviousNode); }

void TMainWindowProject::ReturnToNode(const QPersistentModelIndex &Node, bool ShowNow)
{
    const auto reselect = [this, Node] {
        if (!Node.isValid())
            return;
        FBuilding = true;
        FTree->selectionModel()->setCurrentIndex(Node, QItemSelectionModel::ClearAndSelect);
        FBuilding = false;
    };
    if (ShowNow && Node.isValid())
        SelectNode(Node);
    else
        reselect();
    // The click or key that asked is still being handled: it highlights its node once the question
    // has returned. Once it has, the node is selected again and shown as it was (its page and
    // inspector), so that what the user sees is what the commands act on; unless another node has
    // been chosen since.
    QMetaObject::invokeMethod(
        this,
        [this, Node, reselect] {
            if (!Node.isValid() || FTree->currentIndex() != Node)
                return;
            reselect();
            ShowNodeView();
        },
        Qt::QueuedConnection);
}

void TMainWindowProject::ShowAllPages(bool Visible) { FReplicas->ShowAll(Visible); }

void TMainWindowProject::UpdateReportMenus()
{
    ApplyMenuState(FWindow, ReportMenusFor(FPanels.CurrentAddressable(), EditionCode));
}

void TMainWindowProject::StatusText(const QString &Text) { FWindow.statusBar()->showMessage(Text); }

void TMainWindowProject::ShowPanelStatus(const QString &Name)
{
    StatusText(QStringLiteral(" ") + Tx("PANEL") + QStringLiteral(":  ") + Name);
}

// ---- The workspace's questions ----

bool TMainWindowProject::SessionConnected() { return FSession && FSession->SessionConnected(); }

void TMainWindowProject::StartDisconnect()
{
    if (FSession)
        FSession->DisconnectSession();
}

bool TMainWindowProject::SaveAndCloseOpenPanels() { return !FLeaving || FLeaving->LeaveOpenPanels(); }

INodeWindows &TMainWindowProject::NodeWindowsFor(const char *What) const
{
    if (!FNodeWindows)
        NotAvailable(What);
    return *FNodeWindows;
}

void TMainWindowProject::OpenRelationEditor(TRelationEditor Editor)
{
    NodeWindowsFor(RelationEditorName(Editor)).OpenRelationEditor(Editor);
}

// ---- What the view does when a panel was loaded ----

void TMainWindowProject::CurrentPanelLoaded(TPanelBase &Panel)
{
    const bool tovra = dynamic_cast<TTovraPanel *>(&Panel) != nullptr;
    HelpTopicFolder = tovra ? QStringLiteral("Tovra\\")
                      : dynamic_cast<TConvPanel *>(&Panel) ? QStringLiteral("Kelm_CONV\\")
                                                           : QStringLiteral("Kelm_PLUS\\");
    DisplayLine1Label = FReplicas->DisplayLabel(FLoadingPageType, EditionCode, 1);
    DisplayLine2Label = FReplicas->DisplayLabel(FLoadingPageType, EditionCode, 2);
    TPropBanner &banner = Panel.Banner();
    if (DisplayLine1Label)
        DisplayLine1Label->setText(banner.Line_1());
    if (DisplayLine2Label)
        DisplayLine2Label->setText(banner.Line_2());
    banner.OnLineChange = [this](int Index, const QString &Text) {
        if (QLabel *label = Index == 1 ? DisplayLine1Label : Index == 2 ? DisplayLine2Label : nullptr)
            label->setText(Text);
    };
}

void TMainWindowProject::TovraPanelLoaded()
{
    if (QAction *tools = FindMenuItem(FWindow, QStringLiteral("mnuTool")))
        tools->setEnabled(true);
    if (auto *connect = FReplicas->Find<QAbstractButton>(QStringLiteral("btnConnect")))
        connect->setText(Tx("Connect"));
}

// ---- Handlers ----

void TMainWindowProject::fcTVProjectClick()
{
    const QModelIndex node = SelectedNode();
    // A click on the node that was already selected brings back what a command took from the
    // inspector.
    const bool inspectorEmpty = FInspector && (!FInspector->isVisible() || !FInspector->CurrentObject());
    const bool again = std::exchange(FPressedOnSelected, false) && inspectorEmpty;
    if (node.isValid() && !FormWaiting && (FModel->rowCount(node) == 0 || again))
        ShowNodeView();
}

void TMainWindowProject::fcTVProjectMouseUp(const QPoint &Pos)
{
    guarded(QString(), [&] {
        const QModelIndex node = FTree->indexAt(Pos);
        // The press of a click has chosen its node already, asking whatever leaving the node shown
        // asks. Where the user stayed, the click is over: no second question, and no menu, which
        // would be the node's that stayed and not the one clicked.
        const bool refused = std::exchange(FRefusedNode, QPersistentModelIndex()) == node;
        if (node.isValid()) {
            if (refused && FTree->currentIndex() != node)
                return;
            SelectNode(node);
            if (FTree->currentIndex() != node)
                return;
        }
        ApplyMenuState(FWindow, PopupMenuFor(node.isValid() ? std::optional<int>(NodeKind(node)) : std::nullopt,
                                             CurrentAuthority(), FPanels.CurrentAddressable()));
        if (!node.isValid())
            return;
        if (PanelNodeOf(node).isValid() && FPanels.CurrentPanel()) {
            if (dynamic_cast<TConvPanel *>(FPanels.CurrentPanel()))
                HelpTopicFolder = QStringLiteral("Kelm_CONV\\");
            else if (dynamic_cast<TBromPanel *>(FPanels.CurrentPanel()))
                HelpTopicFolder = QStringLiteral("Kelm_PLUS\\");
        }
        if (auto *popup = FWindow.findChild<QMenu *>(QStringLiteral("PopupMenuAdd")))
            popup->popup(FTree->viewport()->mapToGlobal(Pos));
    });
}

void TMainWindowProject::pcTovraChange(int Index)
{
    FDragger->StopDrag();
    if (FDispatching)
        return;
    guarded(QString(), [&] {
        if (EventNotifications)
            EventNotifications->hide();
        const int tag = SheetTag(FReplicas->Tovra()->widget(Index));
        if (tag >= 0)
            SelectPanelNode(tag, false);
        RefreshTovraPage();
    });
}

void TMainWindowProject::fcLabelDisplayClick(QLabel *Label)
{
    guarded(QString(), [&] {
        if (FRecorder && FRecorder->MacroRecording()) {
            FRecorder->RecordDisplayLine(*Label);
            return;
        }
        if (TPanelBase *panel = FPanels.CurrentPanel())
            InspectObject(false, nullptr, &panel->Banner());
    });
}

void TMainWindowProject::fcBtnTovraDevicesConfigureClick()
{
    guarded(QString(), [this] { NodeWindowsFor("The loop device window").OpenLoopDeviceWindow(); });
}

void TMainWindowProject::mnuUsersClick()
{
    guarded(QString(), [this] {
        if (!FUserManager)
            NotAvailable("The user manager");
        FUserManager->OpenUserManager();
    });
}

void TMainWindowProject::mnuExitClick() { FWindow.close(); }

void TMainWindowProject::mnuAboutClick()
{
    guarded(QString(), [this] {
        TAboutBox box(&FWindow);
        box.exec();
    });
}

void TMainWindowProject::DockHelpPane(TFormWebHelp *Pane)
{
    if (FDockedPane || !Pane)
        return;
    FHelpDesc->clear();
    const int splitterRight = FProjViewer->mapToGlobal(QPoint(FProjViewer->width(), 0)).x();
    const QRect pane = Pane->isWindow() ? Pane->frameGeometry() : QRect(Pane->mapToGlobal(QPoint(0, 0)), Pane->size());
    if (pane.left() >= splitterRight) {
        FHelpPanel->hide();
        return;
    }
    FPaneBounds = pane;
    FHelpPanel->show();
    const int treeHeight = FProjViewer->height() / 2 - FHelpDesc->height();
    FProjSplitter->setSizes({treeHeight, FProjSplitter->height() - treeHeight});
    Pane->setParent(FDockPanel);
    FDockPanel->layout()->addWidget(Pane);
    Pane->show();
    FHelpDesc->setText(Pane->windowTitle());
    FDockedPane = Pane;
}

void TMainWindowProject::pnlHelpDescClick()
{
    if (!FDockedPane)
        return;
    TFormWebHelp *pane = FDockedPane;
    FDockedPane = nullptr;
    FDockPanel->layout()->removeWidget(pane);
    pane->setParent(FInspector, Qt::Tool);
    pane->setGeometry(FPaneBounds);
    pane->move(FPaneBounds.left(), FProjViewer->mapToGlobal(QPoint(0, FProjViewer->height() / 2)).y());
    pane->show();
    FHelpPanel->hide();
}

} // namespace qorv

#include "moc_MainWindowProject.cpp"
