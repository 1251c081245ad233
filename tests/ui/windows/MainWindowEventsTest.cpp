// The main window's own events: F1 and the other keys, the tree's and the help pane's buttons, the
// editor launch's refusal, the first activation, renames from the inspector, closing.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QSplitter>
#include "ui/tree/ProjectTreeModel.h"
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>

#include "ProjectWindowFixture.h"
#include "QStringPrinter.h"
#include "documents/DefaultTovraPanel.h"
#include "documents/ITovraPanel.h"
#include "documents/XmlBinding.h"
#include "foundation/AtomicFile.h"
#include "foundation/BuiltinFiles.h"
#include "panels/ConvPanel.h"
#include "projects/IActivities.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "properties/PropBase.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/MainWindowEvents.h"
#include "ui/windows/MainWindowProject.h"

namespace qorv {
namespace {

// Drives a real main window, open on a project with two panels, through key presses, button clicks
// and direct calls to Events(), and checks what the user would see. Callbacks on Events() are
// replaced by lambdas that record what the window asks for, and the scripted prompter records the
// messages. Some messages and openings are posted instead of made at once, so several tests run
// processEvents() before they read the result. Each test starts from the same two-panel project
// that the fixture opens.
#define QORV_PROPERTIES_TPropTwoRows(P, C, R) P(int, First) P(int, Second)

// Gives the inspector an object with two int rows, so that the Down key has a second row to move
// to.
class TPropTwoRows : public TPropBase
{
    QORV_PUBLISHED(TPropTwoRows, TPropBase)
public:
    TPropTwoRows() : TPropBase(Class()) { SetName(QStringLiteral("Rows")); }
};

class MainWindowEvents : public test::TProjectWindowFixture
{
protected:
    // PANEL1 becomes the conventional panel and PANEL2 the Tovra one; the tests pick the kind they
    // need by these names.
    void SetUp() override
    {
        OpenProject({{TPanelType::KelmC, QStringLiteral("PANEL1")}, {TPanelType::RuvoA, QStringLiteral("PANEL2")}});
    }

    TMainWindowEvents &Events() { return Window().Events(); }
    // findChild matches the object name exactly and gives null for an unknown one. The callers
    // click the result straight away, so the name must be spelled as in the window.
    QToolButton *Button(const char *Name) { return Window().findChild<QToolButton *>(QLatin1String(Name)); }
};

TEST_F(MainWindowEvents, F1OpensTheHelpAndOtherKeysReachTheInspector)
{
    TFormObjectInspector &inspector = *Window().Inspector();
    TPropTwoRows rows;
    inspector.Inspect(&rows);
    inspector.SelectRow(0);
    inspector.Grid()->setFocus();
    QCoreApplication::processEvents();

    QTest::keyClick(inspector.Grid(), Qt::Key_F1);
    ASSERT_TRUE(HelpViewer()->isVisible());
    // F1 was taken for the help and did not move the row in the grid.
    EXPECT_EQ(inspector.CurrentRow(), 0);
    // Closed here so that the later check from the tree sees a viewer opened anew, not one left
    // open.
    HelpViewer()->close();

    // The handling of F1 must not swallow other keys: Down still reaches the grid and moves from
    // row 0 to row 1.
    QTest::keyClick(inspector.Grid(), Qt::Key_Down);
    EXPECT_EQ(inspector.CurrentRow(), 1);

    // The same shortcut from the project tree.
    View().Tree()->setFocus();
    QTest::keyClick(View().Tree(), Qt::Key_F1);
    EXPECT_TRUE(HelpViewer()->isVisible());
    HelpViewer()->close();
}

TEST_F(MainWindowEvents, HelpPaneButtonsSetItsHeight)
{
    QWidget *pane = View().HelpDescription()->parentWidget();
    pane->show();
    // The minimized height is compared with the label's own height below, so the label gets a text
    // to be measured by.
    View().HelpDescription()->setText(QStringLiteral("Help"));
    // An odd height on purpose: the pane is to take half of it with the remainder dropped, 501 / 2
    // = 250.
    View().ProjViewer()->setFixedHeight(501);
    QCoreApplication::processEvents();
    // If the fixed height had not taken effect, the 250 expected below would mean nothing.
    ASSERT_EQ(View().ProjViewer()->height(), 501);

    Button("sbMaxRestore")->click();
    EXPECT_EQ(pane->height(), 250);
    Button("sbMinimize")->click();
    EXPECT_EQ(pane->height(), View().HelpDescription()->height());
}

TEST_F(MainWindowEvents, TreeButtonsExpandAndCollapse)
{
    QTreeView *tree = View().Tree();
    const QModelIndex panel = PanelNode(QStringLiteral("PANEL2"));
    ASSERT_TRUE(panel.isValid());
    const QModelIndex child = View().TreeModel()->index(0, 0, panel);
    // Without a child under the panel there would be nothing to expand, and the checks below would
    // prove little.
    ASSERT_TRUE(child.isValid());

    Button("sbFullExpand")->click();
    EXPECT_TRUE(tree->isExpanded(panel));
    Button("sbFullCollapse")->click();
    EXPECT_FALSE(tree->isExpanded(panel));

    // The branch buttons work on the selected node. Everything was collapsed just before, so
    // PANEL1 staying collapsed shows that the expansion kept to PANEL2's branch.
    View().SelectNode(panel);
    Button("sbBranchExpand")->click();
    EXPECT_TRUE(tree->isExpanded(panel));
    EXPECT_FALSE(tree->isExpanded(PanelNode(QStringLiteral("PANEL1"))));
    Button("sbBranchCollapse")->click();
    EXPECT_FALSE(tree->isExpanded(panel));
}

TEST_F(MainWindowEvents, RelationEditorsRefuseAConventionalPanel)
{
    bool opened = false;
    Events().OpenRelationEditor = [&](TRelationEditor, TTovraPanel &) { opened = true; };
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    // The refusal's text covers two cases, no panel and a wrong one. This makes sure that the
    // second is tested: a panel is current, but it is conventional.
    ASSERT_TRUE(dynamic_cast<TConvPanel *>(View().Panels().CurrentPanel()));
    Harness.Prompter.Prompts.clear();
    Events().ShowZoneEditor();
    Events().ShowCorrelationEditor();
    Events().ShowUserKeyEditor();
    EXPECT_FALSE(opened);
    // One message for each of the three editors, already there without running the event loop.
    EXPECT_EQ(Harness.Prompter.Texts(), QStringList(3, QStringLiteral("No Panel Selected or Selected Panel is not a Tovra Panel")));
    EXPECT_EQ(Harness.Prompter.Prompts[0].Kind, TPromptKind::Information);

    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    // Starts at another editor than the one asked for, so UserKeys can only come from the
    // callback.
    TRelationEditor seen = TRelationEditor::Zones;
    Events().OpenRelationEditor = [&](TRelationEditor Editor, TTovraPanel &Panel) {
        seen = Editor;
        // Compares addresses: the editor must get the current panel object itself, not an equal
        // one.
        opened = &Panel == View().Panels().CurrentTovraPanel();
    };
    Events().ShowUserKeyEditor();
    EXPECT_TRUE(opened);
    EXPECT_EQ(seen, TRelationEditor::UserKeys);
}

TEST_F(MainWindowEvents, FirstActivationOpensTheProjectManagerOnce)
{
    int opened = 0;
    Events().ManageProjects = [&] { ++opened; };
    Window().FirstRun = true;
    // Both activations come before any event is processed. If the second asked for the manager as
    // well, the count below would be 2.
    Events().FormActivate();
    Events().FormActivate();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(Window().FirstRun);
}

TEST_F(MainWindowEvents, PanelNamesCompareWithoutLetterCase)
{
    // True means that the name is taken: "panel1" matches PANEL1 in spite of its case. The free
    // name PANEL9 gives false and adds no message.
    EXPECT_TRUE(Events().CheckPanelNameUnique(QStringLiteral("panel1")));
    EXPECT_FALSE(Events().CheckPanelNameUnique(QStringLiteral("PANEL9")));
    // The message is posted, so it reaches the prompter only when events run.
    QCoreApplication::processEvents();
    EXPECT_EQ(Harness.Prompter.Texts(), QStringList{"Panel name must be unique"});
}

TEST_F(MainWindowEvents, BadPanelNamesFromTheInspectorTakeTheFailurePath)
{
    const QModelIndex panel = PanelNode(QStringLiteral("PANEL1"));
    View().SelectNode(panel);
    QStringList asked;
    // Stands in for the rename itself and notes each request as "old->new"; a refused name must
    // not get this far.
    Events().RenamePanel = [&](const QString &Old, const QString &New) {
        asked << Old + "->" + New;
        return true;
    };
    // Refused are an empty name, both path separators, "..", a control character and the name of
    // another panel.
    for (const QString &bad : {QString(), QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral(".."),
                               QStringLiteral("a\tb"), QStringLiteral("PANEL2")}) {
        // Puts the bad name into the tree first, so that the check below proves the refusal
        // restores PANEL1 there.
        View().TreeModel()->setData(panel, bad);
        EXPECT_FALSE(Events().RenamePanelFromInspector(QStringLiteral("PANEL1"), bad)) << bad.toStdString();
        EXPECT_EQ(panel.data().toString(), QStringLiteral("PANEL1"));
        EXPECT_FALSE(Events().RenameFlag);
    }
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(Events().RenamePanelFromInspector(QStringLiteral("PANEL1"), QStringLiteral("PANEL7")));
    EXPECT_EQ(asked, QStringList{"PANEL1->PANEL7"});
    // The flag tells the outcomes apart: false after each refusal, true after the accepted rename.
    EXPECT_TRUE(Events().RenameFlag);
}

TEST_F(MainWindowEvents, ReplicaControlsAreFoundWithoutLetterCase)
{
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    QWidget *found = Events().FindReplicaControl(QStringLiteral("FCBTNTOVRADEVICESCONFIGURE"));
    ASSERT_TRUE(found);
    // The control keeps its own spelling; letter case is ignored only in the search.
    EXPECT_EQ(found->objectName(), QStringLiteral("fcBtnTovraDevicesConfigure"));
    EXPECT_EQ(Events().FindReplicaControl(QStringLiteral("noSuchControl")), nullptr);
}

TEST_F(MainWindowEvents, UpgradeBringsAFirstVersionPanelToTheCurrentOne)
{
    auto root = LoadDocumentFromText<ITovraPanel::IXMLTovraPanel>(
        ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("OLD"), QStringLiteral("LornA")), "TovraPanel");
    // Turns a default panel document into an old one: marked as version 1 and with its user keys
    // and IP settings emptied.
    root.AddAttribute("QORVDBVersion", "1");
    for (const char *collection : {"UserKeys", "IPSettings"})
        for (const XmlElement &item : root.FindChild(collection).ChildElements())
            root.FindChild(collection).DeleteChild(item);
    const QByteArray text = root.OwnerDocument()->SaveToText();
    for (const char *extension : {".XML", ".ACT", ".AMP", ".DIA"})
        ASSERT_TRUE(WriteFileAtomically(Folder + "OLD" + extension, text));

    Events().UpgradeTovraPanelData(Folder, QStringLiteral("OLD"));
    // The test wrote no .EXT file, so the upgrade must have made it.
    EXPECT_TRUE(QFile::exists(Folder + "OLD.EXT"));
    for (const char *extension : {".XML", ".ACT", ".AMP", ".DIA"})
        EXPECT_EQ(ITovraPanel::LoadTovraPanel(Folder + "OLD" + extension).AttributeValue("QORVDBVersion"), "5");
    // The upgrade must leave no backup files behind once it has succeeded.
    EXPECT_TRUE(QDir(Folder).entryList({"*.BAK"}).isEmpty());
}

TEST_F(MainWindowEvents, ClosingLogsTheExitAndSaysWhatCouldNotBeSaved)
{
    // The project's file is gone, so its save fails. The window is closed without the program's
    // save before leaving (which saves the project the commands show): it saves the project itself.
    ASSERT_TRUE(QFile::remove(ProjectXml()));
    Harness.Prompter.Prompts.clear();
    Events().SaveBeforeLeaving = nullptr;
    Window().close();
    const IActivities::IXMLActivities log = Window().Context().Project()->ActivityLog().Root();
    // Stops the test before item(0) is read from an empty log.
    ASSERT_GT(log.Count(), 0);
    // The newest entry comes first.
    EXPECT_EQ(log.item(0).Action(), QStringLiteral("Exiting Application"));
    // The user whom the harness's scripted logon logs on by default.
    EXPECT_EQ(log.item(0).UserName(), QStringLiteral("admin"));
    EXPECT_TRUE(Harness.Prompter.Texts().contains(QStringLiteral("Cannot save project P")));
    EXPECT_EQ(View().Panels().CurrentPanel(), nullptr);
}

} // namespace
} // namespace qorv
