#pragma once
// Every file the system writes goes through here: the bytes go to a temporary file that replaces
// the old one only once all of them are written, so a crash or a full disk never leaves half a file.
// A new file is readable by the user alone (0600); a file that is there keeps its modes.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace qorv {

// Writes what `produce` writes into the device as the file's whole contents; `produce` returns false
// when it could not write everything. On failure the old file stays as it was, the result is false
// and `errorText`, when given, receives the reason.
bool WriteFileAtomically(const QString &fileName, const std::function<bool(QIODevice &)> &produce,
                         QString *errorText = nullptr);
bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *errorText = nullptr);

} // namespace qorv
