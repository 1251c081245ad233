#pragma once
// The user's files are the user's alone: the store holds passwords and the projects hold the
// panels' access codes, both in a reversible cipher. Folders made for them are open to the user only
// (0700), files written for them too (0600), and looser modes an earlier start left are tightened.
#include <QString>

namespace qorv {

// Creates Folder and every missing folder above it, each open to the user only; true when Folder is
// a folder afterwards. Folders that exist keep their modes.
bool MakePrivateFolder(const QString &Folder);

// Takes every access of the group and of other users from an existing file or folder; true when its
// modes changed. A link is left alone: what it points at may not be the user's.
bool TakeOthersAccess(const QString &Path);

} // namespace qorv
