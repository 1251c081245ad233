#include "reports/Reports.h"

#include "reports/configuration/ConfigurationReport.h"
#include "reports/difference/DifferenceReports.h"
#include "reports/dialer/DialerReport.h"

namespace qorv {

void RegisterReports()
{
    // Each report family adds its registration here.
    RegisterConfigurationReports();
    RegisterDifferenceReports();
    RegisterDialerReports();
}

} // namespace qorv
