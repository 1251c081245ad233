#pragma once
// A user key of an addressable panel: its function and the correlation groups and device groups it
// drives, as hexadecimal masks (bit i for group index i).
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

#define QORV_PROPERTIES_TPropUserKey(P, C, R)  \
    P(TUserKeyFunction, User_Key_Function)     \
    P(WideString, Correlation_Groups)          \
    P(WideString, Correlation_Devices)

class TPropUserKey : public TPropBase
{
    QORV_PUBLISHED(TPropUserKey, TPropBase)
public:
    explicit TPropUserKey(const TPropClass &cls = Class()) : TPropBase(cls) {}

    // The key number, 1 or 2, set by the panel.
    quint8 Index() const { return FIndex; }
    void SetIndex(quint8 index) { FIndex = index; }

    // Correlation_Devices combined bit by bit with Correlation_Groups over BitCount bits (Op 0 OR,
    // 1 AND), leading zeros kept.
    QString CombineCorrelations(int Op, int BitCount);

private:
    quint8 FIndex = 0;
};

} // namespace qorv
