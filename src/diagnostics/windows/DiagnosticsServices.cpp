/*
 * Passes the diagnostics window's session calls on to the session manager, which is held by
 * reference and must outlive this object. Nothing is cached, so state and interval are current at
 * each call.
 */
#include "diagnostics/windows/DiagnosticsServices.h"

#include "comm/TovraSessionManager.h"

namespace qorv {

int TSessionManagerDiagnostics::State() const { return FManager.State(); }
int TSessionManagerDiagnostics::PollIntervalMs() const { return FManager.PollIntervalMs(); }
void TSessionManagerDiagnostics::SetPollIntervalMs(int Ms) { FManager.SetPollIntervalMs(Ms); }
void TSessionManagerDiagnostics::SetStatusOnlyPolling(bool StatusOnly) { FManager.SetStatusOnlyPolling(StatusOnly); }
void TSessionManagerDiagnostics::ReadDiagnostics(std::function<void()> Done) { FManager.ReadDiagnostics(std::move(Done)); }

void TSessionManagerDiagnostics::ClearContinuation()
{
    // Without a link there is no handler to replace.
    if (TTovraBaseCommunication *link = FManager.Link())
        link->SetOnResponse({});
}

void TSessionManagerDiagnostics::ShowStatusWindow() { FManager.ShowStatusWindow(true); }

} // namespace qorv
