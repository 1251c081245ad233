#pragma once
// Where the program keeps the user's data and where it finds its built-in files.
//
// The user's data (the user store, the activity log, projects, templates, …) lives in the user's
// data folder (QStandardPaths::AppDataLocation, under XDG_DATA_HOME), so that
// rebuilding or removing the program's folder loses nothing and an installed program never writes
// beside itself. A portable program keeps it elsewhere when asked to:
//   - a folder given on the command line (--data-folder FOLDER),
//   - else a folder in the environment variable QORV_DATA_FOLDER,
//   - else, when a file named "portable" lies beside the executable, the executable's folder.
// The settings (the settings store, the window placement FORMS.INI and the port choice QORV.INI) stay
// under the user's config folder (XDG_CONFIG_HOME) in every mode: they belong to this user on this
// machine, not to the data a portable program carries.
//
// Built-in read-only files are read where the program is installed (<prefix>/share/qorv/ beside
// <prefix>/bin/) or, from a build folder, from the program's resources; they are never written.
#include <QString>
#include <QStringList>
#include <QSet>
#include <QUrl>

#include <functional>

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

// True when both paths lead to the same existing file or folder (through links too).
bool SameFolder(const QString &a, const QString &b);

// The folder with "/" as its separators and at its end; an empty text stays empty.
QString WithSlash(const QString &folder);

// The data folder for an executable folder and the folder asked for on the command line (empty: none),
// made open to the user only when missing (a folder that cannot be made is let go: the first write
// into it says so).
TDataFolderChoice ChooseDataFolder(const QString &exeFolder, const QString &requested = QString());
// The folder the command line names after --data-folder (or as --data-folder=FOLDER); empty when none.
QString RequestedDataFolder(const QStringList &arguments);
// The installed share folder of an executable folder (its "../share/qorv/") when it holds the built-in
// files, else the resources (":/data/"). Ends with "/".
QString ChooseBuiltinFolder(const QString &exeFolder);

// The URL of a file path, which may name a resource (":/…" becomes "qrc:/…").
QUrl FileUrl(const QString &path);

// The user's settings folder: "Orvel/" under the user's config folder (XDG_CONFIG_HOME), in every
// mode; it holds the settings store, FORMS.INI and QORV.INI. Ends with "/".
QString UserSettingsFolder();

// The user's files and folders that earlier versions kept beside the executable, settings aside.
const QStringList &EarlierDataNames();
// The settings files that earlier versions kept beside the executable and in the data folder.
const QStringList &SettingsFileNames();

struct TDataMove
{
    QString From;
    QString To;
    QStringList Moved;      // now in `To`: a name, or "folder/entry" when a folder was merged
    QStringList LeftBehind; // not moved: `To` already holds one of that name
    QStringList Failed;     // not moved: it could not be moved (it stays where it was)
    QStringList Copied;     // now in `To` too: the original could not be removed and stays in `From`
};

// What the move does to the files, replaceable in tests (a folder the user cannot change cannot be
// made for a test run as root).
struct TEntryOps
{
    std::function<bool(const QString &From, const QString &To)> Rename;
    std::function<bool(const QString &Path)> Remove; // a file, or a folder with all it holds
    std::function<bool(const QString &Path)> CanRemove; // whether the user may take it from its folder
};
const TEntryOps &FileSystemOps();

// A digest of a file's or a whole folder's names and bytes (links by their targets): what the user
// had there, whichever folder it is read from.
QByteArray ContentPrint(const QString &Path);

// What the move left where the user cannot change it (a copy whose original could not be removed,
// or an entry the data folder already has), by path and content: a later start neither copies it
// again nor tells of it again, until its content changes. Kept in a small file of the user's
// settings folder; without a file, for one run only.
class TTakenRecord
{
public:
    explicit TTakenRecord(const QString &File = QString());
    bool Knows(const QString &Path, const QByteArray &Print) const;
    void Remember(const QString &Path, const QByteArray &Print);
    // Writes the record when it changed; false when it could not be written.
    bool Save() const;

private:
    static QString Line(const QString &Path, const QByteArray &Print);
    QString FFile;
    QSet<QString> FLines;
    bool FChanged = false;
};

// The record's file in the settings folder.
QString TakenRecordPath();

// Moves the named files and folders from `from` into `to`, none replacing anything: a name `to` does
// not hold moves whole; a folder `to` already holds takes each entry it lacks, and the entries it
// has stay behind (the folder left empty goes). A rename that cannot be done (another file system,
// a folder the user may not change) is a copy, after which the original goes; an original that
// cannot go is said as copied. Nothing happens when both are the same folder. `taken`, when given,
// keeps what stays where the user cannot change it from being copied or told of twice.
TDataMove MoveEarlierData(const QString &from, const QString &to, const QStringList &names = EarlierDataNames(),
                          TTakenRecord *taken = nullptr, const TEntryOps &ops = FileSystemOps());

// The entries of the folder Folder (one of the names moved) that the move brought into `To`: every
// entry it holds there when it came whole, else the entries merged into the one `To` had.
QStringList BroughtEntries(const TDataMove &Move, const QString &Folder);

// What the user is told of moves (a paragraph for what moved, what was copied and where its original
// stays, what stayed since the target has its own, and what could not be moved, each naming its
// folders); empty when nothing was there to move.
enum class TMovedKind { Data, Settings };
QString DataMoveNotice(const TDataMove &move, TMovedKind kind);

} // namespace qorv
