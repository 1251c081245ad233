/*
 * Sets up the off-premise defaults: the table of rows goes to the base constructor, and the body
 * adds the help topic and the limits of the swinger shut-down value.
 */
#include "properties/PropTovraOffPremiseDefaults.h"

#include "properties/PropLimits.h"

namespace qorv {

namespace {

// Needs static storage, since the base class remembers the built rows under this table's address.
constexpr TDefaultNotification OffPremiseRows[] = {
    {"Alarm", "570", AllIPAccounts},       {"Alarm Verify", "604", AllIPAccounts},
    {"Disable", "570", AllIPAccounts},     {"Maintenance", "570", AllIPAccounts},
    {"Monitor", "570", AllIPAccounts},     {"Pre Alarm", "570", AllIPAccounts},
    {"Supervisory", "570", AllIPAccounts}, {"Test", "570", AllIPAccounts},
    {"Trouble", "570", AllIPAccounts},
};

} // namespace

TPropTovraOffPremiseDefaults::TPropTovraOffPremiseDefaults(const TPropClass &cls)
    : TPropTovraNotifications(cls, OffPremiseRows)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("OffPremiseDefaults");

    HideUserKeyFields();
    SetPropCaption("Swinger_Shut_Down", "Swinger Shut Down");
    SetMaxLength("Swinger_Shut_Down", 3);
    // Three characters could spell 999, so the range is set as well; 0 is its lower bound.
    SetValueRange(*this, "Swinger_Shut_Down", 0, 255, "Swinger shut down value must be between %d and %d");
    HideProperty("Byte_Pool");
}

} // namespace qorv
