#pragma once
// The rules of the multi-select window: which sources of a panel it lists (zones, correlation
// groups or system events), how the rows of several selected sources are merged into the grid with
// their disagreements marked, and how the shown values are applied to every selected source.
//
// One selected source is edited in its own rows; several are edited in merged copies that this
// model owns and that reach the sources only through Apply. For users without the right to edit,
// Apply changes nothing.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qorv {

class IProjectUser;
class TNotificationTableModel;
class TPropNotification;
class TTovraPanel;

class TMultiSelectModel
{
public:
    enum TKind { mkEvents = 0, mkCorrelations = 1, mkZones = 2 };
    using TRows = QList<TPropNotification *>;

    struct TItem
    {
        QString ID;
        QString Description;
        TRows Rows;
        int EventIndex = 0; // events: the position in the panel's event list (from 1)
    };

    // Lists the panel's sources of Kind; Grid is the embedded grid's model.
    TMultiSelectModel(TTovraPanel &Panel, int Kind, TNotificationTableModel &Grid, const IProjectUser *User);
    ~TMultiSelectModel();
    TMultiSelectModel(const TMultiSelectModel &) = delete;
    TMultiSelectModel &operator=(const TMultiSelectModel &) = delete;

    // "Multi-select Event Notification: " and the kind.
    QString Caption() const;
    int Kind() const { return FKind; }
    const std::vector<TItem> &Items() const { return FItems; }
    bool IsSelected(int Item) const;
    int SelectedCount() const;
    bool MayApply() const;

    // An item became selected or deselected (the list view's selection change).
    void SelectItem(int Item, bool Selected);
    // Copies the shown values into every selected source, each column only where its mark is clear.
    void Apply();

    // The four compared columns, numbered like their warning marks (1 to 4).
    static const QStringList &ComparedColumns();
    // A new row with B's event and A's values; a column's mark is set where A and B differ, else
    // it is A's mark.
    static std::unique_ptr<TPropNotification> Merge(TPropNotification &B, TPropNotification &A);

private:
    void FillItems(TTovraPanel &Panel);
    void MergeNewItem(const TItem &Item);
    void Rebuild();
    void ShowMerged(const TRows &Rows);
    TPropNotification *Keep(std::unique_ptr<TPropNotification> Row);

    int FKind;
    TNotificationTableModel &FGrid;
    const IProjectUser *FUser;
    std::vector<TItem> FItems;
    std::vector<bool> FSelected;
    // The merged rows made so far; the grid may still show any of them.
    std::vector<std::unique_ptr<TPropNotification>> FMerged;
};

} // namespace qorv
