#pragma once
// The history and walk-test report document: root History, one Record element per row.
#include "documents/XmlBinding.h"

namespace qorv::IReports_History {

#define QORV_BINDING_TABLE "reports/paneldata/IReports_History.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

// Loads the file and binds its root; a missing file or another root is an error (callers write
// DefaultHistoryReportXml first).
IXMLHistoryType LoadHistory(const QString &FileName);

} // namespace qorv::IReports_History
