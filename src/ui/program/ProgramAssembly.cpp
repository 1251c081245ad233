/*
 * Creates windows and services of the program and publishes them in the hooks of the main window
 * and of PanelServices. The Plug functions run once, in the constructor; after that, control comes
 * back through IPanelWindows and IUserManagerWindow, where functions such as OpenRelationEditor
 * and OpenLoopMap fetch the logged-on user or the session manager and start the matching window.
 * The hooks refer to this object and to what its members own, so the destructor clears them before
 * the members are freed, and the assembly must end before the main window does.
 */
#include "ui/program/ProgramAssembly.h"

#include "diagnostics/windows/DiagnosticsServices.h"
#include "diagnostics/windows/DiagnosticsWindowLauncher.h"
#include "diagnostics/windows/FormDeviceMismatches.h"
#include "diagnostics/windows/MapWindowLauncher.h"
#include "foundation/Exception.h"
#include "foundation/PanelWindowHold.h"
#include "foundation/RegIniObj.h"
#include "panels/PanelServices.h"
#include "panels/TovraPanel.h"
#include "projects/Users.h"
#include "properties/inspector/FormObjectInspector.h"
#include "reports/Reports.h"
#include "reports/dialer/dmExport.h"
#include "reports/paneldata/PanelReportData.h"
#include "reports/windows/FormCSVExport.h"
#include "reports/windows/PanelReportBridge.h"
#include "reports/windows/TovraFilterDialogs.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/program/MainWindowDiagnosticsHost.h"
#include "ui/relations/windows/FormCorrelation.h"
#include "ui/relations/windows/FormUserKeys.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/Prompter.h"
#include "ui/SeamRegistry.h"
#include "ui/startup/AppContext.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MainWindowReports.h"
#include "ui/windows/MainWindowTovraPages.h"
#include "ui/windows/PanelUi.h"
#include "ui/windows/PanelWindowLauncher.h"
#include "ui/windows/UserManagerWindow.h"

namespace qorv {

namespace {

// Null when there is no user store or nobody is logged on. The result depends on who is logged on
// at the moment, so the opening functions ask for it each time.
const IProjectUser *LoggedOnUser(TFormQORV &Window)
{
    TUsers *users = Window.Context().Users();
    return users && users->IsLoggedOn() ? &users->LoggedOnUser() : nullptr;
}

// The settings store, open from the window's start-up on.
TRegIniObj &ProgramSettings(TFormQORV &Window)
{
    TRegIniObj *settings = Window.Context().Settings();
    // The callers need a reference, which can't express a missing store, hence the exception;
    // thrown from PlugReports, it ends the construction of the assembly.
    if (!settings)
        throw Exception(QStringLiteral("The settings are not open"));
    return *settings;
}

// The loop map's view of the main window: the logged-on user's rights, the help file and the
// mismatch window.
class TMainWindowMapHost : public IMapHost
{
public:
    explicit TMainWindowMapHost(TFormQORV &Window) : FWindow(Window) {}
    TAuthority UserAuthority() override
    {
        const IProjectUser *user = LoggedOnUser(FWindow);
        return user ? user->Authority() : TAuthority::Visitor;
    }
    void OpenHelpContext(int Context) override { qorv::OpenHelpContext(Context); }
    // The device configuration window is modal, so it never stands open beside the map.
    TBeforeChangeEvent<TDeviceTypes> ConfigDeviceTypeCheck() override { return {}; }
    void ShowMismatches(TTovraPanel &Actual, TTovraPanel &Expected, int Loop) override
    {
        TFormDeviceMismatches form(&FWindow);
        // It stands on the map, over the same panels, and lets the map's jobs end as the map does.
        const TPanelWindowHold hold(form, {}, TPanelWindowHold::TEnds::RunOn);
        // Both panels and the loop are set before exec, which returns when the window has closed.
        // The hold is then destroyed before the form it refers to, because it was declared after
        // it.
        form.SetActualPanel(&Actual);
        form.SetExpectedPanel(&Expected);
        form.SetLoop(Loop);
        QObject::connect(&form, &TFormDeviceMismatches::HelpRequested, &form,
                         [](int Context) { guarded(QString(), [Context] { qorv::OpenHelpContext(Context); }); },
                         Qt::DirectConnection);
        form.exec();
    }

private:
    TFormQORV &FWindow;
};

} // namespace

TProgramAssembly::TProgramAssembly(TFormQORV &Window) : FWindow(Window)
{
    // PlugEditors already hands this object out while FReports is still null. SetDifferencePanels
    // dereferences FReports, so that call has to wait until PlugReports has run.
    PlugEditors();
    PlugDiagnostics();
    PlugReports();
    PlugPanelUi();
    PlugEventNotifications();
}

TProgramAssembly::~TProgramAssembly()
{
    // Goes first, so that no signal of the connection reaches the diagnostics window through this
    // assembly while the hooks are being taken back.
    FConnectionFollower.reset();
    for (const QString &name : FPlugged)
        FWindow.Seams().Withdraw(name);
    FWindow.PanelWindows().SetWindows(nullptr);
    // This hook, like the later ones that are compared first, is cleared if it still holds this
    // assembly's object; one that has since been given to another owner stays as it is.
    if (FWindow.ProjectView().UserManager() == this)
        FWindow.ProjectView().SetUserManager(nullptr);
    FWindow.Reports().SetWindows(nullptr);
    FWindow.TovraPages().SetWindows(nullptr);
    if (FWindow.ProjectView().EventNotifications == FEventNotifications.get())
        FWindow.ProjectView().EventNotifications = nullptr;
    if (PanelServices().Ui == FPanelUi.get())
        PanelServices().Ui = nullptr;
    if (PanelServices().Prompter == &UserPrompter())
        PanelServices().Prompter = nullptr;
    // Puts back the hook saved in PlugPanelUi. The lambda set there refers to the project view and
    // must not outlive it.
    TTovraPanel::ActivatePanel() = std::move(FPreviousActivatePanel);
    if (PanelServices().TovraFilters == FFilters.get())
        PanelServices().TovraFilters = nullptr;
    if (PanelServices().Reports == FReports.get()) {
        PanelServices().Reports = nullptr;
        PanelServices().CurrentProjectName = nullptr;
        PanelServices().ProjectObjectName = nullptr;
    }
}

TSeamRegistry &TProgramAssembly::WindowSeams()
{
    return FWindow.Seams();
}

void TProgramAssembly::PlugEditors()
{
    // The two interfaces are private bases, so the conversion is possible inside this class but
    // not in Hand, which therefore gets the finished interface pointer.
    Hand(FWindow.Seams(), QStringLiteral("view.UserManager"), FWindow.ProjectView(), &TMainWindowProject::SetUserManager,
         static_cast<IUserManagerWindow *>(this));
    // Hand has no access to FPlugged, so the name is noted here for the destructor to withdraw;
    // Plug does this by itself.
    FPlugged << QStringLiteral("view.UserManager");
    Hand(FWindow.Seams(), QStringLiteral("panelWindows.Windows"), FWindow.PanelWindows(),
         &TPanelWindowLauncher::SetWindows, static_cast<IPanelWindows *>(this));
}

// Through the windows' own entry points: they prepare the editors' data before showing them.
void TProgramAssembly::OpenRelationEditor(TRelationEditor Editor, TTovraPanel &Panel)
{
    const IProjectUser *user = LoggedOnUser(FWindow);
    // The help of the editors' notification cells shows in the main window's help pane.
    const auto help = HelpPaneOf(*FWindow.Inspector());
    switch (Editor) {
    case TRelationEditor::Zones: ShowZoneEditor(Panel, user, &FWindow, help); break;
    case TRelationEditor::Correlations: ShowCorrelationEditor(Panel, user, &FWindow, help); break;
    case TRelationEditor::UserKeys: ShowUserKeyEditor(Panel, user, &FWindow); break;
    }
}

void TProgramAssembly::OpenLoopDeviceWindow(TTovraPanel &Panel)
{
    ShowLoopDeviceWindow(Panel, LoggedOnUser(FWindow), &FWindow);
}

bool TProgramAssembly::LoopDeviceWindowOpen() const { return TFormConfig::Instance() != nullptr; }

void TProgramAssembly::OpenUserManager() { ShowUserManager(FWindow.Context(), &FWindow); }

void TProgramAssembly::OpenLoopMap(TTovraPanel &Expected, TTovraPanel *Actual)
{
    TTovraSessionManager *manager = FWindow.Context().SessionManager();
    // Actual comes as a pointer because the mapping copy may be missing. Both needs are checked
    // before anything is built.
    if (!manager || !Actual)
        throw Exception(QStringLiteral("The loop map needs the session manager and the panel's mapping copy"));
    // The host and the session adapter are locals, so the map window may use them no longer than
    // ShowLoopMapWindow runs.
    TMainWindowMapHost host(FWindow);
    TSessionManagerMapping session(*manager);
    ShowLoopMapWindow(host, session, UserPrompter(), Expected, *Actual, &FWindow);
}

void TProgramAssembly::OpenDiagnostics(TTovraPanel &DiagnosticsCopy)
{
    TTovraSessionManager *manager = FWindow.Context().SessionManager();
    if (!manager)
        throw Exception(QStringLiteral("The diagnostics window needs the session manager"));
    // As with the loop map, these adapters last just as long as the call that shows the window.
    TMainWindowDiagnosticsHost host(FWindow);
    TSessionManagerDiagnostics session(*manager);
    ShowDiagnosticsWindow(host, session, UserPrompter(), FWindow.Context().Dispatcher(), DiagnosticsCopy, &FWindow);
}

void TProgramAssembly::SetDifferencePanels(TTovraPanel *Actual, TTovraPanel *Expected)
{
    FReports->SetDifferencePanels(Actual, Expected);
}

void TProgramAssembly::OpenDialerEventsExport(TTovraPanel &Panel, const QString &DocumentFile, const QString &FileName)
{
    // dmExport() keeps its panel and path between calls, so both are set anew before the form is
    // built.
    dmExport().SetPanel(&Panel);
    dmExport().SetDocumentPath(DocumentFile);
    TFormCSVExport form(ProgramSettings(FWindow), UserPrompter(), &FWindow);
    // If the hold runs this callback, reject makes exec return and dmExport lets go of the panel
    // at once; clearing it again after exec does no harm.
    const TPanelWindowHold hold(form, [&form] {
        form.reject();
        dmExport().SetPanel(nullptr);
    });
    form.SetExpCSVFileName(FileName);
    form.exec();
    dmExport().SetPanel(nullptr); // the panel may be freed before the next export
}

void TProgramAssembly::PlugDiagnostics()
{
    FConnectionFollower = std::make_unique<QObject>();
    FollowConnection(FWindow.Connection(), *FConnectionFollower);
}

void TProgramAssembly::PlugReports()
{
    // Registering again is harmless: each assembly knows every report it offers.
    RegisterReports();
    RegisterPanelDataParsers();
    FReports = std::make_unique<TPanelReportBridge>(ProgramSettings(FWindow), &FWindow);
    // The raw pointer published here stays valid because the unique_ptr member owns the object
    // until the destructor's body has cleared the hooks.
    Plug(QStringLiteral("panels.Reports"), PanelServices().Reports, FReports.get());
    FFilters = std::make_unique<TTovraFilterDialogs>(&FWindow);
    Plug(QStringLiteral("panels.TovraFilters"), PanelServices().TovraFilters, FFilters.get());
    // The project lines of the panels' reports: the name the project was opened under, and the
    // project's own name.
    TMainWindowReports &reports = FWindow.Reports();
    // A function is published instead of a text: the name is looked up when the function is
    // called, so a project opened after start-up is seen too.
    Plug(QStringLiteral("panels.CurrentProjectName"), PanelServices().CurrentProjectName,
         [&reports] { return reports.ProjectNames().first; });
    Plug(QStringLiteral("panels.ProjectObjectName"), PanelServices().ProjectObjectName,
         [&reports] { return reports.ProjectNames().second; });
    Hand(FWindow.Seams(), QStringLiteral("reports.Windows"), reports, &TMainWindowReports::SetWindows,
         static_cast<IPanelWindows *>(this));
    Hand(FWindow.Seams(), QStringLiteral("tovraPages.Windows"), FWindow.TovraPages(), &TMainWindowTovraPages::SetWindows,
         static_cast<IPanelWindows *>(this));
}

void TProgramAssembly::PlugEventNotifications()
{
    // A window of its own, on top of the main window; the lists of the pages fill it.
    FEventNotifications = std::make_unique<TFormEventNotification>(LoggedOnUser(FWindow));
    // The inspector is the context object, so the connection ends when either the window or the
    // inspector is destroyed.
    QObject::connect(FEventNotifications.get(), &TFormEventNotification::HelpRequested, FWindow.Inspector(),
                     HelpPaneOf(*FWindow.Inspector()));
    Plug(QStringLiteral("view.EventNotifications"), FWindow.ProjectView().EventNotifications,
         FEventNotifications.get());
}

void TProgramAssembly::PlugPanelUi()
{
    FPanelUi = std::make_unique<TPanelUi>(FWindow);
    Plug(QStringLiteral("panels.Ui"), PanelServices().Ui, FPanelUi.get());
    Plug(QStringLiteral("panels.Prompter"), PanelServices().Prompter, &UserPrompter());
    // A NAC zone's class change shows the panel's pages again, which drops the NACs it hides.
    TMainWindowProject &view = FWindow.ProjectView();
    // Must come before the Plug below, which overwrites the hook. Saved afterwards, it would be
    // this assembly's own lambda that the destructor puts back.
    FPreviousActivatePanel = TTovraPanel::ActivatePanel();
    Plug(QStringLiteral("panels.ActivatePanel"), TTovraPanel::ActivatePanel(),
         [&view](TTovraPanel &Panel) { guarded(QString(), [&] { view.NacZoneChanged(Panel); }); });
}

} // namespace qorv
