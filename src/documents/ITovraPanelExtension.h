#pragma once
// The addressable panel extension document (.EXT): the full names of zones and correlation groups,
// matched to them by position.
#include "documents/XmlBinding.h"

namespace qorv::ITovraPanelExtension {

#define QORV_BINDING_TABLE "documents/ITovraPanelExtension.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "TovraPanelExtension";

IXMLTovraPanelExtensionType LoadTovraPanelExtension(const QString &fileName);

// The new-document text: seven lines joined by CR LF, no line end after the last.
QByteArray DefaultTovraPanelExtensionXml();

} // namespace qorv::ITovraPanelExtension
