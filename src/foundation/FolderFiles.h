#pragma once
// Files and folders of projects and panels: copy, delete, rename. Errors stay inside; nothing is
// shown.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qorv {

// Creates target (one level) when missing and copies every file of source into it, replacing files
// of the same name; sub-folders are not copied, nor links. False when source cannot be listed,
// either folder is a link, target cannot be created or a file could not be copied (a link on
// either side counts as such; the other files are still copied); notCopied, when given, receives
// the names of the files that could not be copied.
bool CopyFolderFiles(const QString &source, const QString &target, QStringList *notCopied = nullptr);
// Deletes folder with everything in it. A symbolic link is removed, never followed. True when nothing
// is left (also when folder did not exist); false for an empty name, a path that is no folder, or
// when anything could not be deleted.
bool DeleteFolderTree(const QString &folder);
// Renames every file of folder named oldName + "." + one extension (oldName in any letter case) to
// newName + "." + that extension. An existing file is never overwritten; failures are ignored.
// Nothing is renamed when newName is not IsValidPathName.
void RenamePanelFiles(const QString &folder, const QString &oldName, const QString &newName);
// attr has the directory bit and name is neither "." nor "..".
bool IsSubFolder(const QString &name, quint8 attr);
// True for a name that may become one part of a path: not empty, not "." or "..", at most 255
// bytes in UTF-8, and without "/", "\" or control characters.
bool IsValidPathName(const QString &name);
// Why a name is not IsValidPathName, as the user is told (a text of the catalogue).
inline constexpr const char *InvalidPathNameMessage =
    "A name may not be empty, \".\" or \"..\", nor hold \"/\", \"\\\" or control characters, nor be longer than 255 bytes.";
// False when a part of path below folder (path itself included) is a symbolic link; true for a
// path that does not lie in folder.
bool IsLinkFreeBelow(const QString &folder, const QString &path);

} // namespace qorv
