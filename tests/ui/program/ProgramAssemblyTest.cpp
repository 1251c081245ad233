// The assembled program: the main window opens the real editors and windows, and the panels' report
// service is the report engine's while the assembly lives.
#include <gtest/gtest.h>

#include <QDir>
#include "ui/tree/ProjectTreeModel.h"

#include "../windows/ProjectWindowFixture.h"
#include "ModalDriver.h"
#include "comm/Communication.h"
#include "comm/TovraSessionManager.h"
#include "comm/windows/CommStatusForm.h"
#include "comm/windows/FormCommunication.h"
#include "diagnostics/DiagnosticDispatcher.h"
#include "diagnostics/DiagnosticsRegistry.h"
#include "foundation/BuiltinFiles.h"
#include "panels/PanelServices.h"
#include "panels/TovraPanel.h"
#include "projects/ActivityReport.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "projects/UserReport.h"
#include "projects/Users.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "reportengine/ReportService.h"
#include "reports/configuration/ConfigurationReport.h"
#include "reports/configuration/ReleasingReport.h"
#include "reports/conventional/ConvDiffReport.h"
#include "reports/conventional/ConvHistoryReport.h"
#include "reports/conventional/ConvPanelReport.h"
#include "reports/conventional/PanelStatusReport.h"
#include "reports/conventional/ProjectReport.h"
#include "reports/dialer/DialerReport.h"
#include "reports/difference/TovraDiffReport.h"
#include "reports/paneldata/PanelDataReports.h"
#include "reports/validation/ValidationReport.h"
#include "reports/windows/PanelReportBridge.h"
#include "ui/MainMessageBus.h"
#include "ui/SeamRegistry.h"
#include "ui/connection/ReadMerge.h"
#include "ui/connection/WriteGate.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/MainWindowConnection.h"
#include "ui/windows/MainWindowConvComm.h"
#include "ui/windows/PanelWindowLauncher.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MainWindowTovraPages.h"
#include "ui/windows/MainWindowTraining.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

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
    EXPECT_FALSE(Harness.Window().PanelWindows().Windows());
    const TProgramAssembly assembly(Harness.Window());
    EXPECT_TRUE(Harness.Window().PanelWindows().Windows());
}

TEST_F(ProgramAssembly, ThePanelActivationAndTheHelpShortcutsReachTheMainWindow)
{
    EXPECT_FALSE(TTovraPanel::ActivatePanel());
    {
        const TProgramAssembly assembly(Harness.Window());
        EXPECT_TRUE(TTovraPanel::ActivatePanel());
        EXPECT_TRUE(Harness.Window().Inspector()->HelpPane()->FollowsShortcuts());
    }
    EXPECT_FALSE(TTovraPanel::ActivatePanel());
}

// Every hook a lower part declares for the program to fill is filled once the program is put
// together as main puts it; an unset one would turn a user's command into silence, and one set twice
// has a first writer that never runs. Each part publishes its hooks in the window's seam registry as
// it sets them, so the test walks what was published. (What the program cannot run without at all,
// the session manager's services, is given to it when it is made.)
// The report kinds the program asks the report service for.
const char *const ReportKinds[] = {
    ActivityReportKind, UserReportKind, TovraDiffReportKind, ReleasingReportKind, ConfigurationReportKind,
    ValidationReportKind, ConvDiffReportKind, BromDiffReportKind, ConvPanelReportKind, BromPanelReportKind,
    ProjectReportKind, ConvHistoryReportKind, PanelStatusReportKind, DialerReportKind, TovraHistoryKind,
    TovraWalkTestKind, TovraDeviceStatusKind, TovraSensitivityKind,
};
const TReportDataKind ReportDataKinds[] = {TReportDataKind::rdHistory, TReportDataKind::rdWalkTest,
                                           TReportDataKind::rdSensitivity, TReportDataKind::rdDeviceStatus};

TEST_F(ProgramAssembly, EverySeamPublishedIsSetOnce)
{
    // What a process-wide registry holds is the assembly's doing, not left from before.
    for (const char *kind : ReportKinds)
        RegisterReportBuilder(QLatin1String(kind), {});
    for (const TReportDataKind kind : ReportDataKinds)
        SetReportDataParser(kind, nullptr);
    const TProgramAssembly assembly(Harness.Window());
    TFormQORV &window = Harness.Window();
    const TSeamRegistry &seams = window.Seams();
    EXPECT_TRUE(seams.Unset().isEmpty()) << "published empty: " << seams.Unset().join(", ").toStdString();
    EXPECT_TRUE(seams.SetTwice().isEmpty()) << "set by a second writer: " << seams.SetTwice().join(", ").toStdString();
    // Each publisher reaches the registry: the window and its parts, the start-up's context, the
    // message bus's handlers, the write gate, the setters handed a hook and the assembly.
    for (const char *name : {"view.Authority", "process.RegIniObj",
                             "userCommands.Prompter", "bus.TovraReadDone", "bus.ConvReadDone",
                             "bus.HistoryReportReady", "inspector.OnRename",
                             "panelWindows.Windows", "panels.ActivatePanel",
                             "gate.ValidateProject", "convComm.ReportCommands",
                             "convComm.Log.Communication", "project.User", "statusWindow.Manager",
                             "statusWindow.Owner"})
        EXPECT_TRUE(seams.Holds(QLatin1String(name))) << name;

    // What is made after the assembly or kept process-wide below the window's reach is asked for here.
    // Every link the session manager makes hands its hang-up and call-back requests to the bus.
    for (const TConnectionType type : {TConnectionType::ctComPort, TConnectionType::ctModem, TConnectionType::ctTcpIp}) {
        const std::unique_ptr<TTovraBaseCommunication> link = window.Context().SessionManager()->LinkFactory()(type);
        EXPECT_TRUE(link && link->RequestsReachHost()) << "bus.ConnectLink " << int(type);
    }
    for (const char *kind : ReportKinds)
        EXPECT_TRUE(HasReportBuilder(QLatin1String(kind))) << "reports " << kind;
    for (const TReportDataKind kind : ReportDataKinds)
        EXPECT_TRUE(ReportDataParser(kind)) << "report data " << int(kind);
}

} // namespace
} // namespace qorv
