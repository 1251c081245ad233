#pragma once
// The enumerations of the published properties (value sets in PropertyType.def).
#include "foundation/Common.h"
#include "properties/EnumInfo.h"

namespace qorv {

#include "properties/PropertyType.def"

// TNoYes is declared by the foundation; its names above must follow its values.
static_assert(int(TNoYes::No) == 0 && int(TNoYes::Yes) == 1);

} // namespace qorv
