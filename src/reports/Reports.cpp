#include "reports/Reports.h"

#include "reports/configuration/ConfigurationReport.h"
#include "reports/difference/DifferenceReports.h"

namespace qorv {

void RegisterReports()
{
    // Each report family adds its registration here.
    RegisterConfigurationReports();
    RegisterDifferenceReports();
}

} // namespace qorv
