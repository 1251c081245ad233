#pragma once
// Project archives: a project folder's contents as one ZIP file and back.
//
// Export writes to a temporary name beside the archive and renames it at the end, so the final name
// never holds half an archive; what an export killed on the way leaves there is removed by the next
// export to the same name. Import trusts nothing in the archive: every entry name is checked
// before anything is written, the contents are extracted into a staging folder beside the projects
// folder, and only a complete extraction is moved into place; any failure removes the staging folder
// and leaves the store as it was.
#include <QString>
#include <QStringList>

#include <functional>

namespace qorv {

// Item name (path inside the archive) and percent done, for the progress display.
using TArchiveProgress = std::function<void(const QString &Item, int Percent)>;

// Writes every regular file and folder below ProjectFolder (links are not followed) into ArchiveName,
// with paths relative to ProjectFolder and "/" separators, and Comment as the archive comment. An
// existing archive is replaced only once the new one is complete. False with ErrorText on failure.
bool ExportProjectArchive(const QString &ProjectFolder, const QString &ArchiveName, const QString &Comment,
                          const TArchiveProgress &Progress = {}, QString *ErrorText = nullptr);

// The hidden temporary archive that process Pid of this machine writes while it exports to
// ArchiveName: ".<archive name>.<machine>-<pid>.part" beside it.
QString ExportPartName(const QString &ArchiveName, qint64 Pid);
// The temporary archives beside ArchiveName (with the temporary files of the zip library beside
// them) that exports of this machine left behind: those whose process is gone.
QStringList ExportLeftovers(const QString &ArchiveName);
void RemoveExportLeftovers(const QString &ArchiveName);

struct TImportLimits
{
    qint64 MaxBytes = 1024LL * 1024 * 1024;
    qint64 MaxEntries = 100000;
};

// The limits of the settings "ImportMaxBytes" and "ImportMaxEntries" (positive integers; any other
// text gives the default).
TImportLimits ImportLimitsFromSettings();

// The path an entry name stands for, with "\" taken as a separator and written "/"; a folder entry
// keeps its trailing "/". Empty when the name may not be extracted: empty, absolute, a drive letter,
// an empty, "." or ".." part, a part that fails IsValidPathName (control characters, too long).
QString SafeEntryPath(const QString &EntryName);

// The archive comment of ArchiveName; empty when there is none or the file is no archive.
QString ArchiveComment(const QString &ArchiveName);

// The project document of each version folder of a project.
inline constexpr const char *ProjectDocumentName = "Project.XML";

// What an import does with a project folder of the same name: refuse it, extract into it (its files
// that the archive does not hold stay, the others are replaced), or replace it whole (nothing of the
// old project stays).
enum class TExistingProject { Refuse, Merge, Replace };

// Extracts ArchiveName into ProjectsDir + ProjectName ("ProjectsDir" ends with "/"), as Existing says
// for a project folder that exists. The archive is extracted beside the projects folder and moved
// into place at once: a failure leaves the project as it was. Refused, with nothing written: an
// archive without a project (no top-level folder holding "Project.XML"), an entry whose
// SafeEntryPath is empty, a link or device entry, two entries naming one path (or a file where
// another entry needs a folder; when merging also an entry that is a file where the project has a
// folder or needs a folder where it has a file), more entries than Limits.MaxEntries, more bytes
// than Limits.MaxBytes (counted while extracting), a damaged archive, a project name that fails
// IsValidPathName, and a project folder or projects folder that is a link. False with ErrorText on
// failure; every refusal gives its reason.
bool ImportProjectArchive(const QString &ArchiveName, const QString &ProjectsDir, const QString &ProjectName,
                          TExistingProject Existing, const TImportLimits &Limits, const TArchiveProgress &Progress = {},
                          QString *ErrorText = nullptr);

// The staging folders an interrupted import may have left beside the projects folder; removed at the
// start of each import (the program runs once per installation).
QStringList StaleImportFolders(const QString &ProjectsDir);

} // namespace qorv
