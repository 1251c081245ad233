#pragma once
// The presets that notification rows are filled from: by notification class, by device type, by
// zone type, and the third-input row of a device by its type. Every byte value has a preset.
#include "panels/NotificationPresets.h"

namespace qorv {

class TPropNotification;

// A preset: the texts the row properties take (the account without its "at", the IP accounts as
// the decimal text of their 8-bit set).
using TEventNotificationRec = TNotificationPreset;

// The device-type preset of the device type the zone type reports as.
void DefaultNotificationByZoneType(int ZoneType, TEventNotificationRec &Rec);

// Fills Row, the third-input row of a device of DeviceType, through its published properties, and
// gives back in Rec the type's preset as adjusted for that row (a preset CID of "0" marks a type
// without a third input).
void ApplyNotificationDefaults(int DeviceType, TPropNotification &Row, TEventNotificationRec &Rec);

} // namespace qorv
