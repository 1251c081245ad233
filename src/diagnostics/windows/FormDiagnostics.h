#pragma once
// The diagnostics window: the live view of one addressable panel's loop controller. It shows the
// diagnostic documents the managers keep, follows new answers through the dispatcher while it is
// open, polls at half the rate for more than the status, and runs the diagnostics upload on request.
// Its rules live beside it (DiagnosticsRules, LoopStatusRules, DeviceFaultRules, DeviceHistoryRules).
#include "diagnostics/DiagnosticDispatcher.h"
#include "diagnostics/IDiagnostics.h"
#include "diagnostics/windows/DiagnosticsRules.h"
#include "diagnostics/windows/LoopStatusRules.h"
#include "panels/PanelBase.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QCategoryAxis;
class QChartView;
class QGroupBox;
class QLabel;
class QLineSeries;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QValueAxis;
class QWidget;

namespace qorv {

class IPrompter;
class TLomisALed;
class TTovraPanel;

class TFormDiagnostics : public QDialog, public IDiagnosticsView, private ILoopStatusView
{
    Q_OBJECT
public:
    // Prompter: where a failure is told. Dispatcher: the one that should refresh this window while
    // it is open (may be null).
    TFormDiagnostics(IDiagnosticsHost &Host, IDiagnosticsSession &Session, IPrompter &Prompter,
                     TDiagnosticDispatcher *Dispatcher, QWidget *parent = nullptr);
    ~TFormDiagnostics() override;

    // Binds the window to a panel: the managers' files follow it when its name differs from the last.
    void SetPanel(TTovraPanel *Panel);
    TTovraPanel *Panel() const { return FPanel; }

    // ---- Displays ----
    void InitializeDisplays();
    void ShowLoopProgress() override;
    void ShowLoopStatus();
    void ShowLoopStatusChanges() override;
    void ShowLoopStatusRefreshed(const QString &LastUpdateText) override;
    void LightNewDataLed() override;
    void ShowAnalogHistory();
    void ShowLatestAnalogSample() override;
    void ShowMappingErrors();
    void ShowMessageCounters();
    void ShowDeviceStatus();
    void RefreshDeviceHistory();

    // ---- Polling and the upload ----
    void StartFastPolling();
    void RestorePolling();
    // A refresh that ended without completing (failed, cancelled, or its window closed) leaves the
    // stored records and the diagnostics copy in memory as they were before it.
    void RevertUnfinishedRefresh();
    void StartDiagnosticsUpload();
    void OnDiagnosticsUploadDone();

    // ---- What the main window, the dispatcher and the tests reach ----
    QTabWidget *pcDiagnostics() const { return FPages; }
    QPushButton *btnConnect() const { return FConnect; }
    // What the main window's communication controls set here: the page control, Connect button and
    // the Refresh buttons of device status, mapping errors and message counters enabled together;
    // the Connect button's caption.
    void SetCommControls(bool Enabled, const QString &ConnectCaption);
    QPushButton *btnRefresh(int Index) const { return FRefreshButtons[size_t(Index)]; }
    QPushButton *btnHelp() const { return FHelp; }
    QLabel *lblCommStatusValue() const { return FCommStatus; }
    QLabel *lblRefreshRate() const { return FRefreshRate; }
    QLabel *lblLastUpdateLS_Value() const { return FLastUpdate[1]; }
    QWidget *pnlTop() const { return FTop; }
    QGroupBox *pnlLoop(int Loop) const { return FLoops[Loop - 1].Panel; }
    QProgressBar *Gauge(int Loop, int Index) const { return FLoops[Loop - 1].Bars[Index]; }
    QLabel *GaugeLabel(int Loop, int Index) const { return FLoops[Loop - 1].Values[Index]; }
    QTreeWidget *lvLoopStatus() const { return FLoopStatus; }
    QTreeWidget *lvMappingErrorLoop(int Loop) const { return FMappingErrors[Loop - 1]; }
    QGroupBox *pnlMapping(int Loop) const { return FMappingPanes[Loop - 1]; }
    QPlainTextEdit *memMappingErrorsDescription() const { return FMappingDescription; }
    QTreeWidget *lvMessageCounters() const { return FCounters; }
    QTreeWidget *lvDeviceStatus() const { return FDeviceStatus; }
    QLabel *lblFaultsTroublesValues() const { return FFaultCounters; }
    QTreeWidget *lvDevices() const { return FDevices; }
    QTreeWidget *lvDeviceHistory() const { return FDeviceHistory; }
    QTreeWidget *lvInternalTroublebits() const { return FTroubleBits; }
    QPlainTextEdit *memComments() const { return FComments; }
    QPushButton *btnClearHistory() const { return FClearHistory; }
    QPushButton *btnUpdateComments() const { return FUpdateComments; }
    QPushButton *btnShowHistory() const { return FShowHistory; }
    QLabel *DetailLabel(int Index) const { return FDetails[size_t(Index)]; }
    QLabel *AnalogValueLabel(int Chart) const { return FAnalogValues[size_t(Chart)]; }
    QLineSeries *AnalogSeries(int Chart) const { return FAnalogSeries[size_t(Chart)]; }
    QValueAxis *AnalogAxis(int Chart) const { return FAnalogAxes[size_t(Chart)]; }
    QCategoryAxis *AnalogTimeAxis(int Chart) const { return FAnalogXAxes[size_t(Chart)]; }
    QLineSeries *HistorySeries(int Chart) const { return FHistorySeries[size_t(Chart)]; }
    TLomisALed *Led(int Index) const { return FLeds[size_t(Index)]; }
    QTimer *ledTimer() const { return FLedTimer; }
    TDiagnosticsPage ActivePage() const;
    void SetActivePage(TDiagnosticsPage Page);
    bool PageTabVisible(TDiagnosticsPage Page) const;

    // The handlers, callable from tests as the user would trigger them.
    void ConnectClick();
    void HelpClick();
    void RefreshClick();
    void RefreshHistoryClick();
    void ClearAnalogClick();
    void ClearHistoryClick();
    void UpdateCommentsClick();
    void ShowHistoryClick();
    void DeviceStatusDoubleClick();
    void MappingErrorClick(int Loop);
    // The question of "Clear" (device history); a test may answer it.
    std::function<bool(const QString &Question)> AskYesNo;

    // The LEDs in order: comm status, loop progress, loop status, analog status, mapping errors,
    // message counters, device status.
    enum TLed { ledCommStatus, ledLoopProgress, ledLoopStatus, ledAnalogStatus, ledMappingErrors,
                ledMessageCounters, ledDeviceStatus };

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

public:
    void done(int Result) override;

private:
    struct TLoopPanel
    {
        QGroupBox *Panel = nullptr;
        std::array<QProgressBar *, 4> Bars{};
        std::array<QLabel *, 4> Captions{};
        std::array<QLabel *, 4> Values{};
    };

    // ILoopStatusView
    void AddRow(const TLoopStatusRow &Row) override;
    void RemoveRow(int Id) override;
    void ShowLoop2(bool Visible) override;
    void ShowLoopMappingProgress(bool Visible, int Loop) override;
    void ShowMappingArea(bool Visible) override;

    void BuildWindow();
    QWidget *BuildLoopStatusPage();
    QWidget *BuildDeviceFaultsPage();
    QWidget *BuildAnalogPage();
    QWidget *BuildMappingErrorsPage();
    QWidget *BuildCountersPage();
    QWidget *BuildDeviceHistoryPage();
    void FormShow();
    void FormClose();
    void Light(TLed Which);
    void AddAnalogSample(const IDiagnostics::IXMLAnalogStatusItemType &Item, bool Newest);
    // Labels the bottom axis of an analog chart with the times of the samples between Min and Max.
    void LabelTimeAxis(int Chart, double Min, double Max);
    static constexpr int TimeTickCount = 5;
    void FillDeviceList();
    void DeviceSelected();
    void HistoryRowSelected();
    void SaveHistory() const;
    TTovraPanel *RatePanel() const;
    bool CurrentPanelOnComPort() const;
    // Runs a handler; a failure is told through the prompter instead of the event loop.
    void Guarded(const std::function<void()> &Step);

    IDiagnosticsHost &FHost;
    IPrompter &FPrompter;
    IDiagnosticsSession &FSession;
    TDiagnosticDispatcher *FDispatcher;
    TDiagnosticsPolling FPolling;
    TLoopStatusDisplay FLoopStatusDisplay;
    TTovraPanel *FPanel = nullptr;
    bool FHasPanel = false;
    bool FShown = false;
    bool FClosed = false;
    // A diagnostics upload has cleared the records in memory and not yet completed; the diagnostics
    // copy's documents as they were when it started.
    bool FUploadPending = false;
    std::optional<TDocumentTexts> FCopyBefore;
    double FAnalogSampleCounter = 0;
    std::array<TAnalogTrace, 3> FTraces;
    std::vector<IDiagnostics::IXMLDeviceStatusType> FDeviceElements; // by the lvDevices row's index

    QTabWidget *FPages = nullptr;
    std::array<QWidget *, 6> FPageWidgets{};
    QLabel *FCommStatus = nullptr;
    QLabel *FRefreshRate = nullptr;
    QPushButton *FConnect = nullptr;
    QPushButton *FHelp = nullptr;
    std::array<TLomisALed *, 7> FLeds{};
    QTimer *FLedTimer = nullptr;
    // "Last Update:" values: loop progress, loop status, analog, mapping errors, counters, device
    // status, device history's own is DetailLabel(10).
    std::array<QLabel *, 6> FLastUpdate{};

    QWidget *FTop = nullptr;
    std::array<TLoopPanel, 2> FLoops;
    QTreeWidget *FLoopStatus = nullptr;
    QPushButton *FShowHistory = nullptr;

    std::array<QLabel *, 3> FAnalogValues{};
    std::array<QChartView *, 3> FAnalogViews{};
    std::array<QLineSeries *, 3> FAnalogSeries{};
    std::array<QValueAxis *, 3> FAnalogAxes{};
    std::array<QCategoryAxis *, 3> FAnalogXAxes{};

    std::array<QGroupBox *, 2> FMappingPanes{};
    std::array<QTreeWidget *, 2> FMappingErrors{};
    QPlainTextEdit *FMappingDescription = nullptr;
    std::array<QPushButton *, 3> FRefreshButtons{}; // device faults, mapping errors, counters
    QTreeWidget *FCounters = nullptr;

    QTreeWidget *FDeviceStatus = nullptr;
    QLabel *FFaultCounters = nullptr;

    QTreeWidget *FDevices = nullptr;
    QTreeWidget *FDeviceHistory = nullptr;
    QTreeWidget *FTroubleBits = nullptr;
    QPlainTextEdit *FTroubleDescription = nullptr;
    QPlainTextEdit *FComments = nullptr;
    QPushButton *FUpdateComments = nullptr;
    QPushButton *FClearHistory = nullptr;
    QPushButton *FRefreshHistory = nullptr;
    std::array<QLabel *, 12> FDetails{};
    std::array<QLineSeries *, 3> FHistorySeries{};
};

// The open diagnostics window, null while none exists.
extern QPointer<TFormDiagnostics> FormDiagnostics;

// Sets the open window's communication status line; nothing while none is open.
void ShowDiagnosticsCommStatus(const QString &Text);

// The device-list row the "Device History" page's Refresh selects again; -1 for none. It outlives
// the window.
extern int SelectedDeviceIndex;

} // namespace qorv
