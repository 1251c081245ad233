#pragma once
// A relation object that owns an ordered list of event-notification rows and starts with its class's
// default rows.
//
// The default rows come as a table handed to this constructor, so they exist before the subclass
// registers its own metadata.
#include "properties/PropNotification.h"
#include "properties/PropRelation.h"

#include <memory>
#include <span>
#include <vector>

namespace qorv {

// One default row: every default row goes to the LCD and the printer and to telephone account 1,
// with coders 0; the event text is a display text and follows the language.
struct TDefaultNotification
{
    const char *Event;
    const char *CID;
    const char *IP_Account;
};

// All eight IP accounts.
inline constexpr const char *AllIPAccounts = "1,2,3,4,5,6,7,8";

class TPropTovraNotifications : public TPropRelation
{
public:
    explicit TPropTovraNotifications(const TPropClass &cls = Class(),
                                     std::span<const TDefaultNotification> defaults = {});
    // Without rows, for an object that takes its marks from another right after.
    TPropTovraNotifications(const TPropClass &cls, TMarksSharedTag);
    ~TPropTovraNotifications() override;

    // Appends Row (the list owns it) and returns its 0-based position.
    int AddNotification(std::unique_ptr<TPropNotification> Row);
    // The row at 1-based Index; qorv::Exception outside 1 .. GetNotificationCount().
    TPropNotification &GetNotification(int Index) const;
    int GetNotificationCount() const { return int(FNotifications.size()); }
    // Stores Value as the owner index of every row.
    void SetRowsAddress(int Value);

protected:
    // Appends a copy of each of Source's rows (TPropNotification::CopyOf), in order.
    void CopyNotificationsOf(const TPropTovraNotifications &Source);

private:
    void CreateDefaultNotifications(std::span<const TDefaultNotification> defaults);

    std::vector<std::unique_ptr<TPropNotification>> FNotifications;
};

} // namespace qorv
