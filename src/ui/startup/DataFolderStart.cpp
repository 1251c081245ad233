#include "ui/startup/DataFolderStart.h"

#include "foundation/PrivateFiles.h"
#include "foundation/ProgramFolders.h"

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
        brought = BroughtEntries(data, QStringLiteral("Projects"));
        tell(MoveEarlierData(ExeFolder, settings, SettingsFileNames(), &taken), TMovedKind::Settings);
    }
    tell(MoveEarlierData(choice.Folder, settings, SettingsFileNames(), &taken), TMovedKind::Settings);
    taken.Save(); // a record that cannot be written only means the notice comes again
    return {choice.Folder, notices.join(QStringLiteral("\n\n")), brought};
}

} // namespace qorv
