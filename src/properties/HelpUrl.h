#pragma once
// Addresses of the embedded help pages.
#include <QString>

namespace qorv {

// "its:", the catalogue's embedded help prefix, the topic path and ".HTM". Topic paths are written
// with "\" between folder and page ("Tovra\Panel_Panel_Name"); the address uses "/" throughout.
QString EmbeddedHelpUrl(const QString &topicPath);

} // namespace qorv
