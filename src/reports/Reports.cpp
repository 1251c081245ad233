/*
 * Calls the registration function of each report family in turn, the six from the reports folders
 * first and then the two from projects; no result is checked, and a family left out of the list is
 * not registered here.
 */
#include "reports/Reports.h"

#include "reports/configuration/ConfigurationReport.h"
#include "reports/conventional/ConventionalReports.h"
#include "reports/difference/DifferenceReports.h"
#include "reports/dialer/DialerReport.h"
#include "reports/paneldata/PanelDataReports.h"
#include "reports/validation/ValidationReport.h"
#include "projects/ActivityReport.h"
#include "projects/UserReport.h"

namespace qorv {

void RegisterReports()
{
    // Each report family adds its registration here.
    RegisterConfigurationReports();
    RegisterConventionalReports();
    RegisterDifferenceReports();
    RegisterDialerReports();
    RegisterPanelDataReports();
    RegisterValidationReports();
    RegisterUserReport();
    RegisterActivityReport();
}

} // namespace qorv
