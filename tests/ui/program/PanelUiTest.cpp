// The panels' own UI in the assembled program: their messages reach the user through the prompter,
// their waiting notice is the shared waiting window, and the assembly's end withdraws the service.
#include <gtest/gtest.h>

#include "../windows/ProjectWindowFixture.h"
#include "panels/PanelServices.h"
#include "panels/TovraPanel.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/windows/FormWaiting.h"

namespace qorv {
namespace {

using PanelUiInProgram = test::TProjectWindowFixture;

TEST_F(PanelUiInProgram, APanelsMessageReachesTheUser)
{
    OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}});
    Select(QStringLiteral("PANEL1"));
    TTovraPanel *panel = View().Panels().CurrentTovraPanel();
    ASSERT_TRUE(panel);
    const TProgramAssembly assembly(Harness.Window());
    // No validation has been run on the panel: it says so itself.
    panel->PrintValidationReport();
    EXPECT_EQ(Harness.Prompter.Texts(), QStringList{"PANEL1 Project Validation file not found!"});
}

TEST_F(PanelUiInProgram, TheWaitingNoticeAndTheMainWindow)
{
    {
        const TProgramAssembly assembly(Harness.Window());
        IPanelUi &ui = PanelUi();
        ui.ShowWaitingNotice();
        ASSERT_TRUE(FormWaiting);
        EXPECT_TRUE(FormWaiting->isVisible());
        EXPECT_EQ(FormWaiting->Title(), QStringLiteral("Preparing Report . . ."));
        const TFormWaiting *first = FormWaiting;
        ui.ShowWaitingNotice(); // one notice at a time
        EXPECT_EQ(FormWaiting, first);
        ui.CloseWaitingNotice();
        EXPECT_FALSE(FormWaiting);

        ui.SetMainWindowEnabled(false);
        EXPECT_FALSE(Harness.Window().isEnabled());
        ui.SetMainWindowEnabled(true);
        EXPECT_TRUE(Harness.Window().isEnabled());
    }
    EXPECT_EQ(PanelServices().Ui, nullptr);
}

} // namespace
} // namespace qorv
