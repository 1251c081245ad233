#pragma once
// The user keys scratch document (.AUK for the panel as read, .EUK for the project): the difference
// report lists each key's correlation groups in it, both sides holding the same numbers, and reads it
// back through UserKeys.xtr. Rewritten from the empty document at every report.
#include "documents/XmlBinding.h"

namespace qorv::IUserKeys {

#define QORV_BINDING_TABLE "documents/IUserKeys.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "UserKeys";

// Loads the file and binds its root; the document layer's error for a missing or malformed file or
// a root of another name.
IXMLUserKeysType LoadUserKeys(const QString &FileName);

// The correlation's number as a whole number. A missing or non-numeric text fails with the
// conversion error "'<text>' is not a valid integer value".
int CorrelationNumber(const IXMLCorrelationType &Correlation);
void SetCorrelationNumber(const IXMLCorrelationType &Correlation, int Number);

} // namespace qorv::IUserKeys
