#pragma once
// The relation fields of every addressable object that takes part in correlations: zone membership,
// the correlation-group masks of inputs and outputs and the user-key settings, with the operations
// that combine and test the masks.
//
// The masks are hexadecimal texts, bit i (the i-th binary digit from the right) for correlation
// group index i; the operations read them over 199 bits (groups 0 to 198) unless told otherwise.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

// The width of the correlation masks: the panel's highest correlation index.
inline constexpr int CorrelationMaskBits = 199;

#define QORV_PROPERTIES_TPropRelation(P, C, R)                             \
    P(qint64, Zone)                                                        \
    P(qint64, SecZone)                                                     \
    P(WideString, Correlation_IN1)                                         \
    P(WideString, Correlation_IN2)                                         \
    P(WideString, Correlation_OUT)                                         \
    P(qint64, Trouble_Correlation)                                         \
    P(qint64, PRE_ALARM_Correlation, "Pre_Alarm_Correlation")              \
    P(qint64, User_Key)                                                    \
    P(TUserKeyType, User_Key_Type)                                         \
    P(qint64, User_Key_Function)

class TPropRelation : public TPropBase
{
    QORV_PUBLISHED(TPropRelation, TPropBase)
public:
    explicit TPropRelation(const TPropClass &cls = Class());
    // For an object that takes its marks from another right after (TPropBase::ShareMetadata), which
    // replaces them whole: the rows this class hides are left as they are.
    struct TMarksSharedTag
    {
    };
    TPropRelation(const TPropClass &cls, TMarksSharedTag);

    // Correlation_IN1 combined with Correlation_OUT over BitCount bits (Op 0 OR, 1 AND), with
    // Twice once more with Correlation_IN1; leading zeros removed.
    QString CombineCorrelations(int Op, int BitCount, bool Twice = false);
    // The same with Correlation_IN2 and the mask "0".
    QString CombineCorrelationIn2(int Op, int BitCount, bool Twice = false);
    // The mask re-coded over 199 bits, leading zeros removed.
    QString NormalizedCorrelationIn1(int Op);
    QString NormalizedCorrelationIn2(int Op);
    // Whether group Position - 1 is set in Correlation_IN1 (Which 1), Correlation_OUT (2) or either
    // (3); any other Which tests an empty mask.
    bool HasCorrelationBit(int Position, int Which);

protected:
    // For the subclasses that do not show the user-key fields.
    void HideUserKeyFields();
    // The rows a relation hides until its owner shows them.
    void HideRelationRows();

private:
    static QString Combine(const QString &a, const QString &b, int op, int bitCount, bool twice);
};

} // namespace qorv
