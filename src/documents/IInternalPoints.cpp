/*
 * Implements the integer accessor for child elements, with one checked conversion for reading and
 * writing, and the document's loader.
 */
#include "documents/IInternalPoints.h"

#include "foundation/Exception.h"

#include <limits>

namespace qorv::XmlGetters {

namespace {

qint64 ToInteger(const QString &text)
{
    bool ok = false;
    // Parsing in 64 bits lets the range check see values just outside 32 bits: 2147483648 parses
    // but is refused.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace

QString ChildInteger::Get(const XmlElement &element, const char *name)
{
    // Returns normalised text, so " 007 " reads "7"; an empty child throws.
    return QString::number(ToInteger(element.Child(name).ElementText()));
}

void ChildInteger::Set(const XmlElement &element, const char *name, const QString &value)
{
    element.Child(name).SetElementText(QString::number(ToInteger(value)));
}

} // namespace qorv::XmlGetters

namespace qorv::IInternalPoints {

IXMLInternalPoints LoadInternalPoints(const QString &fileName)
{
    return LoadDocument<IXMLInternalPoints>(fileName, RootName);
}

} // namespace qorv::IInternalPoints
