#include "foundation/ProgramFolders.h"

#include "foundation/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace qorv {

namespace {

QString MadeFolder(const QString &folder)
{
    MakePrivateFolder(folder);
    return WithSlash(QDir(folder).absolutePath());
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

// One name from `from` to `to`, where `to` holds none of that name.
bool MoveEntry(const QString &from, const QString &to)
{
    return QDir().rename(from, to) || MoveByCopy(from, to);
}

// The names in Folder, or none when it cannot be listed (each name is then looked at alone).
std::optional<QSet<QString>> EntryNames(const QString &Folder)
{
    DIR *folder = ::opendir(QFile::encodeName(Folder).constData());
    if (!folder)
        return std::nullopt;
    QSet<QString> names;
    while (const dirent *entry = ::readdir(folder))
        names.insert(QFile::decodeName(entry->d_name));
    ::closedir(folder);
    return names;
}

bool IsRealFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

// Each entry of the folder `from` that the folder `to` lacks moves; the others stay. Names are
// given as "folder/entry".
void MergeFolder(const QString &name, const QDir &from, const QDir &to, TDataMove &result)
{
    const QStringList entries = from.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        const QString shown = name + QLatin1Char('/') + entry;
        const QFileInfo target(to.filePath(entry));
        if (target.exists() || target.isSymLink())
            result.LeftBehind << shown;
        else if (QFileInfo(from.filePath(entry)).isSymLink() || !MoveEntry(from.filePath(entry), target.filePath()))
            result.Failed << shown;
        else
            result.Moved << shown;
    }
    from.rmdir(from.absolutePath());
}

} // namespace

bool SameFolder(const QString &a, const QString &b)
{
    // One look at each: the entry a path leads to is known by its device and inode, however many
    // links lead there, where a canonical path costs a look at every folder on the way.
    struct stat left {};
    struct stat right {};
    return !a.isEmpty() && !b.isEmpty() && ::stat(QFile::encodeName(a).constData(), &left) == 0
           && ::stat(QFile::encodeName(b).constData(), &right) == 0 && left.st_dev == right.st_dev
           && left.st_ino == right.st_ino;
}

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

QString UserSettingsFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return WithSlash(config + QStringLiteral("/Orvel"));
}

const QStringList &EarlierDataNames()
{
    static const QStringList names{
        QStringLiteral("Users.XML"),  QStringLiteral("Activity.XML"), QStringLiteral("Projects"),
        QStringLiteral("Template"),   QStringLiteral("Training"),     QStringLiteral("Sound"),
        QStringLiteral("Uploaded"),   QStringLiteral("Downloaded"),   QStringLiteral("InternatlPoints.XML"),
    };
    return names;
}

const QStringList &SettingsFileNames()
{
    static const QStringList names{QStringLiteral("QORV.INI"), QStringLiteral("FORMS.INI")};
    return names;
}

TDataMove MoveEarlierData(const QString &from, const QString &to, const QStringList &names)
{
    TDataMove result{from, to, {}, {}, {}};
    if (from.isEmpty() || to.isEmpty())
        return result;
    // Usually none of the names is there: one listing answers for all of them, and for the start.
    const std::optional<QSet<QString>> present = EntryNames(from);
    const auto there = [&present](const QString &Name) { return !present || present->contains(Name); };
    if (std::none_of(names.begin(), names.end(), there) || SameFolder(from, to))
        return result;
    const QDir source(from);
    const QDir target(to);
    for (const QString &name : names) {
        if (!there(name))
            continue;
        const QString old = source.filePath(name);
        const QFileInfo oldInfo(old);
        if (!oldInfo.exists() || oldInfo.isSymLink())
            continue;
        const QString now = target.filePath(name);
        const QFileInfo nowInfo(now);
        if (IsRealFolder(oldInfo) && IsRealFolder(nowInfo))
            MergeFolder(name, QDir(old), QDir(now), result);
        else if (nowInfo.exists() || nowInfo.isSymLink())
            result.LeftBehind << name;
        else if (MoveEntry(old, now))
            result.Moved << name;
        else
            result.Failed << name;
    }
    return result;
}

QString DataMoveNotice(const TDataMove &move, TMovedKind kind)
{
    const QString what =
        kind == TMovedKind::Settings ? QStringLiteral("Your settings were") : QStringLiteral("Your data was");
    const QString from = QDir::toNativeSeparators(move.From);
    const QString to = QDir::toNativeSeparators(move.To);
    const QString separator = QStringLiteral(", ");
    QStringList paragraphs;
    if (!move.Moved.isEmpty())
        paragraphs << QStringLiteral("%1 moved from %2 to %3: %4.").arg(what, from, to, move.Moved.join(separator));
    if (!move.LeftBehind.isEmpty())
        paragraphs << QStringLiteral("Left in %1, since %2 already has its own of the same name: %3.")
                          .arg(from, to, move.LeftBehind.join(separator));
    if (!move.Failed.isEmpty())
        paragraphs << QStringLiteral("Could not be moved from %1 to %2, and stays in %1: %3.")
                          .arg(from, to, move.Failed.join(separator));
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace qorv
