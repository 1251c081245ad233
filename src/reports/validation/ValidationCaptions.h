#pragma once
// The captions of the validation report's page header. Apart from the report builder, which sees
// the report engine's request and must not see the panels' request of the same name.
#include <QString>

namespace qorv {

class TPanelBase;

struct TValidationReportCaptions
{
    QString ProjectName;
    QString PanelName;
    QString PanelVersion;
};

// An addressable panel names itself and gives its Version; any other panel, or none, changes nothing.
void AddPanelCaptions(TPanelBase *Panel, TValidationReportCaptions &Captions);

} // namespace qorv
