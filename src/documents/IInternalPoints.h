#pragma once
// The internal points document: maps the identifiers the system gives to an addressable panel's
// system events (a SystemEvent's ID, such as 1005) to the point numbers the panel uses (0 to 86).
#include "documents/XmlBinding.h"

namespace qorv::XmlGetters {

// A whole number kept as the text of a child element of that name: read as a number (a child that
// is missing is added empty, and a text that is no number fails), written as its decimal text.
struct ChildInteger : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::Custom;
    static QString Get(const XmlElement &element, const char *name);
    static void Set(const XmlElement &element, const char *name, const QString &value);
};

} // namespace qorv::XmlGetters

namespace qorv::IInternalPoints {

#define QORV_BINDING_TABLE "documents/IInternalPoints.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "InternalPoints";

// The document's root. A missing or unreadable file fails with the loader's message.
IXMLInternalPoints LoadInternalPoints(const QString &fileName);

} // namespace qorv::IInternalPoints
