#pragma once
// Which remote modules a conventional panel reported on its sides A and B. The values come from the
// panel; the user cannot change them.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

#define QORV_PROPERTIES_TPropRemoteModule(P, C, R) \
    P(TRemoteModule, Brask_A)                      \
    P(TRemoteModule, Drimo1_A)                     \
    P(TRemoteModule, Drimo2_A)                     \
    P(TRemoteModule, Holvo1_A)                     \
    P(TRemoteModule, Holvo2_A)                     \
    P(TRemoteModule, Holvo3_A)                     \
    P(TRemoteModule, Holvo4_A)                     \
    P(TRemoteModule, Brask_B)                      \
    P(TRemoteModule, Drimo1_B)                     \
    P(TRemoteModule, Drimo2_B)                     \
    P(TRemoteModule, Holvo1_B)                     \
    P(TRemoteModule, Holvo2_B)                     \
    P(TRemoteModule, Holvo3_B)                     \
    P(TRemoteModule, Holvo4_B)

class TPropRemoteModule : public TPropBase
{
    QORV_PUBLISHED(TPropRemoteModule, TPropBase)
public:
    explicit TPropRemoteModule(const TPropClass &cls = Class());

    // The module pair, used instead of OnChange and OnGetValue.
    TChangeEvent OnModuleChange;
    TGetValueEvent OnModuleGetValue;

    void DoChange(const QString &Name) override;
    bool DoGetValue(const QString &Name, QString &ValueText) override;
};

} // namespace qorv
