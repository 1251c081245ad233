#include "reports/Reports.h"

namespace qorv {

void RegisterReports()
{
    // Each report family adds its registration here.
}

} // namespace qorv
