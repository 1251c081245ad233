#pragma once
// Conversions between values and their names that other subsystems use by name.
#include "properties/DeviceEnums.h"
#include "properties/PropertyType.h"

#include <QString>

namespace qorv {

// "Administrator" .. "Visitor".
QString AuthorityName(TAuthority value);
// The name of a panel model: TPanelType::KelmA gives "KelmA".
QString PanelTypeToStr(TPanelType value);
// The panel model named by Name (any letter case); EConvertError for any other text.
TPanelType PanelTypeFromName(const QString &name);
// "False" or "True".
QString BooleanToStr(bool value);
// The device model named by Name (any letter case); EConvertError for any other text.
TDeviceModel StrToDeviceModel(const QString &name);

} // namespace qorv
