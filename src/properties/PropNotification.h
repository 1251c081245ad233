#pragma once
// One event-notification row: which event, whether it goes to the LCD and the printer, to which
// telephone and IP accounts it is reported, and its Contact ID code.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

#include <array>
#include <memory>

namespace qorv {

#define QORV_PROPERTIES_TPropNotification(P, C, R)  \
    P(QString, Event)                               \
    P(TNoYes, LCD)                                  \
    P(TNoYes, Printer)                              \
    P(TTovraAccountType, Telco_Account)             \
    P(QString, IP_Account)                          \
    P(QString, CID)                                 \
    P(int, Coder1)                                  \
    P(int, Coder2)                                  \
    P(int, Coder3)                                  \
    P(int, Coder4)

class TPropNotification : public TPropBase
{
    QORV_PUBLISHED(TPropNotification, TPropBase)
public:
    explicit TPropNotification(const TPropClass &cls = Class());
    // A row of this class with Source's values, place, warnings and registrations, bound to no owner.
    static std::unique_ptr<TPropNotification> CopyOf(const TPropNotification &Source);

    // Where the row sits, set by whoever creates it and read by the owner's handlers: the loop of
    // the owning device (0 for other owners), the index of the owning zone, event or group (or the
    // device address), and the row's 1-based position among its owner's rows.
    int LoopNumber = 0;
    int OwnerIndex = 0;
    int RowIndex = 0;

    // The warning flags of the event-notification editor, one per editable column: 1 Printer,
    // 2 Telco_Account, 3 IP_Account, 4 CID. Other columns read false and are not set.
    void SetWarning(int Column, bool Value);
    bool GetWarning(int Column) const;

private:
    struct TShapeTag
    {
    };
    // The row whose registrations the others share.
    TPropNotification(const TPropClass &cls, TShapeTag);
    void Register();

    std::array<bool, 4> FWarnings{};
};

} // namespace qorv
