#pragma once
// An annunciator of an addressable panel: its type, expanders and message lines. Reports through
// the indexed pair; it has no default notification rows.
#include "properties/PropPairs.h"
#include "properties/PropTovraNotifications.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraAnnunciator(P, C, R)  \
    P(TOskelType, Annunciator_Type)                     \
    P(TNumExpanders, Expanders)                         \
    P(QString, Message_Line_1)                          \
    P(QString, Message_Line_2)                          \
    P(QString, Byte_Pool)

class TPropTovraAnnunciator : public TIndexedPair<TPropTovraNotifications>
{
    QORV_PUBLISHED(TPropTovraAnnunciator, TPropTovraNotifications)
public:
    explicit TPropTovraAnnunciator(const TPropClass &cls = Class());
};

} // namespace qorv
