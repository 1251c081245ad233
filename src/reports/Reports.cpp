#include "reports/Reports.h"

#include "reports/difference/DifferenceReports.h"

namespace qorv {

void RegisterReports()
{
    // Each report family adds its registration here.
    RegisterDifferenceReports();
}

} // namespace qorv
