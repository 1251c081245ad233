#pragma once
// Names and files of training: macro names, the training project's file, the front clock text.
#include <QDateTime>
#include <QString>

#include <optional>

#include "properties/PropertyType.h"

namespace qorv {

// A name typed for a new macro: it becomes a file name in the Training folder, so it must be a
// valid path part (not empty, no "/", "\" or control characters) and hold no "..".
bool IsAcceptableMacroName(const QString &Name);

// The file of that name in Folder in any letter case (an exact match first), or empty.
QString FindFileAnyCase(const QString &Folder, const QString &Name);

// The training project's file in the Training folder.
inline QString TrainingProjectFileName() { return QStringLiteral("Project.xml"); }

// The front clock: time "hh:mm:ss", the blanks, date "MM/dd/yyyy".
QString FrontClockText(const QDateTime &Now, int Blanks);
// Blanks between time and date on the front of that model: 15 on the Tarn and Ruvo fronts, 3 on the
// Lorn front; nothing for a model whose front has no date label.
std::optional<int> FrontClockBlanks(TPanelType Model);

} // namespace qorv
