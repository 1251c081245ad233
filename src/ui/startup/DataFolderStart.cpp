#include "ui/startup/DataFolderStart.h"

#include "foundation/FolderFiles.h"
#include "foundation/PrivateFiles.h"
#include "foundation/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

namespace qorv {

TPreparedFolders PrepareFolders(const QString &ExeFolder, const QStringList &Arguments)
{
    const TDataFolderChoice choice = ChooseDataFolder(ExeFolder, RequestedDataFolder(Arguments));
    const QString settings = UserSettingsFolder();
    MakePrivateFolder(settings);
    // What stays where the user cannot change it (beside an installed program) is copied and told
    // of once, for this user.
    TTakenRecord taken(TakenRecordPath());
    QStringList notices;
    const auto tell = [&notices](const TDataMove &Move, TMovedKind Kind) {
        const QString notice = DataMoveNotice(Move, Kind);
        if (!notice.isEmpty())
            notices << notice;
    };
    QStringList brought;
    // A portable program's data stays where it was asked to be; only its settings leave it.
    if (!choice.Portable) {
        const TDataMove data = MoveEarlierData(ExeFolder, choice.Folder, EarlierDataNames(), &taken);
        tell(data, TMovedKind::Data);
        // Only project folders are projects; a stray file the earlier folder held is no project.
        const QDir projects(choice.Folder + QStringLiteral("Projects"));
        for (const QString &name : BroughtEntries(data, QStringLiteral("Projects"))) {
            const QFileInfo entry(projects.filePath(name));
            if (IsValidPathName(name) && entry.isDir() && !entry.isSymLink())
                brought << name;
        }
        tell(MoveEarlierData(ExeFolder, settings, SettingsFileNames(), &taken), TMovedKind::Settings);
    }
    tell(MoveEarlierData(choice.Folder, settings, SettingsFileNames(), &taken), TMovedKind::Settings);
    taken.Save(); // a record that cannot be written only means the notice comes again
    return {choice.Folder, notices.join(QStringLiteral("\n\n")), brought};
}

} // namespace qorv
