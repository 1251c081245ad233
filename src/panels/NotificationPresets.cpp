/*
 * Parses the built-in preset text once into lookup tables and answers queries from them. The
 * tables are indexed by notification class, device type and zone type; a device type's preset is
 * its class preset with the type's CID and quiet setting laid over it. Lookups by device or zone
 * type clamp their index to 0 to 255.
 */
#include "panels/NotificationPresets.h"

#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"

#include <QStringList>

#include <array>

namespace qorv {

namespace {

struct TTypePreset
{
    // These start values reach a device type that no "type" line covers when the text has no
    // "other" line either.
    int Class = 6;
    QString CID = QStringLiteral("200");
    bool Quiet = false; // neither printer nor LCD
};

struct TPresetTable
{
    std::array<TNotificationPreset, 10> Classes;
    std::array<TTypePreset, 256> Types;
    // The braces zero the array, so a zone type that no line covers maps to device type 0.
    std::array<int, 256> ZoneTypes{};
    std::array<TThirdInputPreset, 256> ThirdInputs;
};

// The results serve as array indexes, so a number outside the range throws instead of being
// clamped.
int Number(const QString &Text, int Highest)
{
    bool ok = false;
    const int value = Text.toInt(&ok);
    if (!ok || value < 0 || value > Highest)
        throw Exception(QStringLiteral("NotificationPresets.txt: \"%1\" is not a number from 0 to %2").arg(Text).arg(Highest));
    return value;
}

TPresetTable LoadPresets()
{
    TPresetTable table;
    const QString text = QString::fromLatin1(BuiltinDataText(QStringLiteral("panels/NotificationPresets.txt")));
    TTypePreset other;
    std::array<bool, 256> listed{};
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Simplifying also removes a carriage return and turns tabs into single spaces, so line
        // ends and column alignment do not matter.
        const QStringList f = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.isEmpty() || f[0].startsWith(QLatin1Char('#')))
            continue;
        if (f[0] == QLatin1String("class") && f.size() == 7) {
            TNotificationPreset &preset = table.Classes[std::size_t(Number(f[1], 9))];
            preset.Account = f[2];
            preset.IPAccount = f[3];
            preset.Printer = f[4];
            preset.LCD = f[5];
            preset.CID = f[6];
        } else if (f[0] == QLatin1String("type") && (f.size() == 5 || f.size() == 7)) {
            const TTypePreset preset{Number(f[3], 9), f[4], f.size() == 7};
            // Both ends are included, a later line overrides an earlier one for the same type, and
            // a first number above the last sets nothing.
            for (int type = Number(f[1], 255); type <= Number(f[2], 255); ++type) {
                table.Types[std::size_t(type)] = preset;
                listed[std::size_t(type)] = true;
            }
        } else if (f[0] == QLatin1String("zone") && f.size() == 4) {
            const int type = Number(f[3], 255);
            for (int zone = Number(f[1], 255); zone <= Number(f[2], 255); ++zone)
                table.ZoneTypes[std::size_t(zone)] = type;
        } else if (f[0] == QLatin1String("third") && f.size() == 10) {
            const TThirdInputPreset preset{f[3], f[4], f[5], f[6], f[7], f[8], f[9]};
            for (int type = Number(f[1], 255); type <= Number(f[2], 255); ++type)
                table.ThirdInputs[std::size_t(type)] = preset;
        } else if (f[0] == QLatin1String("other") && f.size() == 3) {
            other = TTypePreset{Number(f[1], 9), f[2], false};
        } else {
            throw Exception(QStringLiteral("NotificationPresets.txt: cannot read \"%1\"").arg(line.trimmed()));
        }
    }
    // Done after the last line, so the "other" line may stand anywhere in the text.
    for (std::size_t type = 0; type < listed.size(); ++type)
        if (!listed[type])
            table.Types[type] = other;
    return table;
}

const TPresetTable &Presets()
{
    // Loaded on the first call; if loading throws, the table stays unset and the next call tries
    // again.
    static const TPresetTable table = LoadPresets();
    return table;
}

} // namespace

int ZoneTypeDeviceType(int ZoneType)
{
    // A value outside the table takes the nearest end: -5 reads entry 0 and 300 reads entry 255.
    return Presets().ZoneTypes[std::size_t(qBound(0, ZoneType, 255))];
}

const TThirdInputPreset &ThirdInputPreset(int DeviceType)
{
    return Presets().ThirdInputs[std::size_t(qBound(0, DeviceType, 255))];
}

void DefaultNotificationByClass(int Class, TNotificationPreset &Preset)
{
    Preset = TNotificationPreset();
    if (Class >= 0 && Class <= 9)
        Preset = Presets().Classes[std::size_t(Class)];
}

void DefaultNotificationByDeviceType(int DeviceType, TNotificationPreset &Preset)
{
    const TTypePreset &type = Presets().Types[std::size_t(qBound(0, DeviceType, 255))];
    // This replaces the whole preset, so the type's CID and quiet setting must come after it.
    DefaultNotificationByClass(type.Class, Preset);
    Preset.CID = type.CID;
    if (type.Quiet) {
        Preset.Printer = QStringLiteral("No");
        Preset.LCD = QStringLiteral("No");
    }
}

} // namespace qorv
