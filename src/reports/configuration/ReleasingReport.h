#pragma once
// The releasing report: for every releasing module (Wexo_M43, six consecutive addresses) on the
// loops of an addressable panel document, the role of each address and the correlation groups it
// takes part in.
#include "reportengine/DataSet.h"
#include "reportengine/ReportDoc.h"

namespace qorv {

inline constexpr const char *ReleasingReportKind = "Releasing";

// Whether some loop of the panel dataset holds a releasing module.
bool HasRelModules(const TDataSet &PanelData);
// The role caption of a releasing module's address by its offset from the module's start address
// and its device type; "" when the pair is not one of the six.
QString RelRoleCaption(int Offset, const QString &DeviceType);
TReportDoc BuildReleasingReport(const TDataSet &PanelData, const QString &ProjectName);

} // namespace qorv
