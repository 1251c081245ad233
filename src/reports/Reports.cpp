#include "reports/Reports.h"

#include "reports/configuration/ConfigurationReport.h"

namespace qorv {

void RegisterReports()
{
    // Each report family adds its registration here.
    RegisterConfigurationReports();
}

} // namespace qorv
