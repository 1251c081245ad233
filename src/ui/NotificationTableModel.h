#pragma once
// The event-notification grid's rows: the notification rows of one or more sources of the same
// kind. The rows shown are those of the first list loaded; the columns are the visible properties
// of its first row. An edit writes the same row of every loaded list, so a multi-selection of
// sources is edited at once.
//
// The rows belong to their sources: the model only refers to them. Writes are refused for users
// without the right to edit (Operators and Visitors).
#include <QAbstractTableModel>
#include <QList>

namespace qorv {

class IProjectUser;
class TPropBase;
class TPropNotification;

// Editing is for Editors and stronger; nobody logged on may not.
bool MayEditNotifications(const IProjectUser *User);

// The in-place editor a property's cells open, by its editor kind and, for kind 0, its type.
enum class TNotificationEditor { None, String, Integer, Enumeration, Hex, HexWithZ, ContactID, Coder, IPAccounts };
TNotificationEditor NotificationEditorFor(const TPropBase &Row, const QString &Name);

// A cell's text: the coder's four numbers as "1-2-3-4", any other value through its value caption,
// translated.
QString NotificationCellText(TPropBase &Row, const QString &Name);

class TNotificationTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using TRows = QList<TPropNotification *>;
    // True when the cell's warning mark is set: it is drawn in WarningColour.
    static constexpr int WarningRole = Qt::UserRole + 1;
    static constexpr quint32 WarningColour = 0xFFFF55; // pale yellow, as 0xRRGGBB

    explicit TNotificationTableModel(const IProjectUser *User, QObject *parent = nullptr);

    // Forgets every loaded list (the columns stay until the next first load).
    void ClearEventNotifications();
    // Adds one source's rows; the first list loaded after a clear gives the rows and the columns.
    // A first list must hold at least one row.
    void LoadEventNotifications(const TRows &Rows);
    // The first list when it holds a row, else empty.
    TRows FirstLoadedList() const;
    int LoadedListCount() const { return int(FLists.size()); }

    // Put between the help folder and the event name in the Event column's help address.
    void SetHelpTopicPrefix(const QString &Prefix) { FHelpTopicPrefix = Prefix; }
    const QString &HelpTopicPrefix() const { return FHelpTopicPrefix; }

    bool MayEdit() const;
    QString PropertyName(int Column) const { return FColumns.value(Column); }
    TNotificationEditor EditorOf(int Column) const;
    // Row of the first list; null outside it.
    TPropNotification *RowObject(int Row) const;
    // Row of every loaded list: the objects an in-place editor writes to. Empty when writes are
    // refused or Row is outside the first list.
    QList<TPropBase *> CurrentRows(int Row) const;

    // Selecting a cell: clears the cell's warning mark, sends its help address and answers whether
    // its editor opens. A read-only IP_Account is made writable so that its frame opens anyway.
    bool SelectCell(const QModelIndex &Index);
    // The IP-accounts frame over Row closed: its IP_Account is read-only again.
    void IPAccountsClosed(int Row);
    QString HelpAddress(const QModelIndex &Index) const;
    // The view shows what the rows now hold (after an editor wrote to them).
    void RowsChanged();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Writes the value text (an enumeration's value name) into the row of every loaded list.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // After a first load built the columns.
    void ColumnsBuilt();
    // A cell was selected: its help address, for the help pane.
    void HelpRequested(const QString &Address);

private:
    bool IsIPAccount(int Column) const;

    const IProjectUser *FUser;
    QList<TRows> FLists;
    TRows FFirst;
    QStringList FColumns;
    QStringList FTitles;
    QString FHelpTopicPrefix;
};

} // namespace qorv
