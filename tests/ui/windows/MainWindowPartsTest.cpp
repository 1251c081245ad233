// The main window's parts: F1 and the other keys, the tree's and the help pane's buttons, the
// editor launch's refusal, the first activation, renames from the inspector, closing.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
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
#include "foundation/PanelWindowHold.h"
#include "panels/ConvPanel.h"
#include "panels/DataCompatibility.h"
#include "projects/IActivities.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "properties/PropBase.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/commands/ProjectCommands.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/InspectorRenames.h"
#include "ui/windows/MainWindowLifeCycle.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/PanelWindowLauncher.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

#define QORV_PROPERTIES_TPropTwoRows(P, C, R) P(int, First) P(int, Second)

// An object with two int properties for the inspector, enough to see the current row move.
class TPropTwoRows : public TPropBase
{
    QORV_PUBLISHED(TPropTwoRows, TPropBase)
public:
    TPropTwoRows() : TPropBase(Class()) { SetName(QStringLiteral("Rows")); }
};

// The relation editors as the launcher asks for them; the other windows are not wanted here.
class TRelationEditorsOnly : public IPanelWindows
{
public:
    // Must be set before an editor is asked for: calling an empty std::function throws.
    std::function<void(TRelationEditor, TTovraPanel &)> Opened;
    void OpenRelationEditor(TRelationEditor Editor, TTovraPanel &Panel) override { Opened(Editor, Panel); }
    // ADD_FAILURE marks the test as failed but lets it run on, so an unwanted window shows up
    // without hiding later checks.
    void OpenLoopDeviceWindow(TTovraPanel &) override { ADD_FAILURE(); }
    // A question, not a request to open something, so it is answered and does not count as a
    // failure.
    bool LoopDeviceWindowOpen() const override { return false; }
    void OpenLoopMap(TTovraPanel &, TTovraPanel *) override { ADD_FAILURE(); }
    void OpenDiagnostics(TTovraPanel &) override { ADD_FAILURE(); }
    void SetDifferencePanels(TTovraPanel *, TTovraPanel *) override { ADD_FAILURE(); }
    void OpenDialerEventsExport(TTovraPanel &, const QString &, const QString &) override { ADD_FAILURE(); }
};

class MainWindowParts : public test::TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        // The order and names matter to the tests: PANEL1 is the panel that the relation editors
        // refuse, PANEL2 the one they accept.
        OpenProject({{TPanelType::KelmC, QStringLiteral("PANEL1")}, {TPanelType::RuvoA, QStringLiteral("PANEL2")}});
    }

    TMainWindowLifeCycle &LifeCycle() { return Window().LifeCycle(); }
    TInspectorRenames &Renames() { return Window().Renames(); }
    // Gives null when no button has exactly this object name.
    QToolButton *Button(const char *Name) { return Window().findChild<QToolButton *>(QLatin1String(Name)); }
};

TEST_F(MainWindowParts, F1OpensTheHelpAndOtherKeysReachTheInspector)
{
    TFormObjectInspector &inspector = *Window().Inspector();
    TPropTwoRows rows;
    inspector.Inspect(&rows);
    inspector.SelectRow(0);
    inspector.Grid()->setFocus();
    QCoreApplication::processEvents();

    QTest::keyClick(inspector.Grid(), Qt::Key_F1);
    // An assertion, since the steps after it only make sense with the viewer open.
    ASSERT_TRUE(HelpViewer()->isVisible());
    EXPECT_EQ(inspector.CurrentRow(), 0);
    // The viewer has to be closed again, or the F1 from the tree would find it visible already.
    HelpViewer()->close();

    QTest::keyClick(inspector.Grid(), Qt::Key_Down);
    // Row 0 to row 1: keys other than F1 still go to the grid.
    EXPECT_EQ(inspector.CurrentRow(), 1);

    // The same shortcut from the project tree.
    View().Tree()->setFocus();
    QTest::keyClick(View().Tree(), Qt::Key_F1);
    EXPECT_TRUE(HelpViewer()->isVisible());
    HelpViewer()->close();
}

TEST_F(MainWindowParts, HelpPaneButtonsSetItsHeight)
{
    QWidget *pane = View().HelpDescription()->parentWidget();
    pane->show();
    View().HelpDescription()->setText(QStringLiteral("Help"));
    // 501 is odd, so the expected half, 250, also fixes the rounding: the remainder is dropped.
    View().ProjViewer()->setFixedHeight(501);
    QCoreApplication::processEvents();
    ASSERT_EQ(View().ProjViewer()->height(), 501);

    Button("sbMaxRestore")->click();
    EXPECT_EQ(pane->height(), 250);
    Button("sbMinimize")->click();
    // Minimized, the pane shrinks to its description label and not to a fixed number.
    EXPECT_EQ(pane->height(), View().HelpDescription()->height());
}

TEST_F(MainWindowParts, TreeButtonsExpandAndCollapse)
{
    QTreeView *tree = View().Tree();
    const QModelIndex panel = PanelNode(QStringLiteral("PANEL2"));
    ASSERT_TRUE(panel.isValid());
    const QModelIndex child = View().TreeModel()->index(0, 0, panel);
    ASSERT_TRUE(child.isValid());

    // Each button is its command's: the action runs it, and the button reads as the command.
    for (const char *name : {"sbFullExpand", "sbFullCollapse", "sbBranchExpand", "sbBranchCollapse"}) {
        // Stops here if a button is missing, because the next lines dereference it.
        ASSERT_TRUE(Button(name)) << name;
        // Compares addresses: the button must hold the command's own action, so that a click and a
        // trigger take the same path.
        EXPECT_EQ(Button(name)->defaultAction(), &TCommandActions::Of(Window()).Action(QLatin1String(name))) << name;
        EXPECT_EQ(Button(name)->accessibleName(), Button(name)->toolTip()) << name;
    }
    EXPECT_EQ(Button("sbFullExpand")->toolTip(), QStringLiteral("Expand All"));
    // Runs the command without the button first; the click on the same button follows further
    // down.
    TCommandActions::Of(Window()).Action(QStringLiteral("sbFullExpand")).trigger();
    EXPECT_TRUE(tree->isExpanded(panel));
    Button("sbFullCollapse")->click();
    EXPECT_FALSE(tree->isExpanded(panel));

    Button("sbFullExpand")->click();
    EXPECT_TRUE(tree->isExpanded(panel));
    Button("sbFullCollapse")->click();
    EXPECT_FALSE(tree->isExpanded(panel));

    // The branch commands start from the selected node. PANEL1 was collapsed with the rest before
    // and must stay so.
    View().SelectNode(panel);
    Button("sbBranchExpand")->click();
    EXPECT_TRUE(tree->isExpanded(panel));
    EXPECT_FALSE(tree->isExpanded(PanelNode(QStringLiteral("PANEL1"))));
    Button("sbBranchCollapse")->click();
    EXPECT_FALSE(tree->isExpanded(panel));
}

TEST_F(MainWindowParts, RelationEditorsRefuseAConventionalPanel)
{
    bool opened = false;
    TRelationEditorsOnly windows;
    windows.Opened = [&](TRelationEditor, TTovraPanel &) { opened = true; };
    Window().PanelWindows().SetWindows(&windows);
    const auto unset = qScopeGuard([this] { Window().PanelWindows().SetWindows(nullptr); });
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    // Proves that a panel is current and conventional, so the refusal is not the one for having no
    // panel.
    ASSERT_TRUE(dynamic_cast<TConvPanel *>(View().Panels().CurrentPanel()));
    // Drops what was told earlier, so the list below holds the three refusals and nothing else.
    Harness.Prompter.Prompts.clear();
    Window().PanelWindows().ShowZoneEditor();
    Window().PanelWindows().ShowCorrelationEditor();
    Window().PanelWindows().ShowUserKeyEditor();
    EXPECT_FALSE(opened);
    EXPECT_EQ(Harness.Prompter.Texts(), QStringList(3, QStringLiteral("No Panel Selected or Selected Panel is not a Tovra Panel")));
    EXPECT_EQ(Harness.Prompter.Prompts[0].Kind, TPromptKind::Information);

    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    TRelationEditor seen = TRelationEditor::Zones;
    windows.Opened = [&](TRelationEditor Editor, TTovraPanel &Panel) {
        seen = Editor;
        // Overwrites the false left from the refusals with an identity check: the editor must be
        // handed the current panel itself.
        opened = &Panel == View().Panels().CurrentTovraPanel();
    };
    Window().PanelWindows().ShowUserKeyEditor();
    EXPECT_TRUE(opened);
    EXPECT_EQ(seen, TRelationEditor::UserKeys);
}

TEST_F(MainWindowParts, WhatShowsAPanelLetsGoWhileThePanelIsWholeAndTheUserIsTold)
{
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    // Kept to compare addresses; it must not be dereferenced after the panels are freed.
    const TPanelBase *panel = View().Panels().CurrentPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Inspector().CurrentObject());
    // Has the main window as parent but lives on the stack: it is destroyed at the end of the
    // test, before the fixture's window could delete it as a child.
    QDialog window(&Window());
    window.setWindowTitle(QStringLiteral("Zones"));
    bool whole = false;
    // The callback runs while the panels are being freed. It notes whether the panel is still the
    // current one at that moment, then closes the dialog.
    const TPanelWindowHold hold(window, [&] {
        whole = View().Panels().CurrentPanel() == panel;
        window.reject();
    });
    window.show();
    Harness.Prompter.Prompts.clear();
    // Whatever frees the panel behind the window's back (here the set itself).
    View().Panels().FreeAllPanels();
    // The hold remembers that its callback was used.
    EXPECT_TRUE(hold.LetGo());
    EXPECT_TRUE(whole);
    EXPECT_FALSE(window.isVisible());
    // The inspector showed the panel's objects: it shows none, and the window paints nothing of
    // them.
    EXPECT_EQ(Inspector().CurrentObject(), nullptr);
    // Painting the whole window now would touch any object of the freed panel that a view still
    // referred to.
    Window().grab();
    // Nothing may be told while the panel is being freed; the message is posted and comes with the
    // events below, naming the window by its title.
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(Harness.Prompter.Texts(),
              QStringList{"\"Zones\" closed with the panel it showed: what was changed there was not kept."});
}

TEST_F(MainWindowParts, FirstActivationOpensTheProjectManagerOnce)
{
    int opened = 0;
    // By default the harness disconnects this signal after the start-up, so the test adds a
    // receiver of its own that counts.
    QObject::connect(&LifeCycle(), &TMainWindowLifeCycle::FirstRunActivated, [&] { ++opened; });
    Window().FirstRun = true;
    LifeCycle().FormActivate();
    // The second activation finds FirstRun cleared by the first and must not signal again;
    // otherwise the count would be 2.
    LifeCycle().FormActivate();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(Window().FirstRun);
}

TEST_F(MainWindowParts, PanelNamesCompareWithoutLetterCase)
{
    // The answer is true for a name already in use, whatever its case, and this call alone brings
    // the message. PANEL9 is free: false, and nothing is told.
    EXPECT_TRUE(Renames().CheckPanelNameUnique(QStringLiteral("panel1")));
    EXPECT_FALSE(Renames().CheckPanelNameUnique(QStringLiteral("PANEL9")));
    QCoreApplication::processEvents();
    EXPECT_EQ(Harness.Prompter.Texts(), QStringList{"Panel name must be unique"});
}

TEST_F(MainWindowParts, BadPanelNamesFromTheInspectorTakeTheFailurePath)
{
    const QModelIndex panel = PanelNode(QStringLiteral("PANEL1"));
    View().SelectNode(panel);
    // The commands hear only what passed the checks.
    struct TAsked : IRenameCommands
    {
        QStringList Asked;
        bool RenameProjectFromInspector(const QString &, const QString &) override { return false; }
        bool RenamePanelFromInspector(const QString &Old, const QString &New) override
        {
            // Kept as "old->new", so one comparison checks both names and their order.
            Asked << Old + "->" + New;
            return true;
        }
    } commands;
    // A separate instance on the window's own view, bus and seams, with the recording commands in
    // place of the window's. The rename is thus checked without touching the project's files.
    TInspectorRenames renames(View(), nullptr, Window().Bus(), Window().Seams(), nullptr, &commands);
    // One name for each reason to refuse: empty, slash, backslash, parent folder, control
    // character, already used by the other panel.
    for (const QString &bad : {QString(), QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral(".."),
                               QStringLiteral("a\tb"), QStringLiteral("PANEL2")}) {
        // Writes the refused name into the tree beforehand; the check after the call then shows
        // that the old name was put back.
        View().TreeModel()->setData(panel, bad);
        EXPECT_FALSE(renames.RenamePanelFromInspector(QStringLiteral("PANEL1"), bad)) << bad.toStdString();
        EXPECT_EQ(panel.data().toString(), QStringLiteral("PANEL1"));
        EXPECT_FALSE(renames.RenameFlag);
    }
    // None of the six refused names got as far as the commands.
    EXPECT_TRUE(commands.Asked.isEmpty());
    EXPECT_TRUE(renames.RenamePanelFromInspector(QStringLiteral("PANEL1"), QStringLiteral("PANEL7")));
    EXPECT_EQ(commands.Asked, QStringList{"PANEL1->PANEL7"});
    // Set by the accepted rename, having stayed false through the refusals.
    EXPECT_TRUE(renames.RenameFlag);
}

TEST_F(MainWindowParts, ReplicaControlsAreFoundWithoutLetterCase)
{
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    QWidget *found = FindReplicaControl(View().Replicas(), QStringLiteral("FCBTNTOVRADEVICESCONFIGURE"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->objectName(), QStringLiteral("fcBtnTovraDevicesConfigure"));
    // An unknown name gives null and not some nearest match.
    EXPECT_EQ(FindReplicaControl(View().Replicas(), QStringLiteral("noSuchControl")), nullptr);
}

TEST_F(MainWindowParts, UpgradeBringsAFirstVersionPanelToTheCurrentOne)
{
    auto root = LoadDocumentFromText<ITovraPanel::IXMLTovraPanel>(
        ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("OLD"), QStringLiteral("LornA")), "TovraPanel");
    // Makes the default document look like an old one: version 1, with the two collections below
    // emptied.
    root.AddAttribute("QORVDBVersion", "1");
    for (const char *collection : {"UserKeys", "IPSettings"})
        for (const XmlElement &item : root.FindChild(collection).ChildElements())
            root.FindChild(collection).DeleteChild(item);
    const QByteArray text = root.OwnerDocument()->SaveToText();
    // All four files start with the same text, so each can be checked for the same new version
    // afterwards.
    for (const char *extension : {".XML", ".ACT", ".AMP", ".DIA"})
        ASSERT_TRUE(WriteFileAtomically(Folder + "OLD" + extension, text));

    UpgradePanelData(Folder, QStringLiteral("OLD"));
    // Not among the files written above, so it comes from the upgrade.
    EXPECT_TRUE(QFile::exists(Folder + "OLD.EXT"));
    for (const char *extension : {".XML", ".ACT", ".AMP", ".DIA"})
        EXPECT_EQ(ITovraPanel::LoadTovraPanel(Folder + "OLD" + extension).AttributeValue("QORVDBVersion"), "5");
    // No backup may remain after an upgrade that succeeded.
    EXPECT_TRUE(QDir(Folder).entryList({"*.BAK"}).isEmpty());
}

TEST_F(MainWindowParts, ClosingLogsTheExitAndSaysWhatCouldNotBeSaved)
{
    // The project's file is gone, so its save fails. The window is closed without the program's
    // save before leaving (which saves the project the commands show): it saves the project itself.
    ASSERT_TRUE(QFile::remove(ProjectXml()));
    Harness.Prompter.Prompts.clear();
    View().SetLeaving(nullptr);
    Window().close();
    const IActivities::IXMLActivities log = Window().Context().Project()->ActivityLog().Root();
    // Guards the read of the first entry against an empty log.
    ASSERT_GT(log.Count(), 0);
    // The newest entry comes first.
    EXPECT_EQ(log.item(0).Action(), QStringLiteral("Exiting Application"));
    EXPECT_EQ(log.item(0).UserName(), QStringLiteral("admin"));
    EXPECT_TRUE(Harness.Prompter.Texts().contains(QStringLiteral("Cannot save project P"))) << Harness.Prompter.Texts().join("|").toStdString();
    // Closing also lets go of the current panel, even though the save failed.
    EXPECT_EQ(View().Panels().CurrentPanel(), nullptr);
}

} // namespace
} // namespace qorv
