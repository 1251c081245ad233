#pragma once
// The conventional panel status document (.STA): versions, programming state, system flags, four
// notification circuits and ten initiating-device circuits, all addressed by position.
#include "documents/XmlBinding.h"

namespace qorv::IStatus {

#define QORV_BINDING_TABLE "documents/IStatus.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "Status";
// The status holder works on this many items of each list.
inline constexpr int NACCount = 4;
inline constexpr int IDCCount = 10;

// Loads a status file. A document with fewer than four StatusNAC or ten StatusIDC items gets the
// missing ones, with the values of a new document, appended in memory.
IXMLStatus LoadStatus(const QString &fileName);

// The new-document text: 27 lines without declaration, each ending with CR LF.
QByteArray DefaultStatusXml();

// Writes the document to its own file name, also when the file has been deleted since loading;
// false only when the write fails.
bool SaveStatus(const IXMLStatus &root);

} // namespace qorv::IStatus
