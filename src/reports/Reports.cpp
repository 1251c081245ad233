#include "reports/Reports.h"

#include "reports/dialer/DialerReport.h"

namespace qorv {

void RegisterReports()
{
    // Each report family adds its registration here.
    RegisterDialerReports();
}

} // namespace qorv
