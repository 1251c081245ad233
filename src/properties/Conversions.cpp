/*
 * The enumeration conversions go through the type's name table: an ordinal outside it gives an
 * empty name, while text matching no entry throws EConvertError.
 */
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

TPanelType PanelTypeFromName(const QString &name)
{
    return EnumValue<TPanelType>(name);
}

QString BooleanToStr(bool value)
{
    return TPropTraits<bool>::ToText(value);
}

TDeviceModel StrToDeviceModel(const QString &name)
{
    return EnumValue<TDeviceModel>(name);
}

} // namespace qorv
