#pragma once
// A plain file on disk read whole with a single look at its status: QFile looks at an open file
// three times (twice opening it, once more to read it all), which the start pays for every file it
// reads.
#include <QByteArray>
#include <QString>

#include <optional>

namespace qorv {

// The whole contents of Path when it is a plain file on disk that could be read; none otherwise (a
// resource, a folder, a missing or unreadable file): the caller reads it through QFile then, which
// says why it cannot.
std::optional<QByteArray> ReadPlainFile(const QString &Path);

} // namespace qorv
