/*
 * Answers what the diagnostics window asks by passing each call on to the main window, the
 * settings store or the program-wide progress and help functions. The host keeps nothing but a
 * reference to the main window, which must outlive it, so an answer reflects the state at the
 * moment of the call. News goes the other way through FollowConnection, which ties the
 * connection's signals to the open diagnostics window.
 */
#include "ui/program/MainWindowDiagnosticsHost.h"

#include "diagnostics/windows/FormDiagnostics.h"
#include "foundation/RegIniObj.h"
#include "projects/Users.h"
#include "ui/startup/AppContext.h"
#include "ui/windows/FormProgress.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/MainWindowConnection.h"
#include "ui/windows/MainWindowProject.h"

namespace qorv {

TTovraPanel *TMainWindowDiagnosticsHost::CurrentPanel() { return FWindow.ProjectView().Panels().CurrentTovraPanel(); }

TTovraPanel *TMainWindowDiagnosticsHost::DiagnosticsCopy() { return FWindow.ProjectView().Panels().DiagnosticsPanel(); }

void TMainWindowDiagnosticsHost::EnableCommControls(bool Enable) { FWindow.Connection().EnableCommControls(Enable); }

void TMainWindowDiagnosticsHost::ToggleConnection() { FWindow.Connection().ToggleConnection(); }

TAuthority TMainWindowDiagnosticsHost::UserAuthority()
{
    TUsers *users = FWindow.Context().Users();
    // With no user store, or with nobody logged on, the rights are those of a visitor.
    return users && users->IsLoggedOn() ? users->LoggedOnUser().Authority() : TAuthority::Visitor;
}

bool TMainWindowDiagnosticsHost::DiagnosticsSetting() { return RegIniObj && RegIniObj->ReadDiagnosticsSetting(); }

void TMainWindowDiagnosticsHost::ShowProgress(const QString &Text, bool ShowBar, const std::function<void()> &Work)
{
    // The qualifier picks the free function; without it the member would call itself without end.
    qorv::ShowProgress(Text, ShowBar, Work);
}

void TMainWindowDiagnosticsHost::SetProgressText(const QString &Text) { qorv::SetProgressText(Text); }

void TMainWindowDiagnosticsHost::SetProgressMax(int N) { qorv::SetProgressMax(N); }

void TMainWindowDiagnosticsHost::SetProgressPosition(int N) { qorv::SetProgressPosition(N); }

void TMainWindowDiagnosticsHost::OpenHelpContext(int Context) { qorv::OpenHelpContext(Context); }

void FollowConnection(TMainWindowConnection &Connection, QObject &Follower)
{
    // Follower is the context object, so Qt drops the connection when it is destroyed.
    QObject::connect(&Connection, &TMainWindowConnection::DiagnosticsControlsChanged, &Follower,
                     [](bool Enabled, const QString &ConnectCaption) {
                         // Tested at each signal, because one can come while no diagnostics window
                         // exists.
                         if (FormDiagnostics)
                             FormDiagnostics->SetCommControls(Enabled, ConnectCaption);
                     });
    QObject::connect(&Connection, &TMainWindowConnection::DiagnosticsCommStatusChanged, &Follower,
                     [](const QString &Text) { ShowDiagnosticsCommStatus(Text); });
}

} // namespace qorv
