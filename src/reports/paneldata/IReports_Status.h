#pragma once
// The device-status report document: root Status, one Record element per row.
#include "documents/XmlBinding.h"

namespace qorv::IReports_Status {

#define QORV_BINDING_TABLE "reports/paneldata/IReports_Status.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

// Loads the file and binds its root; a missing file or another root is an error (callers write
// DefaultDeviceStatusReportXml first).
IXMLStatusType LoadStatusReport(const QString &FileName);

} // namespace qorv::IReports_Status
