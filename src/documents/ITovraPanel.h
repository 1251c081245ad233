#pragma once
// The addressable panel document (.XML, .ACT, .AMP, .DIA; root TovraPanel): one binding class per
// element, declared from ITovraPanel.def and the tables it includes.
#include "documents/XmlBinding.h"

namespace qorv::ITovraPanel {

#define QORV_BINDING_TABLE "documents/ITovraPanel.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "TovraPanel";

IXMLTovraPanel LoadTovraPanel(const QString &fileName);

// Every binding class of the document, the root first, each once: for code that walks all fields.
const std::vector<const ElementDescriptor *> &TovraPanelDescriptors();

} // namespace qorv::ITovraPanel
