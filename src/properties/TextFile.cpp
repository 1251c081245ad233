#include "properties/TextFile.h"

#include <QSaveFile>

#include <algorithm>

namespace qorv {

bool WriteTextFile(const QString &FileName, const QString &Text)
{
    if (std::any_of(Text.begin(), Text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
        return false;
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Text.toLatin1();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace qorv
