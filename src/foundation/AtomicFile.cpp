#include "foundation/AtomicFile.h"

#include <QSaveFile>

namespace qorv {

bool WriteFileAtomically(const QString &fileName, const std::function<bool(QIODevice &)> &produce,
                         QString *errorText)
{
    QSaveFile file(fileName);
    // QSaveFile buffers its writes and commit() renames even when the last buffered write failed
    // (a full disk): flush and look at the error first, so the old file is only replaced by a
    // complete new one.
    if (file.open(QIODevice::WriteOnly) && produce(file) && file.flush()
        && file.error() == QFileDevice::NoError && file.commit())
        return true;
    if (errorText)
        *errorText = file.errorString();
    file.cancelWriting();
    return false;
}

bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *errorText)
{
    return WriteFileAtomically(
        fileName, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); }, errorText);
}

} // namespace qorv
