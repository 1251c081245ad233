/*
 * Gives the report commands what they need from the main window. THost answers their questions by
 * passing them on to the view, the context, the connection part and the panel windows, and holds
 * no state beyond its owner. Reports builds host and commands on first use.
 */
#include "ui/windows/MainWindowReports.h"

#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "projects/PropProject.h"
#include "ui/MainMessageBus.h"
#include "ui/Prompter.h"
#include "ui/commands/ReportCommands.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormWaiting.h"
#include "ui/windows/MainWindowConvComm.h"
#include "ui/windows/ShownProject.h"
#include "ui/windows/PanelWindows.h"

namespace qorv {

// The report operations' view of the window.
class TMainWindowReports::THost : public IReportCommandsHost
{
public:
    explicit THost(TMainWindowReports &Owner) : FOwner(Owner) {}

    TPanelBase *CurrentPanel() override { return FOwner.FView.Panels().CurrentPanel(); }
    TTovraPanel *ReadPanel() override { return FOwner.FView.Panels().ReadPanel(); }
    // Works from any node below a panel; with no panel node the caption is empty.
    QString PanelNodeCaption() override { return PanelNodeOf(FOwner.FView.SelectedNode()).data().toString(); }
    QString OpenProjectName() override { return FOwner.ProjectNames().first; }
    QString ProjectObjectName() override { return FOwner.ProjectNames().second; }
    QString ProjectDataFile() override
    {
        TPropProject *project = ShownProject(FOwner.FView, FOwner.FContext);
        return project ? StartedTovraFiles().ProjectXmlPath(FOwner.ProjectNames().second,
                                                            project->GetProjectProperty(QStringLiteral("Version")))
                       : QString();
    }
    void SaveProject() override
    {
        TPropProject *project = ShownProject(FOwner.FView, FOwner.FContext);
        if (project && project->IsOpen())
            project->Save();
    }
    void AddActivity(const QString &Text) override
    {
        FOwner.FContext.AddActivity(FOwner.FContext.LoggedOnName(), Text);
    }
    bool PanelWasRead() override { return FOwner.FConvComm.ShownPanelWasRead(); }
    // FWindows is dereferenced right after the check, so NotAvailable must not return when it is
    // null.
    void SetDifferenceInputs(TTovraPanel *Actual, TTovraPanel *Expected) override
    {
        if (!FOwner.FWindows)
            NotAvailable("The difference report");
        FOwner.FWindows->SetDifferencePanels(Actual, Expected);
    }

private:
    TMainWindowReports &FOwner;
};

TMainWindowReports::TMainWindowReports(TMainWindowProject &View, TAppContext &Context, MainMessageBus &Bus,
                                       TMainWindowConvComm &ConvComm)
    : FView(View), FContext(Context), FBus(Bus), FConvComm(ConvComm)
{
}

// Defined here because THost is a complete type only in this file.
TMainWindowReports::~TMainWindowReports() = default;

// First the name to display, then the project's own ItemName. The OpenProjectName callback, when
// set, decides the first even if no project is open; the second is then empty. Without the
// callback both are the same.
std::pair<QString, QString> TMainWindowReports::ProjectNames()
{
    TPropProject *project = ShownProject(FView, FContext);
    const QString own =
        project && project->IsOpen() ? project->GetProjectProperty(QStringLiteral("ItemName")) : QString();
    return {OpenProjectName ? OpenProjectName() : own, own};
}

// The host is created before the commands, which take a reference to it, so it must live as long
// as they do. The users and activity paths are read once, at the first call; later calls return
// the same object.
IReportCommands &TMainWindowReports::Reports()
{
    if (!FReports) {
        FHost = std::make_unique<THost>(*this);
        FReports = std::make_unique<TReportCommands>(*FHost, FBus.Teller(), WaitingNotice(),
                                                     StartedTovraFiles().UsersXmlPath(),
                                                     StartedTovraFiles().ActivityXmlPath());
    }
    return *FReports;
}

} // namespace qorv
