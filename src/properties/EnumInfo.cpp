#include "properties/EnumInfo.h"

#include <QLatin1StringView>

namespace qorv {

QString TEnumInfo::Name(int ordinal) const
{
    if (ordinal < 0 || ordinal >= Count())
        return QString();
    const std::string_view name = Names[size_t(ordinal)];
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

int TEnumInfo::IndexOf(QStringView name) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string_view candidate = Names[size_t(i)];
        // Letters are compared one for one: names of another length never match.
        if (qsizetype(candidate.size()) != name.size())
            continue;
        if (name.compare(QLatin1StringView(candidate.data(), qsizetype(candidate.size())),
                         Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TEnumInfo::Ordinal(QStringView name) const
{
    const int ordinal = IndexOf(name);
    if (ordinal < 0)
        throw EConvertError(QStringLiteral("\"%1\" is no value of %2")
                                .arg(name.toString(),
                                     QString::fromLatin1(TypeName.data(), qsizetype(TypeName.size()))));
    return ordinal;
}

const TEnumInfo &BooleanInfo()
{
    static constexpr std::array<std::string_view, 2> names{"False", "True"};
    static const TEnumInfo info{"Boolean", names};
    return info;
}

} // namespace qorv
