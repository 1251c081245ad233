/*
 * Builds the three texts of the About box. VersionText puts its label before what ShortVersion
 * makes of the version; ProgramNameText works alone.
 */
#include "ui/AboutText.h"

#include "properties/PropValue.h"

#include <QFileInfo>

namespace qorv {

QString ShortVersion(const QString &FileVersion)
{
    const QStringList fields = FileVersion.split(u'.');
    QString text;
    for (int i = 0; i < 3; ++i) {
        const QString field = fields.value(i);
        const qint64 number = i < fields.size() ? prop_detail::ParseInteger(field, 0, INT_MAX) : 0;
        if (i)
            text += u'.';
        text += QStringLiteral("%1").arg(qMin<qint64>(number, 99), 2, 10, QLatin1Char('0'));
    }
    // Positions counted from 1, as the rule gives them.
    if (text.indexOf(QLatin1String("0.00")) == 4)
        text.truncate(4);
    else if (text.indexOf(QLatin1String(".00")) == 5)
        text.truncate(5);
    // One zero goes, not two: "00.5" becomes "0.5".
    if (text.startsWith(u'0'))
        text.remove(0, 1);
    return text;
}

QString VersionText(const QString &FileVersion)
{
    return QStringLiteral("Version: ") + ShortVersion(FileVersion);
}

QString ProgramNameText(const QString &ExecutablePath)
{
    QString name = QFileInfo(ExecutablePath).fileName();
    const int exe = name.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive);
    if (exe >= 0)
        name.remove(exe, 4);
    return QStringLiteral("Program Name: ") + name;
}

} // namespace qorv
