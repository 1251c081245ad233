// The project tree of the assembled program: what the Configure commands and the editors' nodes leave
// selected, and what the inspector and the panel's page show then.
#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "panels/TovraPanel.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/relations/windows/FormBaseRelation.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

using TreeInProgram = test::TProgramFixture;

TEST_F(TreeInProgram, AddRegionAndAddSiteSelectTheNewNodeAndShowIt)
{
    OpenNewProject(QStringLiteral("P"));
    ASSERT_FALSE(HasFatalFailure());
    struct TAddCase
    {
        const char *Item;
        bool FromProject; // else from the node the previous command selected
        const char *Added;
        const char *Under;
    };
    const TAddCase cases[] = {
        {"mnuAddRegion", true, "Region 1", "P"},
        {"MnuAddSite", false, "Site 1", "Region 1"},
        {"PopupAddRegion", true, "Region 2", "P"},
        {"PopupAddSite", true, "Site 2", "P"},
    };
    TFormObjectInspector &inspector = *Window().Inspector();
    for (const TAddCase &c : cases) {
        SCOPED_TRACE(c.Item);
        if (c.FromProject)
            View().SelectNode(Root());
        Choose(QLatin1String(c.Item));
        EXPECT_EQ(SelectedCaption(), QString::fromLatin1(c.Added));
        EXPECT_EQ(View().SelectedNode().parent().data().toString(), QString::fromLatin1(c.Under));
        ASSERT_TRUE(inspector.CurrentObject());
        EXPECT_TRUE(inspector.isVisible());
        EXPECT_EQ(inspector.CurrentObject()->GetPropText(QStringLiteral("ItemName")), QString::fromLatin1(c.Added));
    }
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

TEST_F(TreeInProgram, ThePageFollowsTheTreeToTheEditorsNodes)
{
    OpenProjectWithDetector();
    ASSERT_FALSE(HasFatalFailure());
    QTabWidget *pages = View().Replicas().Tovra();
    const auto shownPage = [pages] { return pages->isVisible() ? pages->currentWidget()->objectName() : QString(); };
    for (const int code : {93, 910, 911}) {
        SCOPED_TRACE(code);
        // The user was looking at another page of the panel.
        SelectCode(94, PanelNode(QStringLiteral("PANEL1")));
        ASSERT_EQ(shownPage(), QStringLiteral("tsTovraCMS"));
        QString behindEditor;
        test::OnModalOf<TFormBaseRelation>([&](TFormBaseRelation *Editor) {
            behindEditor = shownPage();
            Editor->reject();
        });
        SelectCode(code, PanelNode(QStringLiteral("PANEL1")));
        EXPECT_EQ(behindEditor, QStringLiteral("tsOrvelPanel"));
        // Back on the panel's node: its front and its object.
        EXPECT_EQ(NodeCode(View().SelectedNode()), 9);
        EXPECT_EQ(shownPage(), QStringLiteral("tsOrvelPanel"));
        EXPECT_EQ(Window().Inspector()->CurrentObject(), &AddressablePanel->Panel());
    }
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

} // namespace
} // namespace qorv
