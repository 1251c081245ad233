/*
 * Replaces the request's panel name and version with the live panel's when the cast succeeds;
 * ProjectName stays untouched.
 */
#include "reports/validation/ValidationCaptions.h"

#include "panels/TovraPanel.h"

namespace qorv {

void AddPanelCaptions(TPanelBase *Panel, TValidationReportCaptions &Captions)
{
    if (auto *panel = dynamic_cast<TTovraPanel *>(Panel)) {
        Captions.PanelName = panel->GetPanelName();
        Captions.PanelVersion = panel->Panel().Version();
    }
}

} // namespace qorv
