#pragma once
// The loops scratch document (.ADV for the panel as read, .EDV for the project): the difference
// report writes every loop and every device address of one side into it and reads it back through
// Device.xtr. Rewritten from the empty document at every report.
#include "documents/XmlBinding.h"

namespace qorv::XmlGetters {

// Hexadecimal masks come back as whole bytes: an odd number of digits gets a "0" in front ("ABC"
// reads "0ABC"); no value and an empty value read "" (never fails). The attribute keeps its text.
struct WholeBytes : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::Custom;
    static QString Get(const XmlElement &element, const char *name)
    {
        QString value = element.GetText(name);
        if (value.size() % 2 != 0)
            value.prepend(QLatin1Char('0'));
        return value;
    }
};

} // namespace qorv::XmlGetters

namespace qorv::IDevice {

#define QORV_BINDING_TABLE "documents/IDevice.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "Loops";

// Loads the file and binds its root; the document layer's error for a missing or malformed file or
// a root of another name.
IXMLLoops LoadLoops(const QString &FileName);

} // namespace qorv::IDevice
