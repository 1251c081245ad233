/*
 * Decides which macro names are accepted, finds a file whatever its letter case, and builds the
 * clock text of the panel fronts.
 */
#include "ui/training/TrainingFiles.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/FolderFiles.h"

namespace qorv {

bool IsAcceptableMacroName(const QString &Name)
{
    // Two dots are refused anywhere, so "a..b" fails as well.
    return IsValidPathName(Name) && !Name.contains(QLatin1String(".."));
}

QString FindFileAnyCase(const QString &Folder, const QString &Name)
{
    const QDir dir(Folder);
    if (QFileInfo(dir.filePath(Name)).isFile())
        return dir.filePath(Name);
    // In name order, so among files that differ only in letter case the choice does not vary.
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (entry.compare(Name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

QString FrontClockText(const QDateTime &Now, int Blanks)
{
    // With 3 blanks the text has 8 + 3 + 10 = 21 characters, with 15 it has 33.
    return Now.toString(QStringLiteral("hh:mm:ss")) + QString(Blanks, u' ') + Now.toString(QStringLiteral("MM/dd/yyyy"));
}

std::optional<int> FrontClockBlanks(TPanelType Model)
{
    switch (Model) {
    case TPanelType::TarnD:
    case TPanelType::TarnE:
    case TPanelType::RuvoA:
    case TPanelType::RuvoB:
        return 15;
    case TPanelType::LornA:
    case TPanelType::LornB:
        return 3;
    default:
        return std::nullopt;
    }
}

} // namespace qorv
