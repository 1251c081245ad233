#pragma once
// An open project belongs to whoever opened it: the window takes the project's lock,
// "<projects folder>/<name>.lock" (beside the project's folder, so that an export never carries it),
// when it opens the project and gives it back when it closes it. A second window is told who has it
// and may look at it read-only; a command that would change it refuses, naming who has it.
#include "foundation/FileLock.h"

#include <QString>

#include <memory>
#include <optional>

namespace qorv {

// ProjectsDir ends with "/".
QString ProjectLockFile(const QString &ProjectsDir, const QString &Name);

struct TProjectLockTry
{
    // Held on success.
    std::unique_ptr<TOwnershipLock> Lock;
    // Who has the project open when another does.
    std::optional<TLockHolder> Holder;
    // Why the lock could not be made otherwise.
    QString Error;
    // What stands in the way, for the user: who has it open, or the error.
    QString Refusal(const QString &Name) const;
};

// Takes the project's lock for User (a lock of a process that is gone is taken over).
TProjectLockTry TakeProjectLock(const QString &ProjectsDir, const QString &Name, const QString &User);

// Who has the project open in another process; none when nobody does.
std::optional<TLockHolder> OtherHolderOf(const QString &ProjectsDir, const QString &Name);

} // namespace qorv
