#pragma once
// How a panel's handlers map property names to document attributes: a table per handler, looked up
// by exact name, with the conversion of the text on its way into and out of the document.
#include "documents/XmlElement.h"

#include <QString>

#include <span>

namespace qorv {

enum class TStoredForm {
    AsIs,
    Prefixed,   // stored without the value's two-letter prefix ("asOff" is stored "Off")
    Enciphered, // stored as cipher text (pass codes)
    LineEnds,   // read with every bare line feed as CR LF
};

struct TAttributeMap
{
    const char *Property;  // the name the property object passes
    const char *Attribute; // the attribute of the element
    TStoredForm Form = TStoredForm::AsIs;
    const char *Prefix = nullptr; // Prefixed only
};

using TAttributeTable = std::span<const TAttributeMap>;

// The entry of Name (exact, case-sensitive); null when the table lacks it.
const TAttributeMap *FindAttribute(TAttributeTable Table, const QString &Name);

// Writes Text into Element's attribute for Name; false (nothing written) when the table lacks Name.
bool WriteMapped(const XmlElement &Element, TAttributeTable Table, const QString &Name, const QString &Text);
// Reads the attribute for Name into Text; Text stays as it is when the table lacks Name.
void ReadMapped(const XmlElement &Element, TAttributeTable Table, const QString &Name, QString &Text);

// The stored form of a value and back.
QString ToStored(const TAttributeMap &Map, const QString &Text);
QString FromStored(const TAttributeMap &Map, const QString &Stored);

} // namespace qorv
