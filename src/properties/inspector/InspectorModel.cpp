#include "properties/inspector/InspectorModel.h"

#include "foundation/Common.h"
#include "properties/PropBase.h"
#include "properties/inspector/InspectorCells.h"

#include <QPointer>

namespace qorv {

TInspectorModel::TInspectorModel(QObject *parent) : QAbstractTableModel(parent) {}

void TInspectorModel::SetObject(TPropBase *Object)
{
    FObject = Object;
    if (Object) {
        QPointer<TInspectorModel> self(this);
        Object->OnPropertyListChanged = [self](TPropBase *) {
            if (self)
                self->ListChanged();
        };
    }
    Reset();
}

QString TInspectorModel::PropertyName(int Row) const
{
    if (!FObject || Row < 0 || Row >= FRowCount || Row >= FObject->GetPropertyCount())
        return QString();
    return FObject->GetPropertyName(Row);
}

void TInspectorModel::Reset()
{
    beginResetModel();
    FRowCount = FObject ? FObject->GetPropertyCount() : 0;
    FDirty = false;
    endResetModel();
    emit RowsReset();
}

void TInspectorModel::ListChanged()
{
    FDirty = true;
    if (FResetPosted)
        return;
    FResetPosted = true;
    QMetaObject::invokeMethod(this, &TInspectorModel::PostedReset, Qt::QueuedConnection);
}

void TInspectorModel::PostedReset()
{
    FResetPosted = false;
    if (FDirty)
        Reset();
}

int TInspectorModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FRowCount;
}

int TInspectorModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TInspectorModel::data(const QModelIndex &index, int role) const
{
    // The views ask for every role of every cell they measure or paint: the others have nothing.
    const bool checkState = role == Qt::CheckStateRole && index.column() == ValueColumn;
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && !checkState)
        return QVariant();
    const QString name = PropertyName(index.row());
    if (name.isEmpty())
        return QVariant();
    try {
        // Assistive tools name the row with the value: a move between rows says which row it is.
        if (role == Qt::AccessibleTextRole)
            return AccessibleCellText(*FObject, name, index.column() == CaptionColumn);
        if (role == Qt::DisplayRole)
            return index.column() == CaptionColumn ? CaptionCellText(*FObject, name) : ValueCellText(*FObject, name);
        if (checkState && EditorKindOf(*FObject, name) == ekCheckBox)
            return CheckBoxCellChecked(*FObject, name) ? Qt::Checked : Qt::Unchecked;
    } catch (...) {
        // A row whose value cannot be read shows nothing.
    }
    return QVariant();
}

QVariant TInspectorModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section == CaptionColumn ? TranslateText(QStringLiteral("Property")) : TranslateText(QStringLiteral("Value"));
    const QString name = PropertyName(section);
    if (name.isEmpty())
        return QVariant();
    try {
        return CaptionCellText(*FObject, name).trimmed();
    } catch (...) {
        return QVariant();
    }
}

Qt::ItemFlags TInspectorModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A check box's value cell says so: assistive tools then report it checked or not. The cell's
    // clicks and keys stay the inspector's (setData takes no check state).
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() != ValueColumn)
        return flags;
    const QString name = PropertyName(index.row());
    try {
        if (!name.isEmpty() && EditorKindOf(*FObject, name) == ekCheckBox)
            return flags | Qt::ItemIsUserCheckable;
    } catch (...) {
        // A row whose editor cannot be told is no check box.
    }
    return flags;
}

} // namespace qorv

#include "moc_InspectorModel.cpp"
