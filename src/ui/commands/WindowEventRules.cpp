/*
 * Stateless answers to the main window's questions about pane heights, typed names and selected
 * nodes; both name checks rest on IsValidPathName.
 */
#include "ui/commands/WindowEventRules.h"

#include "foundation/FolderFiles.h"

#include <QDir>

namespace qorv {

int MinimizedHelpHeight(int TitleBarHeight) { return TitleBarHeight; }

int MaximizedHelpHeight(int ViewerHeight) { return ViewerHeight / 2; }

bool InspectorNameAcceptable(const QString &Name) { return IsValidPathName(Name); }

bool PanelDocumentExists(const QString &Folder, const QString &Name)
{
    if (Folder.isEmpty() || !IsValidPathName(Name))
        return false;
    const QString wanted = Name + QStringLiteral(".XML");
    // Hidden and system files take a name too. Comparing by hand lets "p1.xml" match "P1" even
    // where the file system distinguishes case.
    const QStringList files = QDir(Folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &file : files)
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ExpansionSelectsNode(std::optional<int> SelectedCode)
{
    return SelectedCode && (*SelectedCode == 991 || *SelectedCode == 992);
}

} // namespace qorv
