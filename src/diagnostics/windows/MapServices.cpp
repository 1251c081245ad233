#include "diagnostics/windows/MapServices.h"

#include "comm/TovraSessionManager.h"
#include "comm/windows/CommStatusForm.h"

namespace qorv {

void TSessionManagerMapping::UploadMapping(TTovraPanel &, TTovraPanel &, std::function<void()> Done)
{
    FManager.UploadMapping(std::move(Done));
}

std::function<void()> TSessionManagerMapping::CancelCallback() const { return FManager.OnConnectDeclined; }

void TSessionManagerMapping::SetCancelCallback(std::function<void()> Callback)
{
    FManager.OnConnectDeclined = std::move(Callback);
}

void TSessionManagerMapping::AddCommStatusLine(const QString &Text) { GetCommStatusForm().AddCommStatusLine(Text); }

} // namespace qorv
