#include "foundation/AtomicFile.h"

#include <QSaveFile>

namespace qorv {

bool WriteFileAtomically(const QString &fileName, const std::function<bool(QIODevice &)> &produce,
                         QString *errorText)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && produce(file) && file.commit())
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
