#include "projects/ProjectUser.h"

#include "projects/UserRights.h"

namespace qorv {

namespace {

// With no user known nothing is allowed.
bool Allows(const IProjectUser *User, TRight Right)
{
    return User && HasRight(User->Authority(), Right);
}

// What changes the open project's files.
bool AllowsOnProject(const IProjectUser *User, TRight Right)
{
    return Allows(User, Right) && !User->ProjectReadOnly();
}

} // namespace

bool MayChangeProject(const IProjectUser *User)
{
    return AllowsOnProject(User, TRight::rEdit);
}

bool MayDeleteNodes(const IProjectUser *User)
{
    return AllowsOnProject(User, TRight::rConfigure);
}

bool IsAdministrator(const IProjectUser *User)
{
    return Allows(User, TRight::rAdministration);
}

bool MayCommunicate(const IProjectUser *User)
{
    // A read from the panel writes the panel's files.
    return AllowsOnProject(User, TRight::rCommunicate);
}

} // namespace qorv
