#include "projects/ProjectUser.h"

#include "projects/UserRights.h"

namespace qorv {

namespace {

// With no user known nothing is allowed.
bool Allows(const IProjectUser *User, TRight Right)
{
    return User && HasRight(User->Authority(), Right);
}

} // namespace

bool MayChangeProject(const IProjectUser *User)
{
    return Allows(User, TRight::rEdit);
}

bool MayDeleteNodes(const IProjectUser *User)
{
    return Allows(User, TRight::rConfigure);
}

bool IsAdministrator(const IProjectUser *User)
{
    return Allows(User, TRight::rAdministration);
}

bool MayCommunicate(const IProjectUser *User)
{
    return Allows(User, TRight::rCommunicate);
}

} // namespace qorv
