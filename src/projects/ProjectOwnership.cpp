/*
 * Takes a project's lock file for a user and tells who holds it. TakeProjectLock returns either
 * the held lock or the reason for failing, which Refusal turns into one text; OtherHolderOf only
 * looks and takes nothing.
 */
#include "projects/ProjectOwnership.h"

#include "foundation/Now.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace qorv {

QString ProjectLockFile(const QString &ProjectsDir, const QString &Name)
{
    return ProjectsDir + Name + QStringLiteral(".lock");
}

QString TProjectLockTry::Refusal(const QString &Name) const
{
    // A known holder goes before the error text.
    if (Holder)
        return HolderText(Name, *Holder);
    return Error;
}

TProjectLockTry TakeProjectLock(const QString &ProjectsDir, const QString &Name, const QString &User)
{
    TProjectLockTry result;
    auto lock = std::make_unique<TOwnershipLock>(ProjectLockFile(ProjectsDir, Name));
    if (lock->Take(User, CurrentDateTime())) {
        result.Lock = std::move(lock);
        return result;
    }
    result.Holder = lock->Holder();
    result.Error = lock->ErrorText();
    // Given back between the try and the look: the next try may take it.
    if (!result.Holder && result.Error.isEmpty())
        result.Error = QStringLiteral("The project's lock is changing hands; try again");
    return result;
}

std::optional<TLockHolder> OtherHolderOf(const QString &ProjectsDir, const QString &Name)
{
    const std::optional<TLockHolder> holder = TOwnershipLock(ProjectLockFile(ProjectsDir, Name)).Holder();
    // Process id and host must both match to count as this process: the same id on another machine
    // that shares the folder is another holder.
    if (holder && holder->Process == QCoreApplication::applicationPid() && holder->Host == QSysInfo::machineHostName())
        return std::nullopt;
    return holder;
}

} // namespace qorv
