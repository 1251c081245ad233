#pragma once
// The findings of the last validation of an addressable panel (.VAL, root ProjectValidation): one
// Record per finding with its code (ErrorType) and its sentence (Description).
#include "documents/XmlBinding.h"

namespace qorv::IProjectValidation {

#define QORV_BINDING_TABLE "documents/IProjectValidation.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "ProjectValidation";

// The finding code as a number ("'x' is not a valid integer value" for other text), and back.
int ErrorTypeValue(const IXMLRecordType &Record);
void SetErrorTypeValue(const IXMLRecordType &Record, int Code);

// The document's root. A missing or unreadable file fails with the loader's message; callers write
// the empty document (DefaultProjectValidationXml) first when the file is missing.
IXMLProjectValidationType LoadProjectValidation(const QString &FileName);

} // namespace qorv::IProjectValidation
