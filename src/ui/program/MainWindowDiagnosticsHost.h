#pragma once
// The diagnostics window's view of the main window: the current panel and its diagnostics copy,
// the connection commands behind its Connect button and the communication controls it shares, the
// logged-on user's rights, the Diagnostics setting, the progress window and the help.
#include "diagnostics/windows/DiagnosticsServices.h"

class QObject;

namespace qorv {

class TFormQORV;
class TMainWindowConnection;

class TMainWindowDiagnosticsHost : public IDiagnosticsHost
{
public:
    explicit TMainWindowDiagnosticsHost(TFormQORV &Window) : FWindow(Window) {}

    TTovraPanel *CurrentPanel() override;
    TTovraPanel *DiagnosticsCopy() override;
    void EnableCommControls(bool Enable) override;
    void ToggleConnection() override;
    TAuthority UserAuthority() override;
    bool DiagnosticsSetting() override;
    void ShowProgress(const QString &Text, bool ShowBar, const std::function<void()> &Work) override;
    void SetProgressText(const QString &Text) override;
    void SetProgressMax(int N) override;
    void SetProgressPosition(int N) override;
    void OpenHelpContext(int Context) override;

private:
    TFormQORV &FWindow;
};

// The open diagnostics window follows the connection's communication controls (its page control,
// Connect button with caption and Refresh buttons) and shows the session's texts as its status line,
// for as long as Follower lives.
void FollowConnection(TMainWindowConnection &Connection, QObject &Follower);

} // namespace qorv
