#pragma once
// Values read straight from line 2 of a saved document, where its root start tag with all attributes
// stands (Project.XML, a template's panel document).
#include <QString>

namespace qorv {

// The text between `Name="` and the next double quote on line 2 of the file, as stored (entities not
// decoded); empty when the file cannot be read or the line holds no such attribute.
QString Line2Attribute(const QString &FileName, const char *Name);
// "&amp;", "&quot;", "&apos;", "&lt;" and "&gt;" as the characters they stand for.
QString DecodeXmlEntities(QString Text);

} // namespace qorv
