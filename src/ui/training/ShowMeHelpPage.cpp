/*
 * Lists the folder's macro files, builds the whole page in memory and then replaces the file in
 * one write, so a failure does not leave half a page.
 */
#include "ui/training/ShowMeHelpPage.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "foundation/AtomicFile.h"
#include "foundation/Exception.h"

namespace qorv {

QString ShowMeHelpPagePath(const QString &TrainingDir) { return TrainingDir + QStringLiteral("ShowMeHelp.HTM"); }

QByteArray ShowMeHelpPageText(const QString &TrainingDir, const QStringList &FileNames)
{
    QByteArray page = "<HTML>\r\n<Body>\r\n";
    for (const QString &name : FileNames) {
        // This test minds letter case although the folder listing does not: a folder holding only
        // "a.mac" gets a page without links.
        if (!name.contains(QLatin1String(".MAC")))
            continue;
        // Percent-encoding leaves an "&" in the path as it is, so the URL is still HTML-escaped
        // for the attribute below.
        const QString url = QUrl::fromLocalFile(TrainingDir + name).toString(QUrl::FullyEncoded);
        // "Intro.V2.MAC" is captioned "Intro".
        const QString caption = name.left(name.indexOf(u'.'));
        page += "<a HREF=\"" + url.toHtmlEscaped().toUtf8() + "\">" + caption.toHtmlEscaped().toUtf8()
              + "</a><br><br>\r\n";
    }
    page += "</Body>\r\n</HTML>\r\n";
    return page;
}

bool WriteShowMeHelpPage(const QString &TrainingDir)
{
    const QStringList files = QDir(TrainingDir).entryList({QStringLiteral("*.MAC")},
                                                          QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const QString pagePath = ShowMeHelpPagePath(TrainingDir);
    if (!files.isEmpty()) {
        QString error;
        if (!WriteFileAtomically(pagePath, ShowMeHelpPageText(TrainingDir, files), &error))
            throw Exception(error);
    }
    return QFileInfo::exists(pagePath);
}

} // namespace qorv
