// The addressable pages in the assembled program: the front's display lines and the help pane's
// shortcut links lead to the tree nodes they name, and a NAC class change shows the NAC pictures
// again, taking away the NAC a class A pair uses with its correlations.
#include "ProgramFixture.h"

#include <QLabel>
#include <QTest>
#include <QTextBrowser>

#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/InspectorModel.h"
#include "properties/inspector/PropEnumEditor.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

using namespace test;

// Each test calls OpenPanel first: until then Panel is null and there is no panel page whose
// controls could be looked up.
class PagesInProgram : public TProgramFixture
{
protected:
    // Project "Harbour" with a panel of the model Item adds, current.
    void OpenPanel(const QString &Item)
    {
        // A fatal assertion returns only from the function it stands in, so this call is wrapped
        // here, and the tests wrap OpenPanel and ChooseInInspector in the same way.
        ASSERT_NO_FATAL_FAILURE(OpenNewProject(QStringLiteral("Harbour")));
        AddPanel(Item);
        Panel = View().Panels().CurrentTovraPanel();
        ASSERT_TRUE(Panel);
    }
    QWidget *Control(const QString &Name) { return View().Replicas().Control(Name); }
    int SelectedCode() { return View().SelectedNode().data(NodeCodeRole).toInt(); }
    // Picks the caption Caption in the list of the property Name, with the keyboard.
    void ChooseInInspector(const QString &Name, const QString &Caption)
    {
        TFormObjectInspector &inspector = *Window().Inspector();
        const TInspectorModel &rows = *inspector.Model();
        // Stays -1 when the inspector's current object has no such property, which stops the
        // helper before a row is selected.
        int row = -1;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.PropertyName(r) == Name)
                row = r;
        ASSERT_GE(row, 0) << Name.toStdString();
        inspector.SelectRow(row);
        inspector.ClickValueCell(row);
        // The keys go straight to the list editor, so it has to be open on this row before they
        // are sent.
        ASSERT_TRUE(inspector.EnumEditor()->isVisible()) << Name.toStdString();
        QTest::keyClicks(inspector.EnumEditor(), Caption);
        // Typed keys pick an entry by its beginning; this makes sure they ended on the whole
        // caption before it is committed.
        ASSERT_EQ(inspector.EnumEditor()->currentText(), Caption);
        inspector.CommitEditors();
    }

    TTovraPanel *Panel = nullptr;
};

TEST_F(PagesInProgram, ClassANac1TakesNac3AwayWithItsCorrelations)
{
    ASSERT_NO_FATAL_FAILURE(OpenPanel(QStringLiteral("mnuAddTovraLarge")));
    ASSERT_EQ(Panel->NACZoneCount(), 4);
    // A value other than 0, so that the "0" read after the class change shows that the correlation
    // was cleared.
    Panel->NACZoneAt(3).SetPropText(QStringLiteral("Correlation_OUT"), QStringLiteral("5"));
    // The press brings zone 1 into the inspector, and ChooseInInspector works on whatever object
    // is shown there.
    QTest::mousePress(Control(QStringLiteral("imgTovraNAC1")), Qt::LeftButton);
    ASSERT_EQ(Window().Inspector()->CurrentObject(), &Panel->NACZoneAt(1));
    ASSERT_FALSE(Control(QStringLiteral("pnlTovraNAC3"))->isHidden());

    ASSERT_NO_FATAL_FAILURE(ChooseInInspector(QStringLiteral("NAC_Class"), QStringLiteral("A")));
    EXPECT_EQ(Panel->NACZoneAt(1).NAC_Class(), TClassType::A);
    // isHidden asks about the control's own hidden state, whether or not the page around it is
    // showing. NAC 1 in class A takes only NAC 3 away; NAC 4 stays.
    EXPECT_TRUE(Control(QStringLiteral("pnlTovraNAC3"))->isHidden());
    EXPECT_FALSE(Control(QStringLiteral("pnlTovraNAC4"))->isHidden());
    EXPECT_EQ(Panel->NACZoneAt(3).GetPropText(QStringLiteral("Correlation_OUT")), QStringLiteral("0"));
    EXPECT_EQ(Window().Inspector()->CurrentObject(), &Panel->NACZoneAt(1));
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

TEST_F(PagesInProgram, BothDisplayLinesOfTheFrontSelectTheBanner)
{
    ASSERT_NO_FATAL_FAILURE(OpenPanel(QStringLiteral("mnuAddTovraSmall")));
    for (int line = 1; line <= 2; ++line) {
        View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
        QLabel *display = View().Replicas().DisplayLabel(int(Panel->GetModel()), EditionCode, line);
        ASSERT_TRUE(display && display->isVisible()) << line;
        QTest::mouseClick(display, Qt::LeftButton);
        EXPECT_EQ(SelectedCode(), 91) << line;
        EXPECT_EQ(SelectedCaption(), QStringLiteral("Banner")) << line;
        EXPECT_EQ(Window().Inspector()->CurrentObject(), &Panel->Banner()) << line;
    }
}

TEST_F(PagesInProgram, AShortcutLinkOfTheHelpPaneSelectsItsNode)
{
    ASSERT_NO_FATAL_FAILURE(OpenPanel(QStringLiteral("mnuAddTovraSmall")));
    TFormWebHelp *pane = Window().Inspector()->HelpPane();
    ASSERT_TRUE(pane);
    QTextBrowser *browser = pane->Browser();
    browser->setHtml(QStringLiteral("<p><a href=\"../Shortcut_topics/92.htm\">NACs of this panel</a></p>"));
    ASSERT_TRUE(browser->isVisible());
    QTextCursor link = browser->document()->find(QStringLiteral("NACs"));
    ASSERT_FALSE(link.isNull());
    // The found cursor stands at the end of its selection. One character past the start, between
    // "N" and "A", its rectangle lies inside the link.
    link.setPosition(link.selectionStart() + 1);
    const QPoint at = browser->cursorRect(link).center();
    ASSERT_EQ(browser->anchorAt(at), QStringLiteral("../Shortcut_topics/92.htm"));
    // cursorRect gives viewport coordinates, so the click goes to the viewport and not to the
    // browser itself.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(SelectedCode(), 92);
    EXPECT_EQ(PanelNodeOf(View().SelectedNode()), PanelNode(QStringLiteral("PANEL1")));
    EXPECT_EQ(View().Replicas().Tovra()->currentWidget()->objectName(), QStringLiteral("tsTovraNACs"));
}

} // namespace
} // namespace qorv
