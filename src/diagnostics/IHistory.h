#pragma once
// A conventional panel's event history document (.HST): root EventHistories, one EventHistory
// element per record. Every attribute is text except ID, which holds an integer: ID() raises for
// an empty value or one that is no integer, and IDValue/SetIDValue carry it as a number.
#include "documents/XmlBinding.h"

namespace qorv::XmlGetters {

// Text that must hold a whole number: a missing or empty value fails with the conversion error,
// any other text that is no integer with "'x' is not a valid integer value".
struct Integer : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::Custom;
    static QString Get(const XmlElement &element, const char *name);
};

} // namespace qorv::XmlGetters

namespace qorv::IHistory {

#define QORV_BINDING_TABLE "diagnostics/IHistory.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

// ID of a record as a number, and back.
int IDValue(const IXMLEventHistory &Record);
void SetIDValue(const IXMLEventHistory &Record, int Value);

// Loads the file and binds its root; a missing file is an error (callers write
// DefaultEventHistoriesXml first).
IXMLEventHistories LoadEventHistories(const QString &FileName);

} // namespace qorv::IHistory
