/*
 * Lists a panel's events, correlations or zones and shows the notification rows of the selected
 * ones in one grid. The first item selected has its own rows loaded; a further one leads to merged
 * copies, in which a warning flag marks a column whose values differ between items. Merging starts
 * from the rows the grid shows at that moment, so the result depends on earlier selections. Apply
 * writes the shown values back into the selected items' rows and passes over flagged columns.
 */
#include "ui/MultiSelectModel.h"

#include "foundation/Common.h"
#include "panels/TovraPanel.h"
#include "ui/NotificationTableModel.h"

#include <algorithm>

namespace qorv {

namespace {

// Collects pointers to the source's own rows, not copies, so Apply writes straight into them.
// Notifications count from 1.
TMultiSelectModel::TRows RowsOf(const TPropTovraNotifications &Source)
{
    TMultiSelectModel::TRows rows;
    for (int i = 1; i <= Source.GetNotificationCount(); ++i)
        rows.append(&Source.GetNotification(i));
    return rows;
}

QString Numbered(int Number)
{
    return QStringLiteral("%1").arg(Number, 3, 10, QLatin1Char('0'));
}

// System events a panel without them does not list: the second loop's, and the third and fourth
// NAC zone's.
bool EventListed(TTovraPanel &Panel, int ID)
{
    if (Panel.LoopCount() == 1 && ID >= 2001 && ID <= 2999)
        return false;
    if (Panel.NACZoneCount() == 2 && (ID == 7003 || ID == 7004))
        return false;
    return true;
}

} // namespace

TMultiSelectModel::TMultiSelectModel(TTovraPanel &Panel, int Kind, TNotificationTableModel &Grid,
                                     const IProjectUser *User)
    : FKind(Kind), FGrid(Grid), FUser(User)
{
    FillItems(Panel);
    // Comes after FillItems, since there is one flag for each item listed.
    FSelected.assign(FItems.size(), false);
}

TMultiSelectModel::~TMultiSelectModel()
{
    // The grid must not keep pointing at the merged rows that go with this model.
    FGrid.ClearEventNotifications();
}

const QStringList &TMultiSelectModel::ComparedColumns()
{
    // The order sets the warning column numbers, counted from 1: Printer is 1, CID is 4.
    static const QStringList columns = {QStringLiteral("Printer"), QStringLiteral("Telco_Account"),
                                        QStringLiteral("IP_Account"), QStringLiteral("CID")};
    return columns;
}

QString TMultiSelectModel::Caption() const
{
    // FKind is the index, so the order must follow the mk constants; a number outside the table
    // leaves the kind empty.
    static const char *const Kinds[] = {"Events", "Correlations", "Zones"};
    const QString kind = FKind >= 0 && FKind <= 2 ? TranslateText(QLatin1String(Kinds[FKind])) : QString();
    return TranslateText(QStringLiteral("Multi-select Event Notification: ")) + kind;
}

void TMultiSelectModel::FillItems(TTovraPanel &Panel)
{
    switch (FKind) {
    case mkZones:
        for (int n = 1; n <= Panel.ZoneCount(); ++n) {
            TPropTovraZone &zone = Panel.ZoneAt(n);
            FItems.push_back({Numbered(n), zone.ZoneName(), RowsOf(zone), 0});
        }
        break;
    case mkCorrelations:
        // Correlations are fetched from 0 but numbered from 1: index 0 reads "001".
        for (int i = 0; i < Panel.MaxCorrelationIndex(); ++i) {
            TPropTovraCorrelation &group = Panel.CorrelationAt(i);
            FItems.push_back({Numbered(i + 1), group.Correlation_Name(), RowsOf(group), 0});
        }
        break;
    case mkEvents:
        for (int n = 1; n <= Panel.EventCount(); ++n) {
            TPropTovraEvent &event = Panel.EventAt(n);
            const int id = event.ID().toInt(); // 0 when it is no number
            if (EventListed(Panel, id))
                FItems.push_back({QString::number(id), TranslateText(event.Event()), RowsOf(event), n});
        }
        break;
    default:
        break;
    }
}

bool TMultiSelectModel::IsSelected(int Item) const
{
    return Item >= 0 && Item < int(FSelected.size()) && FSelected[std::size_t(Item)];
}

int TMultiSelectModel::SelectedCount() const
{
    return int(std::count(FSelected.cbegin(), FSelected.cend(), true));
}

bool TMultiSelectModel::MayApply() const
{
    return MayEditNotifications(FUser);
}

// Takes the values from A, the row on show, and flags a column where B differs or A was flagged
// already, so a difference found once survives later merges. With Printer "Y" in A and "N" in B
// the result reads "Y" and has column 1 flagged.
std::unique_ptr<TPropNotification> TMultiSelectModel::Merge(TPropNotification &B, TPropNotification &A)
{
    auto merged = std::make_unique<TPropNotification>();
    merged->SetEvent(B.Event());
    for (int column = 1; column <= ComparedColumns().size(); ++column) {
        const QString &name = ComparedColumns()[column - 1];
        const QString value = A.GetPropText(name);
        merged->SetPropText(name, value);
        merged->SetWarning(column, value != B.GetPropText(name) || A.GetWarning(column));
    }
    return merged;
}

// FMerged owns the row and the grid gets a bare pointer. Earlier rows are not dropped here, so
// those on show can still be read while the next merge is made from them.
TPropNotification *TMultiSelectModel::Keep(std::unique_ptr<TPropNotification> Row)
{
    FMerged.push_back(std::move(Row));
    return FMerged.back().get();
}

void TMultiSelectModel::ShowMerged(const TRows &Rows)
{
    FGrid.ClearEventNotifications();
    if (!Rows.isEmpty())
        FGrid.LoadEventNotifications(Rows);
}

void TMultiSelectModel::SelectItem(int Item, bool Selected)
{
    if (Item < 0 || Item >= int(FItems.size()) || FSelected[std::size_t(Item)] == Selected)
        return;
    FSelected[std::size_t(Item)] = Selected;
    const TItem &item = FItems[std::size_t(Item)];
    if (!Selected) {
        // Events are merged afresh without the item; for zones and correlations the grid stays as
        // it is.
        if (FKind == mkEvents)
            Rebuild();
        return;
    }
    // The new flag is already counted, so 1 means no other item is selected.
    if (SelectedCount() == 1) {
        FGrid.ClearEventNotifications();
        FGrid.LoadEventNotifications(item.Rows);
    } else if (FKind == mkEvents) {
        Rebuild();
    } else {
        MergeNewItem(item);
    }
}

// Keeps the events that both the shown rows and the new item have: events 1, 2 and 3 on show and
// an item with 2 and 4 leave 2 alone.
void TMultiSelectModel::MergeNewItem(const TItem &Item)
{
    const TRows shown = FGrid.FirstLoadedList();
    if (shown.isEmpty() || Item.Rows.isEmpty()) {
        FGrid.ClearEventNotifications();
        return;
    }
    TRows merged;
    for (TPropNotification *a : shown) {
        const auto b = std::find_if(Item.Rows.cbegin(), Item.Rows.cend(),
                                    [a](TPropNotification *row) { return row->Event() == a->Event(); });
        if (b != Item.Rows.cend())
            merged.append(Keep(Merge(**b, *a)));
    }
    ShowMerged(merged);
}

// Unlike MergeNewItem, this also keeps events that just one selected item has. The first pass
// merges events whose values differ from the shown row; the second copies the remaining events of
// the selected items, so merged rows come first in the grid.
void TMultiSelectModel::Rebuild()
{
    const TRows shown = FGrid.FirstLoadedList();
    if (shown.isEmpty())
        return;
    QStringList events; // the events merged so far
    TRows merged;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (!FSelected[i])
            continue;
        for (TPropNotification *a : shown)
            for (TPropNotification *b : FItems[i].Rows) {
                // An event is merged once, with the first selected row found to differ.
                if (b->Event() != a->Event() || events.contains(b->Event()))
                    continue;
                const bool differ = std::any_of(ComparedColumns().cbegin(), ComparedColumns().cend(),
                                                [a, b](const QString &name) { return a->GetPropText(name) != b->GetPropText(name); });
                if (differ) {
                    merged.append(Keep(Merge(*b, *a)));
                    events.append(b->Event());
                }
            }
    }
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (!FSelected[i])
            continue;
        for (TPropNotification *c : FItems[i].Rows) {
            if (events.contains(c->Event()))
                continue;
            auto copy = std::make_unique<TPropNotification>();
            copy->AssignFrom(*c);
            // The copy carries the same flags as its source, so Apply passes over the same
            // columns.
            for (int column = 1; column <= ComparedColumns().size(); ++column)
                copy->SetWarning(column, c->GetWarning(column));
            merged.append(Keep(std::move(copy)));
            events.append(c->Event());
        }
    }
    ShowMerged(merged);
}

void TMultiSelectModel::Apply()
{
    const TRows shown = FGrid.FirstLoadedList();
    if (!MayApply() || SelectedCount() == 0 || shown.isEmpty())
        return;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (!FSelected[i])
            continue;
        for (TPropNotification *a : shown)
            for (TPropNotification *b : FItems[i].Rows) {
                // With a single item selected the grid may show that item's own rows, which need
                // no copying onto themselves.
                if (b == a || b->Event() != a->Event())
                    continue;
                for (int column = 1; column <= ComparedColumns().size(); ++column)
                    if (!a->GetWarning(column)) {
                        const QString &name = ComparedColumns()[column - 1];
                        b->SetPropText(name, a->GetPropText(name));
                    }
            }
    }
}

} // namespace qorv
