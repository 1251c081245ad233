#pragma once
// Every file the system writes goes through here: the bytes go to a temporary file that replaces
// the old one only once all of them are written, so a crash or a full disk never leaves half a file.
// A new file is readable by the user alone (0600) unless the caller asks for the umask's modes; a
// file that is there keeps its modes.
//
// One writer at a time: the data folder is shared by the window, the commands and other users, so
// each write holds the file's write lock (FileLock.h) for the write only, waiting a while for a
// writer before it; a lock whose process is gone is taken over. Where no lock file can be made at
// all, the write goes on and says why it failed, if it does.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace qorv {

// Who may read a file the writer makes. The user's data (the data folder, the settings) is the
// user's alone; a file the user saves where they choose (a report, an export) gets the modes any
// program's saved file gets there (0666 less the umask), so that a shared folder shares it.
enum class TNewFileAccess { UserOnly, AsUmask };

// Writes what `produce` writes into the device as the file's whole contents; `produce` returns false
// when it could not write everything. On failure the old file stays as it was, the result is false
// and `errorText`, when given, receives the reason.
bool WriteFileAtomically(const QString &fileName, const std::function<bool(QIODevice &)> &produce,
                         QString *errorText = nullptr, TNewFileAccess access = TNewFileAccess::UserOnly);
bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *errorText = nullptr,
                         TNewFileAccess access = TNewFileAccess::UserOnly);

class TFileWriteLock;
// The same for a writer that holds the file's write lock already, having read the file under it.
bool WriteFileAtomically(const TFileWriteLock &held, const QByteArray &bytes, QString *errorText = nullptr,
                         TNewFileAccess access = TNewFileAccess::UserOnly);
// The same for a file that only the holder of another lock ever writes (the note of an ownership
// lock, FileLock.h): that lock keeps every other writer out, so the file's write lock is not taken.
bool WriteOwnedFileAtomically(const QString &fileName, const QByteArray &bytes, QString *errorText = nullptr,
                              TNewFileAccess access = TNewFileAccess::UserOnly);

} // namespace qorv
