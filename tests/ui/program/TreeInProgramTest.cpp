// The project tree of the assembled program: what the Configure commands and the editors' nodes leave
// selected, and what the inspector and the panel's page show then.
#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "properties/inspector/FormObjectInspector.h"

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

} // namespace
} // namespace qorv
