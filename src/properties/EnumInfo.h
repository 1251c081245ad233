#pragma once
// Enumerations whose values travel as their names.
//
// QORV_ENUM(TType, value, value, ...) declares the enum class and its table of value names from
// one list, so the names can never drift from the values. The declarations themselves are data
// (PropertyType.def, DeviceEnums.def).
#include "foundation/Exception.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace qorv {

// A text that names no value of an enumeration, or is no number where a number is expected.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// The value names of one enumeration, in ordinal order.
struct TEnumInfo
{
    std::string_view TypeName;
    std::span<const std::string_view> Names;

    int Count() const { return int(Names.size()); }
    // The declared spelling of the value with this ordinal; empty outside the range.
    QString Name(int ordinal) const;
    // The ordinal of the value whose name matches without regard to case; -1 when none does.
    int IndexOf(QStringView name) const;
    // As IndexOf, but a text that names no value raises EConvertError.
    int Ordinal(QStringView name) const;
};

namespace enum_detail {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::size_t CountNames(std::string_view list)
{
    std::size_t n = 1;
    for (char c : list)
        n += c == ',';
    return n;
}

// Splits the stringised value list "a, b, c" into its names.
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view list)
{
    std::array<std::string_view, N> names{};
    std::size_t index = 0, start = 0;
    for (std::size_t pos = 0; pos <= list.size(); ++pos) {
        if (pos < list.size() && list[pos] != ',')
            continue;
        std::size_t b = start, e = pos;
        while (b < e && IsBlank(list[b]))
            ++b;
        while (e > b && IsBlank(list[e - 1]))
            --e;
        names[index++] = list.substr(b, e - b);
        start = pos + 1;
    }
    return names;
}

} // namespace enum_detail

// Specialised by QORV_ENUM / QORV_ENUM_NAMES for every enumeration.
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = requires { EnumTraits<E>::Names; };

// The name table of an enumeration declared elsewhere (in the order of its values).
#define QORV_ENUM_NAMES(Type, ...)                                                                  \
    template <>                                                                                     \
    struct EnumTraits<Type>                                                                         \
    {                                                                                               \
        static constexpr std::string_view TypeName = #Type;                                         \
        static constexpr auto Names = ::qorv::enum_detail::SplitNames<                              \
            ::qorv::enum_detail::CountNames(#__VA_ARGS__)>(#__VA_ARGS__);                           \
    };

#define QORV_ENUM(Type, ...)                                                                        \
    enum class Type { __VA_ARGS__ };                                                                \
    QORV_ENUM_NAMES(Type, __VA_ARGS__)

template <NamedEnum E>
const TEnumInfo &EnumInfoOf()
{
    static const TEnumInfo info{EnumTraits<E>::TypeName, EnumTraits<E>::Names};
    return info;
}

template <NamedEnum E>
constexpr int Ord(E value)
{
    return int(value);
}

// The declared name of a value ("szAlarm").
template <NamedEnum E>
QString EnumName(E value)
{
    return EnumInfoOf<E>().Name(int(value));
}

// The value whose name matches without regard to case; none when no value has that name.
template <NamedEnum E>
std::optional<E> FindEnumValue(QStringView name)
{
    const int ordinal = EnumInfoOf<E>().IndexOf(name);
    if (ordinal < 0)
        return std::nullopt;
    return E(ordinal);
}

// As FindEnumValue, but a text that names no value raises EConvertError.
template <NamedEnum E>
E EnumValue(QStringView name)
{
    return E(EnumInfoOf<E>().Ordinal(name));
}

// The names of Boolean values as published properties carry them.
const TEnumInfo &BooleanInfo();

} // namespace qorv
