#pragma once
// The level the project is shown at to the logged-on user: what the tree's menus offer and what the
// inspector lets them change.
#include "properties/PropertyType.h"

namespace qorv {

class IUserAuthority
{
public:
    virtual ~IUserAuthority() = default;
    // Visitor when nobody is logged on, or when the project is open to read only: nothing of it is
    // edited or read from its panels.
    virtual TAuthority ShownAuthority() const = 0;
};

} // namespace qorv
