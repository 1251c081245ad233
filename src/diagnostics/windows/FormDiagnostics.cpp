/*
 * Drives the modal diagnostics window: six pages that show what the status managers and the device
 * history document hold. SetPanel points the managers at the panel's files, and the first show
 * registers the window as the dispatcher's view, fills the pages and speeds up polling; FormClose
 * undoes this and saves. Live updates arrive through the Show methods, which read a manager's
 * document and fill the widgets. A refresh clears two managers and uploads again, ending in
 * OnDiagnosticsUploadDone or in RevertUnfinishedRefresh, with FUploadPending telling which is
 * still due. Rows refer to device history elements by an index stored in the row, since the user
 * may sort the lists.
 */
#include "diagnostics/windows/FormDiagnostics.h"

#include "diagnostics/AnalogStatus.h"
#include "diagnostics/DeviceStatusUnit.h"
#include "diagnostics/DiagnosticsRegistry.h"
#include "diagnostics/LoopProgress.h"
#include "diagnostics/MappingError.h"
#include "diagnostics/MessageCounter.h"
#include "diagnostics/PanelStatus.h"
#include "diagnostics/windows/DeviceFaultRules.h"
#include "diagnostics/windows/DeviceHistoryRules.h"
#include "diagnostics/windows/FormLoopStatusHistory.h"
#include "diagnostics/windows/ListViewHelpers.h"
#include "diagnostics/windows/RuleHelpers.h"
#include "diagnostics/windows/StatusIcons.h"
#include "foundation/Common.h"
#include "foundation/IPrompter.h"
#include "foundation/TovraFiles.h"
#include "foundation/UsFormat.h"
#include "foundation/controls/HelpKey.h"
#include "foundation/controls/LomisALed.h"
#include "panels/PropDevice.h"
#include "panels/TovraPanel.h"
#include "properties/PropTovraPanel.h"

#include <utility>

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QScrollArea>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace qorv {

// Set by the constructor and read by ShowDiagnosticsCommStatus. As a QPointer it becomes null when
// the window is destroyed, so nothing has to reset it.
QPointer<TFormDiagnostics> FormDiagnostics;
// The device row to select again after a refresh, or -1 for none. RefreshHistoryClick notes it
// before the upload and RefreshDeviceHistory uses it once the list is rebuilt.
int SelectedDeviceIndex = -1;

// Callable at any time: without an open window the text is dropped.
void ShowDiagnosticsCommStatus(const QString &Text)
{
    if (FormDiagnostics)
        FormDiagnostics->lblCommStatusValue()->setText(Text);
}

namespace {

// Plain Qt::UserRole already holds description texts in the mapping error and trouble bit lists,
// so these roles are kept apart from it.
constexpr int ElementRole = Qt::UserRole + 10; // the row's index into the window's elements
constexpr int SerialRole = Qt::UserRole + 11;   // fault rows: the device's serial number
constexpr int IdRole = Qt::UserRole + 12;       // loop-status rows: the bit's ID

constexpr const char *ZoomHint = "Create rectangle to zoom. Double click to unzoom";
constexpr const char *ComPortHint = "Set the \"RS232 QORV Enable\" option on the panel before communicating";
// The first upper ends of the three analog axes, in the order of the charts: AC voltage, battery
// voltage, charge current.
constexpr std::array<double, 3> AnalogDesignMaximum{260, 40, 726};

// A chart whose rectangle zoom a double click undoes.
class TZoomChartView : public QChartView
{
public:
    using QChartView::QChartView;

protected:
    void mouseDoubleClickEvent(QMouseEvent *Event) override
    {
        chart()->zoomReset();
        QChartView::mouseDoubleClickEvent(Event);
    }
};

// A list of rows with its columns; Name is what assistive tools call it.
QTreeWidget *ReportList(QWidget *Parent, const QString &Name, const QStringList &Columns, const QList<int> &Widths)
{
    auto *list = new QTreeWidget(Parent);
    list->setAccessibleName(Name);
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(Columns);
    // A width of 0 leaves the column at Qt's default width; setting 0 would collapse it.
    for (int i = 0; i < Widths.size(); ++i)
        if (Widths[i] > 0)
            list->setColumnWidth(i, Widths[i]);
    return list;
}

// A click on a header sorts the rows in place. From then on a row's position says nothing about
// the data behind it, which is why rows carry an index, a serial number or an ID in a data role.
void MakeSortable(QTreeWidget *List)
{
    List->header()->setSectionsClickable(true);
    QObject::connect(List->header(), &QHeaderView::sectionClicked, List,
                     [List](int column) { SortListViewByColumn(column, List); });
}

// Stretches Column of List over the rest of its width whenever the list is resized.
class TStretcher : public QObject
{
public:
    // The list is the parent and deletes the stretcher, so callers create one and keep no pointer.
    // The viewport is watched rather than the list, as its width is what the columns share.
    TStretcher(QTreeWidget *List, int Column, int MinWidth)
        : QObject(List), FList(List), FColumn(Column), FMin(MinWidth)
    {
        List->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Resize)
            StretchListColumn(FColumn, FMin, FList);
        // The event is observed, not consumed: the viewport still has to handle its own resize.
        return false;
    }

private:
    QTreeWidget *FList;
    int FColumn;
    int FMin;
};

QProgressBar *LimeGauge(QWidget *Parent)
{
    auto *bar = new QProgressBar(Parent);
    bar->setTextVisible(false);
    // A range of 0 to 0 would show Qt's busy animation. The maximum of 1 on the next line turns it
    // into an empty gauge.
    bar->setRange(0, 0);
    bar->setMaximum(1);
    bar->setValue(0);
    bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: lime; }"));
    return bar;
}

void SetGauge(QProgressBar *Bar, QLabel *Label, const TGauge &Gauge)
{
    // An empty gauge for 0/0: a zero maximum would make the bar busy.
    Bar->setMaximum(qMax(Gauge.Maximum, 1));
    // The position is kept inside the bar's range: 12 of 10 shows as 10. For 3 of 0 the maximum
    // becomes 1 and the value 1, which the test below sets back to 0. The label keeps the text it
    // was given in either case.
    Bar->setValue(qBound(0, Gauge.Position, qMax(Gauge.Maximum, 1)));
    if (Gauge.Maximum == 0)
        Bar->setValue(0);
    Label->setText(Gauge.Label);
}

QLabel *Caption(const QString &Text, QWidget *Parent) { return new QLabel(Text, Parent); }

QString LastUpdateText(const QString &Text) { return FloatDateTextToDateTimeText(Text); }

QTreeWidgetItem *AddItem(QTreeWidget *List, const QString &Caption, const QStringList &SubItems, int ImageIndex)
{
    auto *item = new QTreeWidgetItem(List, QStringList{Caption} + SubItems);
    item->setIcon(0, StatusIcon(ImageIndex));
    return item;
}

} // namespace

TFormDiagnostics::TFormDiagnostics(IDiagnosticsHost &Host, IDiagnosticsSession &Session, IPrompter &Prompter,
                                   TDiagnosticDispatcher *Dispatcher, QWidget *parent)
    : QDialog(parent), FHost(Host), FPrompter(Prompter), FSession(Session), FDispatcher(Dispatcher), FPolling(Session),
      FLoopStatusDisplay(*this)
{
    setWindowTitle(QStringLiteral("Diagnostics"));
    setMinimumSize(640, 480);
    // A replaceable question, used before the history is deleted. Closing the box without an
    // answer counts as No.
    AskYesNo = [this](const QString &Question) {
        return QMessageBox::information(this, windowTitle(), Question, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    BuildWindow();
    // Set after the widgets exist, because ShowDiagnosticsCommStatus goes straight to the status
    // label.
    FormDiagnostics = this;
}

// Covers a window destroyed without passing through done. The view is cleared only while it is
// still this window, so another window's registration survives.
TFormDiagnostics::~TFormDiagnostics()
{
    if (FDispatcher && FDispatcher->View() == this)
        FDispatcher->SetView(nullptr);
}

// Runs a handler's step and shows an exception under the window's title, since one must not escape
// from a slot into Qt's event loop. What follows the failing statement within the step is skipped.
void TFormDiagnostics::Guarded(const std::function<void()> &Step)
{
    try {
        Step();
    } catch (const std::exception &e) {
        FPrompter.Error(windowTitle(), QString::fromStdString(e.what()));
    }
}

// ---------------------------------------------------------------------------------------------
// Building

void TFormDiagnostics::BuildWindow()
{
    const char *hints[] = {"New data received",         "Refresh on loop progress",   "Refresh on loop status",
                           "Refresh on analog status",  "Refresh on mapping errors",  "Refresh on message counters",
                           "Refresh on device status"};
    // The lamps are made before the pages, because the page builders put them into their layouts.
    // Lamps and hints are matched by index, so the hints must stay in the order of TLed.
    for (size_t i = 0; i < FLeds.size(); ++i) {
        FLeds[i] = new TLomisALed(this);
        FLeds[i]->SetBlink(false);
        FLeds[i]->SetBordered(false);
        FLeds[i]->setToolTip(QString::fromLatin1(hints[i]));
    }
    FLedTimer = new QTimer(this);
    FLedTimer->setInterval(1000);
    // A single timer puts out the whole row of lamps once a second. Light does not restart it, so
    // a lamp lit 300 milliseconds before a tick glows for just those 300.
    connect(FLedTimer, &QTimer::timeout, this, [this] {
        for (TLomisALed *led : FLeds)
            led->SetValue(false);
    });
    FLedTimer->start();

    FPages = new QTabWidget(this);
    // The builders run in the order written, which is also the order of the tabs. TDiagnosticsPage
    // values are cast to tab indexes and back, so this list, the captions and the enumeration have
    // to agree.
    FPageWidgets = {BuildLoopStatusPage(), BuildDeviceFaultsPage(), BuildAnalogPage(),
                    BuildMappingErrorsPage(), BuildCountersPage(), BuildDeviceHistoryPage()};
    const char *captions[] = {"Loop Status", "Device Faults", "Analog Status", "Mapping Errors", "Advanced Counters",
                              "Device History"};
    for (size_t i = 0; i < FPageWidgets.size(); ++i)
        FPages->addTab(FPageWidgets[i], QString::fromLatin1(captions[i]));
    // The device list is rebuilt each time its page comes up, so it shows history that
    // ShowDeviceStatus has written meanwhile. DeviceStatusDoubleClick counts on this.
    connect(FPages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == int(TDiagnosticsPage::DeviceHistory))
            Guarded([this] { FillDeviceList(); });
    });

    // The status has a row of its own, as wide as the window, and wraps a text longer than that:
    // its texts grow with loop and device numbers. The refresh rate stands beside the buttons.
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnlCommStatus"));
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    auto *statusRow = new QHBoxLayout;
    FCommStatus = new QLabel(QStringLiteral("N/A"), strip);
    FCommStatus->setWordWrap(true);
    statusRow->addWidget(Caption(QStringLiteral("Comm Status:"), strip));
    statusRow->addWidget(FCommStatus, 1);
    statusRow->addWidget(FLeds[ledCommStatus]);
    auto *buttonRow = new QHBoxLayout;
    FRefreshRate = new QLabel(QStringLiteral("(Refresh rate) "), strip);
    buttonRow->addWidget(FRefreshRate);
    buttonRow->addStretch(1);
    FConnect = new QPushButton(QStringLiteral("Connect"), strip);
    // With mouse tracking, move events arrive without a pressed button. The event filter needs
    // them to show the hint at once.
    FConnect->setMouseTracking(true);
    FConnect->installEventFilter(this);
    FHelp = new QPushButton(QStringLiteral("&Help"), strip);
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, strip);
    // Return belongs to the lists (a device fault row opens its history); Escape closes.
    close->button(QDialogButtonBox::Close)->setAutoDefault(false);
    buttonRow->addWidget(FConnect);
    buttonRow->addWidget(FHelp);
    buttonRow->addWidget(close);
    stripLayout->addLayout(statusRow);
    stripLayout->addLayout(buttonRow);
    connect(FConnect, &QPushButton::clicked, this, [this] { Guarded([this] { ConnectClick(); }); });
    connect(FHelp, &QPushButton::clicked, this, [this] { Guarded([this] { HelpClick(); }); });
    BindHelpKey(*FHelp);
    // Close goes through reject and so ends in done, where the window's clean-up runs.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FPages, 1);
    layout->addWidget(strip);
}

QWidget *TFormDiagnostics::BuildLoopStatusPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    FTop = new QWidget(page);
    // A height for the two gauges of each loop that show at first. ShowMappingArea raises it to
    // 140 when the mapping gauges join them.
    FTop->setFixedHeight(95);
    auto *topLayout = new QHBoxLayout(FTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    const char *gauges[] = {"Communicating", "Device Information", "Mapping", "Checking EOL"};
    for (int loop = 0; loop < 2; ++loop) {
        TLoopPanel &panel = FLoops[size_t(loop)];
        panel.Panel = new QGroupBox(loop == 0 ? QStringLiteral("LOOP 1") : QStringLiteral("LOOP 2"), FTop);
        auto *grid = new QGridLayout(panel.Panel);
        grid->setVerticalSpacing(2);
        for (int g = 0; g < 4; ++g) {
            panel.Captions[size_t(g)] = Caption(QString::fromLatin1(gauges[g]), panel.Panel);
            panel.Bars[size_t(g)] = LimeGauge(panel.Panel);
            panel.Values[size_t(g)] = Caption(QStringLiteral("000/000"), panel.Panel);
            grid->addWidget(panel.Captions[size_t(g)], g, 0);
            grid->addWidget(panel.Bars[size_t(g)], g, 1);
            grid->addWidget(panel.Values[size_t(g)], g, 2);
        }
        grid->addWidget(Caption(QStringLiteral("Actual/Expected Devices"), panel.Panel), 4, 1);
        if (loop == 0)
            grid->addWidget(FLeds[ledLoopProgress], 4, 2);
        topLayout->addWidget(panel.Panel);
        // Hides the Mapping and Checking EOL gauges to begin with. The mapping error panes are not
        // built yet at this point, which is why the called method tests for them.
        ShowLoopMappingProgress(false, loop + 1);
    }
    // The second loop's panel stays hidden until ShowLoop2 is called.
    FLoops[1].Panel->setVisible(false);
    layout->addWidget(FTop);

    auto *progressDate = new QHBoxLayout;
    FLastUpdate[0] = Caption(QStringLiteral(" N/A"), page);
    progressDate->addWidget(Caption(QStringLiteral("Last Update:"), page));
    progressDate->addWidget(FLastUpdate[0], 1);
    layout->addLayout(progressDate);

    auto *status = new QGroupBox(QStringLiteral("STATUS"), page);
    auto *statusLayout = new QVBoxLayout(status);
    auto *statusDate = new QHBoxLayout;
    FLastUpdate[1] = Caption(QStringLiteral("N/A"), status);
    statusDate->addWidget(Caption(QStringLiteral("Last Update:"), status));
    statusDate->addWidget(FLastUpdate[1], 1);
    statusDate->addWidget(FLeds[ledLoopStatus]);
    statusLayout->addLayout(statusDate);
    FLoopStatus = ReportList(status, QStringLiteral("Loop Status"), {QStringLiteral("Type"), QStringLiteral("Loop"), QStringLiteral("Description"),
                                      TimeColumnCaption()},
                             {85, 75, 305, 300});
    FLoopStatus->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    MakeSortable(FLoopStatus);
    // Column 2 is the description: it takes the width the other columns leave, with 100 as its
    // minimum.
    new TStretcher(FLoopStatus, 2, 100);
    statusLayout->addWidget(FLoopStatus, 1);
    FShowHistory = new QPushButton(QStringLiteral("&Show History"), status);
    connect(FShowHistory, &QPushButton::clicked, this, [this] { Guarded([this] { ShowHistoryClick(); }); });
    statusLayout->addWidget(FShowHistory, 0, Qt::AlignRight);
    layout->addWidget(status, 1);
    return page;
}

QWidget *TFormDiagnostics::BuildDeviceFaultsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *head = new QHBoxLayout;
    FFaultCounters = Caption(QStringLiteral("0/0/0"), page);
    FLastUpdate[5] = Caption(QStringLiteral("N/A"), page);
    FRefreshButtons[0] = new QPushButton(QStringLiteral("&Refresh"), page);
    head->addWidget(Caption(QStringLiteral("Device Faults"), page));
    head->addWidget(Caption(QStringLiteral("Total/Faults/Warnings"), page));
    head->addWidget(FFaultCounters);
    head->addWidget(Caption(QStringLiteral("Last Update:"), page));
    head->addWidget(FLastUpdate[5], 1);
    head->addWidget(FLeds[ledDeviceStatus]);
    head->addWidget(FRefreshButtons[0]);
    layout->addLayout(head);
    FDeviceStatus = ReportList(page, QStringLiteral("Device Status"), DeviceFaultColumns(),
                               {75, 135, 85, 160, 160, 75, 85, 120, 120, 100, 150, 85, 85, 125});
    MakeSortable(FDeviceStatus);
    new TStretcher(FDeviceStatus, 1, 100);
    // A double click or Return on a row: the keyboard reaches the device's history too.
    connect(FDeviceStatus, &QTreeWidget::itemActivated, this,
            [this] { Guarded([this] { DeviceStatusDoubleClick(); }); });
    layout->addWidget(FDeviceStatus, 1);
    connect(FRefreshButtons[0], &QPushButton::clicked, this, [this] { Guarded([this] { RefreshClick(); }); });
    return page;
}

QWidget *TFormDiagnostics::BuildAnalogPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const char *titles[] = {"AC Voltage", "Battery Voltage", "Charge Current"};
    const char *units[] = {"Volt", "Volt", "mA"};
    const char *axes[] = {"Voltage(V)", "Voltage(V)", "Current(mA)"};
    // One turn builds one chart. The index i links the titles, units, axis texts, series, traces
    // and axes, so 0 is AC voltage, 1 battery voltage and 2 charge current throughout the window.
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QWidget(page);
        auto *panelLayout = new QVBoxLayout(panel);
        auto *head = new QHBoxLayout;
        FAnalogValues[size_t(i)] = Caption(QStringLiteral("0"), panel);
        head->addWidget(Caption(QString::fromLatin1(titles[i]), panel));
        head->addWidget(FAnalogValues[size_t(i)]);
        head->addWidget(Caption(QString::fromLatin1(units[i]), panel));
        head->addStretch(1);
        if (i == 0)
            head->addWidget(FLeds[ledAnalogStatus]);
        panelLayout->addLayout(head);

        auto *chart = new QChart;
        chart->legend()->hide();
        auto *series = new QLineSeries(chart);
        chart->addSeries(series);
        // The samples' times label the bottom axis, at sample positions, whatever part is zoomed.
        auto *x = new QCategoryAxis(chart);
        x->setTitleText(AnalogTimeAxisTitle());
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        auto *y = new QValueAxis(chart);
        y->setTitleText(QString::fromLatin1(axes[i]));
        y->setRange(0, AnalogDesignMaximum[size_t(i)]);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
        auto *view = new TZoomChartView(chart, panel);
        view->setAccessibleName(QString::fromLatin1(titles[i]));
        view->setRubberBand(QChartView::RectangleRubberBand);
        panelLayout->addWidget(view, 1);
        FAnalogViews[size_t(i)] = view;
        FAnalogSeries[size_t(i)] = series;
        FAnalogAxes[size_t(i)] = y;
        FAnalogXAxes[size_t(i)] = x;
        // Zooming and resetting change the range too, and the time labels are then chosen anew for
        // the part in view.
        connect(x, &QValueAxis::rangeChanged, this, [this, i](qreal Min, qreal Max) { LabelTimeAxis(i, Min, Max); });
        // The sample's time shows while the pointer rests on its point.
        connect(series, &QLineSeries::hovered, view, [this, i, view](const QPointF &Point, bool State) {
            if (!State)
                return;
            const TAnalogTrace &trace = FTraces[size_t(i)];
            if (trace.Points().isEmpty())
                return;
            const double first = trace.Points().first().x();
            // The samples lie one unit apart, so the distance from the first point is the index of
            // the label. With a trace that starts at 100, a pointer at 103.4 gives 3, the fourth
            // sample. The bounds catch a point past either end.
            const int index = qBound(0, int(std::lround(Point.x() - first)), int(trace.Labels().size()) - 1);
            QToolTip::showText(QCursor::pos(), trace.Labels()[index], view);
        });
        // Places the charts at (0,0), (0,1) and (1,0). The fourth cell, (1,1), is left for the
        // date and the Clear button.
        grid->addWidget(panel, i / 2, i % 2);
    }
    auto *corner = new QWidget(page);
    auto *cornerLayout = new QVBoxLayout(corner);
    auto *date = new QHBoxLayout;
    FLastUpdate[2] = Caption(QStringLiteral("N/A"), corner);
    date->addWidget(Caption(QStringLiteral("Last Update:"), corner));
    date->addWidget(FLastUpdate[2], 1);
    cornerLayout->addLayout(date);
    cornerLayout->addStretch(1);
    auto *clear = new QPushButton(QStringLiteral("&Clear"), corner);
    connect(clear, &QPushButton::clicked, this, [this] { Guarded([this] { ClearAnalogClick(); }); });
    cornerLayout->addWidget(clear, 0, Qt::AlignRight);
    grid->addWidget(corner, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *TFormDiagnostics::BuildMappingErrorsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *panes = new QHBoxLayout;
    for (int loop = 0; loop < 2; ++loop) {
        FMappingPanes[size_t(loop)] = new QGroupBox(loop == 0 ? QStringLiteral("LOOP 1") : QStringLiteral("LOOP 2"), page);
        auto *paneLayout = new QVBoxLayout(FMappingPanes[size_t(loop)]);
        if (loop == 0)
            paneLayout->addWidget(FLeds[ledMappingErrors], 0, Qt::AlignRight);
        FMappingErrors[size_t(loop)] = ReportList(FMappingPanes[size_t(loop)], FMappingPanes[size_t(loop)]->title() + QStringLiteral(" Map Error History"),
                                                  {QStringLiteral("Map Error History")}, {293});
        paneLayout->addWidget(FMappingErrors[size_t(loop)]);
        // A row chosen by the arrows is described as one clicked is.
        const auto describe = [this, loop] { Guarded([this, loop] { MappingErrorClick(loop + 1); }); };
        // Both signals are needed: the loops share one description box, so a click on a row
        // already selected in this list must bring its text back after the other list has replaced
        // it. The selection itself does not change then.
        connect(FMappingErrors[size_t(loop)], &QTreeWidget::itemClicked, this, describe);
        connect(FMappingErrors[size_t(loop)], &QTreeWidget::itemSelectionChanged, this, describe);
        panes->addWidget(FMappingPanes[size_t(loop)]);
    }
    layout->addLayout(panes, 1);
    layout->addWidget(Caption(QStringLiteral("Description"), page));
    FMappingDescription = new QPlainTextEdit(QStringLiteral("No Selection"), page);
    FMappingDescription->setReadOnly(true);
    FMappingDescription->setAccessibleName(QStringLiteral("Map Error Description"));
    FMappingDescription->setTabChangesFocus(true);
    FMappingDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(FMappingDescription);
    auto *foot = new QHBoxLayout;
    FLastUpdate[3] = Caption(QStringLiteral("N/A"), page);
    FRefreshButtons[1] = new QPushButton(QStringLiteral("&Refresh"), page);
    foot->addWidget(Caption(QStringLiteral("Last Update:"), page));
    foot->addWidget(FLastUpdate[3], 1);
    foot->addWidget(FRefreshButtons[1]);
    layout->addLayout(foot);
    connect(FRefreshButtons[1], &QPushButton::clicked, this, [this] { Guarded([this] { RefreshClick(); }); });
    return page;
}

QWidget *TFormDiagnostics::BuildCountersPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *head = new QHBoxLayout;
    FLastUpdate[4] = Caption(QStringLiteral("N/A"), page);
    FRefreshButtons[2] = new QPushButton(QStringLiteral("&Refresh"), page);
    head->addWidget(Caption(QStringLiteral("Message Counters"), page));
    head->addWidget(Caption(QStringLiteral("Last Update:"), page));
    head->addWidget(FLastUpdate[4], 1);
    head->addWidget(FLeds[ledMessageCounters]);
    head->addWidget(FRefreshButtons[2]);
    layout->addLayout(head);
    FCounters = ReportList(page, QStringLiteral("Counters"), {QStringLiteral("Message Description"), QStringLiteral("Loop"), QStringLiteral("Count"),
                                  QStringLiteral("Error")},
                           {410, 75, 100, 100});
    MakeSortable(FCounters);
    new TStretcher(FCounters, 0, 100);
    layout->addWidget(FCounters, 1);
    connect(FRefreshButtons[2], &QPushButton::clicked, this, [this] { Guarded([this] { RefreshClick(); }); });
    return page;
}

QWidget *TFormDiagnostics::BuildDeviceHistoryPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *splitter = new QSplitter(Qt::Vertical, page);

    auto *upper = new QWidget(splitter);
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->addWidget(Caption(QStringLiteral("History of all devices that have been or are a part of this panel"), upper));
    // The Loop column's width of 0 leaves it at the default. The stretched column 4 is Message 1.
    FDevices = ReportList(upper, QStringLiteral("Devices"), {QStringLiteral("Device"), QStringLiteral("Model"), QStringLiteral("Loop"),
                                  QStringLiteral("S/N"), QStringLiteral("Message 1"), QStringLiteral("Message 2")},
                          {75, 75, 0, 100, 230, 250});
    MakeSortable(FDevices);
    new TStretcher(FDevices, 4, 200);
    upperLayout->addWidget(FDevices);
    connect(FDevices, &QTreeWidget::itemSelectionChanged, this, [this] { DeviceSelected(); });

    auto *lower = new QWidget(splitter);
    auto *lowerLayout = new QHBoxLayout(lower);
    auto *details = new QGridLayout;
    const char *captions[] = {"Device:", "Model:", "Loop:", "S/N:", "Message 1:", "Message 2:", "Current Sensitivity:",
                              "Prod. Date:", "Last Update:", "Current % Dirty:", "Current Quality:", "CO Running Days:"};
    // Twelve value labels in the order of the captions. DeviceSelected addresses them by these
    // positions, so a caption moved here needs its slot numbers changed there.
    for (int i = 0; i < 12; ++i) {
        FDetails[size_t(i)] = Caption(QStringLiteral("_"), lower);
        details->addWidget(Caption(QString::fromLatin1(captions[i]), lower), i, 0);
        details->addWidget(FDetails[size_t(i)], i, 1);
    }
    // An empty stretching row under the twelve details keeps them together at the top.
    details->setRowStretch(12, 1);
    lowerLayout->addLayout(details);

    auto *lists = new QVBoxLayout;
    lists->addWidget(Caption(QStringLiteral("Device Status History"), lower));
    // HistoryRowSelected reads the trouble bits back from column 3 of these rows, so the column
    // must keep its place.
    FDeviceHistory = ReportList(lower, QStringLiteral("Device History"), {QStringLiteral("Status"), QStringLiteral("Condition"), TimeColumnCaption(),
                                        QStringLiteral("TroubleBIts")},
                                {75, 220, 200, 0});
    MakeSortable(FDeviceHistory);
    new TStretcher(FDeviceHistory, 1, 100);
    connect(FDeviceHistory, &QTreeWidget::itemSelectionChanged, this, [this] { HistoryRowSelected(); });
    lists->addWidget(FDeviceHistory, 1);
    auto *troubles = new QHBoxLayout;
    auto *troubleList = new QVBoxLayout;
    troubleList->addWidget(Caption(QStringLiteral("Internal Trouble Bits"), lower));
    FTroubleBits = ReportList(lower, QStringLiteral("Trouble Bits"), {QStringLiteral("Description")}, {0});
    FTroubleBits->setHeaderHidden(true);
    MakeSortable(FTroubleBits);
    new TStretcher(FTroubleBits, 0, 0);
    troubleList->addWidget(FTroubleBits);
    troubles->addLayout(troubleList);
    auto *troubleText = new QVBoxLayout;
    troubleText->addWidget(Caption(QStringLiteral("Internal Trouble Bit Description"), lower));
    FTroubleDescription = new QPlainTextEdit(lower);
    FTroubleDescription->setReadOnly(true);
    FTroubleDescription->setAccessibleName(QStringLiteral("Trouble Description"));
    FTroubleDescription->setTabChangesFocus(true);
    troubleText->addWidget(FTroubleDescription);
    troubles->addLayout(troubleText);
    // The description travels with the row in Qt::UserRole, so it stays right after sorting.
    // Without a selection the text is emptied.
    connect(FTroubleBits, &QTreeWidget::itemSelectionChanged, this, [this] {
        const auto selected = FTroubleBits->selectedItems();
        FTroubleDescription->setPlainText(selected.isEmpty() ? QString() : selected.first()->data(0, Qt::UserRole).toString());
    });
    lists->addLayout(troubles, 1);
    lowerLayout->addLayout(lists, 1);

    // The charts keep a height at which their axes read whole; a small window scrolls them instead of
    // squeezing every label to "...".
    auto *chartsBox = new QWidget;
    auto *charts = new QVBoxLayout(chartsBox);
    charts->setContentsMargins(0, 0, 0, 0);
    const char *titles[] = {"% Dirty Analysis", "Quality Analysis", "CO Running Days"};
    const char *axes[] = {"% Dirty", "Quality", "Days"};
    const double maxima[] = {100, 100, 2200};
    const QString dateTimeFormat = QLocale().dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                                   QLocale().timeFormat(QLocale::LongFormat);
    for (int i = 0; i < 3; ++i) {
        auto *chart = new QChart;
        chart->setTitle(QString::fromLatin1(titles[i]));
        chart->legend()->hide();
        auto *series = new QLineSeries(chart);
        chart->addSeries(series);
        auto *x = new QDateTimeAxis(chart);
        x->setTitleText(QStringLiteral("Date Time"));
        x->setFormat(dateTimeFormat);
        x->setLabelsAngle(355);
        auto *y = new QValueAxis(chart);
        y->setTitleText(QString::fromLatin1(axes[i]));
        y->setRange(0, maxima[i]);
        // Eleven ticks split 0 to 100 into steps of 10.
        if (i == 0)
            y->setTickCount(11);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        // The time axis is attached first. DeviceSelected relies on that when it takes the first
        // attached axis to set the time range.
        series->attachAxis(x);
        series->attachAxis(y);
        auto *view = new QChartView(chart, chartsBox);
        view->setAccessibleName(chart->title());
        view->setMinimumHeight(220);
        charts->addWidget(view);
        // The order is dirt, quality, CO running days, and DeviceSelected hands over its points in
        // the same order.
        FHistorySeries[size_t(i)] = series;
    }
    auto *comments = new QHBoxLayout;
    FComments = new QPlainTextEdit(lower);
    FComments->setMaximumHeight(60);
    FComments->setAccessibleName(QStringLiteral("Comments"));
    // Tab leaves the comments for the buttons, as in every other field.
    FComments->setTabChangesFocus(true);
    FUpdateComments = new QPushButton(QStringLiteral("&Update"), lower);
    FClearHistory = new QPushButton(QStringLiteral("&Clear"), lower);
    comments->addWidget(Caption(QStringLiteral("Comments"), lower));
    comments->addWidget(FComments, 1);
    comments->addWidget(FUpdateComments);
    comments->addWidget(FClearHistory);
    auto *chartsScroll = new QScrollArea(lower);
    chartsScroll->setWidget(chartsBox);
    chartsScroll->setWidgetResizable(true);
    chartsScroll->setFrameShape(QFrame::NoFrame);
    chartsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The charts take the focus themselves, and the area scrolls to the one that has it.
    chartsScroll->setFocusPolicy(Qt::NoFocus);
    chartsScroll->setAccessibleName(QStringLiteral("History Charts"));
    auto *chartsColumn = new QVBoxLayout;
    chartsColumn->addWidget(chartsScroll, 1);
    chartsColumn->addLayout(comments);
    lowerLayout->addLayout(chartsColumn, 1);
    connect(FUpdateComments, &QPushButton::clicked, this, [this] { Guarded([this] { UpdateCommentsClick(); }); });
    connect(FClearHistory, &QPushButton::clicked, this, [this] { Guarded([this] { ClearHistoryClick(); }); });

    layout->addWidget(splitter, 1);
    FRefreshHistory = new QPushButton(QStringLiteral("&Refresh"), page);
    connect(FRefreshHistory, &QPushButton::clicked, this, [this] { Guarded([this] { RefreshHistoryClick(); }); });
    layout->addWidget(FRefreshHistory, 0, Qt::AlignRight);
    return page;
}

// ---------------------------------------------------------------------------------------------
// Binding, showing and closing

void TFormDiagnostics::SetPanel(TTovraPanel *Panel)
{
    // The first binding, a null on either side or another panel name counts as a change and gives
    // the managers their files again. Binding a panel of the same name keeps the loaded documents.
    // The old panel is asked for its name here, so it must still exist when a new one is bound.
    const bool changed = !FHasPanel || !FPanel || !Panel || FPanel->GetPanelName() != Panel->GetPanelName();
    FPanel = Panel;
    FHasPanel = true;
    if (!Panel)
        return;
    const QString name = Panel->GetPanelName();
    TTovraFiles &files = *TovraFiles;
    TLoopProgress &progress = TLoopProgress::Instance();
    if (changed)
        progress.SetFileName(files.PanelLoopProgressPath(name));
    TPanelStatus &status = TPanelStatus::Create();
    if (changed)
        status.SetFileName(files.PanelLoopStatusPath(name));
    // Runs at each binding, unlike the loading of the history below, which waits for a change of
    // panel.
    OpenDeviceStatusLookups(files.PanelDeviceStatusHistoryPath(name));
    if (changed)
        LoadDeviceStatusHistory(files.PanelDeviceStatusHistoryPath(name));
    TAnalogStatus &analog = TAnalogStatus::Instance();
    if (changed)
        analog.SetFileName(files.PanelAnalogStatusPath(name));
    TMappingError &mapping = TMappingError::Create();
    if (changed)
        mapping.SetFileName(files.PanelMappingErrorsPath(name));
    TMessageCounter &counters = TMessageCounter::Create();
    if (changed)
        counters.SetFileName(files.PanelMessageCountersPath(name));
}

// The host's current panel comes first; the panel bound by SetPanel stands in when there is none.
// The result can still be null.
TTovraPanel *TFormDiagnostics::RatePanel() const
{
    TTovraPanel *current = FHost.CurrentPanel();
    return current ? current : FPanel;
}

bool TFormDiagnostics::CurrentPanelOnComPort() const
{
    TTovraPanel *current = FHost.CurrentPanel();
    return current && current->Connection_Type() == TConnectionType::ctComPort;
}

void TFormDiagnostics::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Qt can send further show events, such as after hiding the window. The start-up steps run for
    // the first one only.
    if (FShown)
        return;
    FShown = true;
    FormShow();
}

void TFormDiagnostics::FormShow()
{
    // The window becomes the dispatcher's view before its pages are filled.
    if (FDispatcher)
        FDispatcher->SetView(this);
    // The counter is the x position of the next analog sample, so the history loaded below starts
    // at 0.
    FAnalogSampleCounter = 0;
    FMappingPanes[1]->setVisible(FPanel && FPanel->LoopCount() > 1);
    FPages->setTabVisible(int(TDiagnosticsPage::AdvancedCounters), FHost.DiagnosticsSetting());
    try {
        // The filling runs inside the host's progress display, which is why the Show methods
        // report texts and positions to FHost.
        FHost.ShowProgress(QStringLiteral("Initializing Diagnostics..."), true, [this] { InitializeDisplays(); });
    } catch (const std::exception &e) {
        // The window opens with whatever was filled.
        FPrompter.Error(windowTitle(), QString::fromStdString(e.what()));
    }
    // A session in state 1 means that the button's next click disconnects.
    if (FSession.State() == 1)
        FConnect->setText(QStringLiteral("Disconnect"));
    SetActivePage(TDiagnosticsPage::LoopStatus);
    // Polling is sped up after the pages are filled, and also when the filling failed.
    Guarded([this] { StartFastPolling(); });
}

// Close, Escape and the window's close button all end here in a QDialog, so the clean-up has one
// place.
void TFormDiagnostics::done(int Result)
{
    FormClose();
    QDialog::done(Result);
}

void TFormDiagnostics::FormClose()
{
    if (FClosed)
        return;
    // Makes the clean-up run once. The completion step of an upload reads the flag as well and
    // does nothing for a closed window.
    FClosed = true;
    // Gives up the view before anything is saved, so the dispatcher no longer holds a window that
    // is closing.
    if (FDispatcher && FDispatcher->View() == this)
        FDispatcher->SetView(nullptr);
    // Stands outside the guarded step, so a failure while saving cannot leave the fast polling
    // rate in force.
    RestorePolling();
    FLedTimer->stop();
    Guarded([this] {
        // A refresh still under way is undone here, since its completion step is ignored from now
        // on.
        RevertUnfinishedRefresh();
        // The registry's managers may be null, so each is tested rather than created just to be
        // saved.
        auto &registry = DiagnosticsRegistry();
        if (registry.PanelStatus)
            registry.PanelStatus->Save();
        if (registry.LoopProgress)
            registry.LoopProgress->Save();
        if (registry.AnalogStatus)
            registry.AnalogStatus->Save();
    });
}

bool TFormDiagnostics::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FConnect && (Event->type() == QEvent::MouseMove || Event->type() == QEvent::Enter)) {
        // The hint shows at once, and only for a panel on a COM port.
        if (CurrentPanelOnComPort()) {
            FConnect->setToolTip(QString::fromLatin1(ComPortHint));
            QToolTip::showText(QCursor::pos(), FConnect->toolTip(), FConnect);
        } else {
            FConnect->setToolTip(QString());
        }
    }
    // Swallows Qt's own tooltip event for a panel that is not on a COM port, so no hint appears
    // there by the ordinary route either.
    if (Watched == FConnect && Event->type() == QEvent::ToolTip && !CurrentPanelOnComPort())
        return true;
    return QDialog::eventFilter(Watched, Event);
}

void TFormDiagnostics::SetCommControls(bool Enabled, const QString &ConnectCaption)
{
    FPages->setEnabled(Enabled);
    // The Connect button lies outside the pages, so disabling the pages does not reach it.
    FConnect->setEnabled(Enabled);
    FConnect->setText(ConnectCaption);
    for (QPushButton *button : FRefreshButtons)
        button->setEnabled(Enabled);
}

TDiagnosticsPage TFormDiagnostics::ActivePage() const { return TDiagnosticsPage(FPages->currentIndex()); }

void TFormDiagnostics::SetActivePage(TDiagnosticsPage Page) { FPages->setCurrentIndex(int(Page)); }

bool TFormDiagnostics::PageTabVisible(TDiagnosticsPage Page) const { return FPages->isTabVisible(int(Page)); }

// Switches a lamp on; the timer from BuildWindow switches it off.
void TFormDiagnostics::Light(TLed Which) { FLeds[size_t(Which)]->SetValue(true); }

// ---------------------------------------------------------------------------------------------
// Polling and the upload

void TFormDiagnostics::StartFastPolling()
{
    TTovraPanel *panel = RatePanel();
    // The polling helper returns the text for the label. Without any panel the rate is 3000.
    FRefreshRate->setText(FPolling.Start(panel ? panel->RefreshRate() : 3000));
}

void TFormDiagnostics::RestorePolling() { FPolling.Restore(); }

void TFormDiagnostics::ConnectClick()
{
    FHost.ToggleConnection();
    // Comes after the toggle, so the polling helper sees the session as the toggle left it.
    FPolling.AfterConnect();
}

void TFormDiagnostics::HelpClick() { FHost.OpenHelpContext(DiagnosticsHelpContext(ActivePage())); }

void TFormDiagnostics::RefreshClick() { StartDiagnosticsUpload(); }

void TFormDiagnostics::RefreshHistoryClick()
{
    const auto selected = FDevices->selectedItems();
    // The position is noted, not the item: the rows are deleted and built anew after the upload.
    // An empty selection gives -1, and nothing is selected again.
    SelectedDeviceIndex = selected.isEmpty() ? -1 : FDevices->indexOfTopLevelItem(selected.first());
    StartDiagnosticsUpload();
}

namespace {

// Rides with the session's completion step of a refresh, and goes with it however the refresh ends:
// one that never completed (the session dropped the step: it failed or was cancelled) is then put
// back, once the session has returned.
struct TRefreshStepGone
{
    QPointer<TFormDiagnostics> Window;
    ~TRefreshStepGone()
    {
        if (Window)
            QMetaObject::invokeMethod(
                Window, [Window = Window] { Window->RevertUnfinishedRefresh(); }, Qt::QueuedConnection);
    }
};

} // namespace

void TFormDiagnostics::StartDiagnosticsUpload()
{
    // The completion step may outlive the window, so it holds a guarded pointer and tests it
    // before use.
    QPointer<TFormDiagnostics> self(this);
    auto gone = std::make_shared<TRefreshStepGone>(TRefreshStepGone{self});
    qorv::StartDiagnosticsUpload(
        FSession, {[this](bool On) { FPages->setEnabled(On); },
                   [this] {
                       // From here the refresh counts as unfinished. The copy's texts are kept and
                       // the two managers cleared, which is what RevertUnfinishedRefresh can put
                       // back. Without a copy there are no texts to keep.
                       FUploadPending = true;
                       TTovraPanel *copy = FHost.DiagnosticsCopy();
                       FCopyBefore = copy ? std::optional<TDocumentTexts>(copy->DocumentTexts()) : std::nullopt;
                       TMappingError::Instance().Clear();
                       TMessageCounter::Instance().Clear();
                   },
                   [self, gone] {
                       // A window that has closed meanwhile has already undone the refresh in
                       // FormClose, so a late completion must not save or redraw.
                       if (self && !self->FClosed)
                           self->Guarded([&self] { self->OnDiagnosticsUploadDone(); });
                   }});
}

void TFormDiagnostics::RevertUnfinishedRefresh()
{
    // Reads and clears the flag in one go, so a second call finds nothing to do. After a completed
    // refresh the flag is already down and the call has no effect.
    if (!std::exchange(FUploadPending, false))
        return;
    auto &registry = DiagnosticsRegistry();
    if (registry.MappingError)
        registry.MappingError->Revert();
    if (registry.MessageCounter)
        registry.MessageCounter->Revert();
    const std::optional<TDocumentTexts> before = std::exchange(FCopyBefore, std::nullopt);
    // Also run from a queued slot: a text that will not parse is shown, not thrown into the loop.
    Guarded([&] {
        // The documents are parsed and restored only if the upload really altered them. The
        // panel's text comes first and the extension follows if there was one.
        if (TTovraPanel *copy = FHost.DiagnosticsCopy(); copy && before && copy->DocumentTexts() != *before) {
            std::vector<XmlDocumentPtr> documents{XmlDocument::LoadFromText(before->Panel)};
            if (!before->Extension.isEmpty())
                documents.push_back(XmlDocument::LoadFromText(before->Extension));
            copy->RestoreDocuments(documents, [] {});
        }
    });
    // Outside the guarded step, so the pages can be used again even if the old texts could not be
    // restored.
    FPages->setEnabled(true);
}

void TFormDiagnostics::OnDiagnosticsUploadDone()
{
    // The flag falls first: from here the new data stands, and a failure further down must not
    // bring the old data back.
    FUploadPending = false;
    FCopyBefore.reset();
    FPages->setEnabled(true);
    FHost.EnableCommControls(true);
    // A failed save is thrown to the guarded completion step, which shows the panel's error text.
    // The pages and the communication controls are enabled by then.
    if (TTovraPanel *copy = FHost.DiagnosticsCopy(); copy && !copy->Save())
        throw Exception(copy->GetLastErrorText());
    TMappingError::Instance().Save();
    TMessageCounter::Instance().Save();
    // The device status goes before the device history, because it writes the devices' new states
    // into the history document that RefreshDeviceHistory then lists.
    ShowDeviceStatus();
    ShowMessageCounters();
    ShowMappingErrors();
    RefreshDeviceHistory();
}

// ---------------------------------------------------------------------------------------------
// Displays

void TFormDiagnostics::InitializeDisplays()
{
    for (QChartView *view : FAnalogViews)
        view->setToolTip(QString::fromLatin1(ZoomHint));
    // Starting ranges for the two voltage charts. ShowAnalogHistory, called last, replaces their
    // upper ends where the loaded samples yield a maximum.
    FAnalogAxes[0]->setRange(0, 260);
    FAnalogAxes[1]->setRange(0, 40);
    TTovraPanel *current = FHost.CurrentPanel();
    setWindowTitle(QStringLiteral("Diagnostics for ") + (current ? current->GetPanelName() : QString()));
    ShowDeviceStatus();
    ShowMappingErrors();
    ShowMessageCounters();
    ShowLoopStatus();
    ShowLoopProgress();
    ShowAnalogHistory();
}

void TFormDiagnostics::LightNewDataLed() { Light(ledCommStatus); }

void TFormDiagnostics::ShowLoopProgress()
{
    Light(ledLoopProgress);
    const auto document = TLoopProgress::Instance().Document();
    FLastUpdate[0]->setText(LastUpdateText(document.LastUpdate()));
    for (const TLoopGauges &gauges : LoopProgressGauges(document)) {
        // Loops are numbered from 1 and the panels from 0, so loop 2 fills FLoops[1].
        TLoopPanel &panel = FLoops[size_t(gauges.Loop - 1)];
        // The same order as the gauge captions in BuildLoopStatusPage, since values and bars are
        // paired by index.
        const TGauge *values[] = {&gauges.Communicating, &gauges.DeviceInformation, &gauges.Mapping, &gauges.CheckingEol};
        for (size_t g = 0; g < 4; ++g)
            SetGauge(panel.Bars[g], panel.Values[g], *values[g]);
    }
}

void TFormDiagnostics::ShowLoopStatus()
{
    FHost.SetProgressText(QStringLiteral("Loading Loop Status"));
    const TPanelStatus &status = TPanelStatus::Instance();
    FLastUpdate[1]->setText(LastUpdateText(status.Document().LastUpdate()));
    FHost.SetProgressMax(64);
    // The display object was given this window in the constructor. The window supplies it with row
    // operations such as AddRow and RemoveRow, while the callback moves the host's progress bar.
    FLoopStatusDisplay.ShowLoopStatus(status, EditionCode, [this](int position) { FHost.SetProgressPosition(position); });
}

// The live counterpart of ShowLoopStatus: it passes on the changes alone, without progress
// reports, and lights the lamp.
void TFormDiagnostics::ShowLoopStatusChanges()
{
    Light(ledLoopStatus);
    const TPanelStatus &status = TPanelStatus::Instance();
    FLastUpdate[1]->setText(LastUpdateText(status.Document().LastUpdate()));
    FLoopStatusDisplay.ShowLoopStatusChanges(status, EditionCode);
}

void TFormDiagnostics::ShowLoopStatusRefreshed(const QString &LastUpdateText)
{
    // The parameter hides the helper function of the same name, so the text is shown as received,
    // without conversion.
    FLastUpdate[1]->setText(LastUpdateText);
    Light(ledLoopStatus);
}

void TFormDiagnostics::AddRow(const TLoopStatusRow &Row)
{
    QTreeWidgetItem *item = AddItem(FLoopStatus, Row.Caption, {Row.Loop, Row.Description, Row.Time}, Row.ImageIndex);
    // The ID is kept on the row so that RemoveRow can find it wherever sorting has put it.
    item->setData(0, IdRole, Row.Id);
}

void TFormDiagnostics::RemoveRow(int Id)
{
    // A linear search, as the order of the rows is the user's. The first match is removed and the
    // search ends, so the changed indexes do no harm; an unknown ID changes nothing.
    for (int i = 0; i < FLoopStatus->topLevelItemCount(); ++i) {
        if (FLoopStatus->topLevelItem(i)->data(0, IdRole).toInt() == Id) {
            // takeTopLevelItem only detaches the item from the list, so it has to be deleted here.
            delete FLoopStatus->takeTopLevelItem(i);
            return;
        }
    }
}

void TFormDiagnostics::ShowLoop2(bool Visible) { FLoops[1].Panel->setVisible(Visible); }

void TFormDiagnostics::ShowLoopMappingProgress(bool Visible, int Loop)
{
    TLoopPanel &panel = FLoops[size_t(Loop - 1)];
    // Gauges 2 and 3 are Mapping and Checking EOL; the first two stay visible. The loop's pane on
    // the mapping errors page follows the same switch once it has been built.
    for (size_t g : {size_t(2), size_t(3)}) {
        panel.Captions[g]->setVisible(Visible);
        panel.Bars[g]->setVisible(Visible);
        panel.Values[g]->setVisible(Visible);
    }
    if (FMappingPanes[size_t(Loop - 1)])
        FMappingPanes[size_t(Loop - 1)]->setVisible(Visible);
}

void TFormDiagnostics::ShowMappingArea(bool Visible)
{
    // The taller area makes room for the two mapping gauges, and the mapping errors tab comes and
    // goes with them.
    FTop->setFixedHeight(Visible ? 140 : 95);
    FPages->setTabVisible(int(TDiagnosticsPage::MappingErrors), Visible);
}

void TFormDiagnostics::AddAnalogSample(const IDiagnostics::IXMLAnalogStatusItemType &Item, bool Newest)
{
    const TAnalogValues values = AnalogValuesOf(Item);
    const QString label = AnalogPointLabel(Item.DateTime());
    const double ys[] = {values.AcVoltage, values.BatteryVoltage, values.ChargeCurrent};
    for (size_t i = 0; i < 3; ++i) {
        const QPointF point(FAnalogSampleCounter, ys[i]);
        FAnalogSeries[i]->append(point);
        // Append answers true when the trace gave up its oldest point to stay within its limit.
        // The series then drops its first point too, so the two keep holding the same samples.
        if (FTraces[i].Append(point, label))
            FAnalogSeries[i]->remove(0);
        // For the first sample, at x 0, the right end is 1 instead of 0, so the axis does not
        // start with no width.
        FAnalogXAxes[i]->setRange(FTraces[i].Points().first().x(), qMax(FAnalogSampleCounter, 1.0));
        // Called directly although rangeChanged does the same, because new samples can alter the
        // labels while the range stays as it was.
        LabelTimeAxis(int(i), FAnalogXAxes[i]->min(), FAnalogXAxes[i]->max());
    }
    FAnalogSampleCounter += 1;
    // The figures beside the titles and the upper ends of the value axes follow the newest sample
    // only.
    if (Newest) {
        for (size_t i : {size_t(2), size_t(0), size_t(1)})
            if (const auto maximum = FTraces[i].AxisMaximum())
                FAnalogAxes[i]->setMax(*maximum);
        const QStringList texts = AnalogValueTexts(values);
        for (size_t i = 0; i < 3; ++i)
            FAnalogValues[i]->setText(texts[int(i)]);
    }
}

void TFormDiagnostics::ShowAnalogHistory()
{
    FHost.SetProgressText(QStringLiteral("Loading Analog Status..."));
    const auto document = TAnalogStatus::Instance().Document();
    const auto items = diagnostics_rules::CollectionItems(document); // newest first
    const int count = int(items.size());
    FHost.SetProgressMax(count);
    FLastUpdate[2]->setText(LastUpdateText(document.LastUpdate()));
    // Built in the traces first, then handed to the series at once: one redraw, not one per point.
    for (int index = count - 1; index >= 0; --index) {
        const TAnalogValues values = AnalogValuesOf(items[size_t(index)]);
        const QString label = AnalogPointLabel(items[size_t(index)].DateTime());
        const double ys[] = {values.AcVoltage, values.BatteryVoltage, values.ChargeCurrent};
        for (size_t i = 0; i < 3; ++i)
            FTraces[i].Append(QPointF(FAnalogSampleCounter, ys[i]), label);
        FAnalogSampleCounter += 1;
        FHost.SetProgressPosition(count - index);
        // Item 0 is the newest, so its values become the figures shown beside the titles.
        if (index == 0) {
            const QStringList texts = AnalogValueTexts(values);
            for (size_t i = 0; i < 3; ++i)
                FAnalogValues[i]->setText(texts[int(i)]);
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        FAnalogSeries[i]->replace(FTraces[i].Points());
        // The counter already points past the last sample, hence the minus 1: three samples end at
        // 2. The left end is the oldest point the trace kept, which need not be 0.
        if (!FTraces[i].Points().isEmpty())
            FAnalogXAxes[i]->setRange(FTraces[i].Points().first().x(), qMax(FAnalogSampleCounter - 1, 1.0));
        LabelTimeAxis(int(i), FAnalogXAxes[i]->min(), FAnalogXAxes[i]->max());
    }
    for (size_t i : {size_t(2), size_t(0), size_t(1)})
        if (const auto maximum = FTraces[i].AxisMaximum())
            FAnalogAxes[i]->setMax(*maximum);
}

void TFormDiagnostics::LabelTimeAxis(int Chart, double Min, double Max)
{
    QCategoryAxis *axis = FAnalogXAxes[size_t(Chart)];
    // The old labels go first, since the axis collects categories and would otherwise keep those
    // of the former range.
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    // The trace picks the sample positions within the range that get a label. If it finds none,
    // the axis stays without labels.
    const auto ticks = FTraces[size_t(Chart)].TimeTicks(Min, Max, TimeTickCount);
    if (ticks.isEmpty())
        return;
    // Each category ends at its value and has to end above the one before, so the axis starts one
    // unit below the first tick.
    axis->setStartValue(ticks.first().first - 1);
    for (const auto &[at, label] : ticks)
        axis->append(label, at);
}

void TFormDiagnostics::ShowLatestAnalogSample()
{
    Light(ledAnalogStatus);
    const auto document = TAnalogStatus::Instance().Document();
    FLastUpdate[2]->setText(LastUpdateText(document.LastUpdate()));
    // Item 0 is the newest sample, as in ShowAnalogHistory. An empty document still updates the
    // date.
    if (document.Count() > 0)
        AddAnalogSample(document.item(0), true);
}

// Empties the manager's document along with the charts, so the samples do not return when the
// window is opened again after saving. The counter runs on, and the next sample takes the x
// position that follows.
void TFormDiagnostics::ClearAnalogClick()
{
    TAnalogStatus::Instance().Clear();
    for (size_t i = 0; i < 3; ++i) {
        FAnalogSeries[i]->clear();
        FTraces[i].Clear();
    }
}

void TFormDiagnostics::ShowMappingErrors()
{
    FHost.SetProgressText(QStringLiteral("Loading Mapping Status"));
    Light(ledMappingErrors);
    const TMappingError &manager = TMappingError::Instance();
    const auto document = manager.Document();
    FLastUpdate[3]->setText(LastUpdateText(document.LastUpdate()));
    for (QTreeWidget *list : FMappingErrors)
        list->clear();
    const auto rows = MappingErrorRows(document, manager.Lookup());
    FHost.SetProgressMax(int(rows.size()));
    // The elements are kept by index: a row without one (an unknown code) has no index.
    int index = 0;
    for (const TMappingErrorRow &row : rows) {
        // The row names its list by loop number, 1 or 2.
        QTreeWidget *list = FMappingErrors[size_t(row.List - 1)];
        auto *item = new QTreeWidgetItem(list, QStringList{row.Caption});
        // A row without an element gets no description, and choosing it empties the description
        // box.
        if (row.Element)
            item->setData(0, Qt::UserRole, manager.GetDescription(row.Element));
        FHost.SetProgressPosition(index++);
    }
}

void TFormDiagnostics::MappingErrorClick(int Loop)
{
    const auto selected = FMappingErrors[size_t(Loop - 1)]->selectedItems();
    // Without a selection the last description stays, which also covers the signal sent when a
    // list loses its selection.
    if (!selected.isEmpty())
        FMappingDescription->setPlainText(TranslateText(selected.first()->data(0, Qt::UserRole).toString()));
}

void TFormDiagnostics::ShowMessageCounters()
{
    FHost.SetProgressText(QStringLiteral("Loading Message Counters"));
    // The list is emptied before the document is read, so a failure there leaves no counters of an
    // earlier refresh on view.
    FCounters->clear();
    Light(ledMessageCounters);
    const TMessageCounter &manager = TMessageCounter::Instance();
    const auto document = manager.Document();
    FLastUpdate[4]->setText(LastUpdateText(document.LastUpdate()));
    for (const TCounterRow &row : MessageCounterRows(document, manager.Lookup()))
        AddItem(FCounters, row.Caption, row.SubItems, row.ImageIndex);
}

void TFormDiagnostics::ShowDeviceStatus()
{
    FHost.SetProgressText(QStringLiteral("Loading Device Status"));
    Light(ledDeviceStatus);
    TFaultCounters counters;
    TTovraPanel *copy = FHost.DiagnosticsCopy();
    const TDeviceStatusUnit &unit = DiagnosticsRegistry().DeviceStatus;
    // Needs both panels: the devices come from the diagnostics copy, the number of loops from the
    // bound panel. If either is missing the rows stay as they are, and only the counters are set
    // back.
    if (copy && FPanel) {
        FDeviceStatus->clear();
        TTovraDevices &devices = copy->Devices();
        // The date is shown only if loop 1 of the copy has devices; otherwise it reads N/A.
        FLastUpdate[5]->setText(devices.DeviceCount(1) > 0
                                    ? FloatDateTextToDateTimeText(copy->Panel().GetPropText(QStringLiteral("Last_Modified")))
                                    : QStringLiteral("N/A"));
        const auto history = unit.DeviceStatusHistoryDoc;
        // Taken once, so the history entries written in this pass carry the same time.
        const QString now = NowDateTimeText();
        QList<QTreeWidgetItem *> items;
        const QStringList columns = DeviceFaultColumns();
        for (int loop = 1; loop <= FPanel->LoopCount(); ++loop) {
            const int count = devices.DeviceCount(loop);
            FHost.SetProgressMax(count);
            for (int index = 0; index < count; ++index) {
                TPropDevice *device = devices.DeviceAt(loop, index);
                if (!device)
                    continue;
                const TDeviceFaultValues values = ReadDeviceFaultValues(*device);
                // A device may produce several rows, one for each condition to report, or none.
                // Its history is updated once, after its rows.
                for (const TDeviceFaultRow &row : DeviceFaultRows(values, unit.DeviceStateBitsLookup.get())) {
                    auto *item = new QTreeWidgetItem(row.Cells);
                    item->setIcon(0, StatusIcon(row.ImageIndex));
                    // The serial number is what DeviceStatusDoubleClick looks the device up by in
                    // the history.
                    item->setData(0, SerialRole, values.Serial);
                    const QString tip = DeviceFaultTooltip(row.Cells, values.TroubleBits, values.IsSensor,
                                                           unit.SensorTroubleBitsLookup.get(),
                                                           unit.ModuleTroubleBitsLookup.get());
                    // The explanation a pointer resting on the row shows is the row's description
                    // for a screen reader, whose user has no pointer.
                    for (int c = 0; c < columns.size(); ++c) {
                        item->setToolTip(c, tip);
                        item->setData(c, Qt::AccessibleDescriptionRole, tip);
                    }
                    items.append(item);
                    counters.CountRow(row);
                    FHost.SetProgressPosition(index);
                }
                if (!history.IsNull())
                    UpdateDeviceHistory(history, values, now);
            }
            // Adds the loop's number of devices, not the number of rows, so a device with two rows
            // counts once in the total.
            counters.DeviceTotal += count;
        }
        // The items are collected and added in one call, which spares the list an update for each
        // row.
        FDeviceStatus->addTopLevelItems(items);
        // Saved once after the loops, since each device may have added to the history document.
        SaveHistory();
    }
    FFaultCounters->setText(counters.Text());
}

// Writes the whole document that owns the history to the panel's history file. Without a history
// or a panel it does nothing.
void TFormDiagnostics::SaveHistory() const
{
    const auto history = DiagnosticsRegistry().DeviceStatus.DeviceStatusHistoryDoc;
    if (!history.IsNull() && FPanel)
        history.OwnerDocument()->SaveToFile(TovraFiles->PanelDeviceStatusHistoryPath(FPanel->GetPanelName()));
}

void TFormDiagnostics::DeviceStatusDoubleClick()
{
    const auto selected = FDeviceStatus->selectedItems();
    const auto history = DiagnosticsRegistry().DeviceStatus.DeviceStatusHistoryDoc;
    if (selected.isEmpty() || history.IsNull())
        return;
    // A serial number the history does not know gives no element, and the window stays on the
    // faults page.
    const auto element = FindDeviceHistory(history, selected.first()->data(0, SerialRole).toString());
    if (!element)
        return;
    SetActivePage(TDiagnosticsPage::DeviceHistory); // which rebuilds the device list
    for (int i = 0; i < FDevices->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = FDevices->topLevelItem(i);
        // The list may be in any order, so the row's stored index leads to its element, and the
        // elements are compared.
        if (FDeviceElements[size_t(item->data(0, ElementRole).toInt())] == *element) {
            // Selecting the row sends the selection signal, through which DeviceSelected fills the
            // details.
            FDevices->setCurrentItem(item);
            item->setSelected(true);
            FDevices->scrollToItem(item);
            FDevices->setFocus();
            return;
        }
    }
}

// Rebuilds the device list from the history document. The lists go before FDeviceElements, because
// their rows hold indexes into it and must not outlive the elements they point to.
void TFormDiagnostics::FillDeviceList()
{
    FDevices->clear();
    FDeviceHistory->clear();
    FTroubleBits->clear();
    FComments->clear();
    for (QLineSeries *series : FHistorySeries)
        series->clear();
    FDeviceElements.clear();
    const auto history = DiagnosticsRegistry().DeviceStatus.DeviceStatusHistoryDoc;
    if (!history.IsNull()) {
        FDeviceElements = DeviceElements(history);
        const auto rows = DeviceListRows(history);
        QList<QTreeWidgetItem *> items;
        for (size_t i = 0; i < rows.size(); ++i) {
            auto *item = new QTreeWidgetItem(QStringList{rows[i].Caption} + rows[i].SubItems);
            // The same index serves FDeviceElements and the rows, which relies on both being
            // produced in the same order. It is stored on the item because sorting moves the item
            // but not the element.
            item->setData(0, ElementRole, int(i));
            items.append(item);
        }
        FDevices->addTopLevelItems(items);
    }
    // Without the authority the comments can be read but not edited. The click handlers ask again
    // before they change anything.
    const bool mayChange = MayChangeDeviceHistory(FHost.UserAuthority());
    FClearHistory->setEnabled(mayChange);
    FUpdateComments->setEnabled(mayChange);
    FComments->setReadOnly(!mayChange);
}

void TFormDiagnostics::RefreshDeviceHistory()
{
    FillDeviceList();
    // The rebuilt list may be shorter than before, so the noted row is checked against its length.
    // The value -1 selects nothing.
    if (SelectedDeviceIndex >= 0 && SelectedDeviceIndex < FDevices->topLevelItemCount()) {
        QTreeWidgetItem *item = FDevices->topLevelItem(SelectedDeviceIndex);
        FDevices->setCurrentItem(item);
        item->setSelected(true);
    }
}

void TFormDiagnostics::DeviceSelected()
{
    const auto selected = FDevices->selectedItems();
    if (selected.isEmpty())
        return;
    const auto element = FDeviceElements[size_t(selected.first()->data(0, ElementRole).toInt())];
    try {
        const QStringList labels = DeviceLabels(element);
        // Maps the labels to the detail rows, whose order differs: label 4 goes to slot 6, Current
        // Sensitivity, while labels 5 and 6 go to slots 4 and 5, the two messages.
        const int labelSlots[] = {0, 1, 2, 3, 6, 4, 5, 7};
        for (int i = 0; i < labels.size(); ++i)
            FDetails[size_t(labelSlots[i])]->setText(labels[i]);
        const QStringList sample = NewestSampleLabels(element);
        // The newest sample fills the remaining slots: % dirty in 9, quality in 10, the last
        // update in 8 and the CO running days in 11.
        const int sampleSlots[] = {9, 10, 8, 11};
        for (int i = 0; i < sample.size(); ++i)
            FDetails[size_t(sampleSlots[i])]->setText(sample[i]);
        FComments->setPlainText(element.Comments());
        const auto rows = DeviceHistoryRows(element, DiagnosticsRegistry().DeviceStatus.DeviceStateBitsLookup.get());
        FDeviceHistory->clear();
        for (const THistoryRow &row : rows) {
            QTreeWidgetItem *item = AddItem(FDeviceHistory, row.Caption, {row.Condition, row.Time, row.TroubleBits},
                                            row.ImageIndex);
            // Each history row carries its device's index, so HistoryRowSelected finds the element
            // without asking the device list.
            item->setData(0, ElementRole, selected.first()->data(0, ElementRole));
        }
        const THistoryCharts charts = HistoryChartPoints(element);
        const QList<QPointF> *points[] = {&charts.Dirty, &charts.Quality, &charts.CoLife};
        for (size_t i = 0; i < 3; ++i) {
            FHistorySeries[i]->replace(*points[i]);
            // Positions on this axis are milliseconds. The extra 1000 gives a single sample a
            // range of one second instead of none. A chart without points keeps its earlier range.
            if (!points[i]->isEmpty()) {
                auto *axis = qobject_cast<QDateTimeAxis *>(FHistorySeries[i]->attachedAxes().value(0));
                if (axis)
                    axis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(points[i]->first().x())),
                                   QDateTime::fromMSecsSinceEpoch(qint64(points[i]->last().x()) + 1000));
            }
        }
    } catch (const std::exception &) {
        // Any failure while reading the element is told as missing device data. What was filled
        // before the failure stays on view.
        FPrompter.Error(windowTitle(), QString::fromLatin1(NoDeviceData));
    }
}

void TFormDiagnostics::HistoryRowSelected()
{
    FTroubleBits->clear();
    const auto selected = FDeviceHistory->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *row = selected.first();
    const auto element = FDeviceElements[size_t(row->data(0, ElementRole).toInt())];
    const TDeviceStatusUnit &unit = DiagnosticsRegistry().DeviceStatus;
    Guarded([&] {
        // Column 3 holds the row's trouble bits as text. Both lookups are passed, and IsSensor
        // tells which kind of device the bits belong to.
        for (const TTroubleBitRow &bit : TroubleBitRows(row->text(3), element.IsSensor(),
                                                        unit.SensorTroubleBitsLookup.get(),
                                                        unit.ModuleTroubleBitsLookup.get())) {
            QTreeWidgetItem *item = AddItem(FTroubleBits, bit.Caption, {}, bit.ImageIndex);
            item->setData(0, Qt::UserRole, bit.Description);
        }
    });
}

void TFormDiagnostics::UpdateCommentsClick()
{
    // Asked again at the click, although FillDeviceList already disables the button without the
    // authority.
    if (!MayChangeDeviceHistory(FHost.UserAuthority()))
        return;
    const auto selected = FDevices->selectedItems();
    if (selected.isEmpty()) {
        FPrompter.Error(windowTitle(), QString::fromLatin1(NoDeviceSelected));
        return;
    }
    // The comment is set on the selected device's element, and SaveHistory then writes the history
    // document to its file.
    FDeviceElements[size_t(selected.first()->data(0, ElementRole).toInt())].SetComments(FComments->toPlainText());
    SaveHistory();
}

void TFormDiagnostics::ClearHistoryClick()
{
    if (!MayChangeDeviceHistory(FHost.UserAuthority()))
        return;
    // The question comes after the check of authority, so a user who may not delete is not asked.
    if (!AskYesNo(QStringLiteral("Are you sure you want to delete the entire device history for this panel?")))
        return;
    const auto history = DiagnosticsRegistry().DeviceStatus.DeviceStatusHistoryDoc;
    if (history.IsNull())
        return;
    history.Clear();
    SaveHistory();
    // The rebuild replaces the list and FDeviceElements, whose entries stood for the history just
    // cleared.
    RefreshDeviceHistory();
}

void TFormDiagnostics::ShowHistoryClick()
{
    TTovraPanel *current = FHost.CurrentPanel();
    // Without a current panel the history window gets an empty name. It runs modally over this
    // one.
    TFormLoopStatus_History window(current ? current->GetPanelName() : QString(), this);
    window.exec();
}

} // namespace qorv

#include "moc_FormDiagnostics.cpp"
