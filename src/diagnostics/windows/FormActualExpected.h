#pragma once
// The comparison window "Actual vs Expected Data": one loop device as the panel reported it
// (read-only) beside the project's device (edited in place), with a description column coloured
// where they differ. "Accept Actual" takes the panel's data into the project; "Select Expected" lets
// the user pick which project device it is. The loop map window owns it and may dock it.
#include "diagnostics/windows/ActualExpectedRules.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace qorv {

struct TMapContext;
class TFormSelectExpected;
class TFormWebHelp;
class TMapDeviceEditor;
class TPropBaseEditor;
class TPropDatePicker;
class TPropEnumEditor;
class TPropPhoneEditor;
class TPropTimePicker;
class TPropDevice;
class IPrompter;
class TTovraPanel;

class TFormActualExpected : public QDialog
{
    Q_OBJECT
public:
    // Context: the map window's panels, loop, match rule, releasing list and recolour callback.
    // Prompter and ErrorCaption: where and under which caption a failure is told (the map's).
    TFormActualExpected(TMapContext &Context, IPrompter &Prompter, const QString &ErrorCaption,
                        QWidget *parent = nullptr);
    ~TFormActualExpected() override;

    void SetExpectedPanel(TTovraPanel *Panel);
    void SetActualPanel(TTovraPanel *Panel);
    void SetLoop(int Loop);
    void SetMatchByAddress(bool ByAddress);
    void SetActualDevice(TPropDevice *Device);
    void SetExpectedDevice(TPropDevice *Device);
    TPropDevice *ActualDevice() const { return FActual; }
    TPropDevice *ExpectedDevice() const { return FExpected; }

    // The map window's handlers: its device-edit handler and its dock request.
    TMapDeviceEditor *EditHandler = nullptr;
    std::function<void(TFormActualExpected *Window, bool &Docked)> DockRequest;
    // Runs the select-expected window modally; true for OK. A test may answer it.
    std::function<bool(TFormSelectExpected &Window)> RunSelectExpected;

    bool Docked() const { return FDocked; }
    void SetDocked(bool Docked) { FDocked = Docked; }

    // The handlers, callable from tests as the user would trigger them.
    void AcceptActualClick();
    void SelectExpectedClick();
    void HelpClick();
    // A click on a value cell (Side 1 actual, 2 expected): a check-box row takes the other value.
    void ValueCellClick(int Side, int Row);
    // Fills the three columns again from the two devices.
    void RefreshRows();

    int RowCount() const;
    QString PropertyAt(int Row) const;
    QTableWidget *DrawGridPropDesc() const { return FGrids[0]; }
    QTableWidget *DrawGridActualValue() const { return FGrids[1]; }
    QTableWidget *DrawGridExpectedValue() const { return FGrids[2]; }
    QScrollBar *ScrollBar() const { return FScroll; }
    QPushButton *btnAcceptActual() const { return FAcceptActual; }
    QPushButton *btnSelectExpected() const { return FSelectExpected; }
    // The in-place editor open over the expected column, or none.
    QWidget *OpenEditor() const { return FOpenEditor; }

signals:
    // Help asked for a help context (11 for this window).
    void HelpRequested(int Context);

protected:
    void moveEvent(QMoveEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;

private:
    void BuildWindow();
    void SetRow(int Row);
    void HideEditors();
    void CommitEditor();
    void PlaceEditor();
    void DecideScrollBar();
    void Repaint();
    void BindRefresh(TPropDevice *Device);
    void Guarded(const std::function<void()> &Step);

    TMapContext &FContext;
    IPrompter &FPrompter;
    const QString FErrorCaption;
    TPropDevice *FActual = nullptr;
    TPropDevice *FExpected = nullptr;
    bool FDocked = false;
    bool FSyncing = false;
    bool FRefreshing = false;
    bool FRefreshPending = false;
    bool FTracksMoves = false;
    QTableWidget *FGrids[3] = {};
    QLabel *FTitles[3] = {};
    QScrollBar *FScroll = nullptr;
    QPushButton *FAcceptActual = nullptr;
    QPushButton *FSelectExpected = nullptr;
    QPushButton *FHelp = nullptr;
    QWidget *FButtons = nullptr;
    TFormWebHelp *FHelpPane = nullptr;
    // One in-place editor of each kind, placed over the selected expected cell.
    TPropBaseEditor *FTextEditor = nullptr;
    TPropBaseEditor *FIntegerEditor = nullptr;
    TPropBaseEditor *FHexEditor = nullptr;
    TPropBaseEditor *FCIDEditor = nullptr;
    TPropBaseEditor *FMemoEditor = nullptr;
    TPropEnumEditor *FEnumEditor = nullptr;
    TPropPhoneEditor *FPhoneEditor = nullptr;
    TPropDatePicker *FDatePicker = nullptr;
    TPropTimePicker *FTimePicker = nullptr;
    QPointer<QWidget> FOpenEditor;
};

} // namespace qorv
