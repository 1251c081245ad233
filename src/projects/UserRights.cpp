/*
 * Answers rights questions from one table that pairs a right with the weakest level that has it.
 * HasRight compares ordinals, so the order of TAuthority is part of the rule and reordering it
 * would change who may do what. AuthorityFromName turns stored text back into a level.
 */
#include "projects/UserRights.h"

#include "properties/EnumInfo.h"

#include <array>

namespace qorv {

namespace {

struct TRightRow
{
    TRight Right;
    TAuthority Weakest;
};

constexpr std::array<TRightRow, 4> RightsTable{{
    {TRight::rAdministration, TAuthority::Administrator},
    {TRight::rConfigure, TAuthority::Owner},
    {TRight::rEdit, TAuthority::Editor},
    {TRight::rCommunicate, TAuthority::Operator},
}};

} // namespace

TAuthority WeakestLevelWith(TRight Right)
{
    for (const TRightRow &row : RightsTable)
        if (row.Right == Right)
            return row.Weakest;
    // A right without a row in the table needs an Administrator.
    return TAuthority::Administrator;
}

bool HasRight(TAuthority Level, TRight Right)
{
    return int(Level) <= int(WeakestLevelWith(Right));
}

std::optional<TAuthority> AuthorityFromName(const QString &Name)
{
    // Relies on the ordinals running from 0 without gaps.
    for (int i = 0; i < EnumInfoOf<TAuthority>().Count(); ++i)
        if (EnumName(TAuthority(i)) == Name)
            return TAuthority(i);
    return std::nullopt;
}

} // namespace qorv
