// The main window's controllers plugged into each other: the rename flag reloads the panel before
// the loop device window and Read From Panel, the addressable Events list follows the loop count,
// the conventional replica shows what a read found, and the Reports menu reaches the addressable
// report data, the connection's read for the difference report and the floating windows.
#include <gtest/gtest.h>

#include <QListWidget>

#include "ProjectWindowFixture.h"
#include "QStringPrinter.h"
#include "foundation/TovraFiles.h"
#include "panels/ConvFamilyPanel.h"
#include "panels/TovraPanel.h"
#include "properties/PropRemoteModule.h"
#include "reports/paneldata/PanelReportData.h"
#include "ui/connection/ReadMerge.h"
#include "ui/conventional/ConvReplicaNav.h"
#include "ui/tree/NodeViewObjects.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/MainWindowConnection.h"
#include "ui/windows/MainWindowConvComm.h"
#include "ui/windows/InspectorRenames.h"
#include "ui/windows/PanelWindowLauncher.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

class MainWindowWiring : public test::TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}, {TPanelType::RuvoB, QStringLiteral("PANEL2")},
                     {TPanelType::BromB, QStringLiteral("PANEL3")}});
    }
    TInspectorRenames &Renames() { return Harness.Window().Renames(); }
    TMainWindowConvComm &Conv() { return Harness.Window().ConvComm(); }
    // Counts the loads of an addressable panel as the current panel.
    void CountTovraLoads()
    {
        QObject::connect(&View().Workspace(), &TWorkspace::TovraPanelLoaded, &Listening, [this] { ++TovraLoads; });
    }

    int TovraLoads = 0;
    QObject Listening;
};

TEST_F(MainWindowWiring, TheRenameFlagReloadsThePanelOnceBeforeReadAndTheLoopDeviceWindow)
{
    Select(QStringLiteral("PANEL1"));
    const std::optional<int> panelCode = SelectedCode();
    CountTovraLoads();
    TReadMerge &reads = Harness.Window().Connection().Reads();

    emit reads.ReadStarting();
    EXPECT_EQ(TovraLoads, 0);

    Renames().RenameFlag = true;
    emit reads.ReadStarting();
    EXPECT_EQ(TovraLoads, 1);
    EXPECT_FALSE(Renames().RenameFlag);
    EXPECT_EQ(SelectedCode(), panelCode);
    EXPECT_EQ(View().Panels().CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));

    Renames().RenameFlag = true;
    Harness.Window().PanelWindows().ShowDeviceConfigurationForm();
    EXPECT_EQ(TovraLoads, 2);
    EXPECT_FALSE(Renames().RenameFlag);
}

TEST_F(MainWindowWiring, TheEventsListFollowsTheLoopCount)
{
    Select(QStringLiteral("PANEL2"));
    TTovraPanel *panel = View().Panels().CurrentTovraPanel();
    ASSERT_TRUE(panel);
    panel->Panel().SetPropText(QStringLiteral("Number_of_Loops"), QStringLiteral("nl2"));
    Select(QStringLiteral("PANEL2"), 96);
    auto *list = View().Replicas().Find<QListWidget>(QStringLiteral("lbTovraEvents"));
    ASSERT_TRUE(list);
    const int twoLoops = list->count();
    EXPECT_EQ(twoLoops, int(TovraEventsList(*panel).size()));
    EXPECT_EQ(list->currentRow(), 0);

    // One loop: the loop-2 events leave the list at once.
    panel->Panel().SetPropText(QStringLiteral("Number_of_Loops"), QStringLiteral("nl1"));
    EXPECT_LT(list->count(), twoLoops);
    EXPECT_EQ(list->count(), int(TovraEventsList(*panel).size()));
    EXPECT_EQ(list->item(0)->text(), TovraEventsList(*panel).front().Text);
    EXPECT_GE(list->currentRow(), 0);
}

TEST_F(MainWindowWiring, TheReplicaShowsTheRemoteModulesAReadFound)
{
    Select(QStringLiteral("PANEL3"));
    auto *panel = dynamic_cast<TConvFamilyPanel *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(panel);
    const int bromB = 4;
    const QList<TRemoteModulePicture> pictures = RemoteModulePictures(bromB);
    ASSERT_FALSE(pictures.isEmpty());
    QWidget *first = View().Replicas().Control(pictures[0].Picture);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isHidden());

    panel->RemoteModule().SetPropText(pictures[0].Module, QStringLiteral("Present"));
    emit Conv().RefreshReplicaRequested(*panel);
    EXPECT_FALSE(first->isHidden());
}

TEST_F(MainWindowWiring, AnAddressableHistoryReportOpensThePanelsDataAndForgetsThePanelAfter)
{
    Select(QStringLiteral("PANEL1"));
    TTovraPanel *panel = View().Panels().CurrentTovraPanel();
    ASSERT_TRUE(panel);
    // Answered No: no upload, the report is printed from the file as it is.
    Conv().ReportMenus().mnuReportPanelHistoryClick();
    EXPECT_EQ(Harness.Prompter.Texts().value(0), QStringLiteral("Would you like to upload new data from panel?"));
    EXPECT_EQ(HistoryReportData().FileName(), TovraFiles->PanelHistoryPath(QStringLiteral("PANEL1")));
    EXPECT_EQ(HistoryReportData().Panel(), panel);

    Conv().ReportMenus().mnuReportDeviceSensitivityClick();
    EXPECT_EQ(SensitivityReportData().FileName(), TovraFiles->PanelSensitivityPath(QStringLiteral("PANEL1")));

    // Another panel: the history data no longer holds the one that was freed.
    Select(QStringLiteral("PANEL2"));
    EXPECT_EQ(HistoryReportData().Panel(), nullptr);
}

TEST_F(MainWindowWiring, TheDifferenceReportsReadGoesToTheConnection)
{
    Select(QStringLiteral("PANEL1"));
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::No};
    Conv().ReportMenus().mnuReportDifferenceClick();
    EXPECT_EQ(Harness.Prompter.Texts(), (QStringList{"Do you want to read data from panel?",
                                                     "Not connected to the panel, would you like to connect?"}));
}

// A report of the Reports menu takes the screen: the floating windows go while it runs and come back
// as they were.
TEST_F(MainWindowWiring, TheReportsHideTheFloatingWindowsAndGiveThemBack)
{
    Select(QStringLiteral("PANEL1"));
    QWidget *inspector = Harness.Window().Inspector();
    ASSERT_TRUE(inspector);
    inspector->show();
    emit Conv().HideFloatingWindowsRequested();
    EXPECT_FALSE(inspector->isVisible());
    emit Conv().RestoreFloatingWindowsRequested();
    EXPECT_TRUE(inspector->isVisible());
}

} // namespace
} // namespace qorv
