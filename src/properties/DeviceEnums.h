#pragma once
// The loop device model and device type enumerations (value lists in DeviceEnums.def).
#include "properties/EnumInfo.h"

namespace qorv {

#include "properties/DeviceEnums.def"

} // namespace qorv
