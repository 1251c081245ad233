#include "foundation/ProgramFolders.h"

#include "foundation/AtomicFile.h"
#include "foundation/PrivateFiles.h"

#include <QDir>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The outcome of taking one entry across.
enum class TTaken { Moved, Copied, Failed };

// A rename that cannot be done (another file system, a folder the user may not change) is a copy,
// after which the original goes, so that the data does not live on in two places; an original that
// cannot go stays, and is said as copied.
TTaken MoveEntry(const QString &from, const QString &to, const TEntryOps &ops)
{
    if (ops.Rename(from, to))
        return TTaken::Moved;
    if (!CopyEntry(from, to))
        return TTaken::Failed;
    return ops.Remove(from) ? TTaken::Moved : TTaken::Copied;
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

// One entry `old` (shown as `shown`) to `now`, which is not there yet unless the entry stays
// behind; what stays where the user cannot change it is remembered, and what was remembered with
// the same content is passed over without a word.
class TEntryMover
{
public:
    TEntryMover(TDataMove &Result, TTakenRecord *Taken, const TEntryOps &Ops) : FResult(Result), FTaken(Taken), FOps(Ops) {}

    void Take(const QString &shown, const QString &old, const QString &now)
    {
        QByteArray print;
        if (Known(old, print))
            return;
        const bool fixed = !print.isEmpty();
        const QFileInfo target(now);
        if (target.exists() || target.isSymLink()) {
            FResult.LeftBehind << shown;
            if (fixed)
                FTaken->Remember(old, print);
            return;
        }
        if (QFileInfo(old).isSymLink()) {
            FResult.Failed << shown;
            return;
        }
        switch (MoveEntry(old, now, FOps)) {
        case TTaken::Moved:
            FResult.Moved << shown;
            break;
        case TTaken::Copied:
            FResult.Copied << shown;
            if (FTaken)
                FTaken->Remember(old, ContentPrint(old)); // what is left of it
            break;
        case TTaken::Failed:
            FResult.Failed << shown;
            break;
        }
    }

    // Each entry of the folder `from` that the folder `to` lacks moves; the others stay. Names are
    // given as "folder/entry".
    void MergeFolder(const QString &name, const QDir &from, const QDir &to)
    {
        QByteArray print;
        if (Known(from.absolutePath(), print))
            return;
        const qsizetype failed = FResult.Failed.size();
        const QStringList entries = from.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QString &entry : entries)
            Take(name + QLatin1Char('/') + entry, from.filePath(entry), to.filePath(entry));
        from.rmdir(from.absolutePath());
        // What stays of it, as a whole: a later start passes over it at one look.
        if (!print.isEmpty() && FResult.Failed.size() == failed && from.exists())
            FTaken->Remember(from.absolutePath(), ContentPrint(from.absolutePath()));
    }

private:
    // Whether `old` stays where the user cannot change it with the content remembered; `print` gets
    // its content's print when it is such an entry (else it stays empty).
    bool Known(const QString &old, QByteArray &print) const
    {
        if (!FTaken || FOps.CanRemove(old))
            return false;
        print = ContentPrint(old);
        return FTaken->Knows(old, print);
    }

    TDataMove &FResult;
    TTakenRecord *FTaken;
    const TEntryOps &FOps;
};

void AddToPrint(QCryptographicHash &hash, const QString &path, const QString &shown)
{
    const QFileInfo info(path);
    hash.addData(shown.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    if (info.isSymLink()) {
        hash.addData(QByteArrayView("L"));
        hash.addData(info.symLinkTarget().toUtf8());
    } else if (info.isDir()) {
        hash.addData(QByteArrayView("D"));
        QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        entries.sort();
        for (const QString &entry : entries)
            AddToPrint(hash, path + QLatin1Char('/') + entry, shown + QLatin1Char('/') + entry);
    } else {
        hash.addData(QByteArrayView("F"));
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(&file);
    }
    hash.addData(QByteArrayView("\0", 1));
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

const TEntryOps &FileSystemOps()
{
    static const TEntryOps ops{
        [](const QString &From, const QString &To) { return QDir().rename(From, To); },
        [](const QString &Path) {
            return QFileInfo(Path).isDir() && !QFileInfo(Path).isSymLink() ? QDir(Path).removeRecursively()
                                                                            : QFile::remove(Path);
        },
        // Taking an entry from a folder is a change of that folder.
        [](const QString &Path) {
            return ::access(QFile::encodeName(QFileInfo(Path).absolutePath()).constData(), W_OK) == 0;
        },
    };
    return ops;
}

QByteArray ContentPrint(const QString &Path)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    AddToPrint(hash, Path, QString());
    return hash.result().toHex();
}

TTakenRecord::TTakenRecord(const QString &File) : FFile(File)
{
    if (FFile.isEmpty())
        return;
    QFile file(FFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    FLines = QSet<QString>(lines.begin(), lines.end());
}

QString TTakenRecord::Line(const QString &Path, const QByteArray &Print)
{
    return QString::fromLatin1(Print) + QLatin1Char(' ') + QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
}

bool TTakenRecord::Knows(const QString &Path, const QByteArray &Print) const
{
    return FLines.contains(Line(Path, Print));
}

void TTakenRecord::Remember(const QString &Path, const QByteArray &Print)
{
    const QString line = Line(Path, Print);
    if (line.contains(QLatin1Char('\n')) || FLines.contains(line))
        return;
    FLines.insert(line);
    FChanged = true;
}

bool TTakenRecord::Save() const
{
    if (!FChanged || FFile.isEmpty())
        return true;
    QStringList lines(FLines.begin(), FLines.end());
    lines.sort();
    return WriteFileAtomically(FFile, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

QString TakenRecordPath()
{
    return UserSettingsFolder() + QStringLiteral("EarlierDataTaken.txt");
}

TDataMove MoveEarlierData(const QString &from, const QString &to, const QStringList &names, TTakenRecord *taken,
                          const TEntryOps &ops)
{
    TDataMove result{from, to, {}, {}, {}, {}};
    if (from.isEmpty() || to.isEmpty())
        return result;
    // Usually none of the names is there: one listing answers for all of them, and for the start.
    const std::optional<QSet<QString>> present = EntryNames(from);
    const auto there = [&present](const QString &Name) { return !present || present->contains(Name); };
    if (std::none_of(names.begin(), names.end(), there) || SameFolder(from, to))
        return result;
    const QDir source(from);
    const QDir target(to);
    TEntryMover mover(result, taken, ops);
    for (const QString &name : names) {
        if (!there(name))
            continue;
        const QString old = source.filePath(name);
        const QFileInfo oldInfo(old);
        if (!oldInfo.exists() || oldInfo.isSymLink())
            continue;
        const QString now = target.filePath(name);
        if (IsRealFolder(oldInfo) && IsRealFolder(QFileInfo(now)))
            mover.MergeFolder(name, QDir(old), QDir(now));
        else
            mover.Take(name, old, now);
    }
    return result;
}

QStringList BroughtEntries(const TDataMove &Move, const QString &Folder)
{
    QStringList entries;
    const QString prefix = Folder + QLatin1Char('/');
    for (const QStringList *list : {&Move.Moved, &Move.Copied})
        for (const QString &name : *list) {
            if (name == Folder)
                entries << QDir(QDir(Move.To).filePath(Folder))
                               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
            else if (name.startsWith(prefix))
                entries << name.mid(prefix.size());
        }
    return entries;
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
    if (!move.Copied.isEmpty())
        paragraphs << QStringLiteral("%1 copied from %2 to %3, and the earlier copy stays in %2: %4.")
                          .arg(what, from, to, move.Copied.join(separator));
    if (!move.LeftBehind.isEmpty())
        paragraphs << QStringLiteral("Left in %1, since %2 already has its own of the same name: %3.")
                          .arg(from, to, move.LeftBehind.join(separator));
    if (!move.Failed.isEmpty())
        paragraphs << QStringLiteral("Could not be moved from %1 to %2, and stays in %1: %3.")
                          .arg(from, to, move.Failed.join(separator));
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace qorv
