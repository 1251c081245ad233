// The assembled program: the main window opens the real editors and windows, and the panels' report
// service is the report engine's while the assembly lives.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardItemModel>

#include "../windows/ProjectWindowFixture.h"
#include "ModalDriver.h"
#include "foundation/BuiltinFiles.h"
#include "panels/PanelServices.h"
#include "panels/TovraPanel.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/FormWebHelp.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "reports/windows/PanelReportBridge.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/MainWindowEvents.h"
#include "ui/windows/MainWindowProject.h"

namespace qorv {
namespace {

class ProgramAssembly : public test::TProjectWindowFixture
{
protected:
    void SetUp() override { OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}}); }
};

TEST_F(ProgramAssembly, TheZonesNodeOpensTheZoneEditorOnTheCurrentPanel)
{
    const TProgramAssembly assembly(Harness.Window());
    QString title;
    bool opened = false;
    test::OnModalOf<TFormZone>([&](TFormZone *Zones) {
        title = Zones->windowTitle();
        opened = true;
        Zones->reject();
    });
    View().SelectNode(FindByCode(PanelNode(QStringLiteral("PANEL1")), 93));
    EXPECT_TRUE(opened);
    EXPECT_EQ(title, QStringLiteral("Zones"));
    EXPECT_TRUE(View().Panels().CurrentTovraPanel());
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty()) << Harness.Prompter.Texts().join('|').toStdString();
}

TEST_F(ProgramAssembly, ReportServiceIsTheEnginesWhileTheAssemblyLives)
{
    {
        const TProgramAssembly assembly(Harness.Window());
        EXPECT_EQ(PanelServices().Reports, &assembly.Reports());
    }
    EXPECT_EQ(PanelServices().Reports, nullptr);
}

TEST_F(ProgramAssembly, TheLoopMapIsPluggedIn)
{
    EXPECT_FALSE(Harness.Window().Events().OpenLoopMap);
    const TProgramAssembly assembly(Harness.Window());
    EXPECT_TRUE(Harness.Window().Events().OpenLoopMap);
}

TEST_F(ProgramAssembly, ThePanelActivationAndTheHelpShortcutsReachTheMainWindow)
{
    EXPECT_FALSE(TTovraPanel::ActivatePanel());
    {
        const TProgramAssembly assembly(Harness.Window());
        EXPECT_TRUE(TTovraPanel::ActivatePanel());
        EXPECT_TRUE(Harness.Window().Inspector()->HelpPane()->OnShortcut);
    }
    EXPECT_FALSE(TTovraPanel::ActivatePanel());
}

} // namespace
} // namespace qorv
