/*
 * Serves one tab's grid as a Qt table model that stores no device data: a row gives an address,
 * the address gives the panel's present device, and that device is asked for the value. Devices
 * can therefore come, go or move without the model being rebuilt. Edits go back the same way
 * through setData, which first asks flags whether the cell may change. The number of rows is fixed
 * by the tab, so Refresh only announces changed data. A separate function lists the texts that the
 * columns must have room for.
 */
#include "ui/loopdevices/LoopGridRows.h"

#include "foundation/Common.h"
#include "panels/DefaultDevices.h"
#include "panels/TovraPanel.h"
#include "properties/DeviceEnums.h"
#include "properties/EnumCaption.h"
#include "projects/ProjectUser.h"
#include "ui/Prompter.h"

#include <QSet>

#include <algorithm>

namespace qorv {

// The tab is copied; the panel, the selection and the user are only referred to and must outlive
// the model.
TLoopGridRows::TLoopGridRows(TTovraPanel &Panel, const TLoopTab &Tab, int TabNumber, const TLoopSelection &Selection,
                             const IProjectUser *User, QObject *parent)
    : QAbstractTableModel(parent), FPanel(Panel), FTab(Tab), FTabNumber(TabNumber), FSelection(Selection), FUser(User)
{
}

int TLoopGridRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, FTab.Count());
}

int TLoopGridRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

TPropDevice *TLoopGridRows::DeviceAtRow(int Row) const
{
    // A row outside the tab gives no device, so a caller may pass -1 for "no current row".
    if (Row < 0 || Row >= FTab.Count())
        return nullptr;
    return FPanel.Devices().DeviceByAddress(FTab.Loop, AddressOfRow(Row));
}

QString TLoopGridRows::PropertyOf(int Column)
{
    switch (Column) {
    case colModel:
        return QStringLiteral("Model");
    case colDeviceType:
        return QStringLiteral("Device_Type");
    case colLine1:
        return QStringLiteral("Message_Line_1");
    case colLine2:
        return QStringLiteral("Message_Line_2");
    default:
        return {};
    }
}

QVariant TLoopGridRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Answered before the column and the device are looked at, so a selected row is coloured over
    // its whole length, even when it is empty.
    if (role == SelectedRole)
        return FSelection.IsSelected(FTabNumber, AddressOfRow(index.row()));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.column() == colAddr)
        return AddressOfRow(index.row());
    TPropDevice *device = DeviceAtRow(index.row());
    if (!device)
        return QString();
    const QString name = PropertyOf(index.column());
    QString text;
    // A device that cannot be read shows an empty cell rather than stopping the paint.
    try {
        // The edit role keeps the plain value name, which the cell's editor looks up among its
        // choices; only the display role turns it into a caption.
        text = device->GetValueText(name);
        if (role == Qt::DisplayRole && index.column() == colModel)
            text = device->GetEnumCaption(name, text);
        else if (role == Qt::DisplayRole && index.column() == colDeviceType)
            text = TranslateText(device->GetEnumCaption(name, text));
    } catch (const std::exception &) {
        text.clear();
    }
    return text;
}

QVariant TLoopGridRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return AddressOfRow(section);
    static const char *const Titles[ColumnCount] = {"Addr", "Model", "Device Type", "Message Line 1", "Message Line 2"};
    return section >= 0 && section < ColumnCount ? TranslateText(QLatin1String(Titles[section])) : QString();
}

Qt::ItemFlags TLoopGridRows::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled | Qt::ItemIsDragEnabled;
    // The address column stays closed to editing, as an address changes only by moving the device.
    // Dragging and dropping stay allowed on the cells that return here.
    if (!index.isValid() || index.column() == colAddr || !MayChangeProject(FUser))
        return flags;
    TPropDevice *device = DeviceAtRow(index.row());
    if (!device || device->IsReadOnly(PropertyOf(index.column())))
        return flags;
    return flags | Qt::ItemIsEditable;
}

bool TLoopGridRows::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags grants editing only where a device exists, so the pointer fetched below needs no check
    // of its own.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    TPropDevice *device = DeviceAtRow(index.row());
    const bool ok = guarded(QString(), [&] { device->SetPropText(PropertyOf(index.column()), value.toString()); });
    // The whole row is announced whatever the result: an edit can change other properties through
    // the device's hooks, and a cell whose edit failed must show the device's value again.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return ok;
}

QList<QPair<QString, QString>> TLoopGridRows::Choices(int Row, int Column) const
{
    QList<QPair<QString, QString>> choices;
    TPropDevice *device = DeviceAtRow(Row);
    const QString name = PropertyOf(Column);
    const TPropInfo *info = device && !name.isEmpty() ? device->FindProperty(name) : nullptr;
    // Properties that are no enumeration, such as the message lines, have no choices, and neither
    // has a row without a device.
    if (!info || !info->Enum)
        return choices;
    for (int i = 0; i < info->Enum->Count(); ++i) {
        const QString value = info->Enum->Name(i);
        if (!device->IsEnumValueExcluded(name, value))
            choices.append({value, TranslateText(device->GetEnumCaption(name, value))});
    }
    return choices;
}

void TLoopGridRows::Refresh()
{
    // A tab without rows has no valid corner indexes to announce.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

QStringList LoopGridColumnTexts(const TDefaultDevices &Database, const TLoopTab &Tab, int Column)
{
    QStringList texts;
    switch (Column) {
    case TLoopGridRows::colAddr: {
        // A last address of 250 gives 000, 111 and so on to 999, so the font's widest digit is
        // covered. Taking the larger of the two ends also serves a tab whose Last is 0.
        const qsizetype digits = QString::number(std::max(Tab.First, Tab.Last)).size();
        for (char digit = '0'; digit <= '9'; ++digit)
            texts.append(QString(digits, QLatin1Char(digit)));
        break;
    }
    case TLoopGridRows::colModel:
        // A device is made from the prototype of an offered model, which names the offered models.
        for (const QString &name : Database.OfferedModelNames())
            texts.append(ShownEnumCaption(name));
        break;
    case TLoopGridRows::colDeviceType: {
        // Every device shares the database's type captions; a type without one shows its name.
        QSet<QString> captioned;
        for (const TEnumCaption &caption : Database.TypeCaptions()) {
            captioned.insert(caption.Value);
            texts.append(caption.Caption);
        }
        const TEnumInfo &types = EnumInfoOf<TDeviceTypes>();
        for (int i = 0; i < types.Count(); ++i)
            if (!captioned.contains(types.Name(i)))
                texts.append(types.Name(i));
        texts.removeDuplicates();
        for (QString &text : texts)
            text = TranslateText(ShownEnumCaption(text));
        break;
    }
    default:
        break;
    }
    // Different names can end in the same caption once translated, so duplicates are removed again
    // here.
    texts.removeDuplicates();
    return texts;
}

} // namespace qorv

#include "moc_LoopGridRows.cpp"
