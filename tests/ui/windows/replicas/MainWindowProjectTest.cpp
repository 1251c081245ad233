// The main window's project side: the tree over a real project store, node views and panel
// activation, the replicas and their shared behaviour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QGroupBox>
#include <QLabel>
#include "ui/tree/ProjectTreeModel.h"
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include "MainWindowHarness.h"
#include "ProjectWindowFixture.h"
#include "QStringPrinter.h"
#include "foundation/AtomicFile.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "panels/TovraPanel.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaDragging.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

// A session that stays connected; it records the view's request to end it.
class TConnectedSession : public ISessionControl
{
public:
    // The answer stays true even after DisconnectSession, so Disconnected is the only trace of a
    // request to end the session.
    bool SessionConnected() const override { return true; }
    bool SessionDisconnecting() const override { return false; }
    void DisconnectSession() override { Disconnected = true; }
    bool Disconnected = false;
};

// The loop device window alone, as the node views' windows.
class TLoopDeviceWindowOnly : public INodeWindows
{
public:
    // A call that a test does not expect marks that test as failed but lets it run on, as
    // ADD_FAILURE is not fatal.
    void OpenRelationEditor(TRelationEditor) override { ADD_FAILURE(); }
    void OpenLoopDeviceWindow() override { Opened = true; }
    // This stays false even once Opened is set, so the double never reports a window as already
    // open.
    bool LoopDeviceWindowOpen() const override { return false; }
    void OpenDeviceMap() override { ADD_FAILURE(); }
    bool Opened = false;
};

class MainWindowProject : public test::TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        // Order and types both matter to the tests. PANEL2 stands second, which gives it index 1
        // in the tree. KelmC shows on pcKelmC and TarnA on pcBromA, while RuvoA and RuvoB both
        // load as Tovra panels.
        OpenProject({{TPanelType::KelmC, QStringLiteral("PANEL1")},
                     {TPanelType::RuvoA, QStringLiteral("PANEL2")},
                     {TPanelType::RuvoB, QStringLiteral("PANEL3")},
                     {TPanelType::TarnA, QStringLiteral("PANEL4")}});
    }
};

TEST_F(MainWindowProject, HiddenLevelsGivePanelIndexes)
{
    const QModelIndex node = PanelNode(QStringLiteral("PANEL2"));
    ASSERT_TRUE(node.isValid());
    // The first index is the panel's zero-based place in the project, so the second panel gives 1.
    // Node 9453 below it must give the same three values, since the levels beneath a panel add
    // nothing here.
    EXPECT_EQ(NodeIndexes(node), (TNodeIndexes{1, 0, 0}));
    EXPECT_EQ(NodeIndexes(FindByCode(node, 9453)), (TNodeIndexes{1, 0, 0}));
    EXPECT_EQ(PanelNodeOf(FindByCode(node, 9453)), node);
    // The panel's container is the model's first top-level row, not the panel's direct position in
    // the view.
    EXPECT_EQ(ContainerNodeOf(node), Model().index(0, 0));
}

TEST_F(MainWindowProject, KelmZoneViewActivatesPanelAndAppliesReadOnlyRule)
{
    // Node codes count zones from the last digit: 522 shows zone 3 and 523 shows zone 4.
    Select(QStringLiteral("PANEL1"), 522);
    // The cast gives null for any other panel class, so the assertion checks the loaded type as
    // well as guarding the uses of kelm below.
    auto *kelm = dynamic_cast<TPanelKelmC *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(kelm);
    EXPECT_EQ(Harness.Window().statusBar()->currentMessage(), QStringLiteral(" PANEL:  PANEL1"));
    EXPECT_TRUE(View().Replicas().Page(QStringLiteral("pcKelmC"))->isVisible());
    EXPECT_EQ(Inspector().CurrentObject(), &kelm->IDCZoneAt(3));
    // The class is set on zone 3 before the move to zone 4. After that move zone 4 must refuse
    // edits to Zone_Type yet still accept a Description, so the rule works per property and not on
    // the whole zone.
    kelm->IDCZoneAt(3).SetPropText(QStringLiteral("IDC_Class"), QStringLiteral("A"));
    Select(QStringLiteral("PANEL1"), 523);
    // Same panel: nothing loaded again.
    EXPECT_EQ(View().Panels().CurrentPanel(), kelm);
    EXPECT_EQ(Inspector().CurrentObject(), &kelm->IDCZoneAt(4));
    EXPECT_TRUE(kelm->IDCZoneAt(4).IsReadOnly(QStringLiteral("Zone_Type")));
    EXPECT_FALSE(kelm->IDCZoneAt(4).IsReadOnly(QStringLiteral("Description")));
}

TEST_F(MainWindowProject, TarnANodeLoadsBromAObjectOnBromAPage)
{
    Select(QStringLiteral("PANEL4"));
    // The project lists this panel as TarnA, but the object that holds it is a TPanelBromA, and
    // the page shown follows that object.
    EXPECT_TRUE(dynamic_cast<TPanelBromA *>(View().Panels().CurrentPanel()));
    EXPECT_TRUE(View().Replicas().Page(QStringLiteral("pcBromA"))->isVisible());
    EXPECT_FALSE(View().Replicas().Page(QStringLiteral("pcKelmC"))->isVisible());
}

TEST_F(MainWindowProject, SelectingUnknownCodeChangesNothing)
{
    // A valid node is selected first so that there is a selection to keep when the next code is
    // not found.
    Select(QStringLiteral("PANEL1"), 55);
    const QModelIndex before = View().SelectedNode();
    View().SelectPanelNode(921, false);
    EXPECT_EQ(View().SelectedNode(), before);
    // Code 531 does exist under this panel. Reaching it shows that the same call can move the
    // selection, so the unchanged result for 921 comes from the code being unknown.
    View().SelectPanelNode(531, false);
    EXPECT_EQ(SelectedCode(), 531);
}

TEST_F(MainWindowProject, AddressableFrontAndCmsTabSelectsNode94)
{
    Select(QStringLiteral("PANEL2"));
    TReplicaPageControl *tovra = View().Replicas().Tovra();
    ASSERT_TRUE(tovra->isVisible());
    EXPECT_EQ(tovra->currentWidget()->objectName(), QStringLiteral("tsOrvelPanel"));
    // isVisibleTo asks about the group's state within the page control. PANEL2 has one loop, so
    // the group for loop 2 must be hidden.
    EXPECT_FALSE(View().Replicas().Control(QStringLiteral("gbTovraDeviceLoop2"))->isVisibleTo(tovra));
    QTabBar *bar = tovra->tabBar();
    const int cms = tovra->indexOf(tovra->Sheet(QStringLiteral("tsTovraCMS")));
    // The click goes through the tab bar at the centre of the tab, so the selection of node 94
    // follows from the user's own path and not from a direct call. The index is looked up by
    // sheet, since hidden tabs also count in it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(cms).center());
    EXPECT_EQ(SelectedCode(), 94);
    EXPECT_FALSE(Inspector().isVisible());
}

TEST_F(MainWindowProject, ConnectedSessionAsksBeforeLeavingPanel)
{
    Select(QStringLiteral("PANEL2"));
    TPanelBase *first = View().Panels().CurrentPanel();
    TConnectedSession session;
    ISessionControl *own = View().Session();
    View().SetSession(&session);
    // The guard is declared after the session, so it runs first when the test ends, even by a
    // failed assertion. Without it the view would keep a pointer to a destroyed local.
    const auto back = qScopeGuard([&] { View().SetSession(own); });
    // Refusing must undo the whole move: the same panel object stays loaded, the tree goes back to
    // PANEL2 and the session is not ended.
    Harness.Prompter.Answers = {TPromptAnswer::No};
    Select(QStringLiteral("PANEL3"));
    EXPECT_EQ(Harness.Prompter.Texts().last(), QStringLiteral("Do you want to disconnect from communication?"));
    EXPECT_EQ(View().Panels().CurrentPanel(), first);
    EXPECT_EQ(View().SelectedNode(), PanelNode(QStringLiteral("PANEL2")));
    EXPECT_FALSE(session.Disconnected);
    // The same move is tried again, now accepted: the session is told to end and PANEL3 becomes
    // the current panel.
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    Select(QStringLiteral("PANEL3"));
    EXPECT_TRUE(session.Disconnected);
    ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    EXPECT_EQ(View().Panels().CurrentPanelName, QStringLiteral("PANEL3"));
}

TEST_F(MainWindowProject, VisitorSeesEverythingReadOnly)
{
    // The level is lowered before anything is selected, so each view below is shown under it.
    Level = TAuthority::Visitor;
    Select(QStringLiteral("PANEL1"), 5);
    TPropBase *shown = Inspector().CurrentObject();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->IsReadOnly(shown->GetPropertyName(0)));
    auto *line1 = View().Replicas().Find<QLabel>(QStringLiteral("fcLabelKelmCDisplay1"));
    ASSERT_TRUE(line1);
    // A click on the display's label, with no tree node chosen, must put the panel's banner into
    // the inspector, also read-only.
    View().fcLabelDisplayClick(line1);
    TPropBase &banner = View().Panels().CurrentPanel()->Banner();
    EXPECT_EQ(Inspector().CurrentObject(), &banner);
    EXPECT_TRUE(banner.IsReadOnly(QStringLiteral("Line_1")));
    Select(QStringLiteral("PANEL1"), 5431);
    // A list selection: the second system event chosen on the replica's list.
    auto *list = View().Replicas().Find<QListWidget>(QStringLiteral("lbKelmCEventsSystem"));
    ASSERT_TRUE(list && list->count() > 1);
    // List rows count from 0 and SystemEventAt from 1, so row 1 is the event at 2.
    list->setCurrentRow(1);
    // A click on the selected leaf shows its view again.
    View().fcTVProjectClick();
    ASSERT_TRUE(Inspector().CurrentObject());
    EXPECT_EQ(Inspector().CurrentObject(), &dynamic_cast<TConvPanel *>(View().Panels().CurrentPanel())->SystemEventAt(2));
    TPropBase *event = Inspector().CurrentObject();
    // Every property is checked, as one left editable would be enough to let a visitor change the
    // event.
    for (int i = 0; i < event->GetPropertyCount(); ++i)
        EXPECT_TRUE(event->IsReadOnly(event->GetPropertyName(i))) << event->GetPropertyName(i).toStdString();
}

TEST_F(MainWindowProject, EventsListSelectsFirstItemAndLeavesOutSecondLoopEvents)
{
    Select(QStringLiteral("PANEL2"), 96);
    auto *list = View().Replicas().Find<QListWidget>(QStringLiteral("lbTovraEvents"));
    ASSERT_TRUE(list);
    ASSERT_GT(list->count(), 0);
    EXPECT_EQ(list->currentRow(), 0);
    auto *tovra = View().Panels().CurrentTovraPanel();
    // The exclusion tested below depends on the panel having a single loop, so this is made
    // certain first.
    ASSERT_EQ(tovra->LoopCount(), 1);
    // EventAt counts from 1, so the loop runs up to and including EventCount.
    for (int n = 1; n <= tovra->EventCount(); ++n) {
        const int id = tovra->EventAt(n).ID().toInt();
        // The bounds are inclusive: 2001 and 2999 must be missing from the list, while 2000 and
        // 3000 are not looked at.
        if (id >= 2001 && id <= 2999) {
            // The list is searched by the translated text, not the id, so an excluded event
            // sharing its exact text with a listed one would fail here.
            EXPECT_TRUE(list->findItems(TranslateText(tovra->EventAt(n).Event()), Qt::MatchExactly).isEmpty()) << id;
        }
    }
}

TEST_F(MainWindowProject, DispatcherFailureIsShownAsNavigate)
{
    Select(QStringLiteral("PANEL2"), 93);
    // The prompt joins the failing action's name, Navigate, with the error's own text. Any prompt
    // may match, not just the last.
    EXPECT_TRUE(Harness.Prompter.Texts().contains(QStringLiteral("Navigate The zone editor is not available yet")));
}

TEST_F(MainWindowProject, DeviceConfigurationButtonSaysWindowIsMissing)
{
    // The window's launcher checks the panel first, then finds no program windows to open.
    View().fcBtnTovraDevicesConfigureClick();
    // No panel has been selected yet, so the first check refuses.
    EXPECT_EQ(Harness.Prompter.Texts().last(),
              QStringLiteral("ShowDeviceConfigurationForm No Panel Selected or Selected Panel is not a Tovra Panel"));
    // With a Tovra panel current the first check passes, and the message changes to the one about
    // the missing window.
    Select(QStringLiteral("PANEL2"));
    View().fcBtnTovraDevicesConfigureClick();
    EXPECT_EQ(Harness.Prompter.Texts().last(),
              QStringLiteral("ShowDeviceConfigurationForm The loop device window is not available yet"));
    TLoopDeviceWindowOnly windows;
    INodeWindows *own = View().NodeWindows();
    View().SetNodeWindows(&windows);
    const auto back = qScopeGuard([&] { View().SetNodeWindows(own); });
    View().fcBtnTovraDevicesConfigureClick();
    EXPECT_TRUE(windows.Opened);
}

TEST_F(MainWindowProject, BrokenConventionalDocumentShowsPanelError)
{
    // The file is spoiled before the panel is first selected, so the bad XML is met while loading.
    // No panel may be left current after that.
    WriteFileAtomically(Folder + QStringLiteral("PANEL1.XML"), "<broken");
    Select(QStringLiteral("PANEL1"));
    EXPECT_EQ(View().Panels().CurrentPanel(), nullptr);
    EXPECT_FALSE(Harness.Prompter.Prompts.isEmpty());
}

TEST_F(MainWindowProject, RightClickOnNoNodeOpensNoPopup)
{
    QMenu *popup = Harness.Window().TreePopup();
    ASSERT_TRUE(popup);
    QAction *changeF = FindMenuItem(Harness.Window(), QStringLiteral("PopUpChangePanelToKelmF"));
    QAction *addRegion = FindMenuItem(Harness.Window(), QStringLiteral("PopupAddRegion"));
    ASSERT_TRUE(changeF && addRegion);
    // Both items are made visible beforehand, so a hidden one afterwards can only be the work of
    // the mouse handler.
    changeF->setVisible(true);
    addRegion->setVisible(true);
    // The point lies two pixels above the viewport's lower edge, beneath the rows of the tree, so
    // it hits no node.
    View().fcTVProjectMouseUp(QPoint(5, View().Tree()->viewport()->height() - 2));
    EXPECT_FALSE(changeF->isVisible());
    EXPECT_TRUE(addRegion->isVisible());
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(MainWindowProject, DraggingReplicaPastRightEdgeStopsThere)
{
    Select(QStringLiteral("PANEL1"));
    TReplicaPageControl *page = View().Replicas().Page(QStringLiteral("pcKelmC"));
    QWidget *client = View().Client();
    // The project viewer lies beside the client area, not over it: the front stays inside the area.
    const int limit = client->width();
    const QPoint start(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, start, page->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(page, &press);
    EXPECT_TRUE(View().Dragger().PanelDragging);
    const QPoint far(start.x() + 5000, start.y());
    // A move event names no causing button; the held left button is passed in the button state
    // instead.
    QMouseEvent move(QEvent::MouseMove, far, page->mapToGlobal(far), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(page, &move);
    // The 5000 pixel move is cut so that the page's right edge meets the client's.
    EXPECT_EQ(page->x() + page->width(), limit);
    // Reaching the limit ends the drag by itself, with no release event sent.
    EXPECT_FALSE(View().Dragger().PanelDragging);
}

TEST_F(MainWindowProject, HelpPaneDocksBelowTreeAndUndocksOnClick)
{
    TFormWebHelp *pane = Inspector().HelpPane();
    ASSERT_TRUE(pane);
    pane->setWindowTitle(QStringLiteral("Help"));
    // The pane starts as a separate tool window, so that docking has to change its parent and
    // undocking has to give it back its own window.
    pane->setParent(nullptr, Qt::Tool);
    pane->move(View().ProjViewer()->mapToGlobal(QPoint(0, 0)));
    pane->show();
    View().HelpPane().Dock(pane);
    EXPECT_TRUE(View().HelpDescription()->isVisibleTo(&Harness.Window()));
    EXPECT_EQ(View().HelpDescription()->text(), QStringLiteral("Help"));
    EXPECT_EQ(pane->parentWidget()->objectName(), QStringLiteral("pnlDock"));
    View().HelpPane().Undock();
    EXPECT_FALSE(View().HelpDescription()->isVisibleTo(&Harness.Window()));
    EXPECT_TRUE(pane->isWindow());
}

TEST(ReplicaDrag, LimitsEndTheDrag)
{
    const TDragLimits limits{500, 400};
    EXPECT_EQ(DragStep({100, 100}, {10, 20}, limits).TopLeft, QPoint(10, 20));
    EXPECT_FALSE(DragStep({100, 100}, {10, 20}, limits).Stop);
    EXPECT_EQ(DragStep({100, 100}, {-5, 20}, limits).TopLeft, QPoint(0, 20));
    // The limit applies to the far edge: 450 + 100 would pass 500, so x becomes 500 - 100 = 400.
    // Likewise y = 390 becomes 400 - 100 = 300 below, and such a cut also sets Stop.
    EXPECT_EQ(DragStep({100, 100}, {450, 20}, limits).TopLeft, QPoint(400, 20));
    EXPECT_EQ(DragStep({100, 100}, {10, -1}, limits).TopLeft, QPoint(10, 0));
    EXPECT_EQ(DragStep({100, 100}, {10, 390}, limits).TopLeft, QPoint(10, 300));
    EXPECT_TRUE(DragStep({100, 100}, {10, 390}, limits).Stop);
}

TEST_F(MainWindowProject, ModemLightStepsOnlyWhileVisible)
{
    TModemLight &light = View().ModemLight();
    auto *modem = View().Client()->findChild<QLabel *>(QStringLiteral("imgModem"));
    ASSERT_TRUE(modem);
    EXPECT_EQ(light.TimerModemLight.interval(), 1000);
    EXPECT_FALSE(light.TimerModemLight.isActive());
    modem->hide();
    // The handler is called directly, so the test need not wait for the one-second timer. With the
    // image hidden the frame stays at 1.
    light.TimerModemLightTimer();
    EXPECT_EQ(light.ModemLightFrame, 1);
    modem->show();
    QList<int> frames;
    for (int i = 0; i < 5; ++i) {
        light.TimerModemLightTimer();
        frames << light.ModemLightFrame;
    }
    // Frames run from 1 to 4 and wrap to 1, never 0: five steps from 1 give 2, 3, 4, 1, 2.
    EXPECT_EQ(frames, QList<int>({2, 3, 4, 1, 2}));
}

TEST_F(MainWindowProject, ReplicaTabsCarryNodeCodes)
{
    TReplicaPageControl *tovra = View().Replicas().Tovra();
    QStringList tags;
    for (int i = 0; i < tovra->count(); ++i)
        tags << tovra->widget(i)->objectName() + u'=' + QString::number(SheetTag(tovra->widget(i)));
    // The four panel sheets share code 9, so a tag alone does not tell which of them is meant. The
    // other sheets each have a code of their own, from 92 to 99.
    EXPECT_EQ(tags, QStringList({"tsTarnPanel=9", "tsOrvelPanel=9", "tsPaskPanel=9", "tsHobePanel=9", "tsTovraNACs=92",
                                 "tsTovraZones=93", "tsTovraCMS=94", "tsTovraCommunication=95", "tsTovraEvents=96",
                                 "tsTovraPrinter=97", "tsTovraAnnunciators=98", "tsTovraDevices=99"}));
    // The zones sheet keeps its place and tag although its tab is hidden.
    EXPECT_FALSE(tovra->isTabVisible(tovra->indexOf(tovra->Sheet(QStringLiteral("tsTovraZones")))));
    for (const char *name : {"pcKelmA", "pcKelmB", "pcKelmC", "pcBromA", "pcBromB", "pcBromC"})
        EXPECT_EQ(View().Replicas().Page(QLatin1String(name))->count(), 3) << name;
    EXPECT_TRUE(View().Replicas().Control(QStringLiteral("lbKelmAEventsRestore")));
    // The restore list exists for KelmA but not for BromA, so a lookup by this name pattern can
    // give null.
    EXPECT_FALSE(View().Replicas().Control(QStringLiteral("lbBromAEventsRestore")));
    EXPECT_TRUE(View().Replicas().Control(QStringLiteral("pnlKelmCIDC10")));
    EXPECT_TRUE(View().Replicas().Control(QStringLiteral("LEDKelmAIDC1Alarm")));
}

} // namespace
} // namespace qorv
