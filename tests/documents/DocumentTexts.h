#pragma once
// Texts the document tests compare against: a document as it saves, a zone number, and the error of
// reading a value from an absent attribute.
#include "documents/XmlDocument.h"
#include "documents/XmlElement.h"

#include <QByteArray>
#include <QString>

namespace qorv::test {

inline const char *const ConversionMessage = "Could not convert variant of type (Null) into type (OleStr)";

// The text of the element's whole document as it would be saved.
inline QByteArray Saved(const XmlElement &element)
{
    return element.OwnerDocument()->SaveToText();
}

// A zone or NAC number as the documents write it: two digits.
inline QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace qorv::test
