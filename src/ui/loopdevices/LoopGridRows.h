#pragma once
// The rows of one device tab's grid: one per address of the tab, the address first, then the model,
// device type and two message lines of the device configured there (empty rows where there is
// none). Model, device type and message lines are edited in place by users who may edit; an edit
// goes into the device, whose hooks apply the change rules.
#include "ui/loopdevices/LoopDeviceTabs.h"
#include "ui/loopdevices/LoopSelection.h"

#include <QAbstractTableModel>

namespace qorv {

class IProjectUser;
class TDefaultDevices;
class TPropDevice;
class TTovraPanel;

// The most characters of a message line.
inline constexpr int LoopGridLineLength = 20;

class TLoopGridRows : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { colAddr, colModel, colDeviceType, colLine1, colLine2, ColumnCount };
    // True on the rows whose address is selected in the tab.
    static constexpr int SelectedRole = Qt::UserRole + 1;

    TLoopGridRows(TTovraPanel &Panel, const TLoopTab &Tab, int TabNumber, const TLoopSelection &Selection,
                  const IProjectUser *User, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    int AddressOfRow(int Row) const { return FTab.First + Row; }
    int RowOfAddress(int Address) const { return Address - FTab.First; }
    TPropDevice *DeviceAtRow(int Row) const;
    // (value name, caption) of the values the property of the row's device may take.
    QList<QPair<QString, QString>> Choices(int Row, int Column) const;
    // Reads every row again; the selection colours follow.
    void Refresh();
    int TabNumber() const { return FTabNumber; }
    const TLoopTab &Tab() const { return FTab; }

private:
    static QString PropertyOf(int Column);

    TTovraPanel &FPanel;
    TLoopTab FTab;
    int FTabNumber;
    const TLoopSelection &FSelection;
    const IProjectUser *FUser;
};

// Texts that column Column of the grid of Tab needs room for, whatever devices the tab holds, so that
// the column is sized without reading its rows: the caption of every model and device type that the
// database or the enumerations name, and for the addresses the widest numbers (each digit repeated
// as many times as the tab's last address has digits). The message lines are free text of at most
// LoopGridLineLength characters: none.
QStringList LoopGridColumnTexts(const TDefaultDevices &Database, const TLoopTab &Tab, int Column);

} // namespace qorv
