#include "reports/Reports.h"

#include "reports/paneldata/PanelDataReports.h"

namespace qorv {

void RegisterReports()
{
    // Each report family adds its registration here.
    RegisterPanelDataReports();
}

} // namespace qorv
