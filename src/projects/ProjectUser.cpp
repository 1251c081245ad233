#include "projects/ProjectUser.h"

namespace qorv {

namespace {

// A lower ordinal is a stronger level; with no user known nothing is allowed.
bool AtLeast(const IProjectUser *User, TAuthority Level)
{
    return User && int(User->Authority()) <= int(Level);
}

} // namespace

bool MayChangeProject(const IProjectUser *User)
{
    return AtLeast(User, TAuthority::Editor);
}

bool MayDeleteNodes(const IProjectUser *User)
{
    return AtLeast(User, TAuthority::Owner);
}

bool IsAdministrator(const IProjectUser *User)
{
    return AtLeast(User, TAuthority::Administrator);
}

} // namespace qorv
