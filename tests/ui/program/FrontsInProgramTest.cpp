// The panel fronts of the assembled program as a user meets them: clicked, tabbed through at a
// small screen's size, and shown again after Save As.
#include "ProgramFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "foundation/controls/OrvelSpinEdit.h"
#include "panels/BromPanel.h"
#include "properties/inspector/InspectorModel.h"
#include "projects/windows/FormSaveAs.h"
#include "properties/PropRemoteModule.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

// Sends mouse clicks to the replica controls of the running main window and checks what follows in
// the tree, the fronts and the inspector. Each test first opens a project and brings a panel into
// view, then finds controls by name through the replica registry, because a click needs a widget
// that is already visible. The helpers turn sheet names into tab clicks, the selected tree node
// into a plain number and a sheet into the list of texts on show.
class FrontsInProgram : public test::TProgramFixture
{
protected:
    TReplicaRegistry &Replicas() { return View().Replicas(); }
    TFormObjectInspector &Inspector() { return *Window().Inspector(); }
    // A selected node without a code gives -1, so a comparison with an expected code fails instead
    // of reading an empty optional.
    int SelectedCode() { return NodeCode(View().SelectedNode()).value_or(-1); }
    // The sheet name is resolved to its index and then to the tab's rectangle, so the click lands
    // on the right tab even if the tab order changes. The page must contain the sheet.
    void ClickTab(TReplicaPageControl *Page, const QString &Sheet)
    {
        QTabBar *bar = Page->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Page->indexOf(Page->Sheet(Sheet))).center());
    }
    // The labels of Parent a user sees.
    static QStringList VisibleTexts(QWidget *Parent)
    {
        // Duplicates are kept, since callers count how often a text occurs. Labels on a sheet that
        // is not current are not visible and so are left out.
        QStringList texts;
        for (QLabel *label : Parent->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        for (QGroupBox *box : Parent->findChildren<QGroupBox *>())
            if (box->isVisible())
                texts << box->title();
        return texts;
    }
};

TEST_F(FrontsInProgram, ClickingAZoneCaptionsTextSelectsTheZone)
{
    OpenNewProject(QStringLiteral("Harbour"));
    // A fatal assertion inside a helper returns only from that helper, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    AddPanel(QStringLiteral("mnuAddBromA"));
    QWidget *caption = Replicas().Control(QStringLiteral("pnlBromAIDC2Label"));
    ASSERT_TRUE(caption && caption->isVisible());
    QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
    EXPECT_EQ(SelectedCode(), 621);
    QWidget *nac = Replicas().Control(QStringLiteral("pnlBromANAC1Label"));
    ASSERT_TRUE(nac && nac->isVisible());
    QTest::mouseClick(nac, Qt::LeftButton, {}, nac->rect().center());
    EXPECT_EQ(SelectedCode(), 631);
}

TEST_F(FrontsInProgram, TheBromPeripheralsTabShowsBothGroupsAndTheModulesReported)
{
    OpenNewProject(QStringLiteral("Harbour"));
    ASSERT_FALSE(HasFatalFailure());
    AddPanel(QStringLiteral("mnuAddBromC"));
    // The cast gives null if the current panel is of another type; the module states are set
    // through this pointer further down.
    auto *panel = dynamic_cast<TBromPanel *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(panel);
    TReplicaPageControl *page = Replicas().Page(QStringLiteral("pcBromC"));
    ASSERT_TRUE(page && page->isVisible());
    ClickTab(page, QStringLiteral("tsBromCPeripherals"));
    EXPECT_EQ(SelectedCode(), 85);
    QWidget *sheet = page->Sheet(QStringLiteral("tsBromCPeripherals"));
    ASSERT_TRUE(sheet->isVisible());
    // Nothing read from the panel yet: every module's place with its state.
    const QStringList shown = VisibleTexts(sheet);
    for (const char *text : {"Group 1", "Group 2", "Brask", "Drimo (zone 1 - 5)", "Drimo (zone 6 - 10)",
                             "Holvo (zone 1 - 5)", "Holvo (zone 6 - 10)", "Holvo Matrix", "Holvo Common"})
        EXPECT_TRUE(shown.contains(QLatin1String(text))) << text << ": " << shown.join('|').toStdString();
    // One "Unknown" for each module place while nothing is reported; this is the baseline for the
    // counts below.
    EXPECT_EQ(shown.count(QStringLiteral("Unknown")), 14) << shown.join('|').toStdString();
    EXPECT_FALSE(Replicas().Control(QStringLiteral("pnlBromCGroup1Brask"))->isVisible());

    // A module the panel reports shows its picture in its place.
    panel->RemoteModule().SetPropText(QStringLiteral("Brask_A"), QStringLiteral("Present"));
    panel->RemoteModule().SetPropText(QStringLiteral("Holvo3_B"), QStringLiteral("Not_Present"));
    // Leaving the tab and coming back shows the sheet anew; a click on the tab that is already
    // current would not change the page.
    ClickTab(page, QStringLiteral("tsBromCPanel"));
    ClickTab(page, QStringLiteral("tsBromCPeripherals"));
    EXPECT_TRUE(Replicas().Control(QStringLiteral("pnlBromCGroup1Brask"))->isVisible());
    const QStringList after = VisibleTexts(sheet);
    // Two of the 14 places now have a state, one present and one not, which leaves 12.
    EXPECT_EQ(after.count(QStringLiteral("Unknown")), 12) << after.join('|').toStdString();
    EXPECT_EQ(after.count(QStringLiteral("Not Present")), 1) << after.join('|').toStdString();
    // The count compares whole strings, so "Not Present" is not counted here as well.
    EXPECT_EQ(after.count(QStringLiteral("Present")), 1) << after.join('|').toStdString();
}

TEST_F(FrontsInProgram, TheDevicesTabIsOnScreenAtTheSmallestScreenSize)
{
    // A maximised window would not keep the size given next, so it is restored first.
    Window().showNormal();
    Window().resize(1024, 720);
    OpenProjectWithDetector();
    ASSERT_FALSE(HasFatalFailure());
    SelectCode(9, PanelNode(QStringLiteral("PANEL1")));
    TReplicaPageControl *page = Replicas().Page(QStringLiteral("pcTovra"));
    ASSERT_TRUE(page && page->isVisible());
    QTabBar *bar = page->tabBar();
    const int devices = page->indexOf(page->Sheet(QStringLiteral("tsTovraDevices")));
    // The tab lies wholly inside the window and inside the part of the front that is on show.
    const QRect tab(bar->mapTo(&Window(), bar->tabRect(devices).topLeft()), bar->tabRect(devices).size());
    EXPECT_TRUE(Window().rect().contains(tab)) << tab.x() << "," << tab.y() << " " << tab.width();
    auto *scroll = Window().findChild<QScrollArea *>(QStringLiteral("sbClient"));
    ASSERT_TRUE(scroll);
    const QRect viewport(scroll->viewport()->mapTo(&Window(), QPoint()), scroll->viewport()->size());
    // The viewport is checked as well because a tab can lie within the window's bounds and still
    // be cut off by the scroll area.
    EXPECT_TRUE(viewport.contains(tab)) << tab.right() << " beyond " << viewport.right();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(devices).center());
    EXPECT_EQ(page->currentIndex(), devices);
    EXPECT_EQ(SelectedCode(), 99);
}

TEST_F(FrontsInProgram, AfterSaveAsTheSelectedPanelIsShownAtOnce)
{
    OpenProjectWithDetector();
    ASSERT_FALSE(HasFatalFailure());
    SelectCode(9, PanelNode(QStringLiteral("PANEL1")));
    TPropBase *shown = Inspector().CurrentObject();
    ASSERT_TRUE(shown && Inspector().isVisible());
    TReplicaPageControl *page = Replicas().Page(QStringLiteral("pcTovra"));
    ASSERT_TRUE(page->isVisible());

    // Stays false if the form never opens or is still visible after OK, so the assertion below
    // covers both cases.
    bool saved = false;
    // Registered before the menu item is chosen, because the modal form holds up Choose until it
    // is closed.
    test::OnModalOf<TFormSaveAs>([&saved](TFormSaveAs *Form) {
        Form->seBuildVersion->setFocus();
        QTest::keyClick(Form->seBuildVersion, Qt::Key_Up);
        QTest::mouseClick(Form->BitBtnOk, Qt::LeftButton);
        saved = !Form->isVisible();
    });
    Choose(QStringLiteral("mnuSaveAs"));
    ASSERT_TRUE(saved);
    // Lets events still queued after the save run, so the checks see the settled window.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    EXPECT_EQ(SelectedCode(), 9);
    EXPECT_TRUE(Inspector().isVisible());
    // The same object as before the save, compared by address; the row count below shows that the
    // inspector is not merely visible but filled.
    EXPECT_EQ(Inspector().CurrentObject(), shown);
    EXPECT_GT(Inspector().Model()->rowCount(), 0);
    EXPECT_TRUE(page->isVisible());
}

} // namespace
} // namespace qorv
