/*
 * Binds a sensitivity data file to its typed root element, named Sensitivity.
 */
#include "reports/paneldata/IReports_Sensitivity.h"

namespace qorv::IReports_Sensitivity {

IXMLSensitivityType LoadSensitivity(const QString &FileName)
{
    return LoadDocument<IXMLSensitivityType>(FileName, "Sensitivity");
}

} // namespace qorv::IReports_Sensitivity
