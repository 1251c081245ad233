#pragma once
// The second-family conventional panel document (sizes A, B and C, each under three model names):
// panel settings, contact, zones, one dialer with two accounts, event reporting codes and remote
// modules. Rows are matched by position; every value is text.
#include "documents/XmlBinding.h"

namespace qorv::IBromPanel {

#define QORV_BINDING_TABLE "documents/IBromPanel.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "Panel";

// Both conventional families name their root Panel: the caller picks the loader by the panel's
// family, never by the file's content.
IXMLBromPanel LoadBromPanel(const QString &fileName);

} // namespace qorv::IBromPanel
