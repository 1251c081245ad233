/*
 * Turns clicks on the replicas' tabs, controls and event lists into tree selections and inspector
 * contents, and shows on the pages what a panel's rules report. ConnectReplica wires each replica
 * once it is built: tab bars and lists through signals, the other controls through an event filter
 * that looks them up in FWatched. The handlers work on the current panel, and those that fill or
 * inspect something first compare its CurrentModel with the replica they were called for. Names
 * travel the other way, from a changed property to the caption of the tree node.
 */
#include "ui/windows/MainWindowConvPages.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include "ui/tree/ProjectTreeModel.h"
#include <QTabBar>

#include "foundation/Common.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "projects/PropStorageItem.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/Prompter.h"
#include "ui/conventional/BromRules.h"
#include "ui/conventional/KelmRules.h"
#include "ui/conventional/PanelRuleNotices.h"
#include "ui/conventional/TovraPanelRules.h"
#include "ui/tree/NodeViewObjects.h"
#include "ui/tree/ProjectTreeBuilder.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MainWindowTovraPages.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {

namespace {

// The lists refilled together when a panel is bound or its dialer model changes. DialerPageChange
// refills a single list, and leaves Restore out.
constexpr TViewObject KelmLists[] = {TViewObject::SystemEvents, TViewObject::IDCEvents, TViewObject::NACEvents,
                                     TViewObject::RestoreEvents};

// The list a Dialer sub-tab shows ("tsKelmADialerSystem" ...); None for the other sub-tabs.
TViewObject ListOfSheet(const QString &Sheet)
{
    // Only the end of the name is compared, so the model letter before it does not matter:
    // "tsKelmADialerNAC" and "tsKelmBDialerNAC" both give NACEvents.
    if (Sheet.endsWith(QLatin1String("DialerSystem")))
        return TViewObject::SystemEvents;
    if (Sheet.endsWith(QLatin1String("DialerIDC")))
        return TViewObject::IDCEvents;
    if (Sheet.endsWith(QLatin1String("DialerNAC")))
        return TViewObject::NACEvents;
    if (Sheet.endsWith(QLatin1String("DialerRestore")))
        return TViewObject::RestoreEvents;
    return TViewObject::None;
}

// Replaces the texts but keeps the current row by position, not by text. A null list is accepted,
// because a replica need not have every list.
void FillList(QListWidget *List, const QStringList &Texts)
{
    if (!List)
        return;
    const int row = List->currentRow();
    List->clear();
    List->addItems(Texts);
    // clear() has dropped the current row. With row 4 remembered and only three new texts, 4 < 3
    // fails and the list stays without a current row.
    if (row >= 0 && row < List->count())
        List->setCurrentRow(row);
}

// Tells on which half of a click a handler runs: true for the press, false for the release.
// eventFilter compares this with the event it got, so each click acts once.
bool ActsOnPress(TConvHandler Handler)
{
    switch (Handler) {
    case TConvHandler::IDCZoneMouseDown:
    case TConvHandler::NACMouseDown:
    case TConvHandler::AccountMouseDown:
    case TConvHandler::DialerMouseDown:
    case TConvHandler::DialerAdvanceConfigurationMouseDown: return true;
    default: return false;
    }
}

} // namespace

TMainWindowConvPages::TMainWindowConvPages(TMainWindowProject &View, TFormObjectInspector *Inspector)
    : QObject(&View), FView(View), FInspector(Inspector), FRuleNotices(new TPanelRuleNotices(this))
{
    FView.Replicas().WhenBuilt(this, [this] {
        for (int model = 0; model < ConvModelCount; ++model)
            ConnectReplica(model);
    });
    connect(&FView.Workspace(), &TWorkspace::PanelLoaded, this, &TMainWindowConvPages::BindPanelRules);
    connect(FRuleNotices, &TPanelRuleNotices::InspectorRefreshDue, this, &TMainWindowConvPages::InspectorRefreshDue);
    connect(FRuleNotices, &TPanelRuleNotices::PanelRenamed, this, &TMainWindowConvPages::PanelRenamed);
    connect(FRuleNotices, &TPanelRuleNotices::DialerModelChanged, this, &TMainWindowConvPages::DialerModelChanged);
    connect(FRuleNotices, &TPanelRuleNotices::TovraEventsChanged, this, &TMainWindowConvPages::RefillTovraEvents);
    connect(&FView, &TMainWindowProject::StorageItemShown, this, [this](TPropBase &Item) {
        // The project's items may outlive the pages.
        Item.OnValidate = [self = QPointer(this), &Item](const void *, const QString &Name) {
            // With the pages gone the answer is true, which is also what OnStorageItemChanged
            // returns in every case.
            return self ? self->OnStorageItemChanged(Item, Name) : true;
        };
    });
}

// Needs the replica's controls to exist, since all of them are looked up by name; a model without
// a page is passed over. Meant to run once per built replica, because a second run would double
// the signal connections.
void TMainWindowConvPages::ConnectReplica(int Model)
{
    TReplicaPageControl *page = Page(Model);
    if (!page)
        return;
    // A click on a tab navigates; a tab brought forward by the node view only refreshes the page.
    connect(page->tabBar(), &QTabBar::tabBarClicked, this, [this, Model](int Index) { PageChange(Model, Index); });
    connect(page, &QTabWidget::currentChanged, this, [this, Model, page](int Index) {
        // Only the sheet whose name ends in "Peripherals" needs work here, as it shows what the
        // panel reported last. This also runs when code, not the user, switches the tab.
        if (QWidget *sheet = page->widget(Index); sheet && sheet->objectName().endsWith(QLatin1String("Peripherals")))
            guarded(QString(), [&] { RefreshRemoteModules(Model); });
    });
    if (TReplicaPageControl *dialer = DialerPage(Model))
        connect(dialer->tabBar(), &QTabBar::tabBarClicked, this, [this, Model](int Index) { DialerPageChange(Model, Index); });
    for (const auto &[name, action] : ConvControlTable(Model)) {
        // Event lists answer to itemClicked, which comes after the list has updated its selection;
        // the event filter would act too early for that. They therefore never enter FWatched.
        if (action.Handler == TConvHandler::EventsClick) {
            if (QListWidget *list = EventList(Model, action.List))
                connect(list, &QListWidget::itemClicked, this, [this, Model, List = action.List] { EventsClick(Model, List); });
            continue;
        }
        if (QWidget *control = FView.Replicas().Control(name)) {
            FWatched[control] = {Model, action};
            control->installEventFilter(this);
            // The map is keyed by address. Without this a later object at the same address would
            // be taken for the old control.
            connect(control, &QObject::destroyed, this, [this, control] { FWatched.erase(control); });
        }
    }
    // The Brom lists take their texts from the list kind alone, so filling them once is enough.
    // The Kelm lists depend on the current panel and are left to FillKelmEventList.
    if (!IsKelmModel(Model))
        for (TViewObject list : {TViewObject::SystemEvents, TViewObject::IDCEvents, TViewObject::NACEvents})
            FillList(EventList(Model, list), BromEventListItems(list));
}

TReplicaPageControl *TMainWindowConvPages::Page(int Model) const
{
    return FView.Replicas().Page(QStringLiteral("pc") + ConvModelName(Model));
}

// The dialer's sub-tabs are a page control nested in the replica's page and named after it with
// "Dialer" appended. The result is null when the page or the nested control does not exist.
TReplicaPageControl *TMainWindowConvPages::DialerPage(int Model) const
{
    TReplicaPageControl *page = Page(Model);
    return page ? page->findChild<TReplicaPageControl *>(page->objectName() + QStringLiteral("Dialer")) : nullptr;
}

QListWidget *TMainWindowConvPages::EventList(int Model, TViewObject List) const
{
    return FView.Replicas().Find<QListWidget>(ConvEventListName(Model, List));
}

// Maps the panel type to the replica's number by its distance from the first type of the family,
// so the A, B and C types of a family must stay consecutive. BromB, for example, gives 3 + 1 = 4.
int TMainWindowConvPages::CurrentModel(bool OwnReplica) const
{
    TPanelBase *panel = const_cast<TMainWindowProject &>(FView).Panels().CurrentPanel();
    if (!dynamic_cast<TConvPanel *>(panel) && !dynamic_cast<TBromPanel *>(panel))
        return -1;
    const int type = int(panel->GetModel());
    if (type >= int(TPanelType::KelmA) && type <= int(TPanelType::KelmC))
        return type - int(TPanelType::KelmA);
    if (type >= int(TPanelType::BromA) && type <= int(TPanelType::BromC))
        return 3 + type - int(TPanelType::BromA);
    // TarnA-C and DuntA-C are shown on the Brom replicas.
    const bool borrowed = (type >= int(TPanelType::TarnA) && type <= int(TPanelType::TarnC)) ||
                          (type >= int(TPanelType::DuntA) && type <= int(TPanelType::DuntC));
    // The remainder folds both borrowed families onto 3 to 5: TarnC gives 3 + 2 % 3 = 5. For the
    // Dunt types this holds only while DuntA lies a multiple of three after TarnA.
    return borrowed && !OwnReplica ? 3 + (type - int(TPanelType::TarnA)) % 3 : -1;
}

bool TMainWindowConvPages::eventFilter(QObject *Watched, QEvent *Event)
{
    // Only single presses and releases are examined; every other event, double clicks included,
    // goes the normal way.
    const bool press = Event->type() == QEvent::MouseButtonPress;
    if (!press && Event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(Watched, Event);
    const auto found = FWatched.find(Watched);
    if (found == FWatched.end())
        return QObject::eventFilter(Watched, Event);
    // A copy, because the click may lead to the control's destruction, which erases the map entry,
    // and PassOn is still read afterwards.
    const TWatched watched = found->second;
    // For IDCZoneMouseDown the press acts and the release does nothing; for a handler outside
    // ActsOnPress it is the reverse.
    if (watched.Action.Handler != TConvHandler::Ignore && press == ActsOnPress(watched.Action.Handler))
        ControlClicked(watched.Model, watched.Action, static_cast<QMouseEvent *>(Event)->modifiers());
    // Both halves of the click are swallowed unless PassOn is set, also the half that triggered
    // nothing, so the control never sees a release without its press.
    return !watched.Action.PassOn;
}

// ---- The handler family ----

void TMainWindowConvPages::PageChange(int Model, int Index)
{
    guarded(ConvHandlerName(Model, TConvHandler::PageChange) + QLatin1Char(' '), [&] {
        TReplicaPageControl *page = Page(Model);
        // The tab bar reports index -1 for a click beside the tabs; widget() then gives null and
        // nothing happens.
        QWidget *sheet = page ? page->widget(Index) : nullptr;
        if (!sheet)
            return;
        // tabBarClicked arrives before the tab bar has switched by itself, so the page is brought
        // forward here before the node is selected.
        page->setCurrentIndex(Index);
        // A negative tag means the sheet has no node of its own; the tab still changes and its
        // help is still shown.
        if (const int tag = SheetTag(sheet); tag >= 0)
            FView.SelectPanelNode(tag, false);
        // The tab's page in the help of the current panel's family.
        FView.ShowHelpTopicIn(HelpTopicFolder, page->tabText(Index));
    });
}

void TMainWindowConvPages::DialerPageChange(int Model, int Index)
{
    guarded(ConvHandlerName(Model, TConvHandler::DialerPageChange) + QLatin1Char(' '), [&] {
        TReplicaPageControl *dialer = DialerPage(Model);
        QWidget *sheet = dialer ? dialer->widget(Index) : nullptr;
        if (!sheet)
            return;
        dialer->setCurrentIndex(Index);
        const TViewObject list = ListOfSheet(sheet->objectName());
        // The list is refilled before the node is selected, so that the sub-tab does not come up
        // with texts of an earlier dialer model.
        if (IsKelmModel(Model) && list != TViewObject::None && list != TViewObject::RestoreEvents)
            FillKelmEventList(Model, list);
        if (const int tag = SheetTag(sheet); tag >= 0)
            FView.SelectPanelNode(tag, false);
        if (Model == 1 && FInspector)
            FInspector->show();
    });
}

void TMainWindowConvPages::ControlClicked(int Model, const TConvControlAction &Action, Qt::KeyboardModifiers Modifiers)
{
    guarded(ConvHandlerName(Model, Action.Handler) + QLatin1Char(' '), [&] {
        // A control without a code has no node to lead to.
        if (!Action.Code)
            return;
        bool add = false;
        if (Action.Handler == TConvHandler::AccountMouseDown) {
            add = Modifiers.testFlag(Qt::ControlModifier);
            // MultiSelect is set before the selection changes, so whatever runs on that change
            // already sees it. Ctrl+click on an account adds to the selection, a plain click
            // replaces it; handlers not named here leave the flag as it was.
            FView.MultiSelect = add;
        } else if (Action.Handler == TConvHandler::IDCZoneMouseDown || Action.Handler == TConvHandler::NACMouseDown) {
            FView.MultiSelect = false;
        }
        FView.SelectPanelNode(*Action.Code, add);
    });
}

void TMainWindowConvPages::EventsClick(int Model, TViewObject List)
{
    guarded(ConvHandlerName(Model, TConvHandler::EventsClick, List) + QLatin1Char(' '), [&] {
        TPanelBase *panel = FView.Panels().CurrentPanel();
        QListWidget *list = EventList(Model, List);
        // CurrentModel(false) lets the Tarn and Dunt panels through, which are shown on the Brom
        // replicas. A click on a replica that does not belong to the current panel is dropped.
        if (!panel || !list || CurrentModel(false) != Model)
            return;
        // The NAC and Restore lists of a Kelm replica take turns.
        const TViewObject other = List == TViewObject::NACEvents     ? TViewObject::RestoreEvents
                                  : List == TViewObject::RestoreEvents ? TViewObject::NACEvents
                                                                       : TViewObject::None;
        if (QListWidget *twin = IsKelmModel(Model) && other != TViewObject::None ? EventList(Model, other) : nullptr) {
            twin->clearSelection();
            // Clearing the selection alone would leave a current row behind, and FillList would
            // bring it back at the next refill.
            twin->setCurrentRow(-1);
        }
        FView.InspectListSelection(list, ConvEventListObjects(*panel, List));
    });
}

void TMainWindowConvPages::FillKelmEventList(int Model, TViewObject List)
{
    TPanelBase *panel = FView.Panels().CurrentPanel();
    if (!IsKelmModel(Model) || CurrentModel() != Model || !panel)
        return;
    // The texts are made from the same ConvEventListObjects call that EventsClick hands to the
    // inspector; a change to one side has to be matched on the other.
    FillList(EventList(Model, List), ConvEventListTexts(*panel, List, ConvEventListObjects(*panel, List)));
}

void TMainWindowConvPages::RefreshRemoteModules(int Model)
{
    auto *panel = dynamic_cast<TConvFamilyPanel *>(FView.Panels().CurrentPanel());
    // Called without false, CurrentModel gives -1 for Tarn and Dunt panels, so their visits leave
    // the pictures alone.
    if (!panel || CurrentModel() != Model)
        return;
    for (const TRemoteModuleState &module : RemoteModuleStates(Model, panel->RemoteModule())) {
        // A module shows either its picture or its state text: Present makes the picture visible
        // and hides the label, and the reverse.
        if (QWidget *picture = FView.Replicas().Control(module.Picture))
            picture->setVisible(module.Present);
        if (auto *state = FView.Replicas().Find<QLabel>(RemoteModuleStateName(module.Picture))) {
            state->setText(module.Text);
            state->setVisible(!module.Present);
        }
    }
}

void TMainWindowConvPages::RefreshReplica(TPanelBase &Panel)
{
    if (&Panel != FView.Panels().CurrentPanel())
        return;
    if (const int model = CurrentModel(); model >= 0)
        RefreshRemoteModules(model);
}

// ---- Validate callbacks ----

void TMainWindowConvPages::BindPanelRules(TPanelBase &Panel)
{
    // Every panel gets its rules bound here, but the pages below are filled from the current
    // panel, not from Panel. A Tovra panel returns early, having no conventional replica to fill.
    const TPanelRuleHost host{FRuleNotices};
    if (auto *kelm = dynamic_cast<TConvPanel *>(&Panel)) {
        TKelmRules::Bind(*kelm, host);
    } else if (auto *brom = dynamic_cast<TBromPanel *>(&Panel)) {
        TBromRules::Bind(*brom, host);
    } else if (auto *tovra = dynamic_cast<TTovraPanel *>(&Panel)) {
        TTovraPanelRules::Bind(*tovra, host);
        return;
    }
    const int model = CurrentModel();
    if (model < 0)
        return;
    if (IsKelmModel(model))
        for (TViewObject list : KelmLists)
            FillKelmEventList(model, list);
    RefreshRemoteModules(model);
}

bool TMainWindowConvPages::OnStorageItemChanged(TPropBase &Item, const QString &Name)
{
    guarded(QString(), [&] {
        auto *storage = dynamic_cast<TPropStorageItem *>(&Item);
        const QModelIndex node = FView.SelectedNode();
        // nkPart stands for "nothing selected": it is none of the three kinds accepted below, so
        // the change is ignored.
        const int kind = node.isValid() ? NodeKind(node) : nkPart;
        if (!storage || Name != QLatin1String("ItemName") || (kind != nkProject && kind != nkRegion && kind != nkSite))
            return;
        // The caption follows the name the project keeps, once the store has taken or refused the
        // new one: a refused name is never shown.
        QMetaObject::invokeMethod(
            this,
            [this, node = QPersistentModelIndex(node), kind] {
                // Run from the event loop: a node whose item the store no longer has throws here.
                guarded(QString(), [&] {
                    // The project may have been closed, or the node removed, between the change
                    // and this queued call; a persistent index turns invalid when its row goes.
                    TPropProject *project = FView.Workspace().Project();
                    if (!node.isValid() || !project || !project->IsOpen())
                        return;
                    const TNodeIndexes at = NodeIndexes(node);
                    const QString item = QStringLiteral("ItemName");
                    FView.TreeModel()->setData(node, kind == nkProject  ? project->GetProjectProperty(item)
                                                     : kind == nkRegion ? project->GetRegionProperty(at.Region, item)
                                                                        : project->GetSiteProperty(at.Region, at.Site, item));
                });
            },
            Qt::QueuedConnection);
    });
    // The change is never refused here; the name is only read back later.
    return true;
}

void TMainWindowConvPages::PanelRenamed(const QString &Name)
{
    // The selection may be a node below the panel, whereas the caption belongs to the panel's own
    // node.
    const QModelIndex node = PanelNodeOf(FView.SelectedNode());
    if (!node.isValid())
        return;
    FView.TreeModel()->setData(node, Name);
    FRenamedNode = node;
}

void TMainWindowConvPages::DialerModelChanged()
{
    const int model = CurrentModel();
    // Also ends the call when no conventional panel is current, where model is -1.
    if (!IsKelmModel(model))
        return;
    for (TViewObject list : KelmLists)
        FillKelmEventList(model, list);
    FView.ApplyRestoreRule(model);
}

void TMainWindowConvPages::RefillTovraEvents()
{
    if (TTovraPanel *panel = FView.Panels().CurrentTovraPanel())
        FillTovraEventsList(FView.Replicas().Find<QListWidget>(QStringLiteral("lbTovraEvents")), *panel);
}

} // namespace qorv

#include "moc_MainWindowConvPages.cpp"
