#pragma once
// The loop device window ("Configuration"): per loop a grid with one row per address, models
// dragged from a list onto an address to add devices, rows selected to edit the devices in the
// window's own inspector and their notification rows in the docked grid, and devices moved or
// deleted. Every edit goes into the panel at once; there is no OK or Cancel. The rules are in
// TLoopDeviceEditor; this window shows them.
#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace qorv {

class IProjectUser;
class TFormEventNotification;
class TFormObjectInspector;
class TLoopDeviceEditor;
struct TLoopTab;
class TPropDevice;
class TTovraPanel;

class TFormConfig : public QDialog
{
    Q_OBJECT
public:
    // The MIME formats of a dragged model (its TDeviceModel ordinal) and of a dragged grid row (its
    // address), as decimal text.
    static const QString ModelMime;
    static const QString AddressMime;

    TFormConfig(TTovraPanel &Panel, const IProjectUser *User, QWidget *parent = nullptr);
    ~TFormConfig() override;

    // The open window, none while no window is open.
    static TFormConfig *Instance();
    // The panel is about to be freed: the window takes its hooks off the devices while they are
    // whole and closes; its end then touches none of them.
    void LetGoOfPanel();

    TLoopDeviceEditor &Editor() { return *FEditor; }
    QTabWidget *Pages() const { return FPages; }
    QTableView *Grid(int Tab) const;
    QListWidget *ModelList(int Tab) const;
    QSpinBox *Quantity(int Tab) const;
    TFormObjectInspector *Inspector() const { return FInspector; }
    TFormEventNotification *Notifications() const { return FNotifications; }
    QPushButton *ChangeAddressButton() const { return FChangeAddress; }
    QPushButton *AddDeviceButton() const { return FAddDevice; }
    QPushButton *SelectAllButton() const { return FSelectAll; }
    QPushButton *DeleteButton() const { return FDelete; }
    QLabel *TotalLabel() const { return FTotal; }
    QLabel *LoopLabel() const { return FLoopLabel; }
    int CurrentTab() const;

    // The number dialog for "C&hange Address": (top-left on screen, minimum, maximum, value in and
    // out); true after OK. Tests replace it.
    std::function<bool(QPoint At, int Minimum, int Maximum, int &Value)> AskAddress;

    // ---- What the window's events do (also called by tests) ----
    void SelectCell(int Row, bool Ctrl);
    // A drop on Row of the active grid: of a model from the list, or of the row From of the grid.
    // False when the drop is refused (user without the right, after a scroll, the title row).
    bool DropModel(int Row, int Model);
    bool DropRow(int From, int Row);
    bool AcceptsDrops() const;
    void AddDeviceClick();
    void SelectAllClick();
    void DeleteSelectedClick();
    void ChangeAddressClick();
    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();

signals:
    // A click on a model asks for its help page (the window's inspector shows it in its help pane).
    void ModelHelpRequested(const QString &Url);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

private:
    struct TTabControls;

    // Takes the window's hooks off the devices, which outlive it.
    void ReleaseDevices();
    // Around a step of the panel's history put back: the inspector and the notification grid let go
    // of the devices, then show the selected ones again (they may be new objects).
    void LetGoOfDevices();
    void ShowDevicesAgain();

    void BuildTab(int Tab);
    void FillModelLists();
    void SetReadOnly();
    void TabChanged(int Index);
    void RefreshGrid();
    void SizeColumns();
    // The widths the columns of a tab's grid need for their titles and every text they can show.
    std::array<int, 5> ColumnNeeds(const QTableView &Grid, const TLoopTab &Tab) const;
    void UpdateStatusBar();
    void ShowDevice(TPropDevice *Device, bool Alone);
    // The devices in the inspector and their rows in the notification grid; none: both empty.
    void ShowDevices(const std::vector<TPropDevice *> &Devices);
    void ClearNotifications();
    // The Properties pane's width follows what its inspector needs.
    void FitPropertyPages();
    void ModelClicked(int Tab);
    int RowAt(QTableView *View, QPoint Pos) const;
    TTabControls &Controls(int Tab) const;
    void SetCurrentRow(int Row);
    int CurrentRow() const;

    std::unique_ptr<TLoopDeviceEditor> FEditor;
    const IProjectUser *FUser;
    QTabWidget *FPages;
    std::unique_ptr<TTabControls> FTabs[4];
    TFormObjectInspector *FInspector = nullptr;
    TFormEventNotification *FNotifications;
    QWidget *FNotificationStrip;
    QTabWidget *FPropertyPages = nullptr;
    QPushButton *FChangeAddress, *FAddDevice, *FSelectAll, *FDelete, *FClose;
    QLabel *FTotal, *FLoopLabel;
    bool FReady = false; // every control is built and the models are alive
    bool FPanelGone = false; // the panel was freed under the window
    bool FSelecting = false;
    int FPressRow = -1;
    QPoint FPressPos;
};

// Creates the window for Panel, shows it maximised and modal, and releases it when it closes. The
// "Device Configuration" command calls this.
void ShowLoopDeviceWindow(TTovraPanel &Panel, const IProjectUser *User, QWidget *Parent = nullptr);

} // namespace qorv
