#pragma once
// A correlation group of an addressable panel, with one default notification row ("Disable").
#include "properties/PropTovraNotifications.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraCorrelation(P, C, R)  \
    P(QString, Correlation_Name)                        \
    P(int, Activation_Count)                            \
    P(quint16, Delay)                                   \
    P(bool, InSuite_Signal_Silence)

class TPropTovraCorrelation : public TPropTovraNotifications
{
    QORV_PUBLISHED(TPropTovraCorrelation, TPropTovraNotifications)
public:
    explicit TPropTovraCorrelation(const TPropClass &cls = Class());

    // The group number, 1 to 200, set by the panel.
    int Index() const { return FIndex; }
    void SetIndex(int index) { FIndex = index; }
    // How many correlation inputs use the group: kept for the correlation image, never reported.
    quint16 UsageCount() const { return FUsageCount; }
    void SetUsageCount(quint16 Value) { FUsageCount = Value; }

private:
    int FIndex = 0;
    quint16 FUsageCount = 0;
};

} // namespace qorv
