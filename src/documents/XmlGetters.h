#pragma once
// Getter policies: how a binding reads (and writes) one attribute. A binding table names one per
// attribute; every policy has Kind, Default, Get and Set. A document with a rule of its own adds a
// policy struct to this namespace in its own header (see README.md).
#include "documents/XmlElement.h"

namespace qorv {

enum class GetterKind {
    Text,           // missing: added empty; returns the text
    Value,          // missing: added empty; missing or empty fails with the conversion error
    NullSafe,       // read as a value, but no value gives "" instead of failing
    LeadingZero,    // a value with one "0" put in front of an odd number of characters
    Substitute,     // a value, with Default returned (not written) when there is none
    DefaultOnRead,  // a value; with none, Default is written into the attribute and returned
    DefaultOnEmpty, // DefaultOnRead, and its setter stores Default for an empty text
    Custom,         // anything else: a policy of the document's own
    None            // not an attribute (a child accessor in a descriptor)
};

namespace XmlGetters {

// The plain setter, and no default; a policy with a default of its own declares Default again.
struct PlainSetter
{
    static constexpr const char *Default = nullptr;
    static void Set(const XmlElement &element, const char *name, const QString &value)
    {
        element.SetText(name, value);
    }
};

struct Text : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::Text;
    static QString Get(const XmlElement &element, const char *name) { return element.GetText(name); }
};

struct Value : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::Value;
    static QString Get(const XmlElement &element, const char *name) { return element.GetValue(name); }
};

// Reads like Value, but "no value" is the empty text: the same result as a text getter.
struct NullSafe : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::NullSafe;
    static QString Get(const XmlElement &element, const char *name) { return element.GetText(name); }
};

// Hexadecimal masks held as whole bytes: "1" reads "01", "ABC" reads "0ABC"; the attribute keeps
// what it holds. No value fails as with Value.
struct LeadingZero : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::LeadingZero;
    static QString Get(const XmlElement &element, const char *name)
    {
        QString value = element.GetValue(name);
        if (value.size() % 2 != 0)
            value.prepend(QLatin1Char('0'));
        return value;
    }
};

template <FixedString Substitution>
struct Substitute : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::Substitute;
    static constexpr const char *Default = Substitution.Text;
    static QString Get(const XmlElement &element, const char *name)
    {
        const QString value = element.GetText(name);
        return value.isEmpty() ? QString::fromUtf8(Default) : value;
    }
};

template <FixedString Written>
struct DefaultOnRead : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::DefaultOnRead;
    static constexpr const char *Default = Written.Text;
    static QString Get(const XmlElement &element, const char *name)
    {
        const QString value = element.GetText(name);
        if (!value.isEmpty())
            return value;
        const QString fallback = QString::fromUtf8(Default);
        element.SetText(name, fallback);
        return fallback;
    }
};

template <FixedString Written>
struct DefaultOnEmpty : DefaultOnRead<Written>
{
    static constexpr GetterKind Kind = GetterKind::DefaultOnEmpty;
    static void Set(const XmlElement &element, const char *name, const QString &value)
    {
        element.SetText(name, value.isEmpty() ? QString::fromUtf8(DefaultOnRead<Written>::Default) : value);
    }
};

} // namespace XmlGetters
} // namespace qorv
