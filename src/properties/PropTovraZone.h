#pragma once
// An addressable panel's zone: its name, type, message lines and coder digits, with its seven
// default notification rows.
#include "properties/PropTovraNotifications.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraZone(P, C, R)  \
    P(QString, ZoneName)                         \
    P(TTovraZoneType, Zone_Type)                 \
    P(QString, Message_Line_1)                   \
    P(QString, Message_Line_2)                   \
    P(int, Coder1)                               \
    P(int, Coder2)                               \
    P(int, Coder3)                               \
    P(int, Coder4)                               \
    P(QString, Byte_Pool)

class TPropTovraZone : public TPropTovraNotifications
{
    QORV_PUBLISHED(TPropTovraZone, TPropTovraNotifications)
public:
    explicit TPropTovraZone(const TPropClass &cls = Class());

    // The 1-based zone number, set by the panel; the owner tells zones apart by it.
    int Index() const { return FIndex; }
    void SetIndex(int index) { FIndex = index; }

private:
    int FIndex = 0;
};

} // namespace qorv
