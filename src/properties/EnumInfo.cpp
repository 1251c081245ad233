#include "properties/EnumInfo.h"

#include <QLatin1StringView>

namespace qorv {

namespace {

char16_t LowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// Whether Name, of Candidate's length, is Candidate without regard to case. Letters are compared
// from the last: the names of an enumeration share their first ones (their prefix), and a document's
// values are read by the thousand. Plain ASCII is compared here; anything else as QString does.
bool SameEnumName(QStringView Name, std::string_view Candidate)
{
    for (qsizetype i = Name.size() - 1; i >= 0; --i) {
        const char16_t a = Name[i].unicode();
        const auto b = static_cast<unsigned char>(Candidate[size_t(i)]);
        if (a >= 0x80 || b >= 0x80)
            return Name.compare(QLatin1StringView(Candidate.data(), qsizetype(Candidate.size())), Qt::CaseInsensitive) == 0;
        if (LowerAscii(a) != LowerAscii(b))
            return false;
    }
    return true;
}

} // namespace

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
        if (SameEnumName(name, candidate))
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
