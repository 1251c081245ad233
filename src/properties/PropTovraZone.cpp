/*
 * Prepares a zone object: the base class receives the table of default notification rows, then the
 * constructor sets help, starting type, captions and input limits.
 */
#include "properties/PropTovraZone.h"

#include "properties/PropLimits.h"

namespace qorv {

namespace {

// Every row uses "570" except "Test", which uses "604"; the whole array goes to the base
// constructor.
constexpr TDefaultNotification ZoneRows[] = {
    {"Active", "570", AllIPAccounts},       {"Trouble", "570", AllIPAccounts},
    {"Disable", "570", AllIPAccounts},      {"Pre Alarm", "570", AllIPAccounts},
    {"Alarm Verify", "570", AllIPAccounts}, {"Maintenance Alert", "570", AllIPAccounts},
    {"Test", "604", AllIPAccounts},
};

} // namespace

TPropTovraZone::TPropTovraZone(const TPropClass &cls) : TPropTovraNotifications(cls, ZoneRows)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Zone");
    FZone_Type = TTovraZoneType::szAlarm;

    SetEnumCaption("Zone_Type", "szAlarm", "Alarm");
    SetEnumCaption("Zone_Type", "szMonitor", "Monitor");
    SetEnumCaption("Zone_Type", "szSupervisory", "Supervisory");
    SetEnumCaption("Zone_Type", "szWaterFlow", "WaterFlow");
    SetMaxLength("Message_Line_1", 20);
    SetMaxLength("Message_Line_2", 20);
    // The length and the range belong together: 99 fits two characters, so raising the range to
    // 100 would also need a length of 3.
    for (const char *name : {"Coder1", "Coder2", "Coder3", "Coder4"}) {
        SetMaxLength(name, 2);
        SetValueRange(*this, name, 0, 99, "Value must be between %d and %d");
    }
}

} // namespace qorv
