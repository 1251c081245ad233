/*
 * Packs a project folder into a zip archive and unpacks such an archive into the projects folder.
 * Export lists the tree, lets libzip write a hidden part file beside the target and renames it
 * when complete. Import checks every entry before writing anything, extracts into a staging folder
 * next to the projects folder and then renames or swaps that folder into place, so a failed check
 * or extraction leaves an existing project as it was. Both clear what earlier interrupted runs
 * left behind, and report failure as false with a text in ErrorText.
 */
#include "projects/ProjectArchive.h"

#include "foundation/FolderFiles.h"
#include "foundation/LateLibrary.h"
#include "foundation/RegIniObj.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace qorv {

namespace {

// libzip is loaded when the first archive is made or read: the start does neither.
struct TZipFunctions
{
    TLateLibrary Library{QORV_LIBZIP_SONAME};
    QORV_LATE_FUNCTION(zip_close);
    QORV_LATE_FUNCTION(zip_dir_add);
    QORV_LATE_FUNCTION(zip_discard);
    QORV_LATE_FUNCTION(zip_error_fini);
    QORV_LATE_FUNCTION(zip_error_init_with_code);
    QORV_LATE_FUNCTION(zip_error_strerror);
    QORV_LATE_FUNCTION(zip_fclose);
    QORV_LATE_FUNCTION(zip_file_add);
    QORV_LATE_FUNCTION(zip_file_get_external_attributes);
    QORV_LATE_FUNCTION(zip_file_set_external_attributes);
    QORV_LATE_FUNCTION(zip_file_strerror);
    QORV_LATE_FUNCTION(zip_fopen_index);
    QORV_LATE_FUNCTION(zip_fread);
    QORV_LATE_FUNCTION(zip_get_archive_comment);
    QORV_LATE_FUNCTION(zip_get_name);
    QORV_LATE_FUNCTION(zip_get_num_entries);
    QORV_LATE_FUNCTION(zip_open);
    QORV_LATE_FUNCTION(zip_register_progress_callback_with_state);
    QORV_LATE_FUNCTION(zip_set_archive_comment);
    QORV_LATE_FUNCTION(zip_set_file_compression);
    QORV_LATE_FUNCTION(zip_source_file);
    QORV_LATE_FUNCTION(zip_source_free);
    QORV_LATE_FUNCTION(zip_stat_index);
    QORV_LATE_FUNCTION(zip_stat_init);
    QORV_LATE_FUNCTION(zip_strerror);
};

const TZipFunctions &Zip()
{
    static const TZipFunctions functions;
    return functions;
}

// Names the staging folders made by ImportProjectArchive and is also the pattern by which
// StaleImportFolders finds them again, so both uses have to change together.
const QLatin1String StagingPrefix("Projects.import-");

struct TZipCloser
{
    // Discarding frees the handle without writing, which suits read-only archives and abandoned
    // exports. zip_close frees the handle itself on success, so ExportProjectArchive has to
    // release the pointer after it, or the handle would be freed twice.
    void operator()(zip_t *Archive) const { Zip().zip_discard(Archive); }
};
using TZipPtr = std::unique_ptr<zip_t, TZipCloser>;

// The fast end of the scale: the strongest (libzip's default) took five times as long to make an
// archive some 12 per cent smaller.
constexpr int ArchiveCompressionLevel = 3;

// This machine in the names of export parts: parts another machine writes into a shared folder are
// never taken for left over.
QString ExportMachineTag()
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}

bool Fail(QString *ErrorText, const QString &Text)
{
    if (ErrorText)
        *ErrorText = Text;
    return false;
}

// An archive is made to be passed on: it gets the permissions of any new file of the user's (read
// and write for all, less the user's umask), as the files written through QSaveFile do, not the
// owner-only ones of the temporary file it was written as.
bool GiveArchiveNewFilePermissions(const QByteArray &Path)
{
    // umask can be read only by setting it, and it belongs to the whole process, so the old value
    // goes back at once. With a umask of 022 the archive gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(Path.constData(), 0666 & ~mask) == 0;
}

QString WithoutTrailingSlash(QString Path)
{
    // "/data/Projects//" becomes "/data/Projects", while "/" stays. With the slash kept, QFileInfo
    // would take the folder itself as the parent directory, and StaleImportFolders would search
    // inside the projects folder.
    while (Path.size() > 1 && Path.endsWith(QLatin1Char('/')))
        Path.chop(1);
    return Path;
}

// Every regular file and folder below Folder, relative, sorted, a folder's project document first
// among its files (so that the archive's first entries tell what it is, for the desktop's type
// detection); links are left out and not entered.
QStringList TreeEntries(const QString &Folder)
{
    QStringList entries;
    QDirIterator it(Folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir base(Folder);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink() || !IsLinkFreeBelow(Folder, info.filePath()))
            continue;
        const QString relative = base.relativeFilePath(info.filePath());
        if (info.isDir())
            entries.append(relative + QLatin1Char('/'));
        else if (info.isFile())
            entries.append(relative);
    }
    const QString document = QLatin1String(ProjectDocumentName);
    const auto key = [&document](const QString &Entry) {
        const qsizetype name = Entry.lastIndexOf(QLatin1Char('/')) + 1;
        // For sorting only, the document's name becomes character 1, which precedes any printable
        // one. In folder "V1" the keys run "V1/", "V1/" with character 1, "V1/a.txt", so the
        // document follows directly on its folder.
        return Entry.mid(name) == document ? Entry.left(name) + QChar(1) : Entry;
    };
    // As "V1/" is a prefix of all it holds, a folder comes before its contents. CopyTree needs
    // this order, because QFile::copy creates no folders.
    std::sort(entries.begin(), entries.end(), [&key](const QString &a, const QString &b) { return key(a) < key(b); });
    return entries;
}

struct TProgressState
{
    const TArchiveProgress *Progress;
    const QStringList *Items;
};

void ZipProgress(zip_t *, double Done, void *State)
{
    const auto *state = static_cast<TProgressState *>(State);
    if (!*state->Progress || state->Items->isEmpty())
        return;
    const int count = int(state->Items->size());
    // libzip tells only the finished fraction, so the item is estimated by its position. With 4
    // items, 0.5 gives item 2 at 50 per cent; 1.0 would give 4 and is clamped to 3, the last.
    const int item = std::clamp(int(Done * count), 0, count - 1);
    (*state->Progress)(state->Items->at(item), int(Done * 100));
}

// Renames From to To: with Exchange both must exist and swap places, else To must not exist. Falls
// back to plain renames where the file system cannot swap in one step.
bool RenameInPlace(const QString &From, const QString &To, bool Exchange)
{
    const QByteArray from = QFile::encodeName(From);
    const QByteArray to = QFile::encodeName(To);
    const unsigned flags = Exchange ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) == 0)
        return true;
    // Only these two errors are taken to mean that the flag or the call is not supported; any
    // other, such as an existing target, is a real failure and must not be retried with a plain
    // rename.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (!Exchange)
        return !QFileInfo::exists(To) && std::rename(from.constData(), to.constData()) == 0;
    // Swap through a third name: the old folder is never lost, at worst it stays under that name.
    const QByteArray aside = QFile::encodeName(From + QStringLiteral(".old"));
    if (std::rename(to.constData(), aside.constData()) != 0)
        return false;
    if (std::rename(from.constData(), to.constData()) != 0) {
        std::rename(aside.constData(), to.constData());
        return false;
    }
    return std::rename(aside.constData(), from.constData()) == 0;
}

// Copies the regular files and folders of Source below Target (existing), links left out.
bool CopyTree(const QString &Source, const QString &Target)
{
    for (const QString &entry : TreeEntries(Source)) {
        // QFile::copy does not overwrite, so Target must not hold files of these names yet; the
        // staging folder is still empty when the import calls this.
        const bool ok = entry.endsWith(QLatin1Char('/')) ? QDir().mkpath(Target + QLatin1Char('/') + entry)
                                                         : QFile::copy(Source + QLatin1Char('/') + entry,
                                                                       Target + QLatin1Char('/') + entry);
        if (!ok)
            return false;
    }
    return true;
}

// An entry that has passed the checks. Path is the cleaned relative path and ends with "/" exactly
// when IsFolder is set; Index is its place in the archive, by which ExtractEntry opens it.
struct TEntry
{
    zip_uint64_t Index;
    QString Path;
    bool IsFolder;
};

// The entries of the archive, each checked; false with ErrorText for the first that may not be
// extracted.
bool CheckedEntries(zip_t *Archive, const TImportLimits &Limits, std::vector<TEntry> &Entries, QString *ErrorText)
{
    const zip_int64_t count = Zip().zip_get_num_entries(Archive, 0);
    if (count < 0 || count > Limits.MaxEntries)
        return Fail(ErrorText, QStringLiteral("The archive holds too many entries"));
    QSet<QString> files;
    QSet<QString> folders;
    qint64 declared = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        const char *raw = Zip().zip_get_name(Archive, i, ZIP_FL_ENC_RAW);
        const char *name = Zip().zip_get_name(Archive, i, 0);
        if (!raw || !name)
            return Fail(ErrorText, QStringLiteral("Unreadable entry name"));
        for (const char *c = raw; *c; ++c)
            if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F)
                return Fail(ErrorText, QStringLiteral("Entry name with a control character"));
        const QString entryName = QString::fromUtf8(name);
        QString path = SafeEntryPath(entryName);
        if (path.isEmpty())
            return Fail(ErrorText, QStringLiteral("Entry outside the project folder: %1").arg(entryName));

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (Zip().zip_file_get_external_attributes(Archive, i, 0, &system, &attributes) != 0)
            return Fail(ErrorText, QStringLiteral("Unreadable entry: %1").arg(entryName));
        // Archives made on Unix keep the file mode in the upper 16 bits: 0x81A40000 gives 0100644,
        // whose type bits say regular file. Links and devices are refused below; type 0 says
        // nothing and is let through, the name then deciding between file and folder.
        const mode_t type = system == ZIP_OPSYS_UNIX ? mode_t(attributes >> 16) & S_IFMT : 0;
        if (type != 0 && type != S_IFREG && type != S_IFDIR)
            return Fail(ErrorText, QStringLiteral("Entry that is no regular file: %1").arg(entryName));
        const bool isFolder = path.endsWith(QLatin1Char('/')) || type == S_IFDIR;
        if (isFolder && !path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');

        zip_stat_t stat;
        Zip().zip_stat_init(&stat);
        if (Zip().zip_stat_index(Archive, i, 0, &stat) != 0)
            return Fail(ErrorText, QStringLiteral("Unreadable entry: %1").arg(entryName));
        // The size is what the archive claims; ExtractEntry counts the bytes really unpacked. With
        // a limit of 100, an entry claiming 5000 adds 101, which is enough to fail the check below
        // without adding up huge numbers.
        if (stat.valid & ZIP_STAT_SIZE)
            declared += qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(Limits.MaxBytes) + 1));
        if (declared > Limits.MaxBytes)
            return Fail(ErrorText, QStringLiteral("The archive expands past the size limit"));

        const QString key = isFolder ? path.chopped(1) : path;
        // A folder may be named repeatedly, a file only once. "a" as a file followed by "a/" fails
        // here, "a/" followed by "a" in the branch below.
        if (isFolder) {
            if (files.contains(key))
                return Fail(ErrorText, QStringLiteral("Two entries name one path: %1").arg(key));
            folders.insert(key);
        } else {
            if (files.contains(key) || folders.contains(key))
                return Fail(ErrorText, QStringLiteral("Two entries name one path: %1").arg(key));
            files.insert(key);
        }
        // Every folder above the entry must not be a file of another entry.
        for (qsizetype at = key.indexOf(QLatin1Char('/')); at >= 0; at = key.indexOf(QLatin1Char('/'), at + 1)) {
            // For "V1/sub/x.txt" the parents are "V1" and "V1/sub". Recording them as folders
            // makes a later file entry "V1" fail, even if the archive has no entry for the folder
            // itself.
            const QString parent = key.left(at);
            if (files.contains(parent))
                return Fail(ErrorText, QStringLiteral("Two entries name one path: %1").arg(parent));
            folders.insert(parent);
        }
        Entries.push_back({i, path, isFolder});
    }
    // A file named before the entries that need it as a folder.
    for (const QString &file : files)
        if (folders.contains(file))
            return Fail(ErrorText, QStringLiteral("Two entries name one path: %1").arg(file));
    return true;
}

// Laid over an existing project, no entry may need a file where the project has a folder, nor a
// folder where it has a file (links are not copied over, so they are no obstacle).
// A project archive holds its versions' folders, each with its project document.
bool HoldsProjectDocument(const std::vector<TEntry> &Entries)
{
    // The document has to lie exactly one level down: it counts in "V1/", but not at the top (no
    // slash) or in "V1/sub/", where the rest after the first slash is longer.
    return std::any_of(Entries.cbegin(), Entries.cend(), [](const TEntry &Entry) {
        const qsizetype slash = Entry.Path.indexOf(QLatin1Char('/'));
        return !Entry.IsFolder && slash > 0 && QStringView(Entry.Path).mid(slash + 1) == QLatin1String(ProjectDocumentName);
    });
}

bool FitsExistingProject(const std::vector<TEntry> &Entries, const QString &Project, QString *ErrorText)
{
    // isDir follows links, so without the first test a link to a folder would count as one.
    const auto isFolder = [&Project](const QString &Path) {
        const QFileInfo info(Project + QLatin1Char('/') + Path);
        return !info.isSymLink() && info.isDir();
    };
    const auto isFile = [&Project](const QString &Path) {
        const QFileInfo info(Project + QLatin1Char('/') + Path);
        return !info.isSymLink() && info.isFile();
    };
    // Three clashes are sought: a file entry over a folder, a parent of the entry that is a file,
    // and a folder entry over a file. A file over a file is fine, since extraction replaces it.
    for (const TEntry &entry : Entries) {
        const QString key = entry.IsFolder ? entry.Path.chopped(1) : entry.Path;
        if (!entry.IsFolder && isFolder(key))
            return Fail(ErrorText, QStringLiteral("Entry that is a file where the project has a folder: %1").arg(key));
        for (qsizetype at = key.indexOf(QLatin1Char('/')); at >= 0; at = key.indexOf(QLatin1Char('/'), at + 1)) {
            if (isFile(key.left(at)))
                return Fail(ErrorText,
                            QStringLiteral("Entry that needs a folder where the project has a file: %1").arg(key.left(at)));
        }
        if (entry.IsFolder && isFile(key))
            return Fail(ErrorText, QStringLiteral("Entry that needs a folder where the project has a file: %1").arg(key));
    }
    return true;
}

// Written runs on over all entries of one import, so the limit holds for the archive as a whole,
// and for real bytes whatever sizes it declares. A part-written file is left on failure; it goes
// with the staging folder when ImportProjectArchive returns.
bool ExtractEntry(zip_t *Archive, const TEntry &Entry, const QString &Folder, qint64 &Written,
                  const TImportLimits &Limits, QString *ErrorText)
{
    const QString target = Folder + QLatin1Char('/') + Entry.Path;
    if (Entry.IsFolder)
        return QDir().mkpath(target) || Fail(ErrorText, QStringLiteral("Cannot create %1").arg(Entry.Path));
    if (!QDir().mkpath(QFileInfo(target).path()))
        return Fail(ErrorText, QStringLiteral("Cannot create %1").arg(Entry.Path));
    if (!IsLinkFreeBelow(Folder, target))
        return Fail(ErrorText, QStringLiteral("Cannot write %1").arg(Entry.Path));
    zip_file_t *in = Zip().zip_fopen_index(Archive, Entry.Index, 0);
    if (!in)
        return Fail(ErrorText, QString::fromUtf8(Zip().zip_strerror(Archive)));
    QFile out(target);
    // An imported project holds its panels' access codes: its files are the user's alone.
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
              || Fail(ErrorText, QStringLiteral("Cannot write %1: %2").arg(Entry.Path, out.errorString()));
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    // Once the entry is open, errors set ok instead of returning, so that zip_fclose below is
    // reached in each case.
    while (ok) {
        const zip_int64_t got = Zip().zip_fread(in, buffer.data(), zip_uint64_t(buffer.size()));
        if (got < 0) {
            ok = Fail(ErrorText, QString::fromUtf8(Zip().zip_file_strerror(in)));
            break;
        }
        if (got == 0)
            break;
        Written += got;
        if (Written > Limits.MaxBytes) {
            ok = Fail(ErrorText, QStringLiteral("The archive expands past the size limit"));
            break;
        }
        if (out.write(buffer.constData(), got) != got)
            ok = Fail(ErrorText, QStringLiteral("Cannot write %1").arg(Entry.Path));
    }
    // The close comes first in the condition, so it also happens after an error; its own result
    // counts only if nothing failed before, which keeps the first error text.
    if (Zip().zip_fclose(in) != 0 && ok)
        ok = Fail(ErrorText, QStringLiteral("Damaged entry %1").arg(Entry.Path));
    // Writes are buffered, so a full disk may show only on flushing.
    if (ok && (!out.flush() || out.error() != QFileDevice::NoError))
        ok = Fail(ErrorText, QStringLiteral("Cannot write %1").arg(Entry.Path));
    return ok;
}

} // namespace

bool ExportProjectArchive(const QString &ProjectFolder, const QString &ArchiveName, const QString &Comment,
                          const TArchiveProgress &Progress, QString *ErrorText)
{
    const QString folder = WithoutTrailingSlash(ProjectFolder);
    const QFileInfo folderInfo(folder);
    if (folderInfo.isSymLink() || !folderInfo.isDir())
        return Fail(ErrorText, QStringLiteral("Project folder not found: %1").arg(folder));
    // Listed before the temporary archive exists, which may lie in the folder itself.
    const QStringList items = TreeEntries(folder);
    // Has to come before the new part is made: this process's own number counts as left over, so a
    // later call would delete the part in use.
    RemoveExportLeftovers(ArchiveName);
    const QString temporary = ExportPartName(ArchiveName, QCoreApplication::applicationPid());
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // libzip takes its own temporary file back when it fails; the finished one is ours to remove.
    auto removeTemporary = qScopeGuard([&temporary] { QFile::remove(temporary); });

    int error = 0;
    // Declared after the guard and so destroyed before it: on an early return libzip lets go of
    // the archive first, then the part is removed.
    TZipPtr archive(Zip().zip_open(temporaryName.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_error_t zipError;
        Zip().zip_error_init_with_code(&zipError, error);
        const QString text = QString::fromUtf8(Zip().zip_error_strerror(&zipError));
        Zip().zip_error_fini(&zipError);
        return Fail(ErrorText, text);
    }
    for (const QString &item : items) {
        const QByteArray name = item.toUtf8();
        zip_int64_t index = -1;
        if (item.endsWith(QLatin1Char('/'))) {
            index = Zip().zip_dir_add(archive.get(), name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + item);
            // The contents are read in zip_close, not here, so the long work, the progress reports
            // and errors in reading them come there.
            zip_source_t *source = Zip().zip_source_file(archive.get(), path.constData(), 0, -1);
            if (source) {
                index = Zip().zip_file_add(archive.get(), name.constData(), source,
                                           ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
                // The archive owns the source once it is added; after a failed add it is still
                // ours to free.
                if (index < 0)
                    Zip().zip_source_free(source);
                else if (Zip().zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE,
                                                        ArchiveCompressionLevel)
                         != 0)
                    index = -1;
            }
        }
        // Fixed modes, whatever the files have on disk. CheckedEntries reads the type bits on
        // import. The shift below puts the mode into the upper 16 bits: 0100644 becomes
        // 0x81A40000.
        const zip_uint32_t mode = item.endsWith(QLatin1Char('/')) ? (S_IFDIR | 0755) : (S_IFREG | 0644);
        if (index < 0 || Zip().zip_file_set_external_attributes(archive.get(), zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                          mode << 16) != 0)
            return Fail(ErrorText, QString::fromUtf8(Zip().zip_strerror(archive.get())));
    }
    const QByteArray comment = Comment.toUtf8();
    if (Zip().zip_set_archive_comment(archive.get(), comment.constData(), zip_uint16_t(comment.size())) != 0)
        return Fail(ErrorText, QString::fromUtf8(Zip().zip_strerror(archive.get())));
    TProgressState state{&Progress, &items};
    Zip().zip_register_progress_callback_with_state(archive.get(), 0.01, ZipProgress, nullptr, &state);
    // libzip sets up a compressor of some 400 KB for each entry and frees it after: the program's
    // heap keeps such blocks (KeepFreedMemory), or each entry would fault its pages in anew.
    if (Zip().zip_close(archive.get()) != 0)
        return Fail(ErrorText, QString::fromUtf8(Zip().zip_strerror(archive.get())));
    archive.release(); // closed
    // libzip leaves no file behind for an archive without entries.
    if (!QFileInfo::exists(temporary))
        return Fail(ErrorText, QStringLiteral("The project folder is empty"));
    // Permissions are set while the file still has its hidden name, so the archive does not appear
    // under its final name with the narrower ones. The rename replaces an older archive in one
    // step.
    if (!GiveArchiveNewFilePermissions(temporaryName) ||
        std::rename(temporaryName.constData(), QFile::encodeName(ArchiveName).constData()) != 0)
        return Fail(ErrorText, QStringLiteral("Cannot write %1").arg(ArchiveName));
    removeTemporary.dismiss();
    return true;
}

QString ExportPartName(const QString &ArchiveName, qint64 Pid)
{
    const QFileInfo archive(ArchiveName);
    // "/data/house.zip" with process 4711 gives "/data/.house.zip.", the machine tag and
    // "-4711.part". It lies in the target's folder because rename does not cross file systems, and
    // its form must match the pattern in ExportLeftovers.
    return archive.absolutePath() + QStringLiteral("/.") + archive.fileName() + QLatin1Char('.') + ExportMachineTag()
           + QLatin1Char('-') + QString::number(Pid) + QStringLiteral(".part");
}

QStringList ExportLeftovers(const QString &ArchiveName)
{
    const QFileInfo archive(ArchiveName);
    // The part itself, or libzip's temporary beside it (the part's name and six characters more).
    const QRegularExpression form(QStringLiteral("^\\.") + QRegularExpression::escape(archive.fileName())
                                  + QStringLiteral("\\.") + ExportMachineTag()
                                  + QStringLiteral("-(\\d{1,9})\\.part(\\.[A-Za-z0-9]{6})?$"));
    const qint64 own = QCoreApplication::applicationPid();
    QStringList found;
    const QDir folder = archive.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = form.match(name);
        if (!match.hasMatch())
            continue;
        // The pattern allows nine digits at most, so the number fits a 32-bit pid_t. Signal 0 only
        // tests: ESRCH means no such process, while EPERM means one of another user's, whose part
        // stays. Process 0 is left out because kill would address the own process group.
        const qint64 pid = match.captured(1).toLongLong();
        // This process exports one archive at a time; any other must be gone.
        const bool gone = pid == own || (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH);
        if (gone)
            found.append(folder.filePath(name));
    }
    return found;
}

void RemoveExportLeftovers(const QString &ArchiveName)
{
    for (const QString &file : ExportLeftovers(ArchiveName))
        QFile::remove(file);
}

TImportLimits ImportLimitsFromSettings()
{
    TImportLimits limits;
    const auto read = [](const char *Name, qint64 Default) {
        bool ok = false;
        // Text that is no number, zero or a negative value falls back to the default: "0" and "10
        // MB" both do, while " 500 " is trimmed and gives 500.
        const qint64 value = ReadSettingText(QLatin1String(Name), QString::number(Default)).trimmed().toLongLong(&ok);
        return ok && value > 0 ? value : Default;
    };
    limits.MaxBytes = read("ImportMaxBytes", limits.MaxBytes);
    limits.MaxEntries = read("ImportMaxEntries", limits.MaxEntries);
    return limits;
}

QString SafeEntryPath(const QString &EntryName)
{
    QString path = EntryName;
    // Backslashes become slashes first, so that the checks below see every separator: "V1\sub\"
    // ends up as "V1/sub/".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool isFolder = path.endsWith(QLatin1Char('/'));
    if (isFolder)
        path.chop(1);
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return {};
    // "C:evil", "C:/evil": a drive letter, on whatever system the archive is opened.
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter())
        return {};
    for (const QString &part : path.split(QLatin1Char('/')))
        if (!IsValidPathName(part))
            return {};
    return isFolder ? path + QLatin1Char('/') : path;
}

QString ArchiveComment(const QString &ArchiveName)
{
    int error = 0;
    TZipPtr archive(Zip().zip_open(QFile::encodeName(ArchiveName).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return {};
    int length = 0;
    const char *comment = Zip().zip_get_archive_comment(archive.get(), &length, 0);
    // The length is passed because the comment may hold zero bytes. The text is copied into the
    // QString before the archive, which owns the bytes, is closed.
    return comment ? QString::fromUtf8(comment, length) : QString();
}

QStringList StaleImportFolders(const QString &ProjectsDir)
{
    const QFileInfo projects(WithoutTrailingSlash(ProjectsDir));
    QStringList found;
    const QDir parent = projects.dir();
    for (const QString &name : parent.entryList({StagingPrefix + QLatin1Char('*')},
                                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        found.append(parent.filePath(name));
    return found;
}

bool ImportProjectArchive(const QString &ArchiveName, const QString &ProjectsDir, const QString &ProjectName,
                          TExistingProject Existing, const TImportLimits &Limits, const TArchiveProgress &Progress,
                          QString *ErrorText)
{
    if (!IsValidPathName(ProjectName))
        return Fail(ErrorText, QStringLiteral("Invalid project name: %1").arg(ProjectName));
    const QString projects = WithoutTrailingSlash(ProjectsDir);
    const QFileInfo projectsInfo(projects);
    if (projectsInfo.isSymLink() || !projectsInfo.isDir())
        return Fail(ErrorText, QStringLiteral("Projects folder not found: %1").arg(projects));
    const QString target = projects + QLatin1Char('/') + ProjectName;
    const QFileInfo targetInfo(target);
    // exists() follows links and is false for a broken one, so the link itself is asked for too;
    // otherwise its name would seem free.
    const bool exists = targetInfo.exists() || targetInfo.isSymLink();
    if (targetInfo.isSymLink() || (exists && !targetInfo.isDir()))
        return Fail(ErrorText, QStringLiteral("Invalid project folder: %1").arg(target));
    if (exists && Existing == TExistingProject::Refuse)
        return Fail(ErrorText, QStringLiteral("Project exists: %1").arg(ProjectName));
    // Where this is false for an existing project, the staging folder starts empty and the archive
    // replaces the project as a whole.
    const bool merge = exists && Existing == TExistingProject::Merge;

    int error = 0;
    TZipPtr archive(Zip().zip_open(QFile::encodeName(ArchiveName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive)
        return Fail(ErrorText, QStringLiteral("Not a readable archive: %1").arg(ArchiveName));
    std::vector<TEntry> entries;
    if (!CheckedEntries(archive.get(), Limits, entries, ErrorText))
        return false;
    if (!HoldsProjectDocument(entries))
        return Fail(ErrorText, QStringLiteral("The archive holds no project: no folder at its top holds %1")
                                   .arg(ProjectDocumentName));
    if (merge && !FitsExistingProject(entries, target, ErrorText))
        return false;

    // Comes after all checks, so that a refused archive changes nothing on disk, and before the
    // new staging folder is made, which has the same prefix and would be deleted.
    for (const QString &stale : StaleImportFolders(ProjectsDir))
        DeleteFolderTree(stale);
    // Made beside the projects folder rather than in the system's temporary directory, as the
    // final rename cannot cross file systems. Until automatic removal is switched off below, each
    // early return deletes the folder with its contents.
    QTemporaryDir staging(projectsInfo.absolutePath() + QLatin1Char('/') + StagingPrefix + QStringLiteral("XXXXXX"));
    if (!staging.isValid())
        return Fail(ErrorText, staging.errorString());
    // QTemporaryDir makes folders for the owner alone; this one becomes the project folder itself,
    // so it gets 0755.
    QFile::setPermissions(staging.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The copy goes in first and the archive's files over it: ExtractEntry truncates a file of the
    // same name, and files that only the project has stay.
    if (merge && !CopyTree(target, staging.path()))
        return Fail(ErrorText, QStringLiteral("Cannot copy the existing project %1").arg(ProjectName));

    qint64 written = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!ExtractEntry(archive.get(), entries[i], staging.path(), written, Limits, ErrorText))
            return false;
        // Counted by entries, not bytes: the first of 4 reports 25, the last 100.
        if (Progress)
            Progress(entries[i].Path, int((i + 1) * 100 / entries.size()));
    }
    // With an existing project the two folders swap, so where the file system supports it the name
    // is at no time without a folder. Without one, a target that has appeared meanwhile makes this
    // fail.
    if (!RenameInPlace(staging.path(), target, exists))
        return Fail(ErrorText, QStringLiteral("Cannot move the project into place: %1").arg(target));
    // After a swap the staging name holds the former folder, which goes now; else nothing is left.
    staging.setAutoRemove(false);
    if (exists)
        DeleteFolderTree(staging.path());
    return true;
}

} // namespace qorv
