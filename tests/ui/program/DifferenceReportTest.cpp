// Difference Report before the panel was ever read: the message names the file that is missing and
// says that a Read from Panel makes it.
#include "ProgramFixture.h"

namespace qorv {
namespace {

using namespace test;

using DifferenceReport = TProgramFixture;

TEST_F(DifferenceReport, BeforeAnyReadSaysWhichFileIsMissingAndWhatMakesIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenNewProject(QStringLiteral("Harbour")));
    // One of each conventional family (an addressable panel offers to read instead).
    for (const char *item : {"mnuAddKelmA", "mnuAddBromA"})
        ASSERT_NO_FATAL_FAILURE(AddPanel(QLatin1String(item)));
    TTovraFiles &files = StartedTovraFiles();
    const struct
    {
        const char *Panel;
        QString Missing;
    } cases[] = {
        {"PANEL1", files.PanelOriginalPath(QStringLiteral("PANEL1"))},
        {"PANEL2", files.PanelOriginalPath(QStringLiteral("PANEL2"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Panel);
        View().SelectNode(PanelNode(QLatin1String(c.Panel)));
        ASSERT_TRUE(View().Panels().CurrentPanel());
        Harness.Prompter.Prompts.clear();
        Choose(QStringLiteral("mnuReportDifference"));
        EXPECT_EQ(ShownTexts(), QStringList{c.Missing + QStringLiteral(" not found. A Read from Panel makes it.")});
    }
}

} // namespace
} // namespace qorv
