#pragma once
// The kinds of published properties and their text forms: integers as decimal text, Boolean as
// "False"/"True", enumerations as their value names, strings as they are.
#include "properties/EnumInfo.h"

#include <QString>

#include <limits>
#include <optional>
#include <vector>

namespace qorv {

enum class TPropKind { String, Integer, Int64, Word, Boolean, WideString, Enumeration };

// Each trait's ThroughText(v) is FromText(ToText(v)) without the text: none where FromText fails.

// Marks a published WideString property; its field and accessors are QString.
struct WideString;

namespace prop_detail {
qint64 ParseInteger(const QString &text, qint64 lowest, qint64 highest);
}

template <class T>
struct TPropTraits;

template <>
struct TPropTraits<QString>
{
    using Field = QString;
    static constexpr TPropKind Kind = TPropKind::String;
    static const TEnumInfo *Enum() { return nullptr; }
    static QString ToText(const QString &value) { return value; }
    static QString FromText(const QString &text) { return text; }
    static std::optional<QString> ThroughText(const QString &value) { return value; }
};

template <>
struct TPropTraits<WideString> : TPropTraits<QString>
{
    static constexpr TPropKind Kind = TPropKind::WideString;
};

template <class N, TPropKind K>
struct TIntegerTraits
{
    using Field = N;
    static constexpr TPropKind Kind = K;
    static const TEnumInfo *Enum() { return nullptr; }
    static QString ToText(N value) { return QString::number(value); }
    static N FromText(const QString &text)
    {
        return N(prop_detail::ParseInteger(text, std::numeric_limits<N>::min(),
                                           std::numeric_limits<N>::max()));
    }
    static std::optional<N> ThroughText(N value) { return value; }
};

template <>
struct TPropTraits<int> : TIntegerTraits<int, TPropKind::Integer>
{
};
template <>
struct TPropTraits<qint64> : TIntegerTraits<qint64, TPropKind::Int64>
{
};
template <>
struct TPropTraits<quint16> : TIntegerTraits<quint16, TPropKind::Word>
{
};

template <>
struct TPropTraits<bool>
{
    using Field = bool;
    static constexpr TPropKind Kind = TPropKind::Boolean;
    static const TEnumInfo *Enum() { return &BooleanInfo(); }
    static QString ToText(bool value) { return BooleanInfo().Name(value ? 1 : 0); }
    static bool FromText(const QString &text) { return BooleanInfo().Ordinal(text) == 1; }
    static std::optional<bool> ThroughText(bool value) { return value; }
};

template <NamedEnum E>
struct TPropTraits<E>
{
    using Field = E;
    static constexpr TPropKind Kind = TPropKind::Enumeration;
    static const TEnumInfo *Enum() { return &EnumInfoOf<E>(); }
    static QString ToText(E value) { return EnumName(value); }
    static E FromText(const QString &text) { return EnumValue<E>(text); }
    static std::optional<E> ThroughText(E value)
    {
        // A name stands for the first value of that name in any letter case; an ordinal outside
        // the enumeration has no name, which converts to nothing.
        static const std::vector<int> named = [] {
            const TEnumInfo &info = EnumInfoOf<E>();
            std::vector<int> ordinals;
            for (int i = 0; i < info.Count(); ++i)
                ordinals.push_back(info.IndexOf(info.Name(i)));
            return ordinals;
        }();
        const int ordinal = int(value);
        if (ordinal < 0 || ordinal >= int(named.size()) || named[std::size_t(ordinal)] < 0)
            return std::nullopt;
        return E(named[std::size_t(ordinal)]);
    }
};

// The C++ type of a published property's field and accessors.
template <class T>
using PropField = typename TPropTraits<T>::Field;

} // namespace qorv
