/*
 * Supplies the relation rows of a property set and the arithmetic on their hexadecimal correlation
 * masks. Construction sets the three masks to "0" and hides the relation rows, and the Combine
 * methods read the masks through their getters and hand them to CombineHexMasks. HasCorrelationBit
 * tests a single group in one mask or in a combination.
 */
#include "properties/PropRelation.h"
#include "foundation/PanelCodings.h"

#include "foundation/BitArrayHelper.h"
#include "foundation/Common.h"

#include <algorithm>

namespace qorv {

// Leaves the relation rows as they are, for a caller that gets its marks another way; the public
// constructor adds the hiding.
TPropRelation::TPropRelation(const TPropClass &cls, TMarksSharedTag) : TPropBase(cls)
{
    FCorrelation_IN1 = FCorrelation_IN2 = FCorrelation_OUT = QStringLiteral("0");
}

TPropRelation::TPropRelation(const TPropClass &cls) : TPropRelation(cls, TMarksSharedTag{})
{
    HideRelationRows();
}

void TPropRelation::HideRelationRows()
{
    // Static because HideRows keeps the array's address as the key of the kept change.
    static constexpr const char *Rows[] = {"Zone", "SecZone", "Correlation_IN1", "Correlation_IN2", "Correlation_OUT",
                                           "Trouble_Correlation", "PRE_ALARM_Correlation"};
    HideRows(Rows);
}

void TPropRelation::HideUserKeyFields()
{
    static constexpr const char *Rows[] = {"User_Key", "User_Key_Type", "User_Key_Function"};
    HideRows(Rows);
}

// With twice set, a is applied again to the first result: (a op b) op a.
QString TPropRelation::Combine(const QString &a, const QString &b, int op, int bitCount, bool twice)
{
    QString result = CombineHexMasks(a, b, op, bitCount);
    if (twice)
        result = CombineHexMasks(result, a, op, bitCount);
    return StripLeadingZeros(result);
}

QString TPropRelation::CombineCorrelations(int Op, int BitCount, bool Twice)
{
    return Combine(Correlation_IN1(), Correlation_OUT(), Op, BitCount, Twice);
}

QString TPropRelation::CombineCorrelationIn2(int Op, int BitCount, bool Twice)
{
    return Combine(Correlation_IN2(), QStringLiteral("0"), Op, BitCount, Twice);
}

QString TPropRelation::NormalizedCorrelationIn1(int Op)
{
    return Combine(Correlation_IN1(), QStringLiteral("0"), Op, CorrelationMaskBits, false);
}

QString TPropRelation::NormalizedCorrelationIn2(int Op)
{
    return Combine(Correlation_IN2(), QStringLiteral("0"), Op, CorrelationMaskBits, false);
}

bool TPropRelation::HasCorrelationBit(int Position, int Which)
{
    QString mask;
    if (Which == 1)
        mask = Correlation_IN1();
    else if (Which == 2)
        mask = Correlation_OUT();
    else if (Which == 3)
        mask = CombineCorrelations(0, CorrelationMaskBits);
    // Lowest group first.
    QString bits = TBitArrayHelper(mask, CorrelationMaskBits).GetBinary();
    // The string ends with the lowest group, so it is turned round: bits ending in 0100 then begin
    // with 0010, and Position 3 finds the 1. Positions count from 1, and one outside the mask
    // gives false.
    std::reverse(bits.begin(), bits.end());
    return Position >= 1 && Position <= bits.size() && bits.at(Position - 1) == QLatin1Char('1');
}

} // namespace qorv
