#pragma once
// A relation object that owns an ordered list of event-notification rows and starts with its class's
// default rows.
//
// The default rows come as a table handed to this constructor, so they exist before the subclass
// registers its own metadata.
#include "properties/PropNotification.h"
#include "properties/PropRelation.h"

#include <memory>
#include <optional>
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

    // Gives an object without rows Count rows that hold no values yet.
    void AddBlankNotifications(int Count);
    // Appends Row (the list owns it) and returns its 0-based position.
    int AddNotification(std::unique_ptr<TPropNotification> Row);
    // The row at 1-based Index; qorv::Exception outside 1 .. GetNotificationCount().
    TPropNotification &GetNotification(int Index) const;
    int GetNotificationCount() const;
    // Stores Value as the owner index of every row.
    void SetRowsAddress(int Value);
    // Places every row: its loop (0 for owners outside loops), its owner's index and its 1-based
    // position among the rows; or its position alone.
    void NumberRows(int Loop, int Owner);
    void NumberRowPositions();
    // Binds Handler as every row's getter or setter.
    void BindRowGetters(const TGetValueEvent &Handler);
    void BindRowSetters(const TChangeEvent &Handler);

protected:
    // Takes a copy of each of Source's rows (TPropNotification::CopyOf), in order, as Source's rows
    // stand now. The copies are made when a row is first asked for: the devices of a panel are made
    // from their model's prototype by the hundred, and most never show their rows.
    void CopyNotificationsOf(const TPropTovraNotifications &Source);

private:
    using TRows = std::vector<std::unique_ptr<TPropNotification>>;
    // Rows copied from a source and not made yet, with what was done to every row meanwhile.
    struct TPendingRows
    {
        // What each row is made a copy of: the source's rows as they stood, shared by every object
        // copied from it while they stay so.
        std::shared_ptr<const TRows> Copies;
        std::optional<int> Loop, Owner;
        bool Numbered = false;
        TGetValueEvent Getter;
        TChangeEvent Setter;
    };

    void CreateDefaultNotifications(std::span<const TDefaultNotification> defaults);
    // Rows made later as copies of Copies.
    void ShareRows(std::shared_ptr<const TRows> Copies);
    // The default rows of a table, made once for all objects that start with them.
    static std::shared_ptr<const TRows> DefaultRows(std::span<const TDefaultNotification> defaults);
    // The rows, made now if they are pending; the copies handed out of them are let go, since the
    // caller may change them.
    TRows &Rows() const;

    mutable TRows FNotifications;
    mutable std::unique_ptr<TPendingRows> FPending;
    // The copies of this object's rows that objects copied from it share (made at the first copy).
    mutable std::shared_ptr<const TRows> FCopies;
};

} // namespace qorv
