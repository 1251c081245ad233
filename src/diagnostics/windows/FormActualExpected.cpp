/*
 * Compares one device the panel reported with its counterpart in the project, property by
 * property, in three one-column grids that act as one table. The actual device dictates the rows,
 * and the expected device is asked for the same property names. SetActualDevice and
 * SetExpectedDevice swap a side, refill the rows and go back to row 0; SetRow then keeps the grids
 * on one row and opens an in-place editor over the expected cell. CommitEditor has to run before
 * HideEditors, which takes the device away from the editors. FSyncing, FRefreshing and
 * FRefreshPending stop the grids' signals and the devices' callbacks from re-entering this cycle.
 */
#include "diagnostics/windows/FormActualExpected.h"

#include "diagnostics/mapping/MappingDevices.h"
#include "diagnostics/windows/FormSelectExpected.h"
#include "diagnostics/windows/MapActions.h"
#include "diagnostics/windows/MapServices.h"
#include "foundation/Common.h"
#include "panels/TovraPanel.h"
#include "properties/EditObserver.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/InspectorCells.h"
#include "properties/inspector/PropDateTimePicker.h"
#include "properties/inspector/PropEnumEditor.h"
#include "properties/inspector/PropMaskEditor.h"
#include "properties/inspector/PropTextEditors.h"

#include <QApplication>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qorv {

namespace {

// Grid yields an invalid colour. RefreshRows tests for that with isValid and then leaves the
// cell's own background alone.
QColor DescriptionBackground(TDescriptionColour Colour)
{
    switch (Colour) {
    case TDescriptionColour::Red:
        return QColor(255, 0, 0);
    case TDescriptionColour::Yellow:
        return QColor(255, 255, 0);
    case TDescriptionColour::Silver:
        return QColor(192, 192, 192);
    case TDescriptionColour::Grid:
        break;
    }
    return {};
}

QTableWidget *MakeColumn(QWidget *Parent, const QString &Name, const QString &Title)
{
    auto *grid = new QTableWidget(Parent);
    grid->setObjectName(Name);
    grid->setAccessibleName(Title);
    // Up and Down move through the rows; Tab goes on to the next column and the buttons.
    grid->setTabKeyNavigation(false);
    grid->setColumnCount(1);
    grid->horizontalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    // The column's own bars stay hidden because one shared bar beside the three grids scrolls them
    // together.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling by item makes the hidden bar count in rows, so the shared bar's value, a row
    // number, can be passed to it unchanged.
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    return grid;
}

} // namespace

TFormActualExpected::TFormActualExpected(TMapContext &Context, IPrompter &Prompter, const QString &ErrorCaption,
                                         QWidget *parent)
    : QDialog(parent), FContext(Context), FPrompter(Prompter), FErrorCaption(ErrorCaption)
{
    BuildWindow();
}

TFormActualExpected::~TFormActualExpected() = default;

void TFormActualExpected::BuildWindow()
{
    setWindowTitle(TranslateText(QStringLiteral("Actual vs Expected Data")));
    const char *titles[] = {"Description", "Actual", "Expected"};
    const char *names[] = {"DrawGridPropDesc", "DrawGridActualValue", "DrawGridExpectedValue"};
    auto *titleRow = new QHBoxLayout;
    auto *gridRow = new QHBoxLayout;
    titleRow->setSpacing(2);
    gridRow->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        FTitles[i] = new QLabel(TranslateText(QLatin1String(titles[i])), this);
        FGrids[i] = MakeColumn(this, QLatin1String(names[i]), FTitles[i]->text());
        FGrids[i]->setProperty("Side", i); // 1 actual, 2 expected
        titleRow->addWidget(FTitles[i], 1);
        gridRow->addWidget(FGrids[i], 1);
        // SetRow itself moves the current cell of the three grids, which fires this signal again.
        // FSyncing makes those nested calls return at once.
        connect(FGrids[i], &QTableWidget::currentCellChanged, this,
                [this](int Row, int, int, int) { Guarded([&] { SetRow(Row); }); });
        // Clicks matter in the two value columns alone. The grid's index doubles as the Side of
        // ValueCellClick: 1 picks the actual device, 2 the expected one.
        if (i > 0)
            connect(FGrids[i], &QTableWidget::cellClicked, this,
                    [this, i](int Row, int) { Guarded([&] { ValueCellClick(i, Row); }); });
    }
    titleRow->addSpacing(16);
    FScroll = new QScrollBar(Qt::Vertical, this);
    FScroll->hide();
    gridRow->addWidget(FScroll);
    // Hidden scroll bars still scroll their grids, so setting the same value on the three keeps
    // the rows level.
    connect(FScroll, &QScrollBar::valueChanged, this, [this](int Value) {
        for (QTableWidget *grid : FGrids)
            grid->verticalScrollBar()->setValue(Value);
    });

    FHelpPane = new TFormWebHelp(this);
    FHelpPane->setMaximumHeight(120);

    FButtons = new QWidget(this);
    FAcceptActual = new QPushButton(TranslateText(QStringLiteral("&Accept Actual")), FButtons);
    FSelectExpected = new QPushButton(TranslateText(QStringLiteral("&Select Expected")), FButtons);
    FHelp = new QPushButton(TranslateText(QStringLiteral("&Help")), FButtons);
    FHelp->setObjectName(QStringLiteral("BitBtn1"));
    auto *buttons = new QHBoxLayout(FButtons);
    buttons->addWidget(FAcceptActual);
    buttons->addWidget(FSelectExpected);
    buttons->addStretch();
    buttons->addWidget(FHelp);
    connect(FAcceptActual, &QPushButton::clicked, this, [this] { Guarded([&] { AcceptActualClick(); }); });
    connect(FSelectExpected, &QPushButton::clicked, this, [this] { Guarded([&] { SelectExpectedClick(); }); });
    connect(FHelp, &QPushButton::clicked, this, [this] { HelpClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(titleRow);
    layout->addLayout(gridRow, 1);
    layout->addWidget(FHelpPane);
    layout->addWidget(FButtons);

    // The in-place editors of the expected column, one of each kind.
    QWidget *host = FGrids[2]->viewport();
    // The editors are children of the grid's viewport, not of the grid, so the rectangle
    // PlaceEditor gets from visualItemRect is already in their coordinates.
    FTextEditor = new TPropStringEditor(host);
    FIntegerEditor = new TPropIntegerEditor(host);
    FHexEditor = new TPropHexEditor(host);
    FCIDEditor = new TPropCIDEditor(host);
    FMemoEditor = new TPropMemoEditor(host);
    FEnumEditor = new TPropEnumEditor(host);
    FPhoneEditor = new TPropPhoneEditor(host);
    FDatePicker = new TPropDatePicker(host);
    FTimePicker = new TPropTimePicker(host);
    // Makes the Up and Down handlers: By is -1 or 1. From row 0, Up gives -1, which beeps and
    // stays; from row 3, Down gives row 4 through SetRow, which writes the open edit before it
    // moves. The key is zeroed in both cases.
    const auto step = [this](int By) {
        return [this, By](QWidget *, int &Key) {
            const int row = FGrids[0]->currentRow() + By;
            if (row < 0 || row >= RowCount())
                QApplication::beep();
            else
                SetRow(row);
            Key = 0;
        };
    };
    for (TPropBaseEditor *editor : {FTextEditor, FIntegerEditor, FHexEditor, FCIDEditor, FMemoEditor}) {
        editor->OnUp = step(-1);
        editor->OnDown = step(1);
        editor->hide();
    }
    FEnumEditor->OnUp = step(-1);
    FEnumEditor->OnDown = step(1);
    FPhoneEditor->OnUp = step(-1);
    FPhoneEditor->OnDown = step(1);
    for (QWidget *editor : std::initializer_list<QWidget *>{FEnumEditor, FPhoneEditor, FDatePicker, FTimePicker})
        editor->hide();
    // Tab goes from the expected column to the editor open over its row (one at a time shows).
    QWidget *before = FGrids[2];
    for (QWidget *editor : std::initializer_list<QWidget *>{FTextEditor, FIntegerEditor, FHexEditor, FCIDEditor,
                                                             FMemoEditor, FEnumEditor, FPhoneEditor, FDatePicker,
                                                             FTimePicker}) {
        // Each editor is chained after the one before it. Qt passes over hidden widgets, so Tab
        // reaches the editor that is showing.
        setTabOrder(before, editor);
        before = editor;
    }
    resize(520, 400);
}

// These four setters write into the context the caller passed by reference, so they change the
// caller's own state. They redraw nothing; the rows are filled again by the next call that binds a
// device.
void TFormActualExpected::SetExpectedPanel(TTovraPanel *Panel) { FContext.Expected = Panel; }
void TFormActualExpected::SetActualPanel(TTovraPanel *Panel) { FContext.Actual = Panel; }
void TFormActualExpected::SetLoop(int Loop) { FContext.Loop = Loop; }
void TFormActualExpected::SetMatchByAddress(bool ByAddress) { FContext.MatchByAddress = ByAddress; }

void TFormActualExpected::BindRefresh(TPropDevice *Device)
{
    // Reading a value may change the device's rows (a base shows or hides its follow option): the
    // rows are filled again once the reading is over.
    Device->OnPropertyListChanged = [this](TPropBase *) {
        // Several list changes before the queued call runs end in a single refill.
        if (FRefreshPending)
            return;
        FRefreshPending = true;
        // The refill is queued because the change can arrive while RefreshRows is still reading
        // values, where a direct call would be turned away by FRefreshing. With the window as its
        // context, the call is dropped if the window is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The flag falls before the refill, so a change raised by the refill itself can
                // queue another one.
                FRefreshPending = false;
                Guarded([&] { RefreshRows(); });
            },
            Qt::QueuedConnection);
    };
}

// Binds the device that supplies the rows. Null empties the grids and hides the shared scroll bar.
// The buttons are decided first, from the new device and the context's releasing list.
void TFormActualExpected::SetActualDevice(TPropDevice *Device)
{
    const TComparisonButtons buttons = ComparisonButtons(Device, FContext.Releasing);
    FAcceptActual->setEnabled(buttons.AcceptActual);
    FSelectExpected->setEnabled(buttons.SelectExpected);
    // The open edit belongs to the pair shown until now, so it is written before either side
    // changes.
    CommitEditor();
    HideEditors();
    if (!Device) {
        FActual = nullptr;
        FScroll->hide();
        RefreshRows();
        SetRow(0);
        return;
    }
    Device->SetAllReadOnly();
    // This comes before the property count is read, so the count and the rows are taken with the
    // setting in place.
    SetCoder1Visible(*Device, false);
    BindRefresh(Device);
    if (Device->GetPropertyCount() == 0)
        return;
    FActual = Device;
    RefreshRows();
    SetRow(0);
    DecideScrollBar();
    const int rows = RowCount();
    const int rowHeight = FGrids[0]->verticalHeader()->defaultSectionSize();
    // The window grows or shrinks to hold the rows and keeps its width. Ten rows of 30 pixels take
    // 310, one extra pixel a row, plus the title, the buttons, the help pane's maximum of 120 and
    // a margin of 10. The resize event then decides the scroll bar again for the height really
    // granted.
    const int height = rows * (rowHeight + 1) + FTitles[0]->sizeHint().height() + FButtons->sizeHint().height()
                       + FHelpPane->maximumHeight() + 10;
    resize(width(), height);
}

// Binds the editable side. Null, or a device without properties, leaves FExpected null: the
// expected column is then blank, the descriptions get no colour and no editor opens.
void TFormActualExpected::SetExpectedDevice(TPropDevice *Device)
{
    CommitEditor();
    HideEditors();
    FExpected = nullptr;
    if (Device) {
        SetCoder1Visible(*Device, false);
        BindRefresh(Device);
        if (Device->GetPropertyCount() > 0)
            FExpected = Device;
    }
    RefreshRows();
    SetRow(0);
    DecideScrollBar();
}

int TFormActualExpected::RowCount() const { return FActual ? FActual->GetPropertyCount() : 0; }

// Gives a null string for a row out of range or without an actual device. PlaceEditor and
// ValueCellClick take an empty name as nothing to do.
QString TFormActualExpected::PropertyAt(int Row) const
{
    return FActual && Row >= 0 && Row < RowCount() ? FActual->GetPropertyName(Row) : QString();
}

void TFormActualExpected::RefreshRows()
{
    // Reading a value or changing the row count can lead back here through the grids' signals, and
    // a nested run would replace items the outer one is working on.
    if (FRefreshing)
        return;
    FRefreshing = true;
    // The guard clears the flag even when reading a value throws. Otherwise no later refill would
    // get past the test above.
    const auto done = qScopeGuard([this] { FRefreshing = false; });
    const int rows = RowCount();
    const int current = FGrids[0]->currentRow();
    for (QTableWidget *grid : FGrids)
        if (grid->rowCount() != rows)
            grid->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const QString name = PropertyAt(row);
        auto *desc = new QTableWidgetItem(TranslateText(FActual->GetPropCaption(name)));
        if (FExpected) {
            const QColor background = DescriptionBackground(
                DescriptionColour(name, DisplayText(*FActual, name), DisplayText(*FExpected, name)));
            if (background.isValid())
                desc->setBackground(background);
            // The current row, when it is yellow, is written in red. This depends on the
            // selection, so SetRow refills the rows after a move.
            if (row == current && background == QColor(255, 255, 0))
                desc->setForeground(QColor(255, 0, 0));
        }
        // setItem takes ownership and deletes the item it replaces, so a refill leaks nothing.
        FGrids[0]->setItem(row, 0, desc);
        TPropDevice *devices[] = {FActual, FExpected};
        for (int side = 1; side <= 2; ++side) {
            auto *item = new QTableWidgetItem;
            if (TPropDevice *device = devices[side - 1]) {
                item->setText(ComparisonValueText(*device, name));
                // The names come from the actual device, so this side may lack the property. The
                // test comes before EditorKindOf is asked about it.
                if (device->FindProperty(name) && EditorKindOf(*device, name) == ekCheckBox)
                    item->setCheckState(ComparisonBoxTicked(*device, name) ? Qt::Checked : Qt::Unchecked);
            }
            FGrids[side]->setItem(row, 0, item);
        }
    }
    if (!FActual)
        for (QTableWidget *grid : FGrids)
            grid->setRowCount(0);
}

void TFormActualExpected::SetRow(int Row)
{
    if (FSyncing)
        return;
    FSyncing = true;
    const auto done = qScopeGuard([this] { FSyncing = false; });
    const bool moved = FGrids[0]->currentRow() != Row;
    if (moved)
        CommitEditor();
    HideEditors();
    if (Row >= 0 && Row < RowCount()) {
        for (QTableWidget *grid : FGrids)
            grid->setCurrentCell(Row, 0);
        // Scrolls when the row lies outside the visible span. With value 5 and a page step of 8,
        // rows 5 to 12 count as visible; row 13 makes 13 the new top row, and row 12 scrolls
        // nothing.
        if (FScroll->isVisible() && (Row < FScroll->value() || Row >= FScroll->value() + FScroll->pageStep()))
            FScroll->setValue(std::min(Row, FScroll->maximum()));
        if (FActual)
            FHelpPane->ShowTopic(FActual->GetHelpUrl(PropertyAt(Row)));
        RefreshRows();
        // The editor goes last, once the scrolling has settled where the cell lies.
        PlaceEditor();
    }
}

// Counts the rows that fit and shows the bar when there are more. A viewport of 200 pixels with
// rows of 30 fits 6, so 10 rows give a range of 0 to 9, a page step of 6 and a visible bar. The
// lower bounds of 1 avoid a division by zero and an empty page.
void TFormActualExpected::DecideScrollBar()
{
    const int rows = RowCount();
    const int rowHeight = std::max(1, FGrids[0]->verticalHeader()->defaultSectionSize());
    const int fits = std::max(1, FGrids[0]->viewport()->height() / rowHeight);
    FScroll->setRange(0, std::max(0, rows - 1));
    FScroll->setPageStep(fits);
    FScroll->setVisible(rows > fits);
}

void TFormActualExpected::CommitEditor()
{
    // An open editor that is no TPropBaseEditor casts to null and is left alone. FOpenEditor is a
    // QPointer, so a destroyed editor reads as null too.
    if (auto *editor = qobject_cast<TPropBaseEditor *>(FOpenEditor.data()); editor && editor->isVisible())
        editor->ExitAction();
}

void TFormActualExpected::HideEditors()
{
    for (QWidget *editor : std::initializer_list<QWidget *>{FTextEditor, FIntegerEditor, FHexEditor, FCIDEditor,
                                                             FMemoEditor, FEnumEditor, FPhoneEditor, FDatePicker,
                                                             FTimePicker})
        editor->hide();
    // Hidden editors keep no device: the devices may go (a new upload, a replaced counterpart).
    for (TPropBaseEditor *editor : {FTextEditor, FIntegerEditor, FHexEditor, FCIDEditor, FMemoEditor})
        editor->SetPropObject(nullptr);
    FEnumEditor->Detach();
    FPhoneEditor->Detach();
    FDatePicker->Detach();
    FTimePicker->Detach();
    FOpenEditor = nullptr;
}

// Opens the editor that fits the expected value on the current row. It opens none when there is no
// expected device, when that device lacks the property or when the property is read-only.
void TFormActualExpected::PlaceEditor()
{
    const int row = FGrids[2]->currentRow();
    const QString name = PropertyAt(row);
    if (!FExpected || name.isEmpty() || !FExpected->FindProperty(name) || FExpected->IsReadOnly(name))
        return;
    const int kind = EditorKindOf(*FExpected, name);
    TPropBaseEditor *text = nullptr;
    QWidget *editor = nullptr;
    switch (kind) {
    // The property's type decides here. A type not named below leaves both pointers null, and the
    // cell stays without an editor.
    case ekByType: {
        const TPropKind type = FExpected->FindProperty(name)->Kind;
        if (type == TPropKind::Integer || type == TPropKind::Word)
            text = FIntegerEditor;
        else if (type == TPropKind::Enumeration || type == TPropKind::Boolean) {
            FEnumEditor->Attach(FExpected, name);
            editor = FEnumEditor;
        } else if (type == TPropKind::String || type == TPropKind::WideString)
            text = FTextEditor;
        break;
    }
    case ekMemo:
        text = FMemoEditor;
        break;
    case ekPhone:
        FPhoneEditor->Attach(FExpected, name);
        editor = FPhoneEditor;
        break;
    case ekHex:
    case ekHexWithZ:
        // One hex editor serves both kinds, so the permission for Z is set anew each time it
        // opens.
        static_cast<TPropHexEditor *>(FHexEditor)->SetAllowZ(kind == ekHexWithZ);
        text = FHexEditor;
        break;
    case ekDate:
        FDatePicker->Attach(FExpected, name);
        editor = FDatePicker;
        break;
    case ekTime:
        FTimePicker->Attach(FExpected, name);
        editor = FTimePicker;
        break;
    case ekCID:
        text = FCIDEditor;
        break;
    case ekCentred:
        text = FTextEditor;
        break;
    default:
        break;
    }
    // The text editors share one Attach call here; the other editors were attached in their own
    // cases.
    if (text) {
        text->Attach(FExpected, name);
        editor = text;
    }
    if (!editor)
        return;
    QTableWidgetItem *item = FGrids[2]->item(row, 0);
    editor->setGeometry(item ? FGrids[2]->visualItemRect(item) : QRect());
    editor->show();
    FOpenEditor = editor;
}

// Check-box rows get no in-place editor: the click writes the opposite value to the device, and
// the refill draws the tick and the row's colour from what the device then holds.
void TFormActualExpected::ValueCellClick(int Side, int Row)
{
    TPropDevice *device = Side == 1 ? FActual : FExpected;
    const QString name = PropertyAt(Row);
    if (!device || name.isEmpty() || !device->FindProperty(name) || EditorKindOf(*device, name) != ekCheckBox)
        return;
    device->SetPropText(name, ComparisonBoxClickValue(*device, name));
    RefreshRows();
}

void TFormActualExpected::AcceptActualClick()
{
    if (!FActual)
        return;
    CommitEditor();
    HideEditors();
    // One step, named by the act: the values it copies are written whether they differ or not.
    NamePanelStep(TranslateText(QStringLiteral("Accept Actual")));
    // Null means nothing was taken over. The pair shown stays as it was, with its editors closed.
    TPropDevice *expected = AcceptActualDevice(FContext, *FActual, FExpected);
    if (!expected)
        return;
    if (EditHandler) {
        EditHandler->Attach(*expected);
        // A device that occupies more than one address is also passed to the map's edit handler as
        // a change of its Device_Type.
        if (expected->NumberAddresses() > 1)
            EditHandler->Handle(*expected, QStringLiteral("Device_Type"));
    }
    SetExpectedDevice(expected);
    Repaint();
}

void TFormActualExpected::SelectExpectedClick()
{
    // Choosing needs both the actual device and a project panel to choose from.
    if (!FActual || !FContext.Expected)
        return;
    CommitEditor();
    HideEditors();
    TFormSelectExpected window(FContext, *FActual, this);
    // RunSelectExpected, when set, answers in place of the modal window. Anything but acceptance
    // leaves the current counterpart bound.
    const bool ok = RunSelectExpected ? RunSelectExpected(window) : window.exec() == QDialog::Accepted;
    if (!ok)
        return;
    TPropDevice *expected = MarkSelectionReconciled(FContext, *FActual);
    SetExpectedDevice(expected);
    Repaint();
}

void TFormActualExpected::HelpClick()
{
    emit HelpRequested(11);
}

void TFormActualExpected::Repaint()
{
    RefreshRows();
    update();
}

// DockRequest receives FDocked by reference and may change it.
void TFormActualExpected::moveEvent(QMoveEvent *Event)
{
    QDialog::moveEvent(Event);
    // Placing the window as it is shown is no move of the user's.
    if (FTracksMoves && DockRequest)
        DockRequest(this, FDocked);
}

// From here until hideEvent a move is passed on to DockRequest; moves made before the window shows
// are not.
void TFormActualExpected::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FTracksMoves = true;
}

void TFormActualExpected::hideEvent(QHideEvent *Event)
{
    FTracksMoves = false;
    QDialog::hideEvent(Event);
}

// The number of rows that fit changes with the height. Without an actual device there are no rows
// to decide about.
void TFormActualExpected::resizeEvent(QResizeEvent *Event)
{
    QDialog::resizeEvent(Event);
    if (FActual)
        DecideScrollBar();
}

// The window's steps pass through here so that a failure is told through FPrompter under the
// caller's caption.
void TFormActualExpected::Guarded(const std::function<void()> &Step) { RunGuarded(Step, FPrompter, FErrorCaption); }

} // namespace qorv

#include "moc_FormActualExpected.cpp"
