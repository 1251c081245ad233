#include "reports/configuration/CorrelationMasks.h"

#include "foundation/BitArrayHelper.h"
#include "reportengine/DataSet.h"

namespace qorv {

std::vector<int> MaskGroups(const QString &Mask, bool Clip)
{
    const TBitArrayHelper mask(Mask, CorrelationMaskBits);
    const QString binary = mask.GetBinary();
    std::vector<int> groups;
    const qsizetype reach = Clip ? qMin<qsizetype>(binary.size(), CorrelationMaskBits) : binary.size();
    for (qsizetype p = 1; p <= reach; ++p) {
        if (binary.at(binary.size() - p) == QLatin1Char('1'))
            groups.push_back(int(p));
    }
    return groups;
}

bool MaskHasGroup(const QString &Mask, int Number)
{
    if (Number < 1 || Number > CorrelationMaskBits)
        return false;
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
