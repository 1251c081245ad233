#pragma once
// The Show-Me Help page: "ShowMeHelp.HTM" in the Training folder, one link per macro file.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qorv {

QString ShowMeHelpPagePath(const QString &TrainingDir);
// The page for these file names of the folder (TrainingDir ends with "/"), lines ended by CR LF.
// A name holding ".MAC" in capitals gets a link to its file URL, captioned with the name up to its
// first "."; other names get none. Both are HTML-escaped.
QByteArray ShowMeHelpPageText(const QString &TrainingDir, const QStringList &FileNames);
// Looks for macro files ("*.MAC" in any letter case, by name) and, when there is one, rewrites the
// page (atomically; throws qorv::Exception when it cannot be written). With none, nothing is
// written and a page from an earlier run stays. True when a page exists afterwards.
bool WriteShowMeHelpPage(const QString &TrainingDir);

} // namespace qorv
