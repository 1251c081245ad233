#pragma once
// What a document says, for telling whether it changed since it was read or written.
#include <QByteArray>

namespace qorv {

// FileText (a document's bytes as XmlDocument::SaveToText gives them) without its empty attributes
// and without the elements left with no attribute, child or text: reading a value adds such parts
// where a file lacks them, and they mean what their absence means. Two texts that differ only by
// such parts give the same result. A text that does not parse is returned as it is.
QByteArray XmlContentText(const QByteArray &FileText);

} // namespace qorv
