#pragma once
// The notification presets that the rows of a new loop device start from, by notification class
// (0 to 9) and by device type (0 to 255), the device type a zone type reports as, and the values of
// a device's third-input row. The table is data/panels/NotificationPresets.txt; NotificationDefaults.h
// applies it to rows.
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

// The device type whose preset a zone of that type takes (any value has one).
int ZoneTypeDeviceType(int ZoneType);

// What the third-input row of a device type gets: "-" keeps the row's LCD, keeps the printer the
// type's preset gave, or keeps the preset's IP accounts.
struct TThirdInputPreset
{
    QString CID;
    QString Account;
    QString IPAccount; // decimal text of the 8-bit set
    QString LCD;
    QString Printer;
    QString PresetIPAccount;
    QString PresetCID;
};
inline constexpr char16_t KeepValue[] = u"-";
const TThirdInputPreset &ThirdInputPreset(int DeviceType);

} // namespace qorv
