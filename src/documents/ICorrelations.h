#pragma once
// The correlations document (.COR): for every correlation group of an addressable panel, the loop
// devices, zones and system events that feed it and the loop devices and NAC zones it drives. A
// scratch document, rebuilt for every configuration report.
#include "documents/XmlBinding.h"

namespace qorv::ICorrelations {

#define QORV_BINDING_TABLE "documents/ICorrelations.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "Correlations";

// Fails with the document layer's error when the file is missing or not well-formed.
IXMLCorrelationsType LoadCorrelations(const QString &FileName);
// The empty document (DefaultCorrelationsXml) in memory, not yet tied to a file.
IXMLCorrelationsType NewCorrelations();

} // namespace qorv::ICorrelations
