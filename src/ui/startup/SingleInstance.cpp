/*
 * Builds the lock file's path from the running program's version, so copies whose versions differ
 * within the first five characters use different lock files.
 */
#include "ui/startup/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

#include "foundation/Common.h"

namespace qorv {

QString InstanceLockFileName(const QString &Version5)
{
    return QStringLiteral("QORV_") + Version5.left(5) + QStringLiteral(".lock");
}

QString InstanceLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(InstanceLockFileName(GetExeFileVersion5()));
}

} // namespace qorv
