/*
 * Answers questions about correlation masks by turning the hexadecimal text into bits and reading
 * them with group 1 as the lowest. The list of groups and the single-group test both leave early
 * on masks of zeros, and the membership and reset lookups build on that test.
 */
#include "reports/configuration/CorrelationMasks.h"

#include "foundation/BitArrayHelper.h"
#include "reportengine/DataSet.h"

#include <algorithm>

namespace qorv {

namespace {

// Most of a panel's masks name no group ("0"): they are told without building their bits.
bool NamesNoGroup(const QString &Mask)
{
    // An empty text counts as all zeros too, because all_of is true on an empty range.
    return std::all_of(Mask.cbegin(), Mask.cend(), [](QChar c) { return c == QLatin1Char('0'); });
}

} // namespace

std::vector<int> MaskGroups(const QString &Mask, bool Clip)
{
    if (NamesNoGroup(Mask))
        return {};
    const TBitArrayHelper mask(Mask, CorrelationMaskBits);
    const QString binary = mask.GetBinary();
    std::vector<int> groups;
    const qsizetype reach = Clip ? qMin<qsizetype>(binary.size(), CorrelationMaskBits) : binary.size();
    // Position 1 is the last digit, so hexadecimal 5, binary 101, gives groups 1 and 3.
    for (qsizetype p = 1; p <= reach; ++p) {
        if (binary.at(binary.size() - p) == QLatin1Char('1'))
            groups.push_back(int(p));
    }
    return groups;
}

bool MaskHasGroup(const QString &Mask, int Number)
{
    if (Number < 1 || Number > CorrelationMaskBits || NamesNoGroup(Mask))
        return false;
    // Groups count from 1, bits from 0.
    return TBitArrayHelper(Mask, CorrelationMaskBits).GetBit(Number - 1);
}

bool IsCorrelationMember(const QString &Mask1, const QString &Mask2, int Number)
{
    if (Number == ReservedCorrelationGroup)
        return false;
    return MaskHasGroup(Mask1, Number) || MaskHasGroup(Mask2, Number);
}

QString ResetOptionText(const TDataSet &SystemEvents, int Number)
{
    // The first row with ID 3003 decides; later ones are not read.
    for (int row = 0; row < SystemEvents.RowCount(); ++row) {
        if (SystemEvents.Value(row, QStringLiteral("ID")) != QLatin1String("3003"))
            continue;
        if (MaskHasGroup(SystemEvents.Value(row, QStringLiteral("CorrelationIN1")), Number))
            return QStringLiteral("Activate");
        if (MaskHasGroup(SystemEvents.Value(row, QStringLiteral("CorrelationIN2")), Number))
            return QStringLiteral("Restore");
        return QStringLiteral("None");
    }
    return QStringLiteral("None");
}

} // namespace qorv
