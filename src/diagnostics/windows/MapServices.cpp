/*
 * Passes the map window's session calls on to the session manager and its log lines to the
 * Communication Status window.
 */
#include "diagnostics/windows/MapServices.h"

#include "comm/TovraSessionManager.h"
#include "comm/windows/CommStatusForm.h"

namespace qorv {

void TSessionManagerMapping::UploadMapping(TTovraPanel &, TTovraPanel &, std::function<void()> Done)
{
    // Done is handed over, not run here.
    FManager.UploadMapping(std::move(Done));
}

void TSessionManagerMapping::HoldConnectDeclined(bool Hold) { FManager.HoldConnectDeclined(Hold); }

void TSessionManagerMapping::AddCommStatusLine(const QString &Text) { GetCommStatusForm().AddCommStatusLine(Text); }

} // namespace qorv
