#pragma once
// The notification presets that the rows of a new loop device start from, by notification class
// (0 to 9) and by device type (0 to 255). The table is data/panels/NotificationPresets.txt.
#include <QString>

namespace qorv {

struct TNotificationPreset
{
    QString Account = QStringLiteral("Account_1");
    QString IPAccount = QStringLiteral("255");
    QString Printer = QStringLiteral("Yes");
    QString LCD = QStringLiteral("Yes");
    QString CID;
    QString Code1 = QStringLiteral("00");
    QString Code2 = QStringLiteral("00");
};

// The preset of a class; a class outside 0 to 9 gives the common start values with no CID.
void DefaultNotificationByClass(int Class, TNotificationPreset &Preset);
// The class preset of a device type with the type's own CID.
void DefaultNotificationByDeviceType(int DeviceType, TNotificationPreset &Preset);

} // namespace qorv
