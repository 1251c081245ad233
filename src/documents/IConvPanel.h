#pragma once
// The first-family conventional panel document (models KelmA, KelmB, KelmC): panel settings, contact,
// zones, two alternative dialer descriptions, event reporting codes and remote modules. Rows are
// matched by position; every value is text.
#include "documents/XmlBinding.h"

namespace qorv::IConvPanel {

#define QORV_BINDING_TABLE "documents/IConvPanel.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "Panel";

// Both conventional families name their root Panel: the caller picks the loader by the panel's
// family, never by the file's content.
IXMLConvPanel LoadConvPanel(const QString &fileName);

} // namespace qorv::IConvPanel
