#pragma once
// Where the program keeps the user's data and where it finds its built-in files.
//
// The user's data (the user store, the activity log, projects, templates, QORV.INI, FORMS.INI, …)
// lives in the user's data folder (QStandardPaths::AppDataLocation, under XDG_DATA_HOME), so that
// rebuilding or removing the program's folder loses nothing and an installed program never writes
// beside itself. A portable program keeps it elsewhere when asked to:
//   - a folder given on the command line (--data-folder FOLDER),
//   - else a folder in the environment variable QORV_DATA_FOLDER,
//   - else, when a file named "portable" lies beside the executable, the executable's folder.
// The settings stand-in stays under the user's config folder (XDG_CONFIG_HOME) in every mode.
//
// Built-in read-only files are read where the program is installed (<prefix>/share/qorv/ beside
// <prefix>/bin/) or, from a build folder, from the program's resources; they are never written.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace qorv {

// The marker file beside the executable that asks for a portable program.
inline constexpr const char *PortableMarkerName = "portable";
// The environment variable that names the data folder.
inline constexpr const char *DataFolderVariable = "QORV_DATA_FOLDER";
// The command-line option that names the data folder (followed by the folder).
inline constexpr const char *DataFolderOption = "--data-folder";

struct TDataFolderChoice
{
    QString Folder;        // ends with "/"
    bool Portable = false; // given on the command line or in the environment, or the marker
};

// The folder with "/" as its separators and at its end; an empty text stays empty.
QString WithSlash(const QString &folder);

// The data folder for an executable folder and the folder asked for on the command line (empty: none),
// created when missing (a folder that cannot be made is let go: the first write into it says so).
TDataFolderChoice ChooseDataFolder(const QString &exeFolder, const QString &requested = QString());
// The folder the command line names after --data-folder (or as --data-folder=FOLDER); empty when none.
QString RequestedDataFolder(const QStringList &arguments);
// The installed share folder of an executable folder (its "../share/qorv/") when it holds the built-in
// files, else the resources (":/data/"). Ends with "/".
QString ChooseBuiltinFolder(const QString &exeFolder);

// The URL of a file path, which may name a resource (":/…" becomes "qrc:/…").
QUrl FileUrl(const QString &path);

// The user's files and folders that earlier versions kept beside the executable.
const QStringList &EarlierDataNames();

struct TDataMove
{
    QStringList Moved;      // now in the data folder
    QStringList LeftBehind; // not moved: the data folder already holds one of that name, or it failed
};

// Moves the user's files and folders of an earlier version from `from` into `to`, each only when `to`
// has none of that name (nothing is replaced); a rename that cannot be done is a copy, and the
// original stays. Nothing happens when both are the same folder.
TDataMove MoveEarlierData(const QString &from, const QString &to);

} // namespace qorv
