#pragma once
// The activity log document (Activity.XML).
#include "documents/XmlBinding.h"

namespace qorv::IActivities {

#define QORV_BINDING_TABLE "projects/IActivities.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "Activities";

// Loads an existing Activity.XML; a missing or malformed file fails with the loader's message.
IXMLActivities LoadActivities(const QString &FileName);

} // namespace qorv::IActivities
