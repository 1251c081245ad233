#pragma once
// Bindings of a small test document, root "Shelf", declared from TestBindings.def.
#include "documents/XmlBinding.h"

// A custom policy as a document unit would declare one: stored as given, read in capitals.
namespace qorv::XmlGetters {
struct Upper : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::Custom;
    static QString Get(const XmlElement &Element, const char *Name) { return Element.GetText(Name).toUpper(); }
};
} // namespace qorv::XmlGetters

namespace qorv::TestShelf {

#define QORV_BINDING_TABLE "documents/TestBindings.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline IXMLShelf LoadShelfText(const QByteArray &Text, const QString &FileName = QString())
{
    return LoadDocumentFromText<IXMLShelf>(Text, "Shelf", FileName);
}

} // namespace qorv::TestShelf
