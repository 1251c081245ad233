#pragma once
// What the diagnostics window needs from the layers around it: the session's polling and upload
// (IDiagnosticsSession, over the session manager) and the main window's panel, controls, progress
// window and help (IDiagnosticsHost: the program's is over the main window, ui/program).
#include "foundation/Exception.h"
#include "properties/PropertyType.h"

#include <QString>

#include <functional>

namespace qorv {

class TTovraPanel;
class TTovraSessionManager;

class IDiagnosticsSession
{
public:
    virtual ~IDiagnosticsSession() = default;
    // 0 connecting, 1 connected, 2 disconnecting, 3 idle.
    virtual int State() const = 0;
    virtual int PollIntervalMs() const = 0;
    virtual void SetPollIntervalMs(int Ms) = 0;
    virtual void SetStatusOnlyPolling(bool StatusOnly) = 0;
    // The diagnostics upload chain; Done runs when it ends.
    virtual void ReadDiagnostics(std::function<void()> Done) = 0;
    // Abandons whatever reply is awaited, when a link exists.
    virtual void ClearContinuation() = 0;
    // The Communication Status window, for the upload's progress.
    virtual void ShowStatusWindow() = 0;
};

// The session manager as the window sees it.
class TSessionManagerDiagnostics : public IDiagnosticsSession
{
public:
    explicit TSessionManagerDiagnostics(TTovraSessionManager &Manager) : FManager(Manager) {}
    int State() const override;
    int PollIntervalMs() const override;
    void SetPollIntervalMs(int Ms) override;
    void SetStatusOnlyPolling(bool StatusOnly) override;
    void ReadDiagnostics(std::function<void()> Done) override;
    void ClearContinuation() override;
    void ShowStatusWindow() override;

private:
    TTovraSessionManager &FManager;
};

class IDiagnosticsHost
{
public:
    virtual ~IDiagnosticsHost() = default;
    // The main window's current panel when it is addressable, else null.
    virtual TTovraPanel *CurrentPanel() = 0;
    // The panel the session reads devices into for diagnostics (the ".DIA" copy), else null.
    virtual TTovraPanel *DiagnosticsCopy() = 0;
    virtual void EnableCommControls(bool Enable) = 0;
    virtual void ToggleConnection() = 0;
    virtual TAuthority UserAuthority() = 0;
    // The registry setting Diagnostics.
    virtual bool DiagnosticsSetting() = 0;
    // The progress window: runs Work modally inside it (what Work raises reaches the caller).
    virtual void ShowProgress(const QString &Text, bool ShowBar, const std::function<void()> &Work) = 0;
    virtual void SetProgressText(const QString &Text) = 0;
    virtual void SetProgressMax(int N) = 0;
    virtual void SetProgressPosition(int N) = 0;
    virtual void OpenHelpContext(int Context) = 0;
};

// Stands in for the main window where there is none (the window's own tests): it knows the one
// panel it was given, runs the first fill without a progress window, opens no help, and refuses to
// toggle the connection (the main window owns the link choice) instead of pretending it did.
class TDiagnosticsHostStandIn : public IDiagnosticsHost
{
public:
    TTovraPanel *Panel = nullptr;
    TAuthority Authority = TAuthority::Administrator;
    bool Diagnostics = false;

    TTovraPanel *CurrentPanel() override { return Panel; }
    TTovraPanel *DiagnosticsCopy() override { return Panel; }
    void EnableCommControls(bool) override {}
    void ToggleConnection() override
    {
        throw Exception(QStringLiteral("Connecting needs the main window, which is not available"));
    }
    TAuthority UserAuthority() override { return Authority; }
    bool DiagnosticsSetting() override { return Diagnostics; }
    void ShowProgress(const QString &, bool, const std::function<void()> &Work) override { Work(); }
    void SetProgressText(const QString &) override {}
    void SetProgressMax(int) override {}
    void SetProgressPosition(int) override {}
    void OpenHelpContext(int) override {}
};

} // namespace qorv
