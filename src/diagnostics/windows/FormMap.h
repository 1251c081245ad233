#pragma once
// The loop map window "Map": one loop of an addressable panel as the panel found it, each device
// coloured by how it compares with the project's device. From it the user opens the comparison of
// one device, accepts the whole loop, lists the mismatches and reads the mapping data again. Its
// rules live beside it (MapRules, MapActions).
#include "diagnostics/mapping/LoopMap.h"
#include "diagnostics/windows/MapActions.h"
#include "diagnostics/windows/MapServices.h"

#include <QDialog>

#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QWidget;

namespace qorv {

class IPrompter;
class TFormActualExpected;
class TImageList;
class TOrvelColorStringGrid;

class TFormMap : public QDialog
{
    Q_OBJECT
public:
    // Prompter: where the window's warnings and failures are told.
    TFormMap(IMapHost &Host, IMapSession &Session, IPrompter &Prompter, QWidget *parent = nullptr);
    ~TFormMap() override;

    void SetExpectedPanel(TTovraPanel *Panel);
    void SetActualPanel(TTovraPanel *Panel);

    // ---- The handlers, callable from tests as the user would trigger them ----
    // A cell selection; false when it was refused.
    bool GridMapSelectCell(int Col, int Row);
    // The comparison shown takes the keyboard (Return or a double-click on a cell).
    void FocusComparison();
    void AcceptAllClick();
    void MismatchesClick();
    void RetrieveDataClick();
    void LoopSelectionChange();
    void MatchByClick();
    void HelpClick();
    // The comparison window's dock request.
    void DockRequest(TFormActualExpected *Window, bool &Docked);
    // A mouse-up on the "Setting(s)" caption: the docked window floats again.
    void FloatComparison();
    // Recolours the cell of a short address (below 1 the current cell), writes the expected counts
    // and repaints.
    void RecolourCell(int ShortAddress);
    void RecolourAll();

    // The questions; a test may answer them.
    std::function<bool(const QString &Question)> AskYesNo;

    // ---- What tests reach ----
    const TMap *Map() const { return FMap.get(); }
    bool Mapped() const { return FMapped; }
    const TMapContext &Context() const { return FContext; }
    TOrvelColorStringGrid *GridMap() const { return FGrid; }
    QComboBox *cbLoopSelection() const { return FLoopSelection; }
    QGroupBox *rgMatchby() const { return FMatchBy; }
    QRadioButton *MatchByItem(int Index) const { return FMatchItems[Index]; }
    QWidget *pnlLegend() const { return FLegendPanel; }
    QWidget *pnlDock() const { return FDock; }
    QLabel *pnlDesc() const { return FDesc; }
    QLabel *StatusPanel(int Index) const { return FStatus[Index]; }
    QPushButton *btnAcceptAll() const { return FAcceptAll; }
    QPushButton *btnMismatches() const { return FMismatches; }
    QPushButton *btnRetrieveData() const { return FRetrieve; }
    QProgressBar *ProgressBar1() const { return FProgress; }
    TFormActualExpected *Comparison() const { return FCompare; }
    // The panels are about to be freed: the window closes and forgets them.
    void LetGoOfPanels();
    TMapDeviceEditor &DeviceEditor() { return FEditor; }

public:
    void done(int Result) override;

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // Takes the map's hooks off the panels' devices and shows their Coder1 again.
    void ReleasePanelHooks();
    // The comparison window shows no device and hides.
    void ForgetComparedDevices();
    void BuildWindow();
    QWidget *BuildLegendPanel();
    void FormShow();
    void RebuildMap();
    void SizeGrid();
    void FillCells();
    void ClearGrid();
    void ApplySecondAddressDefaultsToAll();
    // The three status panels from FirstPanel on: Side's total, detectors and modules.
    void WriteCounts(TTovraPanel *Panel, int FirstPanel, const QString &Side);
    void WriteActualCounts();
    void WriteExpectedCounts();
    void ColourCell(int Row, int Col);
    void OnMappingUploaded();
    void ReloadMap();
    TPropDevice *DeviceOfCell(const TMapObj &Cell) const;
    int SelectedLoop() const;
    void Guarded(const std::function<void()> &Step);

    IMapHost &FHost;
    IMapSession &FSession;
    IPrompter &FPrompter;
    TMapContext FContext;
    TMapDeviceEditor FEditor{FContext};
    std::unique_ptr<TMap> FMap;
    bool FMapped = false;
    bool FSerialEdition = false;
    bool FFilling = false;
    bool FShown = false;
    int FCol = 1;
    int FRow = 1;
    QRect FComparisonBounds;

    TFormActualExpected *FCompare = nullptr;
    TOrvelColorStringGrid *FGrid = nullptr;
    TImageList *FImages = nullptr;
    QWidget *FLegendPanel = nullptr;
    QComboBox *FLoopSelection = nullptr;
    QGroupBox *FMatchBy = nullptr;
    QRadioButton *FMatchItems[2] = {};
    QButtonGroup *FMatchGroup = nullptr;
    QPushButton *FAcceptAll = nullptr;
    QPushButton *FMismatches = nullptr;
    QPushButton *FRetrieve = nullptr;
    QPushButton *FHelp = nullptr;
    QPushButton *FClose = nullptr;
    QProgressBar *FProgress = nullptr;
    QStatusBar *FStatusBar = nullptr;
    QLabel *FStatus[6] = {};
    QWidget *FDock = nullptr;
    QLabel *FDesc = nullptr;
};

} // namespace qorv
