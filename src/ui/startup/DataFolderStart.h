#pragma once
// The folders of a run, before any window: the data folder chosen, the settings folder made, and
// what an earlier version left where it no longer belongs moved once: its data beside the program to
// the data folder, its settings beside the program or in the data folder to the settings folder.
#include <QString>
#include <QStringList>

namespace qorv {

struct TPreparedFolders
{
    QString DataFolder; // ends with "/"
    // What the user is told of the moves (what moved, what stayed behind and where); empty when
    // nothing was there to move.
    QString Notice;
    // The projects the move brought into the data folder's Projects: the user who logs on at this
    // start made the move, and gets those nobody has.
    QStringList BroughtProjects;
};

// Arguments: the program's command line (for --data-folder).
TPreparedFolders PrepareFolders(const QString &ExeFolder, const QStringList &Arguments);

} // namespace qorv
