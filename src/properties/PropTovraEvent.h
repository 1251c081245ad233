#pragma once
// A system event of an addressable panel: its name (the one visible row) and hidden identity; its
// reporting is edited in its notification rows. Reports through the indexed pair.
#include "properties/PropPairs.h"
#include "properties/PropTovraNotifications.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraEvent(P, C, R)  \
    P(QString, Event)                             \
    P(QString, ID)                                \
    P(QString, Description)                       \
    P(QString, Byte_Pool)

class TPropTovraEvent : public TIndexedPair<TPropTovraNotifications>
{
    QORV_PUBLISHED(TPropTovraEvent, TPropTovraNotifications)
public:
    explicit TPropTovraEvent(const TPropClass &cls = Class());

    // The Event row leads to the page of the event itself ("AC Power" to Event_AC_Power_Event).
    QString GetHelpUrl(const QString &Name) override;
};

} // namespace qorv
