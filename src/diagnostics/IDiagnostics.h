#pragma once
// The per-panel diagnostics documents and their loaders. A loader fails with the document layer's
// message (reason, line) for a missing or malformed file, and with "Interface not supported" for
// another root.
#include "documents/XmlBinding.h"

namespace qorv::IDiagnostics {

#define QORV_BINDING_TABLE "diagnostics/IDiagnostics.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

IXMLLoopStatusType LoadLoopStatus(const QString &FileName);
IXMLLoopProgressType LoadLoopProgress(const QString &FileName);
IXMLMappingErrorsType LoadMappingErrors(const QString &FileName);
IXMLMessageCountersType LoadMessageCounters(const QString &FileName);
IXMLAnalogStatusType LoadAnalogStatus(const QString &FileName);
IXMLDeviceStatusHistoryType LoadDeviceStatusHistory(const QString &FileName);

} // namespace qorv::IDiagnostics
