/*
 * Binds a device-status data file to its typed root element.
 */
#include "reports/paneldata/IReports_Status.h"

namespace qorv::IReports_Status {

IXMLStatusType LoadStatusReport(const QString &FileName)
{
    return LoadDocument<IXMLStatusType>(FileName, "Status");
}

} // namespace qorv::IReports_Status
