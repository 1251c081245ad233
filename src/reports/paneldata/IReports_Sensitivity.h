#pragma once
// The sensitivity report document: root Sensitivity, one Record element per row.
#include "documents/XmlBinding.h"

namespace qorv::IReports_Sensitivity {

#define QORV_BINDING_TABLE "reports/paneldata/IReports_Sensitivity.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

// Loads the file and binds its root; a missing file or another root is an error (callers write
// DefaultSensitivityReportXml first).
IXMLSensitivityType LoadSensitivity(const QString &FileName);

} // namespace qorv::IReports_Sensitivity
