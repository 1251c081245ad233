/*
 * Keeps an ordered list of notification rows and puts off building them until one is needed. An
 * object holds either real rows in FNotifications or a pending record that points at a shared,
 * read-only set of source rows. While the record exists, numbering and handler calls are only
 * noted in it; afterwards they loop over the real rows. Rows() is the one place that turns the
 * record into rows. Default tables, and blanks or copies given to an object without rows, enter
 * through ShareRows, so many objects can rest on one set.
 */
#include "properties/PropTovraNotifications.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"

#include <map>
#include <mutex>

namespace qorv {

// Delegates to the tagged constructor, so the help fields are set in one place; only this way in
// hides the relation rows and attaches defaults.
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
    if (!defaults.empty())
        ShareRows(DefaultRows(defaults));
}

std::shared_ptr<const TPropTovraNotifications::TRows>
TPropTovraNotifications::DefaultRows(std::span<const TDefaultNotification> defaults)
{
    // The event texts follow the language: the rows are made again when it gives other ones.
    QStringList events;
    for (const TDefaultNotification &entry : defaults)
        events << TranslateText(QString::fromLatin1(entry.Event));
    struct TMade
    {
        QStringList Events;
        std::shared_ptr<const TRows> Rows;
    };
    static std::mutex lock;
    // Keyed by the table's address, not its contents: a table must stay in place and unchanged, or
    // a later call could be given rows built from other data.
    static std::map<const TDefaultNotification *, TMade> made;
    const std::lock_guard guard(lock);
    TMade &entry = made[defaults.data()];
    if (entry.Rows && entry.Events == events)
        return entry.Rows;
    auto rows = std::make_shared<TRows>();
    for (qsizetype i = 0; i < events.size(); ++i) {
        // No owner is bound: the setters reach no document.
        auto row = std::make_unique<TPropNotification>();
        row->SetEvent(events[i]);
        row->SetLCD(TNoYes::Yes);
        row->SetPrinter(TNoYes::Yes);
        row->SetTelco_Account(TTovraAccountType::atAccount_1);
        row->SetIP_Account(QString::fromLatin1(defaults[size_t(i)].IP_Account));
        row->SetCID(QString::fromLatin1(defaults[size_t(i)].CID));
        rows->push_back(std::move(row));
    }
    // This drops only the map's hold on an earlier set. Objects still pending on it keep it alive
    // through their own shared pointer.
    entry = {events, rows};
    return rows;
}

void TPropTovraNotifications::AddBlankNotifications(int Count)
{
    if (Count <= 0)
        return;
    // Existing rows must survive, so blanks are appended one by one; ShareRows would not merge
    // with them.
    if (GetNotificationCount() > 0) {
        for (int i = 0; i < Count; ++i)
            AddNotification(std::make_unique<TPropNotification>());
        return;
    }
    static std::mutex lock;
    // One set for each Count: two objects asking for 50 blanks share the same 50 until each builds
    // its own copies.
    static std::map<int, std::shared_ptr<const TRows>> made;
    const std::lock_guard guard(lock);
    std::shared_ptr<const TRows> &rows = made[Count];
    if (!rows) {
        auto blank = std::make_shared<TRows>();
        for (int i = 0; i < Count; ++i)
            blank->push_back(std::make_unique<TPropNotification>());
        rows = std::move(blank);
    }
    ShareRows(rows);
}

// Callers must have no rows yet. Marks noted in an earlier pending record are discarded with it,
// and Rows() later appends the copies to FNotifications.
void TPropTovraNotifications::ShareRows(std::shared_ptr<const TRows> Copies)
{
    FCopies.reset();
    FPending = std::make_unique<TPendingRows>();
    FPending->Copies = std::move(Copies);
}

void TPropTovraNotifications::CopyNotificationsOf(const TPropTovraNotifications &Source)
{
    if (!Source.FCopies) {
        auto copies = std::make_shared<TRows>();
        for (const auto &row : Source.Rows())
            copies->push_back(TPropNotification::CopyOf(*row));
        // Assigned only after the loop, because Source.Rows() clears FCopies. Further copies reuse
        // the set until Source's rows are asked for again.
        Source.FCopies = std::move(copies);
    }
    // Rows of this object's own come first, as an eager copy would have kept them.
    if (!Rows().empty()) {
        for (const auto &row : *Source.FCopies)
            AddNotification(TPropNotification::CopyOf(*row));
        return;
    }
    ShareRows(Source.FCopies);
}

TPropTovraNotifications::TRows &TPropTovraNotifications::Rows() const
{
    FCopies.reset();
    // Moving the record out leaves FPending null, so the object counts as built from here on and
    // the record is freed at the end of the block.
    if (const std::unique_ptr<TPendingRows> pending = std::move(FPending)) {
        int index = 0;
        for (const auto &source : *pending->Copies) {
            std::unique_ptr<TPropNotification> row = TPropNotification::CopyOf(*source);
            ++index;
            if (pending->Numbered)
                row->RowIndex = index;
            // The optional tells a loop set to 0 from one that was never set; in the second case
            // the row keeps what CopyOf gave it.
            if (pending->Loop)
                row->LoopNumber = *pending->Loop;
            if (pending->Owner)
                row->OwnerIndex = *pending->Owner;
            if (pending->Getter)
                row->OnGetValue = pending->Getter;
            if (pending->Setter)
                row->OnChange = pending->Setter;
            FNotifications.push_back(std::move(row));
        }
    }
    return FNotifications;
}

int TPropTovraNotifications::AddNotification(std::unique_ptr<TPropNotification> Row)
{
    // Pending rows are built first so that the new one lands behind them. With three rows pending
    // it returns 3, which GetNotification reaches as index 4.
    TRows &rows = Rows();
    rows.push_back(std::move(Row));
    return int(rows.size()) - 1;
}

int TPropTovraNotifications::GetNotificationCount() const
{
    return int(FPending ? FPending->Copies->size() : FNotifications.size());
}

TPropNotification &TPropTovraNotifications::GetNotification(int Index) const
{
    // Checked before Rows(), so a bad index builds nothing. The message gives the 0-based
    // position: index 4 of three rows reports 3.
    if (Index < 1 || Index > GetNotificationCount())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Index - 1));
    return *Rows()[std::size_t(Index - 1)];
}

void TPropTovraNotifications::SetRowsAddress(int Value)
{
    if (FPending) {
        FPending->Owner = Value;
        return;
    }
    for (const auto &row : Rows())
        row->OwnerIndex = Value;
}

void TPropTovraNotifications::NumberRows(int Loop, int Owner)
{
    // Noting the values gives the same result as the loop below: NumberRows(2, 5) on three rows
    // yields loop 2, owner 5 and positions 1, 2 and 3.
    if (FPending) {
        FPending->Numbered = true;
        FPending->Loop = Loop;
        FPending->Owner = Owner;
        return;
    }
    int index = 0;
    for (const auto &row : Rows()) {
        row->LoopNumber = Loop;
        row->OwnerIndex = Owner;
        row->RowIndex = ++index;
    }
}

void TPropTovraNotifications::NumberRowPositions()
{
    if (FPending) {
        FPending->Numbered = true;
        return;
    }
    int index = 0;
    for (const auto &row : Rows())
        row->RowIndex = ++index;
}

void TPropTovraNotifications::BindRowGetters(const TGetValueEvent &Handler)
{
    if (FPending) {
        FPending->Getter = Handler;
        return;
    }
    for (const auto &row : Rows())
        row->OnGetValue = Handler;
}

void TPropTovraNotifications::BindRowSetters(const TChangeEvent &Handler)
{
    if (FPending) {
        FPending->Setter = Handler;
        return;
    }
    for (const auto &row : Rows())
        row->OnChange = Handler;
}

} // namespace qorv
