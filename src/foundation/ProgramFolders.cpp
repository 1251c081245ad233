#include "foundation/ProgramFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qorv {

namespace {

QString MadeFolder(const QString &folder)
{
    QDir().mkpath(folder);
    return WithSlash(QDir(folder).absolutePath());
}

bool SameFolder(const QString &a, const QString &b)
{
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

// A copy of a file or a whole folder; a copy that fails part way is removed again, so that a later
// start finds the original still to be moved rather than half of it in place.
bool CopyEntry(const QString &source, const QString &target)
{
    const QFileInfo info(source);
    if (info.isSymLink())
        return false;
    if (!info.isDir())
        return QFile::copy(source, target);
    if (!QDir().mkdir(target))
        return false;
    bool ok = true;
    QDirIterator entries(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (ok && entries.hasNext()) {
        const QString entry = entries.next();
        ok = CopyEntry(entry, target + QLatin1Char('/') + entries.fileName());
    }
    if (!ok)
        QDir(target).removeRecursively();
    return ok;
}

// Across file systems a move is a copy, then the original goes, so that the data does not live
// on in two places after the user was told it moved.
bool MoveByCopy(const QString &source, const QString &target)
{
    if (!CopyEntry(source, target))
        return false;
    if (QFileInfo(source).isDir())
        QDir(source).removeRecursively();
    else
        QFile::remove(source);
    return true;
}

} // namespace

QString WithSlash(const QString &folder)
{
    const QString path = QDir::fromNativeSeparators(folder);
    return path.isEmpty() || path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

TDataFolderChoice ChooseDataFolder(const QString &exeFolder, const QString &requested)
{
    if (!requested.isEmpty())
        return {MadeFolder(requested), true};
    const QString fromEnvironment = qEnvironmentVariable(DataFolderVariable);
    if (!fromEnvironment.isEmpty())
        return {MadeFolder(fromEnvironment), true};
    if (!exeFolder.isEmpty() && QFileInfo(QDir(exeFolder).filePath(QLatin1String(PortableMarkerName))).isFile())
        return {WithSlash(QDir(exeFolder).absolutePath()), true};
    return {MadeFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)), false};
}

QString RequestedDataFolder(const QStringList &arguments)
{
    const QString option = QLatin1String(DataFolderOption);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == option)
            return arguments.value(i + 1);
        if (arguments[i].startsWith(option + QLatin1Char('=')))
            return arguments[i].mid(option.size() + 1);
    }
    return QString();
}

QString ChooseBuiltinFolder(const QString &exeFolder)
{
    const QString installed = QDir(exeFolder).filePath(QStringLiteral("../share/qorv"));
    if (!exeFolder.isEmpty() && QFileInfo(installed + QStringLiteral("/devicedb")).isDir())
        return WithSlash(QDir::cleanPath(QDir(installed).absolutePath()));
    return QStringLiteral(":/data/");
}

QUrl FileUrl(const QString &path)
{
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QLatin1String("qrc") + path);
    return QUrl::fromLocalFile(path);
}

const QStringList &EarlierDataNames()
{
    static const QStringList names{
        QStringLiteral("Users.XML"), QStringLiteral("Activity.XML"), QStringLiteral("QORV.INI"),
        QStringLiteral("FORMS.INI"), QStringLiteral("Projects"),     QStringLiteral("Template"),
        QStringLiteral("Training"),  QStringLiteral("Sound"),        QStringLiteral("Uploaded"),
        QStringLiteral("Downloaded"), QStringLiteral("InternatlPoints.XML"),
    };
    return names;
}

TDataMove MoveEarlierData(const QString &from, const QString &to)
{
    TDataMove result;
    if (from.isEmpty() || to.isEmpty() || SameFolder(from, to))
        return result;
    const QDir source(from);
    const QDir target(to);
    for (const QString &name : EarlierDataNames()) {
        const QString old = source.filePath(name);
        const QFileInfo oldInfo(old);
        if (!oldInfo.exists() || oldInfo.isSymLink())
            continue;
        const QString now = target.filePath(name);
        const QFileInfo nowInfo(now);
        if (nowInfo.exists() || nowInfo.isSymLink()) {
            result.LeftBehind << name;
            continue;
        }
        if (QDir().rename(old, now) || MoveByCopy(old, now))
            result.Moved << name;
        else
            result.LeftBehind << name;
    }
    return result;
}

} // namespace qorv
