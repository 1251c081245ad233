/*
 * Shows one loop of the actual panel as a grid of cells coloured by how each device compares with
 * its counterpart in the expected panel. The owner sets both panels, then shows the window; the
 * first show builds the map, writes the cell texts and counts and colours the cells. FMap holds
 * the cells and their colours, FContext the panels, the loop and the releasing list, and the
 * grid's callbacks read FMap while painting. Choosing a cell hands its device and counterpart to
 * the comparison window, whose edits come back as signals to recolour or reselect. Changing the
 * loop or reading the mapping again runs the same clear, rebuild and fill path. The panels must be
 * let go of through LetGoOfPanels before they are freed.
 */
#include "diagnostics/windows/FormMap.h"

#include "diagnostics/mapping/MappingDevices.h"
#include "diagnostics/windows/FormActualExpected.h"
#include "diagnostics/windows/MapRules.h"
#include "foundation/Common.h"
#include "foundation/controls/HelpKey.h"
#include "foundation/controls/ImageList.h"
#include "foundation/controls/OrvelColorStringGrid.h"
#include "panels/DeviceEditorHooks.h"
#include "panels/TovraPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace qorv {

namespace {

// The pictures of the map's cells: 0 the panel, 1 a detector, 2 a module.
QPixmap MapPicture(int Index)
{
    // The ground stays transparent, so that the status colour given by OnGetBitmap can show around
    // the shape.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    switch (Index) {
    case 0:
        painter.setBrush(QColor(200, 0, 0));
        painter.drawRect(4, 6, 24, 20);
        break;
    case 1:
        painter.setBrush(Qt::white);
        painter.drawEllipse(5, 5, 22, 22);
        painter.drawEllipse(12, 12, 8, 8);
        break;
    default:
        painter.setBrush(QColor(230, 230, 230));
        painter.drawRect(6, 6, 20, 20);
        painter.drawLine(10, 16, 22, 16);
        break;
    }
    return picture;
}

// The hourglass for the duration of a scope.
struct TWaitCursor
{
    // Qt keeps override cursors on a stack, so each push needs its pop. The destructor supplies it
    // on early returns and exceptions too, and scopes may nest.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// QColor(QRgb) ignores the alpha byte, so a plain red-green-blue value comes out opaque.
QColor ColorOf(TMapColor Colour) { return QColor(QRgb(Colour)); }

} // namespace

// Host, Session and Prompter are held by reference and must outlive the window, whose destructor
// still calls the session. No panel is known yet, so the map stays empty until the first show.
TFormMap::TFormMap(IMapHost &Host, IMapSession &Session, IPrompter &Prompter, QWidget *parent)
    : QDialog(parent), FHost(Host), FSession(Session), FPrompter(Prompter)
{
    // Must come first: the comparison window is given the title set here, and the legend panel it
    // creates may be disabled further down.
    BuildWindow();
    AskYesNo = [this](const QString &Question) {
        return QMessageBox::warning(this, windowTitle(), Question, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    };

    FCompare = new TFormActualExpected(FContext, FPrompter, windowTitle(), this);
    FCompare->setWindowFlags(Qt::Dialog);
    // Arriving on a cell shows its device's comparison; the keyboard stays in the map, so that
    // the arrows go on over the devices. Return takes it to the comparison.
    FCompare->setAttribute(Qt::WA_ShowWithoutActivating);
    // A plain pointer to a member of this window, so the comparison must be gone before FEditor
    // is; the destructor sees to that.
    FCompare->EditHandler = &FEditor;
    connect(FCompare, &TFormActualExpected::HelpRequested, this,
            [this](int Context) { Guarded([&] { FHost.OpenHelpContext(Context); }); }, Qt::DirectConnection);
    // A cell shows nothing to recolour until the first show has built the map.
    connect(&FContext, &TMapContext::RecolourDue, this,
            [this](int ShortAddress) { Guarded([&] { RecolourCell(ShortAddress); }); }, Qt::DirectConnection);
    // After the edit that asked for it has finished.
    connect(&FEditor, &TMapDeviceEditor::CellReselectionDue, this,
            [this] { Guarded([&] { GridMapSelectCell(FCol, FRow); }); }, Qt::QueuedConnection);
    // Decides whether matching by serial number is offered, and goes into the text and colour of
    // the cells.
    FSerialEdition = IsSerialEdition(EditionCode);
    if (!MayEditMap(FHost.UserAuthority()))
        FLegendPanel->setEnabled(false);
    // A declined connection is the main window's to hear; while the map is open no one hears it.
    FSession.HoldConnectDeclined(true);
}

// The hooks go first, while FContext still names the panels. The comparison is deleted by hand
// because, left to the QWidget base as a child, it would die only after FEditor and FContext,
// which it was given. The last line balances the hold taken in the constructor.
TFormMap::~TFormMap()
{
    ReleasePanelHooks();
    FMap.reset();
    delete FCompare;
    FCompare = nullptr;
    FSession.HoldConnectDeclined(false);
}

// Creates the widgets and wires them without touching panel data. The grid may paint before a map
// exists, so its callbacks check FMap first.
void TFormMap::BuildWindow()
{
    setWindowTitle(TranslateText(QStringLiteral("Map")));
    FImages = new TImageList(this);
    for (int i = 0; i < 3; ++i)
        FImages->Add(MapPicture(i));

    FGrid = new TOrvelColorStringGrid(this);
    FGrid->setObjectName(QStringLiteral("GridMap"));
    FGrid->setAccessibleName(TranslateText(QStringLiteral("Map")));
    // The arrows move over the devices; Tab goes on to the loop, the buttons and Close.
    FGrid->setTabKeyNavigation(false);
    FGrid->SetImages(FImages);
    FGrid->SetFixedCols(1);
    FGrid->SetFixedRows(1);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A scroll area gets its wheel events through the viewport, so the filter sits there and not
    // on the grid itself.
    FGrid->viewport()->installEventFilter(this);
    // The callback gets row before column, while FindAt takes the column first. A position without
    // a map object leaves the output arguments as they came.
    FGrid->OnGetBitmap = [this](TOrvelColorStringGrid *, int Row, int Col, TGridDrawState, QPixmap &Bitmap,
                                TOrvelAlign &Align, bool &DrawBackground, QColor &Background) {
        const TMapObj *cell = FMap ? FMap->FindAt(Col, Row) : nullptr;
        if (!cell)
            return;
        Background = ColorOf(cell->Color);
        DrawBackground = true;
        Bitmap = FImages->Picture(cell->IsModule ? 2 : cell->IsDetector ? 1 : 0);
        // In the mapped layout cell (1, 1) has its picture at the bottom edge; all other cells,
        // and the whole plain layout, have it at the top.
        Align = FMapped && Col == 1 && Row == 1 ? bBottomCenter : bTopCenter;
    };
    // The style bits are added with OR, so a position can carry a box edge for its address and the
    // multi-link mark together.
    FGrid->OnGetBindStyle = [this](TOrvelColorStringGrid *, int Row, int Col, TUlmBindStyle &Style, QColor &Colour) {
        Colour = Qt::black;
        if (!FMap)
            return;
        if (const TMapObj *cell = FMap->FindAt(Col, Row)) {
            if (cell->IsFirstAddress())
                Style |= bsBOX_TOP;
            else if (cell->IsSecondAddress())
                Style |= bsBOX_BOTTOM;
        }
        int code = 0;
        // The cast holds because RebuildMap sets FMapped only after storing a TEnabledMap, and
        // clears it whenever the map is dropped.
        if (FMapped && static_cast<TEnabledMap *>(FMap.get())->WireStyleAt(Col, Row, code) && code == ccMultiLink)
            Style |= bsBOX_MIDDLE;
    };
    FGrid->OnGetWireStyle = [this](TOrvelColorStringGrid *, int Row, int Col, TUlmWireStyle &Style, QColor &Colour) {
        if (!FMapped || !FMap)
            return;
        // Colour and style change only where a connector lies; elsewhere the grid's own values
        // stand. The cast rests on FMapped, as above.
        if (TConnector *connector = static_cast<TEnabledMap *>(FMap.get())->ConnectorAt(Col, Row)) {
            Colour = ColorOf(TMapColor(connector->WireColor()));
            Style = WireStyleOfCode(connector->WireStyle());
        }
    };
    connect(FGrid, &TOrvelColorStringGrid::cellSelected, this,
            [this](int Col, int Row) { Guarded([&] { GridMapSelectCell(Col, Row); }); });
    // A double-click on the cell chosen already changes no selection: it brings its comparison up,
    // as Return does, with the keyboard in it.
    connect(FGrid, &QTableWidget::cellActivated, this, [this](int Row, int Col) {
        // Qt's cellActivated gives row before column, the reverse of cellSelected above. A refused
        // selection leaves the keyboard where it is.
        Guarded([&] {
            if (GridMapSelectCell(Col, Row))
                FocusComparison();
        });
    });

    // The dock site at the left, closed until the comparison window docks.
    FDock = new QWidget(this);
    FDock->setObjectName(QStringLiteral("pnlDock"));
    auto *dockLayout = new QVBoxLayout(FDock);
    dockLayout->setContentsMargins(0, 0, 0, 0);
    FDesc = new QLabel(TranslateText(QStringLiteral("Setting(s)")), FDock);
    FDesc->setObjectName(QStringLiteral("pnlDesc"));
    FDesc->setFrameShape(QFrame::Panel);
    FDesc->installEventFilter(this);
    dockLayout->addWidget(FDesc);
    FDock->setFixedWidth(0);

    FStatusBar = new QStatusBar(this);
    FStatusBar->setObjectName(QStringLiteral("fcStatusBar"));
    FStatusBar->setSizeGripEnabled(false);
    // The reference to the pointer fills FStatus itself. The six labels share the width equally;
    // WriteCounts uses 0 to 2 for the actual side and 3 to 5 for the expected side.
    for (QLabel *&panel : FStatus) {
        panel = new QLabel(FStatusBar);
        FStatusBar->addWidget(panel, 1);
    }

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel2"));
    FHelp = new QPushButton(TranslateText(QStringLiteral("&Help")), bottom);
    FHelp->setObjectName(QStringLiteral("btnHelp"));
    FClose = new QPushButton(TranslateText(QStringLiteral("&Close")), bottom);
    FClose->setObjectName(QStringLiteral("btbnClose"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 10, 0);
    bottomLayout->setSpacing(8);
    bottomLayout->addStretch();
    bottomLayout->addWidget(FHelp);
    bottomLayout->addWidget(FClose);
    connect(FHelp, &QPushButton::clicked, this, [this] { HelpClick(); });
    BindHelpKey(*FHelp);
    // accept() ends in done(), which saves the actual panel before the dialog closes.
    connect(FClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *middle = new QHBoxLayout;
    middle->addWidget(FDock);
    middle->addWidget(FGrid, 1);
    middle->addWidget(BuildLegendPanel());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(middle, 1);
    layout->addWidget(bottom);
    layout->addWidget(FStatusBar);
    resize(900, 600);
}

// Puts the loop choice, the match rule, the action buttons and the legend under one parent, so
// that a user without the right to edit is shut out of them by disabling a single widget.
QWidget *TFormMap::BuildLegendPanel()
{
    FLegendPanel = new QWidget(this);
    FLegendPanel->setObjectName(QStringLiteral("pnlLegend"));
    auto *layout = new QVBoxLayout(FLegendPanel);
    FLoopSelection = new QComboBox(FLegendPanel);
    FLoopSelection->setObjectName(QStringLiteral("cbLoopSelection"));
    FLoopSelection->setAccessibleName(TranslateText(QStringLiteral("Loop")));
    FLoopSelection->addItems({TranslateText(QStringLiteral("Loop 1")), TranslateText(QStringLiteral("Loop 2"))});
    // activated comes from the user's choice alone, so setCurrentIndex in FormShow and
    // SetExpectedPanel does not start a reload.
    connect(FLoopSelection, &QComboBox::activated, this, [this] { Guarded([&] { LoopSelectionChange(); }); });
    layout->addWidget(FLoopSelection);

    FMatchBy = new QGroupBox(TranslateText(QStringLiteral("Match by")), FLegendPanel);
    FMatchBy->setObjectName(QStringLiteral("rgMatchby"));
    auto *matchLayout = new QVBoxLayout(FMatchBy);
    FMatchGroup = new QButtonGroup(FMatchBy);
    const char *items[] = {"Serial Number", "Address"};
    for (int i = 0; i < 2; ++i) {
        FMatchItems[i] = new QRadioButton(TranslateText(QLatin1String(items[i])), FMatchBy);
        // The id is the rule: 0 matches by serial number, 1 by address, and checkedId() != 0 is
        // read elsewhere as "by address".
        FMatchGroup->addButton(FMatchItems[i], i);
        matchLayout->addWidget(FMatchItems[i]);
    }
    connect(FMatchGroup, &QButtonGroup::idClicked, this, [this] { Guarded([&] { MatchByClick(); }); });
    layout->addWidget(FMatchBy);

    FAcceptAll = new QPushButton(TranslateText(QStringLiteral("&Accept All")), FLegendPanel);
    FMismatches = new QPushButton(TranslateText(QStringLiteral("&Mismatches ...")), FLegendPanel);
    FRetrieve = new QPushButton(TranslateText(QStringLiteral("&Retrieve Data")), FLegendPanel);
    for (QPushButton *button : {FAcceptAll, FMismatches, FRetrieve})
        layout->addWidget(button);
    connect(FAcceptAll, &QPushButton::clicked, this, [this] { Guarded([&] { AcceptAllClick(); }); });
    connect(FMismatches, &QPushButton::clicked, this, [this] { Guarded([&] { MismatchesClick(); }); });
    connect(FRetrieve, &QPushButton::clicked, this, [this] { Guarded([&] { RetrieveDataClick(); }); });

    FProgress = new QProgressBar(FLegendPanel);
    FProgress->setObjectName(QStringLiteral("ProgressBar1"));
    FProgress->hide();
    layout->addWidget(FProgress);

    auto *legend = new QGroupBox(TranslateText(QStringLiteral("Legend")), FLegendPanel);
    legend->setObjectName(QStringLiteral("gbLegend"));
    auto *legendLayout = new QVBoxLayout(legend);
    const std::pair<const char *, TMapColor> entries[] = {
        {"Matched", MapMatched},           {"Error", MapError},         {"Warning", MapWarning},
        {"Reconciled", MapReconciled},     {"Unconfigured", MapUnconfigured}, {"Comm Fault", MapCommFault},
        {"Releasing", MapReleasing}};
    for (const auto &[caption, colour] : entries) {
        auto *label = new QLabel(TranslateText(QLatin1String(caption)), legend);
        // A label does not paint its Window colour by itself; without this the palette set below
        // would not show.
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::Box);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, ColorOf(colour));
        // Black whatever the desktop theme, since the ground colours are fixed as well.
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        legendLayout->addWidget(label);
    }
    layout->addWidget(legend);
    layout->addStretch();
    return FLegendPanel;
}

// Takes the panel without rebuilding the map, so it belongs before the first show. Coder1 stays
// hidden on the panel until ReleasePanelHooks shows it again. Null just clears the pointer.
void TFormMap::SetExpectedPanel(TTovraPanel *Panel)
{
    FContext.Expected = Panel;
    if (!Panel)
        return;
    SetCoder1VisibleOnPanel(*Panel, false);
    FCompare->SetExpectedPanel(Panel);
    // Index 1 is "Loop 2"; without it SelectedLoop() can only give 1 for a panel with one loop.
    if (Panel->LoopCount() == 1 && FLoopSelection->count() > 1) {
        FLoopSelection->removeItem(1);
        FLoopSelection->setCurrentIndex(0);
    }
}

void TFormMap::LetGoOfPanels()
{
    // Closing saves the mapping copy while it is still whole; the window's end then touches neither.
    reject();
    ForgetComparedDevices();
    ReleasePanelHooks();
    // Cleared last, because ReleasePanelHooks finds the panels through these pointers. Once they
    // are null, the destructor's own call passes over them and a mapping upload that ends late
    // stops at its check.
    FContext.Actual = nullptr;
    FContext.Expected = nullptr;
}

// Undoes what the Set...Panel methods and the cell selections put on the panels. It skips null
// pointers, so it may run in LetGoOfPanels and again in the destructor.
void TFormMap::ReleasePanelHooks()
{
    for (TTovraPanel *panel : {FContext.Actual, FContext.Expected})
        if (panel) {
            ClearDeviceEditorHooks(*panel);
            SetCoder1VisibleOnPanel(*panel, true);
        }
}

// Needed before the devices are freed or made anew, since the comparison holds pointers to them.
void TFormMap::ForgetComparedDevices()
{
    FCompare->SetActualDevice(nullptr);
    FCompare->SetExpectedDevice(nullptr);
    FCompare->hide();
}

// Like SetExpectedPanel, this only takes the panel over; RebuildMap reads its devices later.
void TFormMap::SetActualPanel(TTovraPanel *Panel)
{
    FContext.Actual = Panel;
    if (!Panel)
        return;
    SetCoder1VisibleOnPanel(*Panel, false);
    FCompare->SetActualPanel(Panel);
}

void TFormMap::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (FShown)
        return;
    // Set before FormShow, because the mapping warning can run an event loop in which another show
    // event arrives. Later shows, such as a restore from minimised, keep the map already built.
    FShown = true;
    Guarded([&] { FormShow(); });
}

// The loop choice is reset first because RebuildMap reads it, and the match rule is set before
// FillCells colours the cells.
void TFormMap::FormShow()
{
    const TWaitCursor wait;
    FGrid->setEnabled(true);
    FLoopSelection->setCurrentIndex(0);
    FCompare->SetLoop(1);
    RebuildMap();
    // Outside the serial edition "Address" is checked and the choice is hidden. setChecked does
    // not emit idClicked, so the rule is passed to the comparison explicitly below.
    FMatchItems[FSerialEdition ? 0 : 1]->setChecked(true);
    FMatchBy->setVisible(FSerialEdition);
    FCompare->SetMatchByAddress(FMatchGroup->checkedId() != 0);
    FCompare->DockRequest = [this](TFormActualExpected *Window, bool &Docked) { DockRequest(Window, Docked); };
    FDock->setFixedWidth(0);
    FillCells();
    ApplySecondAddressDefaultsToAll();
}

// Turns the list index into a loop number: index 0 is loop 1, index 1 is loop 2. Entry 0 is never
// removed, so there is always a loop to choose.
int TFormMap::SelectedLoop() const { return FLoopSelection->currentIndex() + 1; }

// Picks the layout: the mapped one when the loop has mapping switched on and all its devices are
// mapped, otherwise the plain one. If either panel is missing, the former map stays as it is.
void TFormMap::RebuildMap()
{
    if (!FContext.Expected || !FContext.Actual)
        return;
    FMap.reset();
    FMapped = false;
    FContext.Loop = SelectedLoop();
    const int loop = FContext.Loop;
    TTovraPanel &actual = *FContext.Actual;
    bool tree = actual.LoopAt(loop).Mapping() == TNoYes::Yes;
    if (tree) {
        // One unmapped device is enough: with 11 of 12 mapped, the user is warned and the plain
        // layout is used.
        bool complete = true;
        for (int i = 0; i < actual.Devices().DeviceCount(loop); ++i)
            if (TPropDevice *device = actual.Devices().DeviceAt(loop, i); device && !device->Mapped())
                complete = false;
        if (!complete) {
            FPrompter.Warning(windowTitle(), IncompleteMappingWarning());
            tree = false;
        }
    }
    if (tree) {
        auto map = std::make_unique<TEnabledMap>();
        map->SetLoop(loop);
        map->SetPanel(&actual);
        map->BuildLayout();
        FMap = std::move(map);
        FMapped = true;
    } else {
        auto map = std::make_unique<TDisabledMap>();
        map->SetLoop(loop);
        map->SetPanel(&actual);
        FMap = std::move(map);
        // Sized before the layout exists, because the number of devices per row depends on the
        // width of column 1. FillCells sizes the grid again once BuildLayout has fixed its extent.
        SizeGrid();
        auto *plain = static_cast<TDisabledMap *>(FMap.get());
        plain->SetPerRow(PlainMapPerRow(FGrid->width(), FGrid->columnWidth(1)));
        plain->BuildLayout();
    }
    // Drawn up again with every rebuild, so that it describes the devices the new map shows.
    FContext.Releasing = BuildReleasingList(actual);
}

// Gives odd rows and columns the size of a device cell and even ones a strip of 15 pixels. Row 0
// and column 0 carry the headings.
void TFormMap::SizeGrid()
{
    if (!FMap)
        return;
    const TMapGridSize size = MapGridSize(*FMap);
    FGrid->SetRowCount(size.Rows);
    FGrid->SetColCount(size.Cols);
    const QFontMetrics metrics(FGrid->font());
    const int deviceWidth = metrics.horizontalAdvance(QString(7, QLatin1Char('X')));
    // Three lines of text plus the 32 pixels of the picture: a font 16 pixels high gives 80.
    const int deviceHeight = metrics.height() * 3 + 32;
    FGrid->setColumnWidth(0, 22);
    FGrid->setRowHeight(0, 15);
    for (int row = 1; row < size.Rows; ++row) {
        FGrid->setRowHeight(row, row % 2 ? deviceHeight : 15);
        // Integer division numbers the odd rows from 0: row 1 shows 0, row 5 shows 2. Even rows
        // get an empty heading, which also removes one left by an earlier layout.
        FGrid->SetCells(0, row, row % 2 ? QString::number(row / 2) : QString());
    }
    for (int col = 1; col < size.Cols; ++col) {
        FGrid->setColumnWidth(col, col % 2 ? deviceWidth : 15);
        // The same numbering, padded on the left to six characters: column 7 shows 3 after five
        // blanks.
        FGrid->SetCells(col, 0, col % 2 ? QStringLiteral("%1").arg(col / 2, 6) : QString());
    }
}

// Looks the device up in the loop the map was built for. In the mapped layout address 0 stands for
// no device, so callers must expect null.
TPropDevice *TFormMap::DeviceOfCell(const TMapObj &Cell) const
{
    if (!FContext.Actual || (FMapped && Cell.Addr == 0))
        return nullptr;
    return FContext.Actual->Devices().DeviceByShortAddress(FContext.Loop, Cell.Addr);
}

// FillCells writes only cells that have a device, so text of the former loop would otherwise stay
// in the rest. The headings are left to SizeGrid.
void TFormMap::ClearGrid()
{
    for (int row = 1; row < FGrid->RowCount(); ++row)
        for (int col = 1; col < FGrid->ColCount(); ++col)
            FGrid->SetCells(col, row, QString());
}

void TFormMap::FillCells()
{
    if (!FMap)
        return;
    // While this is set, GridMapSelectCell notes the cell but opens no comparison, so moving to
    // cell (1, 1) below has no visible effect beyond the grid. The scope guard clears it even when
    // a step throws.
    FFilling = true;
    const auto done = qScopeGuard([this] { FFilling = false; });
    SizeGrid();
    for (int i = 0; i < FMap->Count(); ++i) {
        const TMapObj *cell = FMap->ObjectAt(i);
        if (TPropDevice *device = DeviceOfCell(*cell))
            FGrid->SetCells(cell->Col, cell->Row, MapCellText(*device, FSerialEdition));
    }
    WriteActualCounts();
    WriteExpectedCounts();
    RecolourAll();
    FGrid->setCurrentCell(1, 1);
}

// With 12 detectors and 5 modules the labels read 17, 12 and 5. The whole caption, such as "Actual
// Detector: ", is the text looked up for translation. Without a panel the former texts stay.
void TFormMap::WriteCounts(TTovraPanel *Panel, int FirstPanel, const QString &Side)
{
    if (!Panel)
        return;
    const TTovraDevices &devices = Panel->Devices();
    const int detectors = devices.DetectorCount(FContext.Loop);
    const int modules = devices.ModuleCount(FContext.Loop);
    FStatus[FirstPanel]->setText(TranslateText(Side + QStringLiteral(": ")) + QString::number(detectors + modules));
    FStatus[FirstPanel + 1]->setText(TranslateText(Side + QStringLiteral(" Detector: ")) + QString::number(detectors));
    FStatus[FirstPanel + 2]->setText(TranslateText(Side + QStringLiteral(" Module: ")) + QString::number(modules));
}

void TFormMap::WriteActualCounts() { WriteCounts(FContext.Actual, 0, QStringLiteral("Actual")); }

void TFormMap::WriteExpectedCounts() { WriteCounts(FContext.Expected, 3, QStringLiteral("Expected")); }

// Stores the colour in the map object only; it appears when the grid next paints, so the callers
// ask for a repaint. A cell without a device keeps its colour.
void TFormMap::ColourCell(int Row, int Col)
{
    TMapObj *cell = FMap ? FMap->FindAt(Col, Row) : nullptr;
    TPropDevice *device = cell ? DeviceOfCell(*cell) : nullptr;
    if (!device)
        return;
    cell->Color = MapCellColour(*device, FContext.Counterpart(*device), FSerialEdition);
}

void TFormMap::RecolourCell(int ShortAddress)
{
    if (!FMap)
        return;
    if (ShortAddress < 1)
        ColourCell(FGrid->currentRow(), FGrid->currentColumn());
    else {
        int col = 0, row = 0;
        if (FMap->FindByAddr(ShortAddress, col, row))
            ColourCell(row, col);
    }
    // Counts and comparison rows are brought up to date even when the address is not on this map.
    WriteExpectedCounts();
    FGrid->viewport()->update();
    FCompare->RefreshRows();
}

// Colours all cells first and asks for one repaint at the end.
void TFormMap::RecolourAll()
{
    if (!FMap)
        return;
    for (int i = 0; i < FMap->Count(); ++i) {
        const TMapObj *cell = FMap->ObjectAt(i);
        ColourCell(cell->Row, cell->Col);
    }
    FGrid->viewport()->update();
}

// Goes through the cells of the map, so it covers the loop shown and must follow RebuildMap.
void TFormMap::ApplySecondAddressDefaultsToAll()
{
    if (!FMap)
        return;
    for (int i = 0; i < FMap->Count(); ++i)
        if (TPropDevice *device = DeviceOfCell(*FMap->ObjectAt(i)))
            ApplySecondAddressDefaults(FContext, *device);
}

// Returns false when the user may not edit or the position has no map object. True does not mean a
// comparison is up: a cell without a device and a detector paired with a module return true as
// well.
bool TFormMap::GridMapSelectCell(int Col, int Row)
{
    // Noted before any check, because CellReselectionDue later selects this same cell again.
    FCol = Col;
    FRow = Row;
    if (FFilling)
        return true;
    // Asked at every selection, since the authority may have changed while the window was open.
    if (!MayEditMap(FHost.UserAuthority())) {
        FLegendPanel->setEnabled(false);
        return false;
    }
    const TMapObj *cell = FMap ? FMap->FindAt(Col, Row) : nullptr;
    if (!cell)
        return false;
    TPropDevice *device = DeviceOfCell(*cell);
    if (!device)
        return true;
    FCompare->SetActualDevice(device);
    TPropDevice *counterpart = FContext.Counterpart(*device);
    if (counterpart && counterpart->IsDetector() != device->IsDetector()) {
        // The comparison shows the new device alone, never a pair that does not belong together.
        FCompare->SetExpectedDevice(nullptr);
        FPrompter.Error(windowTitle(), QString::fromUtf16(ModuleAgainstDetectorMessage));
        return true;
    }
    FCompare->SetExpectedDevice(counterpart);
    if (counterpart) {
        FEditor.Attach(*counterpart);
        // Written at each visit, null included, so a device that is no longer a Wexo_M02 loses a
        // check set earlier.
        counterpart->OnBeforeTypeChange =
            counterpart->Model() == TDeviceModel::Wexo_M02 ? FHost.ConfigDeviceTypeCheck() : nullptr;
    }
    FCompare->setWindowTitle(TranslateText(QStringLiteral("Actual vs Expected Data")));
    // Read before show(), which may itself move the activation. A docked comparison is not a
    // window of its own, so the map then needs no reactivation.
    const bool keyboardHere = isActiveWindow();
    FCompare->show();
    // Chosen again while it is up (the click went to the map, which the window manager raised), it
    // comes back over the map that asked for it.
    FCompare->raise();
    // A platform that activates every window shown would take the keyboard out of the map.
    if (keyboardHere && FCompare->isWindow())
        activateWindow();
    return true;
}

// Does nothing while the comparison is hidden, as after choosing a cell without a device when none
// was up.
void TFormMap::FocusComparison()
{
    if (!FCompare->isVisible())
        return;
    FCompare->activateWindow();
    FCompare->DrawGridExpectedValue()->setFocus(Qt::OtherFocusReason);
}

void TFormMap::AcceptAllClick()
{
    if (!FContext.Expected || !FContext.Actual)
        return;
    // With no question handler set, the answer counts as no.
    if (!AskYesNo || !AskYesNo(AcceptAllQuestion()))
        return;
    // One step per actual device of the loop: 40 devices give a range of 0 to 40, and the callback
    // below moves the bar by one.
    FProgress->setRange(0, FContext.Actual->Devices().DeviceCount(FContext.Loop));
    FProgress->setValue(0);
    FProgress->show();
    // Created after the question, so that the user answers it with the normal cursor.
    const TWaitCursor wait;
    bool added = false;
    {
        // Runs even if accepting fails halfway, so devices already changed get their new colour
        // and the bar does not stay up. The inner block makes it run before the counts are
        // written.
        const auto after = qScopeGuard([&] {
            RecolourAll();
            FProgress->hide();
        });
        added = AcceptAllDevices(FContext, [this] { FProgress->setValue(FProgress->value() + 1); });
    }
    if (added)
        WriteExpectedCounts();
    // Creating counterparts may have replaced the project device the comparison window showed.
    if (TPropDevice *actual = FCompare->ActualDevice(); actual && FCompare->ExpectedDevice())
        FCompare->SetExpectedDevice(FContext.Counterpart(*actual));
}

void TFormMap::MismatchesClick()
{
    // Both panels are passed on by reference, so neither may be null.
    if (FContext.Actual && FContext.Expected)
        FHost.ShowMismatches(*FContext.Actual, *FContext.Expected, FContext.Loop);
}

void TFormMap::RetrieveDataClick()
{
    if (!FContext.Expected || !FContext.Actual)
        return;
    // The upload makes the loop-mapping copy's devices anew: the comparison must not keep the old ones.
    ForgetComparedDevices();
    // The upload may end after this window is gone; the QPointer is then null and the result is
    // dropped.
    QPointer<TFormMap> self(this);
    FSession.UploadMapping(*FContext.Expected, *FContext.Actual, [self] {
        // Guarded once more, because the callback can run long after the guard around the button
        // click has ended.
        if (self)
            self->Guarded([&] { self->OnMappingUploaded(); });
    });
}

void TFormMap::OnMappingUploaded()
{
    // The queued call captures the session alone and is dropped with this window if it is
    // destroyed first.
    IMapSession *session = &FSession;
    QMetaObject::invokeMethod(
        this, [session] { session->AddCommStatusLine(QString::fromUtf16(MappingUploadSuccessful)); },
        Qt::QueuedConnection);
    // Delivers the queued status line now, together with whatever else is waiting, which can
    // include the call that lets go of the panels.
    QCoreApplication::processEvents();
    // The panels may have gone meanwhile (the project was left): nothing is left to show.
    if (!FContext.Actual)
        return;
    FContext.Actual->Save();
    FContext.Releasing = BuildReleasingList(*FContext.Actual);
    FContext.Loop = SelectedLoop();
    // The upload made new devices, so the hiding done in SetActualPanel has to be repeated for
    // them.
    SetCoder1VisibleOnPanel(*FContext.Actual, false);
    ReloadMap();
}

// The old texts are cleared while the grid still has its old size. FillCells then needs the new
// map, and the second-address defaults go through its cells.
void TFormMap::ReloadMap()
{
    ClearGrid();
    RebuildMap();
    FillCells();
    ApplySecondAddressDefaultsToAll();
}

void TFormMap::LoopSelectionChange()
{
    const TWaitCursor wait;
    // The comparison learns the new loop before ReloadMap moves FContext.Loop and the map over to
    // it.
    FCompare->SetLoop(SelectedLoop());
    ReloadMap();
    FGrid->viewport()->update();
}

// The match rule changes which devices are paired, not where they lie, so recolouring is enough
// and the map is kept.
void TFormMap::MatchByClick()
{
    FCompare->SetMatchByAddress(FMatchGroup->checkedId() != 0);
    RecolourAll();
}

void TFormMap::HelpClick() { FHost.OpenHelpContext(5); }

void TFormMap::DockRequest(TFormActualExpected *Window, bool &Docked)
{
    if (!Window)
        return;
    const bool holds = Window->parentWidget() == FDock;
    const QScreen *screen = Window->screen();
    // Measured from the left edge of the window's own screen: on a second screen starting at 1920,
    // a window at 1925 gives 5.
    const int left = Window->frameGeometry().left() - (screen ? screen->geometry().left() : 0);
    switch (DockRequestAction(holds, left, Docked)) {
    case TDockAction::None:
        break;
    case TDockAction::CloseSite:
        FDock->setFixedWidth(0);
        break;
    case TDockAction::Dock:
        // Kept before the reparenting changes the geometry; FloatComparison restores this size.
        FComparisonBounds = Window->geometry();
        FDock->setFixedWidth(Window->width() + 5);
        Window->setParent(FDock, Qt::Widget);
        FDock->layout()->addWidget(Window);
        // setParent hides a widget, so it has to be shown again.
        Window->show();
        break;
    }
}

// Reverses the docking and does nothing if the comparison already floats.
void TFormMap::FloatComparison()
{
    if (FCompare->parentWidget() != FDock)
        return;
    FDock->layout()->removeWidget(FCompare);
    FCompare->setParent(this, Qt::Dialog);
    // Taken before the dock site closes. The window reappears just below the caption that was
    // clicked, with its former size if one was kept.
    const QPoint below = FDesc->mapToGlobal(QPoint(0, FDesc->height()));
    QRect bounds = FComparisonBounds.isValid() ? FComparisonBounds : FCompare->geometry();
    bounds.moveTopLeft(below);
    FCompare->setGeometry(bounds);
    FDock->setFixedWidth(0);
    FCompare->show();
}

// Swallows the wheel over the map, so it does not scroll the grid, and takes a mouse release on
// the caption as the wish to float the comparison.
bool TFormMap::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FGrid->viewport() && Event->type() == QEvent::Wheel) {
        Event->accept();
        return true;
    }
    if (Watched == FDesc && Event->type() == QEvent::MouseButtonRelease) {
        Guarded([&] { FloatComparison(); });
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Accepting and rejecting both pass through here, so either way saves the mapping. The base call
// stands outside the guarded step, so that the dialog closes after a save whose failure was
// reported.
void TFormMap::done(int Result)
{
    Guarded([&] {
        if (FContext.Actual)
            FContext.Actual->Save();
    });
    QDialog::done(Result);
}

// Slot bodies go through here because an exception must not travel back into Qt's event dispatch;
// the prompter and title are there for telling the user.
void TFormMap::Guarded(const std::function<void()> &Step) { RunGuarded(Step, FPrompter, windowTitle()); }

} // namespace qorv

#include "moc_FormMap.cpp"
