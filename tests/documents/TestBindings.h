#pragma once
// Bindings of a small test document, root "Shelf", declared from TestBindings.def.
#include "documents/XmlBinding.h"

// A custom policy as a document unit would declare one: stored as given, read in capitals.
namespace qorv::XmlGetters {
struct Upper : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::Custom;
    static QString Get(const XmlElement &element, const char *name) { return element.GetText(name).toUpper(); }
};
} // namespace qorv::XmlGetters

namespace qorv::TestShelf {

#define QORV_BINDING_TABLE "TestBindings.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline IXMLShelf LoadShelfText(const QByteArray &text, const QString &fileName = QString())
{
    return LoadDocumentFromText<IXMLShelf>(text, "Shelf", fileName);
}

} // namespace qorv::TestShelf
