#include "properties/PropTovraNotifications.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"

namespace qorv {

TPropTovraNotifications::TPropTovraNotifications(const TPropClass &cls,
                                                 std::span<const TDefaultNotification> defaults)
    : TPropTovraNotifications(cls, TMarksSharedTag{})
{
    HideRelationRows();
    CreateDefaultNotifications(defaults);
}

TPropTovraNotifications::TPropTovraNotifications(const TPropClass &cls, TMarksSharedTag Tag)
    : TPropRelation(cls, Tag)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Notification_");
}

TPropTovraNotifications::~TPropTovraNotifications() = default;

void TPropTovraNotifications::CreateDefaultNotifications(std::span<const TDefaultNotification> defaults)
{
    for (const TDefaultNotification &entry : defaults) {
        // No owner is bound yet: the setters reach no document.
        auto row = std::make_unique<TPropNotification>();
        row->SetEvent(TranslateText(QString::fromLatin1(entry.Event)));
        row->SetLCD(TNoYes::Yes);
        row->SetPrinter(TNoYes::Yes);
        row->SetTelco_Account(TTovraAccountType::atAccount_1);
        row->SetIP_Account(QString::fromLatin1(entry.IP_Account));
        row->SetCID(QString::fromLatin1(entry.CID));
        AddNotification(std::move(row));
    }
}

void TPropTovraNotifications::CopyNotificationsOf(const TPropTovraNotifications &Source)
{
    for (const auto &row : Source.FNotifications)
        AddNotification(TPropNotification::CopyOf(*row));
}

int TPropTovraNotifications::AddNotification(std::unique_ptr<TPropNotification> Row)
{
    FNotifications.push_back(std::move(Row));
    return int(FNotifications.size()) - 1;
}

TPropNotification &TPropTovraNotifications::GetNotification(int Index) const
{
    if (Index < 1 || Index > GetNotificationCount())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Index - 1));
    return *FNotifications[std::size_t(Index - 1)];
}

void TPropTovraNotifications::SetRowsAddress(int Value)
{
    for (const auto &row : FNotifications)
        row->OwnerIndex = Value;
}

} // namespace qorv
