#include "ui/windows/MainWindowProject.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QListWidget>
#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeView>

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "panels/ConvPanel.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "properties/Conversions.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/JobQuestion.h"
#include "ui/Prompter.h"
#include "ui/addressable/TovraPagesLogic.h"
#include "ui/conventional/ConvReplicaNav.h"
#include "ui/tree/NodeViewObjects.h"
#include "ui/tree/ProjectTreeModel.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/MainWindowTovraPages.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {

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

} // namespace qorv
