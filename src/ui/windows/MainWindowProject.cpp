#include "ui/windows/MainWindowProject.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/controls/ElidedTextTips.h"
#include "panels/TovraPanel.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/ClientSplit.h"
#include "ui/SeamRegistry.h"
#include "ui/tree/ProjectTreeModel.h"
#include "ui/windows/replicas/ReplicaBuilders.h"
#include "ui/windows/replicas/ReplicaDragging.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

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

} // namespace

TMainWindowProject::TMainWindowProject(QMainWindow &Window, TWorkspace &Workspace, TFormObjectInspector *Inspector,
                                       TSeamRegistry &Seams)
    : FWindow(Window), FWorkspace(Workspace), FPanels(Workspace.Panels()), FInspector(Inspector), FLoadingNotice(Window)
{
    FWorkspace.Ask(this);
    // First among the listeners: the others find the display lines and the menus as the panel has them.
    connect(&FWorkspace, &TWorkspace::PanelLoaded, this, &TMainWindowProject::CurrentPanelLoaded);
    connect(&FWorkspace, &TWorkspace::TovraPanelLoaded, this, &TMainWindowProject::TovraPanelLoaded);
    BuildLayout();
    ConnectReplicas();
    if (FInspector)
        Publish(Seams, QStringLiteral("inspector.OnHelpDock"), FInspector->OnHelpDock,
                [this](TFormWebHelp *Pane, int &) { FHelpPane->Dock(Pane); });
    ConnectMenus();
    BuildProjectTree(Tx("Project"));
}

TMainWindowProject::~TMainWindowProject()
{
    FWorkspace.Ask(nullptr);
    // An editor still open writes when it loses the focus: not into the panels freed below.
    if (FInspector)
        FInspector->Inspect(nullptr);
}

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

    FHelpPane = std::make_unique<TProjectHelpPane>(*FProjViewer, *FProjSplitter, FInspector, nullptr);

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
    if (auto *label = qobject_cast<QLabel *>(watched)) {
        fcLabelDisplayClick(label);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- What the view asks of the other parts ----

TAuthority TMainWindowProject::CurrentAuthority() const
{
    return FAuthority ? FAuthority->ShownAuthority() : TAuthority::Visitor;
}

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

} // namespace qorv

#include "moc_MainWindowProject.cpp"
