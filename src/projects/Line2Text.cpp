/*
 * Reads one attribute from the second line of a document without parsing the XML, and turns the
 * five predefined entities back into characters. Line2Attribute returns the value still escaped.
 */
#include "projects/Line2Text.h"

#include <QFile>

namespace qorv {

QString Line2Attribute(const QString &FileName, const char *Name)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    file.readLine(64 * 1024);
    // The documents are ISO-8859-1.
    const QString line = QString::fromLatin1(file.readLine(1024 * 1024));
    // The leading blank keeps a search for ID from matching inside NextID.
    const QString key = QLatin1Char(' ') + QLatin1String(Name) + QStringLiteral("=\"");
    const qsizetype start = line.indexOf(key);
    if (start < 0)
        return {};
    const qsizetype from = start + key.size();
    const qsizetype end = line.indexOf(QLatin1Char('"'), from);
    return end < 0 ? QString() : line.mid(from, end - from);
}

QString DecodeXmlEntities(QString Text)
{
    Text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    Text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    Text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    Text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // Last, so that &amp;lt; ends as &lt; and not as <.
    Text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return Text;
}

} // namespace qorv
