/*
 * Joins a help address from its parts without checking that the page exists.
 */
#include "properties/HelpUrl.h"

#include "foundation/TovraFiles.h"

namespace qorv {

QString EmbeddedHelpUrl(const QString &topicPath)
{
    const QString prefix = TovraFiles ? TovraFiles->EmbeddedHelpPrefix() : QString();
    QString path = topicPath;
    // Only the topic path is converted; the prefix goes in unchanged.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QStringLiteral("its:") + prefix + path + QStringLiteral(".HTM");
}

} // namespace qorv
