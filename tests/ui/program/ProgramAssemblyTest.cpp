// The assembled program: the main window opens the real editors and windows, and the panels' report
// service is the report engine's while the assembly lives.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardItemModel>

#include "../windows/ProjectWindowFixture.h"
#include "ModalDriver.h"
#include "comm/Communication.h"
#include "comm/TovraSessionManager.h"
#include "comm/windows/CommStatusForm.h"
#include "comm/windows/FormCommunication.h"
#include "diagnostics/DiagnosticsRegistry.h"
#include "foundation/BuiltinFiles.h"
#include "panels/PanelServices.h"
#include "panels/TovraPanel.h"
#include "projects/ActivityReport.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "projects/UserReport.h"
#include "projects/Users.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/FormWebHelp.h"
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
#include "reports/render/core/ReportService.h"
#include "reports/validation/ValidationReport.h"
#include "reports/windows/PanelReportBridge.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/tree/TreeNodes.h"
#include "diagnostics/DiagnosticDispatcher.h"
#include "ui/MainMessageBus.h"
#include "ui/connection/ReadMerge.h"
#include "ui/connection/WriteGate.h"
#include "ui/startup/AppContext.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/MainWindowConnection.h"
#include "ui/windows/MainWindowConvComm.h"
#include "ui/windows/MainWindowEvents.h"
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

// Every hook a lower part declares for the program to fill is filled once the program is put
// together as main puts it; an unset one would turn a user's command into silence. (What the
// program cannot run without at all, the session manager's services, is given to it when it is
// made.)
// The report kinds the program asks the report service for.
const char *const ReportKinds[] = {
    ActivityReportKind, UserReportKind, TovraDiffReportKind, ReleasingReportKind, ConfigurationReportKind,
    ValidationReportKind, ConvDiffReportKind, BromDiffReportKind, ConvPanelReportKind, BromPanelReportKind,
    ProjectReportKind, ConvHistoryReportKind, PanelStatusReportKind, DialerReportKind, TovraHistoryKind,
    TovraWalkTestKind, TovraDeviceStatusKind, TovraSensitivityKind,
};
const TReportDataKind ReportDataKinds[] = {TReportDataKind::rdHistory, TReportDataKind::rdWalkTest,
                                           TReportDataKind::rdSensitivity, TReportDataKind::rdDeviceStatus};

TEST_F(ProgramAssembly, EverySeamTheProgramReliesOnIsSet)
{
    // What a process-wide registry holds is the assembly's doing, not left from before.
    for (const char *kind : ReportKinds)
        RegisterReportBuilder(QLatin1String(kind), {});
    for (const TReportDataKind kind : ReportDataKinds)
        SetReportDataParser(kind, nullptr);
    const TProgramAssembly assembly(Harness.Window());
    TFormQORV &window = Harness.Window();
    TMainWindowProject &view = window.ProjectView();
    TMainWindowEvents &events = window.Events();
    TMainWindowConnection &connection = window.Connection();
    const TConvCommStandIns &standIns = window.ConvComm().StandIns;
    const std::pair<const char *, bool> seams[] = {
        {"view.Authority", bool(view.Authority)},
        {"view.IsSessionConnected", bool(view.IsSessionConnected)},
        {"view.DisconnectSession", bool(view.DisconnectSession)},
        {"view.CloseOpenPanels", bool(view.CloseOpenPanels)},
        {"view.CloseProjectViewCommand", bool(view.CloseProjectViewCommand)},
        {"view.UpdateMenusForPanel", bool(view.UpdateMenusForPanel)},
        {"view.ShowPanelMessageLater", bool(view.ShowPanelMessageLater)},
        {"view.CommunicationLogPanel", bool(view.CommunicationLogPanel)},
        {"view.ShowUserManager", bool(view.ShowUserManager)},
        {"view.OpenLoopDeviceWindow", bool(view.OpenLoopDeviceWindow)},
        {"view.LoopDeviceWindowOpen", bool(view.LoopDeviceWindowOpen)},
        {"view.OpenDeviceMap", bool(view.OpenDeviceMap)},
        {"view.OpenZoneEditor", bool(view.OpenZoneEditor)},
        {"view.OpenCorrelationEditor", bool(view.OpenCorrelationEditor)},
        {"view.OpenUserKeyEditor", bool(view.OpenUserKeyEditor)},
        {"view.MacroRecording", bool(view.MacroRecording)},
        {"view.RecordDisplayLine", bool(view.RecordDisplayLine)},
        {"view.OnTovraPanelReady", bool(view.OnTovraPanelReady)},
        {"view.OnPanelLoaded", bool(view.OnPanelLoaded)},
        {"view.BindStorageItem", bool(view.BindStorageItem)},
        {"view.EventNotifications", view.EventNotifications != nullptr},
        {"events.OpenRelationEditor", bool(events.OpenRelationEditor)},
        {"events.OpenLoopDeviceWindow", bool(events.OpenLoopDeviceWindow)},
        {"events.OpenLoopMap", bool(events.OpenLoopMap)},
        {"events.OpenDiagnostics", bool(events.OpenDiagnostics)},
        {"events.RenamePanel", bool(events.RenamePanel)},
        {"events.RenameProject", bool(events.RenameProject)},
        {"events.LeaveOpenPanels", bool(events.LeaveOpenPanels)},
        {"events.SaveBeforeLeaving", bool(events.SaveBeforeLeaving)},
        {"connection.CommandAllowed", bool(connection.CommandAllowed)},
        {"events.SetDifferenceInputs", bool(events.SetDifferenceInputs)},
        {"events.OpenProjectName", bool(events.OpenProjectName)},
        {"tovraPages.ExportDialerEvents", bool(window.TovraPages().ExportDialerEvents)},
        {"connection.DiagnosticsControls", bool(connection.DiagnosticsControls)},
        {"connection.DiagnosticsCommStatus", bool(connection.DiagnosticsCommStatus)},
        {"reads.ReloadIfRenamed", bool(connection.Reads().ReloadIfRenamed)},
        {"reads.MarkPanelRead", bool(connection.Reads().MarkPanelRead)},
        {"reads.ShowBanner", bool(connection.Reads().ShowBanner)},
        {"reads.BusyCursor", bool(connection.Reads().BusyCursor)},
        {"reads.ReportDifference", bool(connection.Reads().ReportDifference)},
        {"gate.CheckProjectBeforeWrite", bool(connection.Gate().CheckProjectBeforeWrite)},
        {"gate.TransferMappingInfo", bool(connection.Gate().TransferMappingInfo)},
        {"gate.AssignShortAddresses", bool(connection.Gate().AssignShortAddresses)},
        {"gate.ValidateProject", bool(connection.Gate().ValidateProject)},
        {"leds.ShowLedsFromStatusBits", bool(connection.Leds().ShowLedsFromStatusBits)},
        {"leds.ShowConvStatusLeds", bool(connection.Leds().ShowConvStatusLeds)},
        {"leds.ClearLeds", bool(connection.Leds().ClearLeds)},
        {"convComm.ShowConvStatusLeds", bool(standIns.ShowConvStatusLeds)},
        {"convComm.HideFloatingWindows", bool(standIns.HideFloatingWindows)},
        {"convComm.RestoreFloatingWindows", bool(standIns.RestoreFloatingWindows)},
        {"convComm.SaveOpenPanels", bool(standIns.SaveOpenPanels)},
        {"convComm.RefreshReplica", bool(standIns.RefreshReplica)},
        {"convComm.ReadForDifference", bool(standIns.ReadForDifference)},
        {"dispatcher.ShowLedsFromStatusBits", bool(window.Context().Dispatcher()->ShowLedsFromStatusBits)},
        {"bus.RefreshInspector", bool(window.Bus().RefreshInspector)},
        {"bus.Session", window.Bus().Session != nullptr},
        {"panels.Ui", PanelServices().Ui != nullptr},
        {"panels.Reports", PanelServices().Reports != nullptr},
        {"panels.TovraFilters", PanelServices().TovraFilters != nullptr},
        {"panels.CurrentProjectName", bool(PanelServices().CurrentProjectName)},
        {"panels.ProjectObjectName", bool(PanelServices().ProjectObjectName)},
        {"panels.Status", PanelServices().Status != nullptr},
        {"panels.ActivatePanel", bool(TTovraPanel::ActivatePanel())},
        {"help.OnShortcut", bool(window.Inspector()->HelpPane()->OnShortcut)},
        {"bus.StartModemLight", bool(window.Bus().StartModemLight)},
        {"view.Project", view.Project != nullptr},
        {"convComm.ReportCommands", window.ConvComm().Reports() == &events.Reports()},
        {"convComm.Link.OnCallbackRequested", bool(window.ConvComm().Link().OnCallbackRequested)},
        {"convComm.Link.OnTerminated", bool(window.ConvComm().Link().OnTerminated)},
        {"convComm.Link.OnError", bool(window.ConvComm().Link().OnError)},
        {"convComm.Link.OnLogClosed", bool(window.ConvComm().Link().OnLogClosed)},
        {"convComm.Log.ModemLightOff", bool(window.ConvComm().LogWindow().Log().ModemLightOff)},
        {"convComm.Log.Communication", window.ConvComm().LogWindow().Log().Communication() != nullptr},
        {"training.Project", window.Training().Project == window.Context().Project()},
        {"training.Commands", window.Training().Commands != nullptr},
        {"training.ShowDeviceMap", bool(window.Training().FrontHandlers().ShowDeviceMap)},
        {"inspector.OnRename", bool(window.Inspector()->OnRename)},
        {"inspector.ErrorHandler", bool(window.Inspector()->ErrorHandler())},
        {"inspector.OnHelpDock", bool(window.Inspector()->OnHelpDock)},
        {"help.OpenFullHelp", bool(TFormWebHelp::OpenFullHelp)},
        {"help.ResolveHelpPage", bool(TFormWebHelp::ResolveHelpPage)},
        {"eventNotifications.OnHelp", view.EventNotifications && view.EventNotifications->OnHelp},
        {"project.OnMessage", bool(window.Context().Project()->OnMessage)},
        {"project.User", window.Context().Project()->User() == &window.Context().Users()->LoggedOnUser()},
        {"session.OnConnectDeclined", bool(window.Context().SessionManager()->OnConnectDeclined)},
        {"statusWindow.Manager", GetCommStatusForm().Manager() == window.Context().SessionManager()},
        {"statusWindow.Owner", GetCommStatusForm().parentWidget() == &window},
        {"conv.MayCommunicate", window.Context().Communication() && window.Context().Communication()->MayCommunicate},
        {"conv.OnStatus", window.Context().Communication() && window.Context().Communication()->OnStatus},
        {"conv.OnCallbackRequested",
         window.Context().Communication() && window.Context().Communication()->OnCallbackRequested},
        {"conv.OnTerminated", window.Context().Communication() && window.Context().Communication()->OnTerminated},
    };
    for (const auto &[name, set] : seams)
        EXPECT_TRUE(set) << name;

    // Every link the session manager makes hands its hang-up and call-back requests to the bus.
    for (const TConnectionType type : {TConnectionType::ctComPort, TConnectionType::ctModem, TConnectionType::ctTcpIp}) {
        const std::unique_ptr<TTovraBaseCommunication> link = window.Context().SessionManager()->LinkFactory()(type);
        EXPECT_TRUE(link && link->RequestsReachHost()) << "bus.ConnectLink " << int(type);
    }
    // The fronts stop a drag when their tabs are drawn.
    for (const TReplicaPageControl *page : view.Replicas().Pages())
        EXPECT_TRUE(page->ReplicaTabBar()->OnDrawTab) << "front.OnDrawTab " << page->objectName().toStdString();
    for (const char *kind : ReportKinds)
        EXPECT_TRUE(HasReportBuilder(QLatin1String(kind))) << "reports " << kind;
    for (const TReportDataKind kind : ReportDataKinds)
        EXPECT_TRUE(ReportDataParser(kind)) << "report data " << int(kind);
}

} // namespace
} // namespace qorv
