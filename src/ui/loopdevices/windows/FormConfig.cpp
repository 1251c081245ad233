/*
 * Builds and runs the loop device configuration dialog: tabs with a device grid, a quantity and a
 * model list, beside an inspector and above a strip of event notifications. Mouse, keys and
 * buttons are turned into a grid row; SelectCell passes it to the loop device editor and shows the
 * device it returns, while DropModel and DropRow hand additions and moves to the editor's
 * placement. FSelecting keeps the grid's own current-row signal from selecting a second time, and
 * FReady keeps the event filter quiet during building and teardown. The devices belong to the
 * panel, so the grids, the inspector and the strip must let go of them before they disappear.
 */
#include "ui/loopdevices/windows/FormConfig.h"

#include "foundation/Common.h"
#include "foundation/PanelWindowHold.h"
#include "foundation/controls/FocusChain.h"
#include "foundation/controls/HelpKey.h"
#include "panels/DefaultDevices.h"
#include "panels/DeviceEditorHooks.h"
#include "panels/TovraPanel.h"
#include "properties/EditObserver.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/Prompter.h"
#include "ui/loopdevices/LoopDeviceEditor.h"
#include "ui/loopdevices/ModelListFilter.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/FormNumeric.h"
#include "ui/windows/PanelHistory.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QApplication>
#include <QValidator>
#include <QComboBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTableView>
#include <QVBoxLayout>

namespace qorv {

const QString TFormConfig::ModelMime = QStringLiteral("application/x-qorv-device-model");
// Carries the grid row on which the drag began, as decimal text, rather than the address; DropRow
// turns it into an address of the active tab.
const QString TFormConfig::AddressMime = QStringLiteral("application/x-qorv-loop-address");

namespace {

// Set at the end of the constructor. The destructor clears it only if it still names that same
// window, so a later window is not forgotten when an earlier one goes.
TFormConfig *OpenWindow = nullptr;

// The column of the quantity and models beside a tab's grid.
constexpr int LoopWindowModelsWidth = 220;

TFormEventNotification::TRows RowsOf(TPropDevice &Device)
{
    // Notifications are numbered from 1. The rows are pointers to what the device hands out, not
    // copies, so the strip must be cleared before the device goes.
    TFormEventNotification::TRows rows;
    for (int i = 1; i <= Device.GetNotificationCount(); ++i)
        rows.append(&Device.GetNotification(i));
    return rows;
}

// The model list: a drag carries the model's ordinal.
class TModelListWidget : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &Items) const override
    {
        if (Items.isEmpty())
            return nullptr;
        // The caller takes over the returned data. One model is carried per drag, the first of the
        // items.
        auto *data = new QMimeData;
        data->setData(TFormConfig::ModelMime, QByteArray::number(Items.first()->data(Qt::UserRole).toInt()));
        return data;
    }
};

// The quantity: after each key the number typed is brought into the box's range by rewriting the
// text ("159" where 125 is the most shows "125"), rather than the key being dropped; an empty box
// left alone means one.
class TQuantitySpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString &Input, int &Pos) const override
    {
        // Empty counts as unfinished rather than wrong, so the box can be cleared and typed anew.
        // A fourth character or a non-digit is refused; anything else is rewritten in place, so
        // that 0 becomes 1 where the range starts at 1.
        if (Input.isEmpty())
            return QValidator::Intermediate;
        if (Input.size() > 3 || !std::all_of(Input.cbegin(), Input.cend(), [](QChar c) { return c.isDigit(); }))
            return QValidator::Invalid;
        Input = QString::number(std::clamp(Input.toInt(), minimum(), maximum()));
        // The rewritten text can be shorter, as when 007 becomes 7, and the cursor must not stand
        // beyond its end.
        Pos = std::min<int>(Pos, int(Input.size()));
        return QValidator::Acceptable;
    }

    void fixup(QString &Input) const override
    {
        if (Input.trimmed().isEmpty())
            Input = QString::number(std::max(1, minimum()));
    }

    void focusOutEvent(QFocusEvent *Event) override
    {
        if (lineEdit()->text().isEmpty()) {
            setValue(std::max(1, minimum()));
            // The text is written as well as the value, so that the box shows its number even if
            // the value was already the same.
            lineEdit()->setText(textFromValue(value()));
        }
        QSpinBox::focusOutEvent(Event);
    }
};

// Selected rows in the highlight colours; the model and device type edited in a list of their
// values, the message lines in a line editor. Up and Down in an editor go to the row above or below
// (OnUpDown with Down), as they do in the grid; an open list keeps them for its items.
class TLoopGridDelegate : public QStyledItemDelegate
{
public:
    TLoopGridDelegate(TLoopGridRows &Rows, std::function<void(bool Down)> OnUpDown, QObject *parent)
        : QStyledItemDelegate(parent), FRows(Rows), FOnUpDown(std::move(OnUpDown))
    {
    }

    bool eventFilter(QObject *Editor, QEvent *Event) override
    {
        if (Event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(Event);
            const bool upDown = (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
                                !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
            const auto *box = qobject_cast<QComboBox *>(Editor);
            // The key is consumed here, since a closed combo box would otherwise take it to change
            // its value. With Shift, Ctrl or Alt held, the key is left to the editor.
            if (upDown && !(box && box->view()->isVisible())) {
                FOnUpDown(key->key() == Qt::Key_Down);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(Editor, Event);
    }

    void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override
    {
        QStyledItemDelegate::initStyleOption(Option, Index);
        // The grid's own selection is switched off, so the highlight comes from the window's
        // selection by way of this role.
        if (Index.data(TLoopGridRows::SelectedRole).toBool()) {
            Option->backgroundBrush = Option->palette.brush(QPalette::Highlight);
            Option->palette.setColor(QPalette::Text, Option->palette.color(QPalette::HighlightedText));
        }
    }

    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        if (Index.column() == TLoopGridRows::colModel || Index.column() == TLoopGridRows::colDeviceType) {
            auto *box = new QComboBox(Parent);
            // The value name goes along as item data, because the captions are translated and only
            // the name can be found and stored again.
            for (const auto &[value, caption] : FRows.Choices(Index.row(), Index.column()))
                box->addItem(caption, value);
            return box;
        }
        // The base class chooses the editor by the type of the cell's value, so the result is
        // checked before it is treated as a line edit.
        auto *edit = qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(Parent, Option, Index));
        if (edit)
            edit->setMaxLength(LoopGridLineLength);
        return edit;
    }

    void setEditorData(QWidget *Editor, const QModelIndex &Index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(Editor)) {
            // When the device's value is not among the choices, findData gives -1 and the box has
            // no current item; setModelData then writes nothing unless the user picks one.
            box->setCurrentIndex(box->findData(Index.data(Qt::EditRole)));
            return;
        }
        QStyledItemDelegate::setEditorData(Editor, Index);
    }

    void setModelData(QWidget *Editor, QAbstractItemModel *Model, const QModelIndex &Index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(Editor)) {
            // An unchanged value is not written back, as merely opening and closing the list would
            // otherwise run the device's change hooks.
            if (box->currentIndex() >= 0 && box->currentData() != Index.data(Qt::EditRole))
                Model->setData(Index, box->currentData(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(Editor, Model, Index);
    }

private:
    TLoopGridRows &FRows;
    std::function<void(bool Down)> FOnUpDown;
};

} // namespace

// What the window keeps for each tab. The widgets are owned by their Qt parents; these are only
// pointers to them.
struct TFormConfig::TTabControls
{
    QWidget *Page = nullptr;
    QTableView *Grid = nullptr;
    QListWidget *Models = nullptr;
    QSpinBox *Quantity = nullptr;
    // Set when the tab is first shown, which is when its grid gets its first refresh.
    bool Filled = false;
    std::optional<std::array<int, 5>> ColumnNeeds; // of the grid, once measured
};

TFormConfig::TFormConfig(TTovraPanel &Panel, const IProjectUser *User, QWidget *parent)
    : QDialog(parent), FUser(User)
{
    // Checked before anything is built, as the editor and the model lists need the database. The
    // exception leaves the constructor, so ShowLoopDeviceWindow does not get as far as exec.
    if (!DefaultDevices)
        throw Exception(QStringLiteral("The device database is not loaded"));
    // The editor must exist before the tabs are built: BuildTab takes each grid's rows from it.
    FEditor = std::make_unique<TLoopDeviceEditor>(Panel, *DefaultDevices, User);
    setObjectName(QStringLiteral("FormConfig"));
    setWindowTitle(TranslateText(QStringLiteral("Configuration")));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The grids want the whole screen: the window opens maximised, however it is opened.
    setWindowState(windowState() | Qt::WindowMaximized);

    auto *root = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);

    auto *left = new QVBoxLayout;
    body->addLayout(left, 1);
    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("pcDeviceConfig"));
    left->addWidget(FPages, 3);
    for (int tab = 1; tab <= 4; ++tab)
        BuildTab(tab);

    auto *strip = new QGroupBox(TranslateText(QStringLiteral("Event Notifications")), this);
    strip->setObjectName(QStringLiteral("gbEventNotifications"));
    auto *stripLayout = new QVBoxLayout(strip);
    FNotificationStrip = new QWidget(strip);
    stripLayout->addWidget(FNotificationStrip);
    left->addWidget(strip, 1);
    FNotifications = new TFormEventNotification(User, FNotificationStrip);
    FNotifications->EmbedInto(FNotificationStrip);
    // From here on the member means the whole group box instead of the inner widget, so that
    // SetReadOnly disables the strip together with its frame.
    FNotificationStrip = strip;

    auto *commands = new QHBoxLayout;
    left->addLayout(commands);
    const auto button = [&](const QString &Caption, const char *Name) {
        auto *b = new QPushButton(TranslateText(Caption), this);
        b->setObjectName(QLatin1String(Name));
        commands->addWidget(b);
        return b;
    };
    FChangeAddress = button(QStringLiteral("C&hange Address"), "btbnChangeDevAddr");
    FAddDevice = button(QStringLiteral("&Add Device"), "BitBtnAddDevice");
    FSelectAll = button(QStringLiteral("&Select All"), "btbnSelectAll");
    FDelete = button(QStringLiteral("&Delete Selected"), "btbnDeleteOneDevice");
    commands->addStretch();
    FClose = button(QStringLiteral("&Close"), "btnClose");
    // Return presses the button that has the focus, and Close from anywhere else that leaves it.
    FClose->setDefault(true);

    FPropertyPages = new QTabWidget(this);
    body->addWidget(FPropertyPages);
    auto *properties = new QWidget(FPropertyPages);
    auto *propertiesLayout = new QVBoxLayout(properties);
    propertiesLayout->setContentsMargins(0, 0, 0, 0);
    FPropertyPages->addTab(properties, TranslateText(QStringLiteral("Properties")));
    FInspector = new TFormObjectInspector(false, properties);
    propertiesLayout->addWidget(FInspector);
    FInspector->installEventFilter(this);
    FInspector->HideHeader();
    FInspector->SetNavigation();
    FInspector->SetPrompter(UserPrompter());
    connect(FNotifications, &TFormEventNotification::HelpRequested, FInspector, HelpPaneOf(*FInspector));
    connect(&FEditor->Rules(), &TDeviceChangeRules::InspectorChanged, this, [this] { FInspector->Refresh(); });
    // The strip's rows are pointers into the device, so they are collected anew when the rules
    // report a change.
    connect(&FEditor->Rules(), &TDeviceChangeRules::NotificationsChanged, this,
            [this](TPropDevice &Device) { FNotifications->LoadEventNotifications(RowsOf(Device)); });
    connect(this, &TFormConfig::ModelHelpRequested, FInspector, HelpPaneOf(*FInspector));
    FitPropertyPages();
    BindHelpKey(*this, [] { TFormWebHelp::ShowFullHelp(QStringLiteral("Help_topics/Loop_Device_Editor.htm")); });

    auto *status = new QStatusBar(this);
    FTotal = new QLabel(status);
    FLoopLabel = new QLabel(status);
    status->addWidget(FTotal, 1);
    status->addWidget(FLoopLabel, 1);
    root->addWidget(status);

    // Kept as a replaceable function: it gets a screen position, the tab's address range and the
    // value to change, and a false result cancels the move. AskNumber takes the vertical position
    // first.
    AskAddress = [](QPoint At, int Minimum, int Maximum, int &Value) {
        return AskNumber(At.y(), At.x(), TranslateText(QStringLiteral("Address")), Minimum, Maximum, Value);
    };

    connect(FChangeAddress, &QPushButton::clicked, this, [this] { guarded(QString(), [this] { ChangeAddressClick(); }); });
    connect(FAddDevice, &QPushButton::clicked, this, [this] { guarded(QString(), [this] { AddDeviceClick(); }); });
    connect(FSelectAll, &QPushButton::clicked, this, [this] { guarded(QString(), [this] { SelectAllClick(); }); });
    connect(FDelete, &QPushButton::clicked, this, [this] { guarded(QString(), [this] { DeleteSelectedClick(); }); });
    connect(FClose, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only after the tabs have been added, because adding the first one already changes
    // the current index. The first tab is opened by the direct call of TabChanged below.
    connect(FPages, &QTabWidget::currentChanged, this, [this](int Index) { guarded(QString(), [&] { TabChanged(Index); }); });

    // What the window shows from the start.
    const TLoopDeviceTabs &tabs = FEditor->Tabs();
    for (int tab = 1; tab <= 4; ++tab) {
        FPages->setTabText(tab - 1, TranslateText(tabs.Tab(tab).Caption));
        FPages->setTabVisible(tab - 1, tabs.Tab(tab).Visible);
        // A hidden tab can have no addresses at all; the lower limit of 1 keeps its range valid.
        Controls(tab).Quantity->setRange(1, std::max(1, tabs.Tab(tab).Count()));
    }
    FillModelLists();
    SetReadOnly();
    FPages->setCurrentIndex(0);
    // Everything the event filter and TabChanged rely on exists from here on: the filter starts to
    // act, and the first tab is filled.
    FReady = true;
    TabChanged(0);
    OpenWindow = this;
    AddPanelUndoKeys(*this);
    // Undoing can replace the panel's devices. Before that the inspector and the strip must drop
    // the old ones, and afterwards the selected addresses are shown again. Restores of other
    // panels, and those after this panel has gone, are ignored.
    if (TPanelHistory *history = TPanelHistory::Instance()) {
        connect(history, &TPanelHistory::AboutToRestore, this, [this](TPanelBase *Restored) {
            if (Restored == &FEditor->Panel() && !FPanelGone)
                LetGoOfDevices();
        });
        connect(history, &TPanelHistory::Restored, this, [this](TPanelBase *Restored) {
            if (Restored == &FEditor->Panel() && !FPanelGone)
                guarded(QString(), [this] { ShowDevicesAgain(); });
        });
    }
}

void TFormConfig::LetGoOfDevices()
{
    // The grids need no release here: their rows hold no device and look it up anew at each read.
    FInspector->Inspect(nullptr);
    ClearNotifications();
}

void TFormConfig::ShowDevicesAgain()
{
    // The devices may be new ones: the selected addresses that still hold one are edited again,
    // with the window's hooks.
    const std::vector<TPropDevice *> selected = FEditor->SelectedDevices();
    // The hooks are attached before the devices are shown, so that the very first edit already
    // goes through the change rules.
    for (TPropDevice *device : selected)
        FEditor->Rules().Attach(*device);
    RefreshGrid();
    UpdateStatusBar();
    ShowDevices(selected);
}

TFormConfig::~TFormConfig()
{
    // The grids are children of the window and outlive this destructor's body, so they must stop
    // sending their events here before the editor and the tab controls are destroyed.
    for (int tab = 1; tab <= 4; ++tab) {
        Controls(tab).Grid->viewport()->removeEventFilter(this);
        Controls(tab).Grid->removeEventFilter(this);
    }
    // When the panel went first, LetGoOfPanel has already released the devices, and the panel must
    // not be touched again.
    if (!FPanelGone)
        ReleaseDevices();
    if (OpenWindow == this)
        OpenWindow = nullptr;
}

void TFormConfig::ReleaseDevices()
{
    // The grids' rows show the devices: no paint may reach them once they are gone (and the rows
    // die with the editor, before the widgets do).
    FReady = false;
    for (int tab = 1; tab <= 4; ++tab)
        Controls(tab).Grid->setModel(nullptr);
    FInspector->Inspect(nullptr);
    FNotifications->ClearEventNotifications();
    // The hooks sit in the panel's devices, which remain after the window closes, so they are
    // taken out while the panel can still be reached.
    ClearDeviceEditorHooks(FEditor->Panel());
}

void TFormConfig::LetGoOfPanel()
{
    if (FPanelGone)
        return;
    // The order counts: releasing still needs the panel, so the flag is set afterwards; it must be
    // set before reject ends exec, because the destructor reads it. The check above makes a second
    // call harmless.
    ReleaseDevices();
    FPanelGone = true;
    reject();
}

TFormConfig *TFormConfig::Instance()
{
    return OpenWindow;
}

TFormConfig::TTabControls &TFormConfig::Controls(int Tab) const
{
    // A number outside 1 to 4 gives the nearest tab instead of reaching outside the array.
    return *FTabs[std::clamp(Tab, 1, 4) - 1];
}

QTableView *TFormConfig::Grid(int Tab) const
{
    return Controls(Tab).Grid;
}

QListWidget *TFormConfig::ModelList(int Tab) const
{
    return Controls(Tab).Models;
}

QSpinBox *TFormConfig::Quantity(int Tab) const
{
    return Controls(Tab).Quantity;
}

int TFormConfig::CurrentTab() const
{
    return FEditor->CurrentTab();
}

void TFormConfig::BuildTab(int Tab)
{
    auto controls = std::make_unique<TTabControls>();
    controls->Page = new QWidget(FPages);
    auto *layout = new QHBoxLayout(controls->Page);

    auto *devices = new QGroupBox(TranslateText(QStringLiteral("Devices")), controls->Page);
    auto *devicesLayout = new QVBoxLayout(devices);
    controls->Grid = new QTableView(devices);
    QTableView *grid = controls->Grid;
    grid->setObjectName(QStringLiteral("sgLoop%1").arg(Tab));
    grid->setAccessibleName(TranslateText(QStringLiteral("Devices")));
    // The rows' header is set up before the rows come: shown, it would measure the title of every
    // row for its width.
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setWordWrap(false);
    grid->setModel(&FEditor->Grid(Tab));
    // A view does not own its delegate, so the grid is made its parent. The callback lets Up and
    // Down leave an open cell editor by the same path as in the grid.
    grid->setItemDelegate(new TLoopGridDelegate(
        FEditor->Grid(Tab), [this](bool Down) { guarded(QString(), [&] { Down ? MoveDown() : MoveUp(); }); }, grid));
    // With Qt's selection off the current index still moves, and the signal connected below
    // follows it.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    grid->setTabKeyNavigation(false);
    grid->setAcceptDrops(true);
    grid->viewport()->setAcceptDrops(true);
    grid->setDropIndicatorShown(false);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    // This must come after setModel, which gives the view a new selection model. It catches moves
    // that Qt makes by itself, such as Page Down; the window's own row changes set FSelecting and
    // call SelectCell directly, so each row is selected once.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, Tab](const QModelIndex &Current) {
                if (!FSelecting && Current.isValid() && Tab == CurrentTab())
                    SelectCell(Current.row(), false);
            });
    // In this window the flag is taken back when a model is clicked or the grid loses the focus.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { FEditor->JustScrolled = true; });
    devicesLayout->addWidget(grid);

    auto *side = new QVBoxLayout;
    auto *quantityBox = new QGroupBox(TranslateText(QStringLiteral("Quantity :")), controls->Page);
    auto *quantityLayout = new QHBoxLayout(quantityBox);
    controls->Quantity = new TQuantitySpinBox(quantityBox);
    controls->Quantity->setObjectName(QStringLiteral("edQuantity%1").arg(Tab));
    controls->Quantity->setAccessibleName(TranslateText(QStringLiteral("Quantity")));
    controls->Quantity->setValue(1);
    quantityLayout->addWidget(controls->Quantity);
    side->addWidget(quantityBox);

    auto *modelsBox = new QGroupBox(TranslateText(QStringLiteral("Models")), controls->Page);
    auto *modelsLayout = new QVBoxLayout(modelsBox);
    controls->Models = new TModelListWidget(modelsBox);
    controls->Models->setObjectName(QStringLiteral("lvDevice%1").arg(Tab));
    controls->Models->setAccessibleName(TranslateText(QStringLiteral("Models")));
    controls->Models->setDragEnabled(true);
    controls->Models->setDragDropMode(QAbstractItemView::DragOnly);
    connect(controls->Models, &QListWidget::itemClicked, this, [this, Tab] { guarded(QString(), [&] { ModelClicked(Tab); }); });
    modelsLayout->addWidget(controls->Models);
    side->addWidget(modelsBox, 1);

    // The grid takes the room; the models' captions are short.
    auto *sideWidget = new QWidget(controls->Page);
    sideWidget->setLayout(side);
    side->setContentsMargins(0, 0, 0, 0);
    sideWidget->setMaximumWidth(LoopWindowModelsWidth);
    layout->addWidget(devices, 1);
    layout->addWidget(sideWidget);
    FPages->addTab(controls->Page, QString());
    // Stored last: until this line Controls has nothing to return for this tab, so the code above
    // works on the local object.
    FTabs[Tab - 1] = std::move(controls);
}

void TFormConfig::FillModelLists()
{
    TTovraPanel &panel = FEditor->Panel();
    const TModelLists lists =
        ModelListFilter(FEditor->Database(), ListsAllModels(panel), FEditor->Tabs().SingleTab(), EditionCode);
    // Indexed by TPicture, so the order must follow that enumeration: detector 0, module 1.
    const QIcon pictures[2] = {style()->standardIcon(QStyle::SP_DialogApplyButton),
                               style()->standardIcon(QStyle::SP_FileDialogDetailedView)};
    const auto fill = [&](QListWidget *List, const QList<TModelListItem> &Items) {
        List->clear();
        for (const TModelListItem &item : Items) {
            auto *entry = new QListWidgetItem(pictures[item.Picture], item.Caption, List);
            entry->setData(Qt::UserRole, item.Model);
        }
    };
    // Both loops offer the same models. With one tab per loop the modules' list is empty, and tabs
    // 2 and 4 are hidden.
    for (int tab : {1, 3})
        fill(Controls(tab).Models, lists.FirstTab);
    for (int tab : {2, 4})
        fill(Controls(tab).Models, lists.ModulesTab);
}

void TFormConfig::SetReadOnly()
{
    // The grids stay enabled, so the devices can still be looked through; their cells are kept
    // from editing by the rows' flags.
    if (FEditor->MayEdit())
        return;
    for (int tab = 1; tab <= 4; ++tab) {
        Controls(tab).Models->setEnabled(false);
        Controls(tab).Quantity->setEnabled(false);
    }
    for (QPushButton *b : {FChangeAddress, FAddDevice, FSelectAll, FDelete})
        b->setEnabled(false);
    FNotificationStrip->setEnabled(false);
    FPropertyPages->setEnabled(false);
}

void TFormConfig::TabChanged(int Index)
{
    // Qt counts tabs from 0 and reports -1 when none is current, while the tabs here count from 1.
    const int tab = Index + 1;
    if (tab < 1 || tab > 4)
        return;
    // The editor has to learn of the new tab first, since RefreshGrid, SizeColumns and CurrentRow
    // all ask it which tab is active.
    FEditor->SetCurrentTab(tab);
    TTabControls &controls = Controls(tab);
    if (!controls.Filled) {
        controls.Filled = true;
        RefreshGrid();
    }
    UpdateStatusBar();
    SizeColumns();
    ClearNotifications();
    // A tab with a current row selects that row as a click without Ctrl would. A tab where no row
    // has been current yet shows the devices of its stored selection instead.
    const int row = CurrentRow();
    if (row >= 0) {
        SelectCell(row, false);
        return;
    }
    ShowDevices(FEditor->SelectedDevices());
    // The help of a device on another tab would describe what this tab does not show.
    if (FEditor->SelectedDevices().empty()) {
        FInspector->HelpPane()->ShowTopic(QString());
        FInspector->HelpPane()->Browser()->clear();
    }
}

void TFormConfig::RefreshGrid()
{
    FEditor->CurrentGrid().Refresh();
    SizeColumns();
}

void TFormConfig::SizeColumns()
{
    TTabControls &controls = Controls(CurrentTab());
    QTableView *grid = controls.Grid;
    // Every column shows its title and any text it can hold whole. What they need is measured once
    // per tab from the texts the columns can show, not from the rows: a grid of 250 rows would be
    // read and laid out again at every resize and edit.
    if (!controls.ColumnNeeds)
        controls.ColumnNeeds = ColumnNeeds(*grid, FEditor->Tabs().Tab(CurrentTab()));
    // The measured needs are kept and only this arithmetic follows the viewport, so a resize stays
    // cheap.
    const std::array<int, 5> widths = LoopGridColumnWidths(grid->viewport()->width(), *controls.ColumnNeeds);
    for (int c = 0; c < 5; ++c)
        grid->setColumnWidth(c, std::max(20, widths[c]));
}

std::array<int, 5> TFormConfig::ColumnNeeds(const QTableView &Grid, const TLoopTab &Tab) const
{
    const QFontMetrics metrics(Grid.font());
    const QFontMetricsF exact(Grid.font());
    // The sums of the characters' advances pick the texts that may be the widest cheaply; those are
    // measured whole, as kerning may make a text narrower than its characters.
    QHash<QChar, qreal> advances;
    const auto sumOf = [&](const QString &Text) {
        qreal sum = 0;
        for (QChar c : Text) {
            auto known = advances.find(c);
            if (known == advances.end())
                known = advances.insert(c, exact.horizontalAdvance(c));
            sum += *known;
        }
        return sum;
    };
    const auto widestOf = [&](const QStringList &Texts) {
        std::vector<qreal> sums;
        sums.reserve(std::size_t(Texts.size()));
        for (const QString &text : Texts)
            sums.push_back(sumOf(text));
        const qreal most = sums.empty() ? 0 : *std::max_element(sums.cbegin(), sums.cend());
        QString widest;
        int width = -1;
        // Texts whose sum comes within 4 pixels of the largest are measured properly. Only a
        // greater width replaces the best so far, so the first of equals wins, and the start at -1
        // lets even an empty text count.
        for (qsizetype i = 0; i < Texts.size(); ++i)
            if (sums[std::size_t(i)] >= most - 4)
                if (const int measured = metrics.horizontalAdvance(Texts.at(i)); measured > width) {
                    width = measured;
                    widest = Texts.at(i);
                }
        return widest;
    };
    // A message line can hold any character: room for its most characters of the widest one.
    QChar widestCharacter(u' ');
    // Tries the printable characters from 0x20 to 0xFF. The message line measured below is the
    // widest of them repeated LoopGridLineLength times.
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        if (QChar(c).isPrint() && sumOf(QString(QChar(c))) > sumOf(QString(widestCharacter)))
            widestCharacter = QChar(c);
    const QString line(LoopGridLineLength, widestCharacter);
    // The cell's margins as the grid's items have them.
    QStyleOptionViewItem option;
    option.initFrom(&Grid);
    option.widget = &Grid;
    option.font = Grid.font();
    option.fontMetrics = metrics;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.textElideMode = Qt::ElideNone;
    const int gridLine = Grid.showGrid() ? 1 : 0;
    std::array<int, 5> needs{};
    for (int c = 0; c < 5; ++c) {
        const bool messageLine = c == TLoopGridRows::colLine1 || c == TLoopGridRows::colLine2;
        option.text = messageLine ? line : widestOf(LoopGridColumnTexts(FEditor->Database(), Tab, c));
        // The style adds its own margins around option.text. The table draws its grid line inside
        // the column, so that pixel is added on top.
        const int cell = Grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &Grid).width() + gridLine;
        // The title and the contents both have to fit, so the larger need counts.
        needs[std::size_t(c)] = std::max(Grid.horizontalHeader()->sectionSizeHint(c), cell);
    }
    return needs;
}

void TFormConfig::UpdateStatusBar()
{
    FTotal->setText(FEditor->TotalText());
    FLoopLabel->setText(FEditor->LoopText());
}

void TFormConfig::ClearNotifications()
{
    FNotifications->ClearEventNotifications();
}

void TFormConfig::ShowDevice(TPropDevice *Device, bool Alone)
{
    if (!Device)
        return;
    // Alone replaces what the inspector holds; otherwise the device joins it. The strip is loaded
    // in both cases without being cleared, so a caller that wants only this device's rows clears
    // it first.
    if (Alone)
        FInspector->Inspect(Device);
    else
        FInspector->AddToSelection(Device);
    FNotifications->LoadEventNotifications(RowsOf(*Device));
}

int TFormConfig::CurrentRow() const
{
    const QModelIndex current = Controls(CurrentTab()).Grid->currentIndex();
    // -1 stands for no current cell; callers either test for it or pass it to DeviceAtRow, which
    // then gives no device.
    return current.isValid() ? current.row() : -1;
}

void TFormConfig::SetCurrentRow(int Row)
{
    QTableView *grid = Controls(CurrentTab()).Grid;
    const QModelIndex current = grid->currentIndex();
    // The column is kept, except that the address column gives way to the model column, the first
    // that can be edited.
    const QModelIndex target = grid->model()->index(Row, current.isValid() ? std::max(1, current.column()) : 1);
    // Silences the grid's signal, so this only moves the cursor; the caller selects the row with
    // SelectCell when it wants that.
    const QScopedValueRollback selecting(FSelecting, true);
    grid->setCurrentIndex(target);
    grid->scrollTo(target);
}

void TFormConfig::SelectCell(int Row, bool Ctrl)
{
    guarded(QStringLiteral("sgSelectCell "), [&] {
        const QScopedValueRollback selecting(FSelecting, true);
        // The editor updates the selection and decides what the choice means for the panes; the
        // lines below only carry that out. A row without a device empties the inspector.
        const TLoopDeviceEditor::TRowSelection selection = FEditor->SelectRow(Row, Ctrl);
        if (selection.ClearNotifications)
            ClearNotifications();
        if (!selection.Device) {
            FInspector->Inspect(nullptr);
            return;
        }
        ShowDevice(selection.Device, !selection.AddToSelection);
    });
}

int TFormConfig::RowAt(QTableView *View, QPoint Pos) const
{
    const QModelIndex index = View->indexAt(Pos);
    return index.isValid() ? index.row() : -1;
}

bool TFormConfig::AcceptsDrops() const
{
    return FEditor->CanDrop();
}

bool TFormConfig::DropModel(int Row, int Model)
{
    if (!AcceptsDrops() || Row < 0)
        return false;
    bool added = false;
    guarded(QString(), [&] {
        TLoopGridRows &grid = FEditor->CurrentGrid();
        FEditor->Placement().SetQuantityText(Controls(CurrentTab()).Quantity->text());
        // Emptied before the panel changes, so that the inspector holds no device while the
        // placement works.
        FInspector->Inspect(nullptr);
        int selected = grid.AddressOfRow(Row);
        const int quantity = std::max(1, Controls(CurrentTab()).Quantity->value());
        // The step is named before the change it describes: a quantity of 1 gives "Add Device", 3
        // gives "Add 3 Devices".
        NamePanelStep(quantity == 1 ? TranslateText(QStringLiteral("Add Device"))
                                    : TranslateText(QStringLiteral("Add %1 Devices")).arg(quantity));
        // The variable selected goes in as the row's address and comes back as the address of the
        // device to show, which is another one when several units were placed.
        TPropDevice *device = FEditor->Placement().AddFromList(grid.AddressOfRow(Row), Model, selected);
        // Leaves only the lambda, with added still false; the tab's selection stays as it was.
        if (!device)
            return;
        added = true;
        FEditor->Selection().Clear(CurrentTab());
        FEditor->Selection().Select(CurrentTab(), selected);
        FEditor->Rules().RememberType(*device);
        ClearNotifications();
        ShowDevice(device, true);
        RefreshGrid();
        UpdateStatusBar();
    });
    return added;
}

bool TFormConfig::DropRow(int From, int Row)
{
    // Dropping a row on itself is no move, and -1 on either side means that there was no row.
    if (!AcceptsDrops() || Row < 0 || From < 0 || From == Row)
        return false;
    TLoopGridRows &grid = FEditor->CurrentGrid();
    FInspector->Inspect(nullptr);
    ClearNotifications();
    NamePanelStep(TranslateText(QStringLiteral("Move Device")));
    // The placement itself shows why a move was refused, so no message is needed here.
    const bool moved = FEditor->Placement().ChangeAddress(grid.AddressOfRow(From), grid.AddressOfRow(Row));
    if (moved)
        SetCurrentRow(grid.RowOfAddress(FEditor->Placement().CurrentAddress()));
    RefreshGrid();
    UpdateStatusBar();
    // SetCurrentRow has kept the grid's signal silent, so the moved device is selected explicitly,
    // once the grid shows its new place.
    if (moved)
        SelectCell(CurrentRow(), false);
    return moved;
}

void TFormConfig::AddDeviceClick()
{
    QListWidget *models = Controls(CurrentTab()).Models;
    QListWidgetItem *item = models->currentItem();
    // An item can be current without being selected, so both are asked before it counts as the
    // user's choice.
    if (!item || !item->isSelected()) {
        Prompter()->Warning(MessageCaption(), TranslateText(QStringLiteral("Please select a model first")));
        return;
    }
    const int row = CurrentRow();
    if (row < 0) {
        Prompter()->Warning(MessageCaption(), TranslateText(QStringLiteral("Please select the device address: choose its row in the grid")));
        return;
    }
    // The button follows the same path as a model dragged onto the current row.
    DropModel(row, item->data(Qt::UserRole).toInt());
}

void TFormConfig::SelectAllClick()
{
    ShowDevices(FEditor->SelectAll());
}

void TFormConfig::ShowDevices(const std::vector<TPropDevice *> &Devices)
{
    // Every device the user sees selected is edited: in the inspector (those of one class) and in
    // the notification grid, which takes each device's rows.
    ClearNotifications();
    FInspector->Inspect(nullptr);
    for (TPropDevice *device : Devices)
        ShowDevice(device, false);
}

void TFormConfig::DeleteSelectedClick()
{
    FInspector->Inspect(nullptr);
    ClearNotifications();
    // Counted while the devices are still there; the number serves only the name of the step.
    const int count = int(FEditor->SelectedDevices().size());
    NamePanelStep(count == 1 ? TranslateText(QStringLiteral("Delete Device"))
                             : TranslateText(QStringLiteral("Delete %1 Devices")).arg(count));
    FEditor->Placement().DeleteSelected();
    RefreshGrid();
    UpdateStatusBar();
}

void TFormConfig::ChangeAddressClick()
{
    const int row = CurrentRow();
    TLoopGridRows &grid = FEditor->CurrentGrid();
    // Without a current row CurrentRow gives -1 and this finds no device, so the click does
    // nothing.
    TPropDevice *device = grid.DeviceAtRow(row);
    if (!device)
        return;
    QTableView *view = Controls(CurrentTab()).Grid;
    const QModelIndex current = view->currentIndex();
    // The prompt opens at the cell below, which leaves the device's own row in view. If that cell
    // does not exist or is not wholly visible, the cell above is used, and for the first row the
    // row's own cell.
    QRect cell = view->visualRect(current.sibling(row + 1, current.column()));
    if (!cell.isValid() || !view->viewport()->rect().contains(cell))
        cell = view->visualRect(current.sibling(std::max(0, row - 1), current.column()));
    const QPoint at = view->viewport()->mapToGlobal(cell.topLeft());
    const TLoopTab &tab = FEditor->Tabs().Tab(CurrentTab());
    int value = device->Device_Address();
    // Nothing is left to do when the user cancelled or gave the address the device already has.
    if (!AskAddress || !AskAddress(at, tab.First, tab.Last, value) || value == device->Device_Address())
        return;
    // From here the move is the same as dragging the row. On a tab that starts at 126, address 130
    // is row 4.
    DropRow(row, grid.RowOfAddress(value));
}

void TFormConfig::ModelClicked(int Tab)
{
    FEditor->JustScrolled = false;
    if (QListWidgetItem *item = Controls(Tab).Models->currentItem())
        emit ModelHelpRequested(TLoopDeviceEditor::ModelHelpPage(item->text()));
}

void TFormConfig::MoveUp()
{
    const int row = CurrentRow();
    if (row > 0) {
        // SetCurrentRow moves the cursor without selecting, so SelectCell has to follow.
        SetCurrentRow(row - 1);
        SelectCell(row - 1, false);
    }
    // The call can come from a cell editor, so the focus is given to the grid even when the first
    // row leaves nowhere to go.
    Controls(CurrentTab()).Grid->setFocus();
}

void TFormConfig::MoveDown()
{
    const int row = CurrentRow();
    // On the last row neither cursor nor selection changes; only the focus goes to the grid.
    if (row + 1 < FEditor->CurrentGrid().rowCount()) {
        SetCurrentRow(row + 1);
        SelectCell(row + 1, false);
    }
    Controls(CurrentTab()).Grid->setFocus();
}

void TFormConfig::MoveLeft()
{
    QTableView *grid = Controls(CurrentTab()).Grid;
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    // Walks columns 1 to 4 and leaves out the address column: left of column 1 in row 5 comes
    // column 4 of row 4. Within a row the selection needs no change; at the first row's start
    // nothing happens.
    if (current.column() > 1) {
        grid->setCurrentIndex(current.sibling(current.row(), current.column() - 1));
    } else if (current.row() > 0) {
        const QScopedValueRollback selecting(FSelecting, true);
        grid->setCurrentIndex(current.sibling(current.row() - 1, TLoopGridRows::ColumnCount - 1));
        SelectCell(current.row() - 1, false);
    }
}

void TFormConfig::MoveRight()
{
    QTableView *grid = Controls(CurrentTab()).Grid;
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    // The mirror of MoveLeft: after the last column comes column 1 of the next row, and at the end
    // of the last row nothing happens.
    if (current.column() < TLoopGridRows::ColumnCount - 1) {
        grid->setCurrentIndex(current.sibling(current.row(), std::max(1, current.column() + 1)));
    } else if (current.row() + 1 < FEditor->CurrentGrid().rowCount()) {
        const QScopedValueRollback selecting(FSelecting, true);
        grid->setCurrentIndex(current.sibling(current.row() + 1, 1));
        SelectCell(current.row() + 1, false);
    }
}

void TFormConfig::FitPropertyPages()
{
    // As wide as it was designed, and wider when the inspector needs it: its grid asks for the room
    // its longest caption needs beside the values. The inspector's own minimum (a floor for it as a
    // window of its own) would hide that request from the layouts, so it is asked directly.
    constexpr int DesignedWidth = 340;
    const QWidget *page = FInspector->parentWidget();
    // What the tab widget needs around its page. With a frame of 12, an inspector asking for 320
    // keeps the designed 340, and one asking for 400 gets 412.
    const int frame = FPropertyPages->minimumSizeHint().width() - page->minimumSizeHint().width();
    const int inspector = std::max(FInspector->minimumWidth(), FInspector->minimumSizeHint().width());
    const int width = std::max(DesignedWidth, inspector + frame);
    // Set only when it changes, since a new width starts another layout, which can bring the call
    // back here.
    if (FPropertyPages->minimumWidth() != width || FPropertyPages->maximumWidth() != width)
        FPropertyPages->setFixedWidth(width);
}

bool TFormConfig::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FInspector) {
        // After the inspector has laid itself out anew (new rows, a new font).
        if (Event->type() == QEvent::LayoutRequest)
            QMetaObject::invokeMethod(this, &TFormConfig::FitPropertyPages, Qt::QueuedConnection);
        return QDialog::eventFilter(Watched, Event);
    }
    // FReady is false while the window is being built and again once the devices are released,
    // when the grids have no model left.
    if (!FReady)
        return QDialog::eventFilter(Watched, Event);
    QTableView *grid = Controls(CurrentTab()).Grid;
    const bool onViewport = Watched == grid->viewport();
    switch (Event->type()) {
    case QEvent::KeyPress:
        if (Watched == grid) {
            auto *key = static_cast<QKeyEvent *>(Event);
            // Tab, Shift+Tab and Ctrl+Tab leave the grid (its cells are walked by the arrows), not
            // the page of the tabs either.
            if (LeaveByTab(*grid, *key))
                return true;
            // Left and Right walk the cells along the rows, from one row's end into the next.
            if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && key->modifiers() == Qt::NoModifier) {
                key->key() == Qt::Key_Left ? MoveLeft() : MoveRight();
                return true;
            }
            // As in any grid: every row, which is what "&Select All" does.
            if (key->matches(QKeySequence::SelectAll)) {
                if (FSelectAll->isEnabled())
                    FSelectAll->click();
                return true;
            }
        }
        break;
    case QEvent::FocusOut:
        if (Watched == grid)
            FEditor->JustScrolled = false;
        break;
    // A wheel turn over a grid without the focus is swallowed, so it scrolls nothing.
    case QEvent::Wheel:
        if (onViewport && !grid->hasFocus())
            return true;
        break;
    case QEvent::MouseButtonPress:
        if (onViewport) {
            auto *mouse = static_cast<QMouseEvent *>(Event);
            const int row = RowAt(grid, mouse->position().toPoint());
            if (row < 0)
                return false;
            // Only a row with a device can be dragged; -1 keeps the mouse move from starting a
            // drag.
            FPressRow = FEditor->CurrentGrid().DeviceAtRow(row) ? row : -1;
            FPressPos = mouse->position().toPoint();
            // The Ctrl key as it is at the click: a state kept from key events can be stale (a key
            // released while another control had the focus, or in another window).
            const bool ctrl = mouse->modifiers() & Qt::ControlModifier;
            const QModelIndex index = grid->indexAt(FPressPos);
            {
                // A click on the address lands in the model column. The grid's signal must stay
                // silent here, because it would select the row without regard to the Ctrl key;
                // SelectCell below is told of it.
                const QScopedValueRollback selecting(FSelecting, true);
                grid->setCurrentIndex(index.column() == 0 ? index.sibling(index.row(), 1) : index);
            }
            grid->setFocus();
            SelectCell(row, ctrl);
            // The press ends here, as cell, focus and selection have all been set above; the view
            // does not handle it again.
            return true;
        }
        break;
    case QEvent::MouseMove:
        // A drag begins once the left button has carried the pointer the platform's drag distance
        // from the press, and only for users who may edit.
        if (onViewport && FPressRow >= 0 && (static_cast<QMouseEvent *>(Event)->buttons() & Qt::LeftButton) &&
            (static_cast<QMouseEvent *>(Event)->position().toPoint() - FPressPos).manhattanLength() >=
                QApplication::startDragDistance() &&
            FEditor->MayEdit()) {
            auto *drag = new QDrag(grid);
            auto *data = new QMimeData;
            data->setData(AddressMime, QByteArray::number(FPressRow));
            drag->setMimeData(data);
            // Cleared before exec, which handles events until the drop: further mouse moves must
            // not start a second drag.
            FPressRow = -1;
            drag->exec(Qt::MoveAction);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        FPressRow = -1;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (onViewport) {
            auto *drag = static_cast<QDragMoveEvent *>(Event);
            const QMimeData *data = drag->mimeData();
            // Only the window's two own formats are taken, and only above a row; the free space
            // under the last row refuses the drop.
            const bool known = data && (data->hasFormat(ModelMime) || data->hasFormat(AddressMime));
            if (known && AcceptsDrops() && RowAt(grid, drag->position().toPoint()) >= 0)
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        break;
    case QEvent::Drop:
        if (onViewport) {
            auto *drop = static_cast<QDropEvent *>(Event);
            const QMimeData *data = drop->mimeData();
            // Gives -1 when the drop hits no row, which DropModel and DropRow both refuse.
            const int row = RowAt(grid, drop->position().toPoint());
            bool done = false;
            if (data && data->hasFormat(ModelMime))
                done = DropModel(row, data->data(ModelMime).toInt());
            else if (data && data->hasFormat(AddressMime))
                done = DropRow(data->data(AddressMime).toInt(), row);
            if (done)
                drop->acceptProposedAction();
            else
                drop->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TFormConfig::keyPressEvent(QKeyEvent *Event)
{
    // Escape that no editor used closes the window as Close does (the window has no Cancel: its
    // changes are made as they are typed).
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        FClose->click();
        return;
    }
    // Escape together with a modifier is swallowed here and does not reach QDialog.
    if (Event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(Event);
}

void TFormConfig::resizeEvent(QResizeEvent *Event)
{
    QDialog::resizeEvent(Event);
    // The columns share out the viewport's width, so they are fitted again after each change of
    // size.
    SizeColumns();
}

void TFormConfig::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    SizeColumns();
}

void ShowLoopDeviceWindow(TTovraPanel &Panel, const IProjectUser *User, QWidget *Parent)
{
    guarded(QString(), [&] {
        // The window lives on the stack for as long as exec runs. The hold is declared after it
        // and so destroyed first, which means that its callback cannot reach a window that is
        // already gone.
        TFormConfig window(Panel, User, Parent);
        // The window shows the panel's devices: it holds the open panels.
        const TPanelWindowHold hold(window, [&window] { window.LetGoOfPanel(); });
        window.exec();
    });
}

} // namespace qorv

#include "moc_FormConfig.cpp"
