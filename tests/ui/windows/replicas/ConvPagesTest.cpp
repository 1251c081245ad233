// The conventional replicas on the real main window: clicks on their parts select tree nodes, tab
// changes select the tab's node and show its help, event lists show their events, the Peripherals
// tab shows the remote modules reported, and the wiring rules are bound to the current panel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTreeView>

#include "ProjectWindowFixture.h"
#include "QStringPrinter.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "properties/PropRemoteModule.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

// Opens a project with five conventional panels in the real window and works its replicas with
// mouse clicks. Select makes a panel current, optionally at a given tree node, and the tests then
// compare the selected node codes and the inspector's object with what was clicked. Panel objects
// are reached through CurrentPanel, so they are fetched after Select and cast to the expected
// class. Changes made directly on those objects show whether the replicas, the tree and the wiring
// rules follow the model.
class ConvPages : public test::TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, so no test sees changes made by another. The short names
        // are what Select and PanelNode look up.
        OpenProject({{TPanelType::KelmC, QStringLiteral("KC")},
                     {TPanelType::BromB, QStringLiteral("BB")},
                     {TPanelType::BromC, QStringLiteral("BC")},
                     {TPanelType::KelmB, QStringLiteral("KB")},
                     {TPanelType::TarnB, QStringLiteral("TB")}});
    }
    void ClickTab(TReplicaPageControl *Page, const QString &Sheet)
    {
        QTabBar *bar = Page->tabBar();
        // The click goes to the middle of the tab as a user's would, rather than calling
        // setCurrentIndex. The sheet must exist and its tab be visible, or there is no rectangle
        // to aim at.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Page->indexOf(Page->Sheet(Sheet))).center());
    }
};

TEST_F(ConvPages, KelmCZoneWindow10SelectsNode529)
{
    Select(QStringLiteral("KC"));
    auto *kelm = dynamic_cast<TPanelKelmC *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(kelm);
    QWidget *zone = Control(QStringLiteral("pnlKelmCIDC10"));
    // isVisible is true only when the parents are shown too, so this also proves that the panel's
    // replica is in front.
    ASSERT_TRUE(zone && zone->isVisible());
    QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(SelectedCode(), 529);
    // The addresses are compared: the inspector must hold the panel's own zone object. The number
    // in the control's name is the one IDCZoneAt takes, here 10.
    EXPECT_EQ(Inspector().CurrentObject(), &kelm->IDCZoneAt(10));
    QTest::mouseClick(Control(QStringLiteral("pnlKelmCNAC3")), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(SelectedCode(), 533);
}

TEST_F(ConvPages, CtrlClickOnBromBAccount1AddsNode7421)
{
    // Starts on account 2, node 7422, so that the Ctrl click on account 1 has something to add to.
    Select(QStringLiteral("BB"), 7422);
    EXPECT_EQ(SelectedCodes(), QList<int>{7422});
    QWidget *account = Control(QStringLiteral("imgBromBAccount1"));
    ASSERT_TRUE(account && account->isVisible());
    QTest::mouseClick(account, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    // The codes come as 7421, 7422 although 7421 was picked second.
    EXPECT_EQ(SelectedCodes(), (QList<int>{7421, 7422}));
    EXPECT_TRUE(View().MultiSelect);
    // Without Ctrl the account replaces the selection.
    QTest::mouseClick(Control(QStringLiteral("imgBromBAccount2")), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(SelectedCodes(), QList<int>{7422});
    EXPECT_FALSE(View().MultiSelect);
}

TEST_F(ConvPages, BromCTabChangeSelectsTabNodeAndShowsItsHelp)
{
    Select(QStringLiteral("BC"));
    TReplicaPageControl *page = View().Replicas().Page(QStringLiteral("pcBromC"));
    ASSERT_TRUE(page->isVisible());
    struct Case
    {
        // Neighbouring cases name different sheets, since clicking the tab that is already current
        // changes no page and would prove nothing.
        const char *Sheet;
        int Code;
        const char *Help;
    };
    // The pages of the second family's help.
    for (const Case &c : {Case{"tsBromCDialer", 84, "Kelm_PLUS\\Dialer.HTM"}, Case{"tsBromCPeripherals", 85, "Kelm_PLUS\\Peripherals.HTM"},
                          Case{"tsBromCPanel", 8, "Kelm_PLUS\\Panel.HTM"}}) {
        ClickTab(page, QLatin1String(c.Sheet));
        EXPECT_EQ(page->currentWidget()->objectName(), QLatin1String(c.Sheet));
        EXPECT_EQ(SelectedCode(), c.Code) << c.Sheet;
        // Only the end is compared, so the status text may hold more in front of the help page's
        // name.
        EXPECT_TRUE(Inspector().StatusBar()->text().endsWith(QLatin1String(c.Help))) << Inspector().StatusBar()->text().toStdString();
    }
}

TEST_F(ConvPages, KelmBZoneCaptionSelectsItsZoneAndFrontWindowNothing)
{
    Select(QStringLiteral("KB"), 421);
    ASSERT_EQ(SelectedCode(), 421);
    // The bare front window belongs to no zone, so the selection made above must survive this
    // click.
    QTest::mouseClick(Control(QStringLiteral("pnlKelmB")), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(SelectedCode(), 421);
    // The caption's text selects its zone, as the window around it does.
    QWidget *label = Control(QStringLiteral("pnlKelmBIDC1Label"));
    ASSERT_TRUE(label && label->isVisible());
    // The expected codes alternate from 421 to 420 and back to 421, so each of these two clicks
    // has to cause a real change.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(SelectedCode(), 420);
    QTest::mouseClick(Control(QStringLiteral("pnlKelmBIDC2")), Qt::LeftButton, {}, QPoint(120, 2));
    EXPECT_EQ(SelectedCode(), 421);
}

TEST_F(ConvPages, KelmSecondDialerModelHidesRestoreAndListsItsEventsWithBlanks)
{
    Select(QStringLiteral("KB"), 4431);
    auto *kelm = dynamic_cast<TPanelKelmB *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(kelm);
    TReplicaPageControl *dialer = Control<TReplicaPageControl>(QStringLiteral("pcKelmBDialer"));
    // Hiding a tab does not renumber the others, so this index stays good after the model is
    // changed.
    const int restore = dialer->indexOf(dialer->Sheet(QStringLiteral("tsKelmBDialerRestore")));
    EXPECT_TRUE(dialer->isTabVisible(restore));
    // The setting is changed on the panel while its page is open, so the tab and the list must
    // follow without a new selection.
    kelm->PanelSettings().SetPropText(QStringLiteral("Dialer_Model"), QStringLiteral("BromDACT"));
    EXPECT_FALSE(dialer->isTabVisible(restore));
    auto *system = Control<QListWidget>(QStringLiteral("lbKelmBEventsSystem"));
    ASSERT_EQ(system->count(), 22);
    EXPECT_EQ(system->item(1)->text(), QStringLiteral("Peripherals Trouble"));
    // The node view fills the list the same way.
    Select(QStringLiteral("KB"), 4432);
    // Going to another node and back has the page shown afresh, which must give the same row text
    // as the change of model did.
    Select(QStringLiteral("KB"), 4431);
    EXPECT_EQ(system->item(1)->text(), QStringLiteral("Peripherals Trouble"));
}

TEST_F(ConvPages, EventListShowsItsEventsReadOnlyToOperators)
{
    // The level is lowered after SetUp has opened the project, but before Select brings up the
    // panel whose properties are checked.
    Level = TAuthority::Operator;
    Select(QStringLiteral("BB"), 7432);
    auto *brom = dynamic_cast<TPanelBromB *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(brom);
    auto *idc = Control<QListWidget>(QStringLiteral("lbBromBEventsIDC"));
    ASSERT_EQ(idc->count(), 6);
    EXPECT_EQ(idc->item(5)->text(), QStringLiteral("Waterflow"));
    // A list takes its mouse events on the viewport, and visualItemRect is given in the viewport's
    // coordinates.
    QTest::mouseClick(idc->viewport(), Qt::LeftButton, {}, idc->visualItemRect(idc->item(2)).center());
    // Rows count from 0 and events from 1, so row 2 belongs to IDCEventAt(3).
    ASSERT_EQ(Inspector().CurrentObject(), &brom->IDCEventAt(3));
    EXPECT_TRUE(brom->IDCEventAt(3).IsReadOnly(QStringLiteral("CID")));
}

TEST_F(ConvPages, TarnPanelUsesTheBromListsOfItsSize)
{
    Select(QStringLiteral("TB"), 7431);
    // The panel was opened as TarnB, yet the cast to TPanelBromB must succeed: it shares that
    // class and so its lists.
    auto *brom = dynamic_cast<TPanelBromB *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(brom);
    auto *system = Control<QListWidget>(QStringLiteral("lbBromBEventsSystem"));
    ASSERT_EQ(system->count(), 22);
    QTest::mouseClick(system->viewport(), Qt::LeftButton, {}, system->visualItemRect(system->item(4)).center());
    // Row 4 is the fifth event, by the same shift of one.
    EXPECT_EQ(Inspector().CurrentObject(), &brom->SystemEventAt(5));
}

TEST_F(ConvPages, PeripheralsShowOnlyPresentModules)
{
    Select(QStringLiteral("KC"));
    auto *kelm = dynamic_cast<TPanelKelmC *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(kelm);
    // Both states are set before the tab is opened. "Present" must bring the module's window up,
    // while "Unknown" must not count as present.
    kelm->RemoteModule().SetPropText(QStringLiteral("Brask_A"), QStringLiteral("Present"));
    kelm->RemoteModule().SetPropText(QStringLiteral("Holvo2_B"), QStringLiteral("Unknown"));
    TReplicaPageControl *page = View().Replicas().Page(QStringLiteral("pcKelmC"));
    ClickTab(page, QStringLiteral("tsKelmCPeripherals"));
    EXPECT_EQ(SelectedCode(), 55);
    EXPECT_TRUE(Control(QStringLiteral("pnlKelmCGroup1Brask"))->isVisible());
    EXPECT_FALSE(Control(QStringLiteral("pnlKelmCGroup2Holvo6_10"))->isVisible());
}

TEST_F(ConvPages, ZoneRulesAreBoundWhenThePanelBecomesCurrent)
{
    Select(QStringLiteral("BB"), 720);
    auto *brom = dynamic_cast<TPanelBromB *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(brom);
    // Only zone 1 is changed. Zone 2 turns to class A and locks NAC_Zone_1 through the rules bound
    // when Select made the panel current.
    brom->IDCZoneAt(1).SetPropText(QStringLiteral("IDC_Class"), QStringLiteral("A"));
    EXPECT_EQ(brom->IDCZoneAt(2).IDC_Class(), TClassType::A);
    EXPECT_TRUE(brom->IDCZoneAt(2).IsReadOnly(QStringLiteral("NAC_Zone_1")));
}

TEST_F(ConvPages, PanelNameChangeRenamesItsTreeNode)
{
    Select(QStringLiteral("KC"));
    auto *kelm = dynamic_cast<TPanelKelmC *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(kelm);
    // The index is taken before the renaming. A plain QModelIndex stays valid only while the model
    // neither moves nor rebuilds its rows, so the name has to change in place.
    const QModelIndex node = PanelNode(QStringLiteral("KC"));
    kelm->PanelSettings().SetPanel_Name(QStringLiteral("LOBBY"));
    EXPECT_EQ(node.data().toString(), QStringLiteral("LOBBY"));
}

TEST_F(ConvPages, ProjectNodeTakesTheNewItemName)
{
    Select(QStringLiteral("KC"));
    // Row 0 at the top level is the project itself, and selecting it must replace the panel in the
    // inspector.
    View().SelectNode(Model().index(0, 0));
    ASSERT_EQ(Inspector().CurrentObject(), &Project);
    Project.SetPropText(QStringLiteral("ItemName"), QStringLiteral("Q"));
    // The caption follows the name the project keeps once the store has taken it.
    QCoreApplication::processEvents();
    // The index is asked for again here, as the events just handled may have changed the model.
    EXPECT_EQ(Model().index(0, 0).data().toString(), QStringLiteral("Q"));
}

} // namespace
} // namespace qorv
