/*
 * Shows the first loaded list as a table and sends each edit to the same row of every loaded list.
 * LoadEventNotifications fixes rows and columns; data, flags and the editor choice then read the
 * first list, while setData goes through CurrentRows to reach them all. Editing depends on the
 * user's right, on the property having an editor and on the shown row not marking it read-only;
 * SelectCell and IPAccountsClosed lift and restore that mark for IP-account cells. The rows are
 * bare pointers owned elsewhere, so they must stay alive until ClearEventNotifications drops them.
 */
#include "ui/NotificationTableModel.h"

#include "foundation/Common.h"
#include "projects/ProjectUser.h"
#include "projects/UserRights.h"
#include "properties/HelpUrl.h"
#include "properties/PropNotification.h"

namespace qorv {

namespace {

// Editor kinds of the registered kind byte (bit 7 may carry a flag).
enum : int { KindByType = 0, KindHex = 4, KindCoder = 7, KindHexWithZ = 11, KindCID = 12, KindIPAccounts = 18 };

QString TextOf(TPropBase &Row, const QString &Name)
{
    // A property that can't be read gives an empty text, so no exception from it reaches the view
    // through data.
    try {
        return Row.GetPropText(Name);
    } catch (...) {
        return QString();
    }
}

} // namespace

bool MayEditNotifications(const IProjectUser *User)
{
    return User && HasRight(User->Authority(), TRight::rEdit);
}

TNotificationEditor NotificationEditorFor(const TPropBase &Row, const QString &Name)
{
    // The remainder drops the flag in bit 7: 18 and 146 both select the IP-accounts editor.
    switch (Row.GetEditorKind(Name) % 128) {
    case KindByType: {
        const TPropInfo *info = Row.FindProperty(Name);
        if (!info)
            return TNotificationEditor::None;
        switch (info->Kind) {
        case TPropKind::Integer:
            return TNotificationEditor::Integer;
        case TPropKind::Enumeration:
            return TNotificationEditor::Enumeration;
        case TPropKind::String:
            return TNotificationEditor::String;
        default:
            return TNotificationEditor::None;
        }
    }
    case KindHex:
        return TNotificationEditor::Hex;
    case KindHexWithZ:
        return TNotificationEditor::HexWithZ;
    case KindCoder:
        return TNotificationEditor::Coder;
    case KindCID:
        return TNotificationEditor::ContactID;
    case KindIPAccounts:
        return TNotificationEditor::IPAccounts;
    default:
        return TNotificationEditor::None;
    }
}

QString NotificationCellText(TPropBase &Row, const QString &Name)
{
    if (Row.GetEditorKind(Name) % 128 == KindCoder) {
        QStringList numbers;
        // toInt gives 0 for an empty or non-numeric text, so four numbers are joined even when a
        // part can't be read, as in 3-0-0-12.
        for (int i = 1; i <= 4; ++i)
            numbers.append(QString::number(TextOf(Row, QStringLiteral("Coder%1").arg(i)).toInt()));
        return numbers.join(u'-');
    }
    return TranslateText(Row.GetEnumCaption(Name, TextOf(Row, Name)));
}

TNotificationTableModel::TNotificationTableModel(const IProjectUser *User, QObject *parent)
    : QAbstractTableModel(parent), FUser(User)
{
}

bool TNotificationTableModel::MayEdit() const
{
    return MayEditNotifications(FUser);
}

void TNotificationTableModel::ClearEventNotifications()
{
    beginResetModel();
    FLists.clear();
    FFirst.clear();
    endResetModel();
}

void TNotificationTableModel::LoadEventNotifications(const TRows &Rows)
{
    // An empty FLists marks the first load. An empty first list is not stored, since it would take
    // the place of the one that gives the columns.
    const bool first = FLists.isEmpty();
    if (first && Rows.isEmpty())
        return; // the columns come from the first row of the first list
    beginResetModel();
    FLists.append(Rows);
    if (first) {
        FFirst = Rows;
        FColumns.clear();
        FTitles.clear();
        TPropNotification &row = *Rows.first();
        for (int i = 0; i < row.GetPropertyCount(); ++i) {
            FColumns.append(row.GetPropertyName(i));
            FTitles.append(TranslateText(row.GetPropCaption(FColumns.last())));
        }
    }
    endResetModel();
    // Sent after endResetModel, so a listener already finds the new columns in place.
    if (first)
        emit ColumnsBuilt();
}

TNotificationTableModel::TRows TNotificationTableModel::FirstLoadedList() const
{
    return FFirst;
}

TNotificationEditor TNotificationTableModel::EditorOf(int Column) const
{
    if (FFirst.isEmpty() || Column < 0 || Column >= FColumns.size())
        return TNotificationEditor::None;
    // The first row stands for the whole column: its property decides the editor for the other
    // rows too.
    return NotificationEditorFor(*FFirst.first(), FColumns[Column]);
}

bool TNotificationTableModel::IsIPAccount(int Column) const
{
    return EditorOf(Column) == TNotificationEditor::IPAccounts;
}

TPropNotification *TNotificationTableModel::RowObject(int Row) const
{
    return Row >= 0 && Row < FFirst.size() ? FFirst[Row] : nullptr;
}

QList<TPropBase *> TNotificationTableModel::CurrentRows(int Row) const
{
    QList<TPropBase *> rows;
    if (!MayEdit() || !RowObject(Row))
        return rows;
    // Other lists may be shorter than the first; one without this row is passed over.
    for (const TRows &list : FLists)
        if (Row < list.size())
            rows.append(list[Row]);
    return rows;
}

QString TNotificationTableModel::HelpAddress(const QModelIndex &Index) const
{
    TPropNotification *row = RowObject(Index.row());
    if (!row || Index.column() >= FColumns.size())
        return QString();
    if (Index.column() == 0) {
        QString event = row->Event();
        // Spaces become underscores, so the event "Low Battery" is looked up as Low_Battery.
        event.replace(u' ', u'_');
        return EmbeddedHelpUrl(QStringLiteral("Tovra\\") + FHelpTopicPrefix + event);
    }
    return row->GetHelpUrl(FColumns[Index.column()]);
}

bool TNotificationTableModel::SelectCell(const QModelIndex &Index)
{
    TPropNotification *row = RowObject(Index.row());
    if (!row || Index.column() < 0 || Index.column() >= FColumns.size())
        return false;
    const int column = Index.column();
    // Only columns 1 to 4 carry marks. The mark is cleared before the right to edit is tested, so
    // a user who may only look clears it too; in a merged row, a clear mark is what lets Apply
    // copy the column.
    if (column >= 1 && column <= 4 && row->GetWarning(column)) {
        row->SetWarning(column, false);
        emit dataChanged(Index, Index, {WarningRole});
    }
    emit HelpRequested(HelpAddress(Index));
    if (!MayEdit() || EditorOf(column) == TNotificationEditor::None)
        return false;
    const QString &name = FColumns[column];
    if (row->IsReadOnly(name)) {
        // A read-only cell keeps its editor shut, except an IP account: that one is made writable
        // in the shown row and stays so until IPAccountsClosed.
        if (!IsIPAccount(column))
            return false;
        row->SetWritable(name);
    }
    return true;
}

void TNotificationTableModel::IPAccountsClosed(int Row)
{
    // Sets every IP-account column of the row read-only, whether or not SelectCell had made it
    // writable. A Row outside the first list changes nothing and only refreshes the view.
    if (TPropNotification *row = RowObject(Row))
        for (int column = 0; column < FColumns.size(); ++column)
            if (IsIPAccount(column))
                row->SetReadOnly(FColumns[column]);
    RowsChanged();
}

void TNotificationTableModel::RowsChanged()
{
    // An empty table has no valid corner cells to name in the signal.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int TNotificationTableModel::rowCount(const QModelIndex &parent) const
{
    // Table cells have no children, so Qt expects 0 for a valid parent.
    return parent.isValid() ? 0 : int(FFirst.size());
}

int TNotificationTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TNotificationTableModel::data(const QModelIndex &index, int role) const
{
    TPropNotification *row = RowObject(index.row());
    // An invalid index has row -1, for which RowObject gives null, so its column never reaches
    // FColumns.
    if (!row || index.column() >= FColumns.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return NotificationCellText(*row, FColumns[index.column()]);
    if (role == Qt::EditRole)
        return TextOf(*row, FColumns[index.column()]);
    if (role == WarningRole)
        return index.column() >= 1 && index.column() <= 4 && row->GetWarning(index.column());
    return QVariant();
}

QVariant TNotificationTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FTitles.size())
        return FTitles[section];
    return QVariant();
}

Qt::ItemFlags TNotificationTableModel::flags(const QModelIndex &index) const
{
    TPropNotification *row = RowObject(index.row());
    if (!row || index.column() >= FColumns.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // setData tests this flag as well, so right, editor and read-only state are decided here for
    // both the view and the write.
    if (MayEdit() && EditorOf(index.column()) != TNotificationEditor::None && !row->IsReadOnly(FColumns[index.column()]))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TNotificationTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString name = FColumns[index.column()];
    bool written = true;
    // Each row is tried on its own: with three lists, a failure in the second still leaves the
    // first and third written, and the answer is false.
    for (TPropBase *row : CurrentRows(index.row())) {
        try {
            row->SetPropText(name, value.toString());
        } catch (...) {
            written = false;
        }
    }
    // Sent after a failure too, because some of the rows may have taken the value.
    emit dataChanged(index, index);
    return written;
}

} // namespace qorv

#include "moc_NotificationTableModel.cpp"
