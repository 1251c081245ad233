#include "properties/Conversions.h"

#include "properties/PropValue.h"

namespace qorv {

QString AuthorityName(TAuthority value)
{
    return EnumName(value);
}

QString PanelTypeToStr(TPanelType value)
{
    return EnumName(value);
}

TPanelType PanelTypeFromName(const QString &Name)
{
    return EnumValue<TPanelType>(Name);
}

QString BooleanToStr(bool value)
{
    return TPropTraits<bool>::ToText(value);
}

TDeviceModel StrToDeviceModel(const QString &Name)
{
    return EnumValue<TDeviceModel>(Name);
}

} // namespace qorv
