/*
 * Shows the properties of the selected objects as rows and lays one of a set of shared editors
 * over the value cell of the current row. A row change runs through CurrentRowChanged,
 * OpenRowEditor and ShowEditor, which picks the editor by the property's kind and binds it. When
 * the model reads its rows again, RowsReset finds the user's row and scroll position. FOpen,
 * FOpenName and FOpenKind describe the open editor and are cleared together by HideEditors. Keys
 * reach the window through eventFilter before the editors see them, and the help pane below the
 * grid can float as a window of its own.
 */
#include "properties/inspector/FormObjectInspector.h"

#include "foundation/Common.h"
#include "foundation/IPrompter.h"
#include "foundation/controls/ElidedTextTips.h"
#include "foundation/controls/LomisALed.h"
#include "properties/PropBase.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/CaptionColumn.h"
#include "properties/inspector/CoderFrame.h"
#include "properties/inspector/FormDaylightSaving.h"
#include "properties/inspector/IPFrame.h"
#include "properties/inspector/InspectorCells.h"
#include "properties/inspector/InspectorModel.h"
#include "properties/inspector/Notice.h"
#include "properties/inspector/PropDateTimePicker.h"
#include "properties/inspector/PropEnumEditor.h"
#include "properties/inspector/PropMaskEditor.h"
#include "properties/inspector/PropTextEditors.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qorv {

namespace {

// Pixels. RowHeight also enters the splitter check that closes an editor sliding under the help
// area.
constexpr int RowHeight = 20;
constexpr int ButtonWidth = 20;
constexpr int MinCaptionWidth = 50;
constexpr int MinValueWidth = 100;

// The names in the object's own order; AddToSelection compares two such lists to find the rows
// that objects have in common.
QStringList VisibleNames(const TPropBase &Object)
{
    QStringList names;
    for (int i = 0; i < Object.GetPropertyCount(); ++i)
        names.append(Object.GetPropertyName(i));
    return names;
}

} // namespace

// Without a parent the inspector is a tool window, and the customise hint drops the default title
// bar buttons. The grid must have its model before its selection model is connected, and FButton
// and the editors need the grid's viewport as their parent, so the order of the blocks matters.
TFormObjectInspector::TFormObjectInspector(bool HelpLinks, QWidget *parent)
    : QWidget(parent), FModel(new TInspectorModel(this))
{
    setWindowTitle(TranslateText(QStringLiteral("Properties")));
    setMinimumSize(200, 300);
    if (!parent)
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    FHeader = new QWidget(this);
    FHeader->setObjectName(QStringLiteral("PnlObjectInspector"));
    FHeader->setFixedHeight(41);
    FHeaderList = new QComboBox(FHeader);
    FHeaderList->setObjectName(QStringLiteral("cbObjectDesc"));
    auto *headerLayout = new QHBoxLayout(FHeader);
    headerLayout->addWidget(FHeaderList);

    FGrid = new QTableView(this);
    // Hidden before the model comes: a shown header measures the captions of its sections with the
    // first font the program loads, on the way to the logon window.
    FGrid->horizontalHeader()->hide();
    FGrid->verticalHeader()->hide();
    FGrid->setModel(FModel);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view's own cell editors stay off; editing goes through the widgets that ShowEditor lays
    // over the cell.
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FGrid->verticalHeader()->setDefaultSectionSize(RowHeight);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->horizontalHeader()->setMinimumSectionSize(MinCaptionWidth);
    FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab leaves the grid for the next control; it does not step from cell to cell.
    FGrid->setTabKeyNavigation(false);
    FGrid->setObjectName(QStringLiteral("sgProperties"));
    FGrid->setAccessibleName(TranslateText(QStringLiteral("Properties")));
    FHeaderList->setAccessibleName(TranslateText(QStringLiteral("Object")));
    // The selection model comes with setModel, so this connection has to follow it. Name and row
    // are stored before CurrentRowChanged runs, also while FSelecting makes that method return at
    // once; RowsReset uses them to find the row again.
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        FCurrentName = FModel->PropertyName(current.row());
        FCurrentRow = current.row();
        CurrentRowChanged(current.row());
    });
    connect(FGrid, &QTableView::pressed, this, [this](const QModelIndex &index) {
        if (index.column() != TInspectorModel::ValueColumn)
            return;
        // A click on another row has opened its editor by now; the row that was already current
        // (the first row of an object just shown, or a row whose editor was closed) opens it here.
        if (!FOpen && index.row() == FGrid->currentIndex().row())
            CurrentRowChanged(index.row());
        ClickValueCell(index.row());
    });
    // The captions are shown whole (unless the user narrows their column); long values are cut at
    // the column's edge, and their tool tips show them whole.
    new TCaptionColumn(*FGrid, MinCaptionWidth, MinValueWidth);
    ShowElidedTextsAsTips(FGrid);
    // The open editor is a plain child of the viewport that the view does not move, so a new
    // column width has to place it again.
    connect(FGrid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceEditor(); });
    connect(FModel, &TInspectorModel::RowsReset, this, &TFormObjectInspector::RowsReset);

    // The help area: a title bar and the pane, with the status bar under it.
    FHelpArea = new QWidget(this);
    FHelpBar = new QWidget(FHelpArea);
    FHelpBar->setObjectName(QStringLiteral("pnlHelpDesc"));
    auto *barLayout = new QHBoxLayout(FHelpBar);
    barLayout->setContentsMargins(2, 0, 2, 0);
    barLayout->addWidget(new QLabel(TranslateText(QStringLiteral("Help")), FHelpBar));
    barLayout->addStretch();
    FMinimize = new QToolButton(FHelpBar);
    FMinimize->setObjectName(QStringLiteral("sbMinimize"));
    FMinimize->setToolTip(TranslateText(QStringLiteral("Minimize")));
    FMinimize->setText(QStringLiteral("_"));
    FMinimize->setAccessibleName(TranslateText(QStringLiteral("Minimize Help")));
    FMaxRestore = new QToolButton(FHelpBar);
    FMaxRestore->setObjectName(QStringLiteral("sbMaxRestore"));
    FMaxRestore->setToolTip(TranslateText(QStringLiteral("Maximize")));
    FMaxRestore->setText(QStringLiteral("^"));
    FMaxRestore->setAccessibleName(TranslateText(QStringLiteral("Maximize Help")));
    barLayout->addWidget(FMinimize);
    barLayout->addWidget(FMaxRestore);
    connect(FMinimize, &QToolButton::clicked, this, &TFormObjectInspector::MinimizeHelp);
    connect(FMaxRestore, &QToolButton::clicked, this, &TFormObjectInspector::MaxRestoreHelp);
    // The filter turns a press on the bar into UndockHelp.
    FHelpBar->installEventFilter(this);

    FHelpHolder = new QWidget(FHelpArea);
    FHelpHolder->setObjectName(QStringLiteral("pnlHelp"));
    auto *holderLayout = new QVBoxLayout(FHelpHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    FHelp = new TFormWebHelp(FHelpHolder);
    holderLayout->addWidget(FHelp);
    FStatus = new QLabel(FHelpHolder);
    FStatus->setObjectName(QStringLiteral("StatusBar"));
    FStatus->setFrameShape(QFrame::StyledPanel);
    // Without HelpLinks the line stays hidden, though ShowHelpTopic still fills it. A press on it
    // copies its text to the clipboard.
    FStatus->setVisible(HelpLinks);
    FStatus->installEventFilter(this);
    holderLayout->addWidget(FStatus);
    FHelp->OnHover = [this](TFormWebHelp *pane, bool &docked) { HelpHover(pane, docked); };

    auto *areaLayout = new QVBoxLayout(FHelpArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    areaLayout->addWidget(FHelpBar);
    areaLayout->addWidget(FHelpHolder, 1);

    FHelpSplitter = new QSplitter(Qt::Vertical, this);
    FHelpSplitter->setObjectName(QStringLiteral("SplitterHelp"));
    // The grid is pane 0 and the help area pane 1; the stretch factors and the setSizes calls rely
    // on this order.
    FHelpSplitter->addWidget(FGrid);
    FHelpSplitter->addWidget(FHelpArea);
    FHelpSplitter->setChildrenCollapsible(true);
    // A taller inspector shows more rows; the help keeps its height.
    FHelpSplitter->setStretchFactor(0, 1);
    FHelpSplitter->setStretchFactor(1, 0);
    // With a viewport 200 pixels high, the editor closes once its top lies below 170 (200 - 20 -
    // 10).
    connect(FHelpSplitter, &QSplitter::splitterMoved, this, [this] {
        // An open editor whose cell went under the help area is closed.
        if (FOpen && FOpen->geometry().top() > FGrid->viewport()->height() - RowHeight - 10)
            HideEditors();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FHeader);
    layout->addWidget(FHelpSplitter, 1);

    FButton = new QToolButton(FGrid->viewport());
    QFont bold = FButton->font();
    bold.setBold(true);
    FButton->setFont(bold);
    FButton->setText(QStringLiteral("..."));
    // A click on the button leaves the focus in the value editor.
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->hide();
    connect(FButton, &QToolButton::clicked, this, &TFormObjectInspector::InvokeButtonClicked);

    BuildEditors();
    resize(260, 480);
}

TFormObjectInspector::~TFormObjectInspector()
{
    // Controls that MarkControl painted red get their own colours back before the saved ones are
    // lost with the inspector.
    RestoreMarkedControls();
}

// Creates the editors once, hidden, as children of the viewport, so that cell coordinates fit them
// directly; the rows then share them. An editor has to be in FEditors, because HideEditors reaches
// only that list. The date and time pickers are left to LateEditor.
void TFormObjectInspector::BuildEditors()
{
    QWidget *host = FGrid->viewport();
    FTextEditor = new TPropStringEditor(host);
    FSerialEditor = new TPropSerialNumberEditor(host);
    FNameEditor = new TPropNameEditor(host);
    FIntegerEditor = new TPropIntegerEditor(host);
    FHexEditor = new TPropHexEditor(host);
    FEnumEditor = new TPropEnumEditor(host);
    FPhoneEditor = new TPropPhoneEditor(host);
    FModemEditor = new TPropModemPhoneEditor(host);
    FMemoEditor = new TPropMemoEditor(host);
    FCIDEditor = new TPropCIDEditor(host);
    FCoderFrame = new TPropFrameCoder(host);
    FIPFrame = new TPropFrameIP(host);
    FEditors = {FTextEditor, FSerialEditor, FNameEditor, FIntegerEditor, FHexEditor, FEnumEditor, FPhoneEditor,
                FModemEditor, FMemoEditor, FCIDEditor, FCoderFrame, FIPFrame};
    for (QWidget *editor : std::as_const(FEditors)) {
        editor->hide();
        WatchKeys(editor);
    }
    // This reaches the viewport, and the editors below it a second time. Installing the same
    // filter again moves it and does not double it.
    WatchKeys(FGrid);
    FEnumEditor->OnCaption = [](const QString &caption, QString &result) { result = TranslateText(caption); };
}

// Creates a picker at its first use and gives it what the other editors got at the start: a place
// in FEditors, the key filter and, if SetNavigation has run, the row handlers. Slot refers to the
// member itself, so later calls return the same widget.
template <class Editor>
Editor &TFormObjectInspector::LateEditor(Editor *&Slot)
{
    if (!Slot) {
        Slot = new Editor(FGrid->viewport());
        FEditors.append(Slot);
        Slot->hide();
        WatchKeys(Slot);
        SetEditorNavigation(*Slot);
    }
    return *Slot;
}

TPropDatePicker &TFormObjectInspector::DateEditor()
{
    return LateEditor(FDatePicker);
}

TPropTimePicker &TFormObjectInspector::TimeEditor()
{
    return LateEditor(FTimePicker);
}

// Does nothing until SetNavigation has set FNavigation. A picker thus gets its handlers either
// from that call or, if created later, from LateEditor.
template <class Editor>
void TFormObjectInspector::SetEditorNavigation(Editor &Target)
{
    if (!FNavigation)
        return;
    Target.OnUp = [this](QWidget *, int &) { PreviousRow(); };
    Target.OnDown = [this](QWidget *, int &) { NextRow(); };
}

// Covers only the children that exist at the time of the call; a widget added to an editor
// afterwards needs a filter of its own.
void TFormObjectInspector::WatchKeys(QWidget *Widget)
{
    Widget->installEventFilter(this);
    for (QWidget *child : Widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

// The underscores go before the lookup, so an object named Main_Panel is translated as "Main
// Panel".
QString TFormObjectInspector::Title(const TPropBase &Object)
{
    QString title = Object.Name();
    return TranslateText(title.replace(u'_', u' '));
}

TPropBase *TFormObjectInspector::CurrentObject() const
{
    return FModel->Object();
}

// Gives 0 also when no row is current or the grid is empty, so the result does not prove that a
// row exists.
int TFormObjectInspector::CurrentRow() const
{
    return FGrid->currentIndex().isValid() ? FGrid->currentIndex().row() : 0;
}

// ---- Showing objects ----

void TFormObjectInspector::HideEditors()
{
    // Every editor is hidden, not only FOpen, and the open state is cleared as a whole:
    // PlaceEditor, RowKeys and FocusOpenEditor take a non-null FOpen to mean that an editor is
    // showing. The editors keep their binding; DetachEditors is what cuts it.
    for (QWidget *editor : std::as_const(FEditors))
        editor->hide();
    FButton->hide();
    FOpen = nullptr;
    FOpenName.clear();
    FOpenKind = -1;
}

// The editors that DetachEditors and SetPrompter can treat alike. A new one of this base class has
// to be added here as well as to FEditors.
QList<TPropBaseEditor *> TFormObjectInspector::TextEditors() const
{
    return {FTextEditor, FSerialEditor, FNameEditor, FIntegerEditor, FHexEditor, FMemoEditor, FCIDEditor, FModemEditor};
}

// Cuts the editors from the objects shown so far. The pickers are tested because they exist only
// after their first use.
void TFormObjectInspector::DetachEditors()
{
    for (TPropBaseEditor *editor : TextEditors())
        editor->SetPropObject(nullptr);
    FEnumEditor->Detach();
    FPhoneEditor->Detach();
    if (FDatePicker)
        FDatePicker->Detach();
    if (FTimePicker)
        FTimePicker->Detach();
    FCoderFrame->Attach(nullptr);
    FIPFrame->Attach(nullptr);
}

void TFormObjectInspector::RestoreMarkedControls()
{
    for (const TControlObj &marked : std::as_const(FMarked)) {
        if (marked.Control) {
            marked.Control->setPalette(marked.Palette);
            marked.Control->setAutoFillBackground(marked.AutoFill);
        }
        for (const auto &[led, border] : marked.LedBorders)
            if (led)
                led->SetBorderColor(border);
    }
    FMarked.clear();
}

// Replaces the whole selection by Object. Null, or an object without properties, leaves the grid,
// the title list and the selection empty.
void TFormObjectInspector::Inspect(TPropBase *Object)
{
    HideEditors();
    DetachEditors();
    // AddToSelection hid these rows in the object itself, so they are given back while the model
    // still holds that object.
    if (TPropBase *current = FModel->Object())
        for (const QString &name : std::as_const(FHiddenNames))
            current->SetPropertyVisible(name, true);
    FHiddenNames.clear();
    FSelection.clear();
    RestoreMarkedControls();
    FHeaderList->clear();
    // An object without rows shows nothing: the grids never show an object that edits would
    // not reach.
    if (!Object || Object->GetPropertyCount() == 0) {
        FModel->SetObject(nullptr);
        return;
    }
    FHeaderList->addItem(Title(*Object));
    FHeaderList->setCurrentIndex(0);
    AnnounceObject();
    // Editors are bound to FSelection, so it is filled before the model shows the rows.
    FSelection = {Object};
    // Shown anew, also when it was the object shown before: first row, top, its help.
    FShownObject = nullptr;
    FModel->SetObject(Object);
}

// Adds an object and narrows the rows to the names it shares with those already shown. It refuses
// null, a second object of the same name and, unless AllowMixedClasses is set, an object of
// another class than the first. With nothing selected yet it works as Inspect.
bool TFormObjectInspector::AddToSelection(TPropBase *Object)
{
    if (!Object)
        return false;
    DetachEditors();
    if (FSelection.isEmpty()) {
        RestoreMarkedControls();
        Inspect(Object);
        return true;
    }
    TPropBase *first = FSelection.first();
    if (!AllowMixedClasses && Object->PropClass().ClassName() != first->PropClass().ClassName())
        return false;
    for (TPropBase *selected : std::as_const(FSelection))
        if (selected->Name() == Object->Name())
            return false;
    FSelection.append(Object);
    TPropBase *current = FModel->Object();
    const QStringList shown = VisibleNames(*Object);
    // The loop runs over a list made beforehand, so hiding a property does not disturb it. If the
    // rows are A, B and C and the new object has B, C and D, then A is hidden and D never becomes
    // a row.
    for (const QString &name : VisibleNames(*current))
        if (!shown.contains(name, Qt::CaseInsensitive)) {
            current->HideProperty(name);
            FHiddenNames.append(name);
        }
    HideEditors();
    FModel->Reset();
    FHeaderList->addItem(Title(*Object));
    // Sorting reorders only the titles; the grid goes on showing the object that was selected
    // first.
    FHeaderList->model()->sort(0);
    return true;
}

void TFormObjectInspector::RowsReset()
{
    // An object shown anew starts at its first row, at the top, with that row's help. The rows of
    // the same object read again (its visible list changed) stay where the user has them: the row
    // of the open editor, else the current row, and the scroll position.
    TPropBase *object = FModel->Object();
    const bool fresh = object != FShownObject;
    FShownObject = object;
    const QString keptName = fresh ? QString() : FOpenName.isEmpty() ? FCurrentName : FOpenName;
    const int kept = RowOfProperty(keptName);
    // The editor stays open only if the same object is shown and the editor's own row is still
    // there.
    if (FOpen && (fresh || kept < 0 || FOpenName.isEmpty()))
        HideEditors();
    const int count = FModel->rowCount();
    if (count == 0) {
        FCurrentName.clear();
        FCurrentRow = 0;
        return;
    }
    // If the kept property is gone, the old row number is used, held within the list: row 7 in a
    // list that now has 5 rows gives row 4.
    const int row = kept >= 0 ? kept : fresh ? 0 : std::clamp(FCurrentRow, 0, count - 1);
    QScrollBar *scroll = FGrid->verticalScrollBar();
    const int position = fresh ? 0 : scroll->value();
    {
        // FSelecting makes CurrentRowChanged return at once, so setting the current row here opens
        // no editor and moves no focus. Auto scroll is off for the same step, or the view would
        // jump to that row.
        const QScopedValueRollback selecting(FSelecting, true);
        const bool autoScroll = FGrid->hasAutoScroll();
        FGrid->setAutoScroll(false);
        FGrid->setCurrentIndex(FModel->index(row, TInspectorModel::ValueColumn));
        FGrid->setAutoScroll(autoScroll);
    }
    // The rows are laid out now, so that the scroll bar has its new range before the old position
    // is put back.
    FGrid->doItemsLayout();
    scroll->setValue(position);
    if (fresh)
        ShowRowHelp(row);
    // An editor left open follows its row, which may have moved.
    PlaceEditor();
}

// The match is exact, with case. The result is -1 for an empty or absent name.
int TFormObjectInspector::RowOfProperty(const QString &Name) const
{
    if (Name.isEmpty())
        return -1;
    for (int i = 0; i < FModel->rowCount(); ++i)
        if (FModel->PropertyName(i) == Name)
            return i;
    return -1;
}

void TFormObjectInspector::ShowRowHelp(int Row)
{
    TPropBase *object = FModel->Object();
    const QString name = FModel->PropertyName(Row);
    if (object && !name.isEmpty())
        ShowHelpTopic(object->GetHelpUrl(name));
}

void TFormObjectInspector::ShowCurrentRowHelp()
{
    ShowRowHelp(CurrentRow());
}

// ---- Rows and editors ----

void TFormObjectInspector::SelectRow(int Row)
{
    if (Row < 0 || Row >= FModel->rowCount())
        return;
    const QModelIndex index = FModel->index(Row, TInspectorModel::ValueColumn);
    // Setting the index that is already current emits no signal, so the editor of that row is
    // opened by a direct call.
    if (FGrid->currentIndex().row() == Row)
        CurrentRowChanged(Row);
    else
        FGrid->setCurrentIndex(index);
}

// True only when the row's editor has taken the focus. For a read-only property or a row without
// an editor the result is false, but the row has been selected.
bool TFormObjectInspector::EditProperty(const QString &Name)
{
    const int row = RowOfProperty(Name);
    if (row < 0)
        return false;
    SelectRow(row);
    return FocusOpenEditor();
}

void TFormObjectInspector::PreviousRow()
{
    const int row = CurrentRow();
    if (row <= 0) {
        Beep();
        return;
    }
    SelectRow(row - 1);
}

void TFormObjectInspector::NextRow()
{
    const int row = CurrentRow();
    // On an empty grid the row is 0 and the last row is -1, so this beeps as well. The rows do not
    // wrap round.
    if (row >= FModel->rowCount() - 1) {
        Beep();
        return;
    }
    SelectRow(row + 1);
}

// Closes the editor of the row being left, shows the help of the new row and opens its editor. A
// read-only row gets its help but no editor.
void TFormObjectInspector::CurrentRowChanged(int Row)
{
    if (FSelecting)
        return;
    // The focus leaving a hidden editor would go to the next control of the window: it stays in
    // the rows, where the user works.
    QWidget *focus = QApplication::focusWidget();
    if (focus && FGrid->viewport()->isAncestorOf(focus))
        FGrid->setFocus(Qt::OtherFocusReason);
    HideEditors();
    TPropBase *object = FModel->Object();
    const QString name = FModel->PropertyName(Row);
    if (!object || name.isEmpty())
        return;
    ShowRowHelp(Row);
    if (object->IsReadOnly(name)) {
        // FPlacing is set only while OpenRowEditor runs, so here it is mostly the OnCanFocus
        // handler that can let the grid take the focus.
        if (CanFocus())
            FGrid->setFocus();
        return;
    }
    OpenRowEditor(Row);
}

void TFormObjectInspector::OpenRowEditor(int Row)
{
    // While this is set, CanFocus starts from yes. The former value comes back also when
    // ShowEditor throws.
    const QScopedValueRollback placing(FPlacing, true);
    try {
        ShowEditor(Row);
    } catch (...) {
        // A value that cannot be shown leaves the row without an editor.
        HideEditors();
    }
}

// FPlacing gives the first answer; the host's OnCanFocus gets it by reference and may turn it
// either way.
bool TFormObjectInspector::CanFocus()
{
    bool can = FPlacing;
    if (OnCanFocus)
        OnCanFocus(can);
    return can;
}

// Picks the editor for the row's kind, binds it, then places, shows and focuses it. The text
// editors are bound together after the switch, while the others are bound in their own case. If no
// editor fits, the method returns before it touches the open state.
void TFormObjectInspector::ShowEditor(int Row)
{
    TPropBase *object = FModel->Object();
    const QString name = FModel->PropertyName(Row);
    const int kind = EditorKindOf(*object, name);
    QWidget *editor = nullptr;
    QString buttonText;
    TPropBaseEditor *textEditor = nullptr;
    switch (kind) {
    // The declared type decides here. A type not named below leaves both pointers null and the row
    // without an editor.
    case ekByType: {
        const TPropInfo *info = object->FindProperty(name);
        if (!info)
            break;
        if (info->Kind == TPropKind::Integer || info->Kind == TPropKind::Word)
            textEditor = FIntegerEditor;
        else if (info->Kind == TPropKind::Enumeration || info->Kind == TPropKind::Boolean) {
            FEnumEditor->AttachList(FSelection, name);
            editor = FEnumEditor;
        } else if (info->Kind == TPropKind::String)
            textEditor = FTextEditor;
        break;
    }
    case ekMemo:
        textEditor = FMemoEditor;
        buttonText = QStringLiteral("...");
        break;
    case ekPhone:
        FPhoneEditor->AttachList(FSelection, name);
        editor = FPhoneEditor;
        break;
    case ekModemPhone:
        textEditor = FModemEditor;
        break;
    case ekHex:
    case ekHexWithZ:
        // One editor serves both hex kinds, so the switch is set at each opening, off as well as
        // on.
        FHexEditor->SetAllowZ(kind == ekHexWithZ);
        textEditor = FHexEditor;
        break;
    case ekDate:
        // DateEditor() creates the picker if needed, so FDatePicker may be read only after this
        // call; the time picker works the same way.
        DateEditor().AttachList(FSelection, name);
        editor = FDatePicker;
        break;
    case ekTime:
        TimeEditor().AttachList(FSelection, name);
        editor = FTimePicker;
        break;
    case ekCoder:
        // This frame and the address frame are given the object shown, not the whole selection.
        FCoderFrame->Attach(object);
        editor = FCoderFrame;
        break;
    case ekIPAddress:
    case ekSubnetMask:
        // The address is held in four properties, one for each octet, and the frame is told their
        // names before it is attached.
        FIPFrame->PropertyNames = {OctetPropertyName(name, 1), OctetPropertyName(name, 2),
                                   OctetPropertyName(name, 3), OctetPropertyName(name, 4)};
        // Address and mask rows share the frame, so a mask check left from an earlier row is taken
        // off first and set again only for a mask.
        FIPFrame->OnMaskCheck = nullptr;
        if (kind == ekSubnetMask)
            FIPFrame->OnMaskCheck = [](TPropFrameIP *frame) { return IsValidSubnetMask(frame->Octets()); };
        FIPFrame->Attach(object);
        editor = FIPFrame;
        break;
    case ekCID:
        textEditor = FCIDEditor;
        break;
    case ekCentred:
        textEditor = FTextEditor;
        buttonText = QStringLiteral("C");
        break;
    case ekDaylightSaving:
        textEditor = FTextEditor;
        buttonText = QStringLiteral("...");
        break;
    case ekObjectName:
        textEditor = FNameEditor;
        // Copied at each opening, so a handler the host sets later is in use from the next opening
        // on.
        FNameEditor->OnRename = OnRename;
        break;
    case ekSerialNumber:
        textEditor = FSerialEditor;
        break;
    default:
        break;
    }
    if (textEditor) {
        // The editors are reused, so the read-only state is set each time. A memo is typed in its
        // own dialog, not in the cell.
        textEditor->setReadOnly(textEditor == FMemoEditor);
        textEditor->AttachList(FSelection, name);
        if (textEditor == FTextEditor) {
            // CommitEditors passes over an editor whose flag is off, so for these two names it
            // writes nothing.
            textEditor->SetCommitOnExit(name != QLatin1String("Panel_Name") && name != QLatin1String("ItemName"));
            if (kind == ekDaylightSaving) {
                // The cell shows a summary of the settings, put in after the binding so that it
                // replaces the bound value. It is read-only because the dialog behind the button
                // does the editing.
                textEditor->setReadOnly(true);
                textEditor->ShowInPlaceOfValue(DaylightSavingText());
            }
        }
        // The handler reads Panel and the bound object when it is called, not now, and answers 0
        // if either is missing.
        if (textEditor == FIntegerEditor && name.toUpper() == QLatin1String("TCP_IP_PORT"))
            FIntegerEditor->OnConflict = [this](TPropIntegerEditor *editor) {
                return Panel && editor->BoundObject() ? PortConflict(*Panel, *editor->BoundObject(), editor->text()) : 0;
            };
        editor = textEditor;
    }
    if (!editor)
        return;
    const QString caption = CaptionCellText(*object, name).trimmed();
    if (editor == FCoderFrame)
        FCoderFrame->SetLabel(caption);
    else if (editor == FIPFrame)
        FIPFrame->SetLabel(caption);
    else
        editor->setAccessibleName(caption);
    FButton->setAccessibleName(TranslateText(QStringLiteral("Edit %1 (Ctrl+Return)")).arg(caption));
    // The open state and the button's visibility come before PlaceEditor, which returns at once
    // without FOpen and leaves room for the button only when it is visible.
    FOpen = editor;
    FOpenName = name;
    FOpenKind = kind;
    FButton->setText(buttonText);
    FButton->setVisible(!buttonText.isEmpty());
    PlaceEditor();
    editor->show();
    editor->raise();
    FButton->raise();
    if (!CanFocus())
        return;
    // The two frames are containers, so the focus goes to their first field.
    if (editor == FCoderFrame)
        FCoderFrame->Field(1)->setFocus();
    else if (editor == FIPFrame)
        FIPFrame->Field(1)->setFocus();
    else
        editor->setFocus();
    // With the whole value selected, the first character typed replaces it.
    if (textEditor)
        textEditor->selectAll();
}

// Lays the open editor over the current value cell, in viewport coordinates. isVisibleTo also
// gives the right answer while the window itself is not yet shown, where isVisible would say no.
void TFormObjectInspector::PlaceEditor()
{
    if (!FOpen)
        return;
    const int row = FGrid->currentIndex().row();
    QRect cell = FGrid->visualRect(FModel->index(row, TInspectorModel::ValueColumn));
    if (!cell.isValid())
        return;
    cell.adjust(2, 2, 0, 0);
    // The button takes the right-hand end of the cell.
    if (FButton->isVisibleTo(FGrid->viewport())) {
        // QRect::right() is the last pixel inside the cell. If that is 179, the button covers 160
        // to 179 and the editor ends at 159.
        FButton->setGeometry(cell.right() - ButtonWidth + 1, cell.top(), ButtonWidth, cell.height());
        cell.setRight(cell.right() - ButtonWidth);
    }
    FOpen->setGeometry(cell);
}

// The kinds handled here are those for which ShowEditor puts a text on the button. The
// daylight-saving dialog gets the whole selection, while Centre works on the object shown.
void TFormObjectInspector::InvokeButtonClicked()
{
    switch (FOpenKind) {
    case ekMemo:
        FMemoEditor->EditMemo();
        break;
    case ekCentred:
        Centre();
        break;
    case ekDaylightSaving:
        TFormDaylightSaving::Edit(FSelection, this);
        break;
    default:
        break;
    }
    // The action may have changed values that the rows display, so they are painted again.
    FGrid->viewport()->update();
}

// Centres the text now in the field, typed or stored, using the property's maximum length, and
// writes it at once. An exception from the write goes no further than this method.
void TFormObjectInspector::Centre()
{
    TPropBase *object = FModel->Object();
    if (!object || FOpenName.isEmpty())
        return;
    const QString text = CentredText(FTextEditor->text(), object->GetMaxLength(FOpenName, 0));
    FTextEditor->setText(text);
    try {
        object->SetPropText(FOpenName, text);
    } catch (...) {
    }
}

// Toggles a check box row. The object shown decides the new value and every selected object gets
// the same one, so a mixed selection becomes uniform: if the shown object has Yes and another has
// No, both end with No. Rows of another kind and read-only rows are left alone.
void TFormObjectInspector::ClickValueCell(int Row)
{
    TPropBase *object = FModel->Object();
    const QString name = FModel->PropertyName(Row);
    if (!object || name.isEmpty() || EditorKindOf(*object, name) != ekCheckBox || object->IsReadOnly(name))
        return;
    const QString value = CheckBoxCellChecked(*object, name) ? QStringLiteral("No") : QStringLiteral("Yes");
    for (TPropBase *selected : std::as_const(FSelection)) {
        try {
            selected->SetPropText(name, value);
        } catch (...) {
            // One object that refuses does not stop the others.
        }
    }
    FGrid->viewport()->update();
}

// ---- Commands of the hosts ----

bool TFormObjectInspector::CommitEditors()
{
    // HideEditors does not detach, so a hidden editor may still be bound to a row left earlier;
    // only a visible one is committed. The first refused value ends the loop, and the coder frame
    // below is asked in any case.
    for (TPropBaseEditor *editor : {static_cast<TPropBaseEditor *>(FTextEditor), static_cast<TPropBaseEditor *>(FSerialEditor),
                                    static_cast<TPropBaseEditor *>(FIntegerEditor), static_cast<TPropBaseEditor *>(FHexEditor),
                                    static_cast<TPropBaseEditor *>(FNameEditor)}) {
        if (!editor->isVisibleTo(this) || !editor->CommitOnExit())
            continue;
        if (!editor->Commit())
            break;
    }
    // The coder rule covers the frame's four fields together; leaving one field is not all of it.
    if (FCoderFrame->isVisibleTo(this))
        FCoderFrame->Commit();
    return true;
}

void TFormObjectInspector::MarkControl(QWidget *Control)
{
    if (!Control)
        return;
    // The looks are saved before anything is painted, because RestoreMarkedControls has no other
    // source for them. The LEDs inside the control are recorded one by one, each with its own
    // border colour.
    TControlObj marked{Control, Control->palette(), Control->autoFillBackground(), {}};
    const QColor red(Qt::red);
    QPalette palette = Control->palette();
    palette.setColor(QPalette::Window, red);
    palette.setColor(QPalette::Base, red);
    palette.setColor(QPalette::Button, red);
    Control->setPalette(palette);
    Control->setAutoFillBackground(true);
    for (TLomisALed *led : Control->findChildren<TLomisALed *>()) {
        marked.LedBorders.append({led, led->BorderColor()});
        led->SetBorderColor(red);
    }
    FMarked.append(marked);
}

void TFormObjectInspector::ShowHelpTopic(const QString &Url)
{
    FHelp->ShowTopic(Url);
    FStatus->setText(Url);
}

void TFormObjectInspector::SetInspectorPanelVisible(bool Visible)
{
    FHeader->setVisible(Visible);
}

// Hides the title list itself as well as its panel, so a later SetInspectorPanelVisible(true)
// brings back the panel without the list.
void TFormObjectInspector::HideHeader()
{
    FHeader->hide();
    FHeaderList->hide();
}

// Lets the editors hand Up and Down over to the rows. The search by type finds those based on
// TPropBaseEditor; the others are set by name.
void TFormObjectInspector::SetNavigation()
{
    const auto up = [this](QWidget *, int &) { PreviousRow(); };
    const auto down = [this](QWidget *, int &) { NextRow(); };
    for (TPropBaseEditor *editor : FGrid->viewport()->findChildren<TPropBaseEditor *>()) {
        editor->OnUp = up;
        editor->OnDown = down;
    }
    FEnumEditor->OnUp = up;
    FEnumEditor->OnDown = down;
    FPhoneEditor->OnUp = up;
    FPhoneEditor->OnDown = down;
    // Set before the pickers are handled, since SetEditorNavigation does nothing without it. A
    // picker created later sees it too.
    FNavigation = true;
    if (FDatePicker)
        SetEditorNavigation(*FDatePicker);
    if (FTimePicker)
        SetEditorNavigation(*FTimePicker);
    FCoderFrame->OnUp = up;
    FCoderFrame->OnDown = down;
    FIPFrame->OnUp = up;
    FIPFrame->OnDown = down;
}

void TFormObjectInspector::Refresh()
{
    if (!isVisible())
        return;
    // Read before the reset, which can drop the grid's current index. Only the number is kept, and
    // it is used only if the list still has that row.
    const int row = CurrentRow();
    FModel->Reset();
    if (row < FModel->rowCount()) {
        // Keeps CurrentRowChanged from closing the open editor or moving the focus while the row
        // is set again.
        const QScopedValueRollback selecting(FSelecting, true);
        FGrid->setCurrentIndex(FModel->index(row, TInspectorModel::ValueColumn));
    }
    FGrid->viewport()->update();
}

void TFormObjectInspector::ReadValuesAgain()
{
    // The refresh comes first: RowsReset may close the editor because its property is gone, and
    // then nothing is left to bind.
    Refresh();
    const int row = CurrentRow();
    if (!FOpen || row < 0)
        return;
    // The open editor is bound afresh: it shows the value now held and writes nothing of what it
    // showed before.
    OpenRowEditor(row);
}

// The handlers keep a reference to Prompter, so it has to live at least as long as they can be
// called.
void TFormObjectInspector::SetPrompter(IPrompter &Prompter)
{
    // Each single-field editor that refuses a value says why: a code of the wrong length as much as
    // a number out of range. The fields of the address and coder editors only beep.
    for (TPropBaseEditor *editor : TextEditors())
        editor->OnError = [&Prompter](QWidget *, const QString &Text) { Prompter.TellLater(Text); };
}

// ---- The help area ----

int TFormObjectInspector::HeaderHeight() const
{
    // isVisible is also false while the inspector itself is hidden, so the result is then 0.
    return FHeader->isVisible() ? FHeader->height() : 0;
}

// Shrinks the help area to its title bar and gives the rest to the grid, keeping the sum: sizes of
// 300 and 140 with a bar of 20 become 420 and 20.
void TFormObjectInspector::MinimizeHelp()
{
    const QList<int> sizes = FHelpSplitter->sizes();
    FHelpSplitter->setSizes({sizes.value(0) + sizes.value(1) - FHelpBar->sizeHint().height(), FHelpBar->sizeHint().height()});
}

// The grid gets half of the inspector's height and the help the rest of the splitter. In an
// inspector 480 high with a header of 41, the splitter has 439, so the grid gets 240 and the help
// 199.
void TFormObjectInspector::MaxRestoreHelp()
{
    const int total = FHelpSplitter->height();
    FHelpSplitter->setSizes({height() / 2, total - height() / 2});
}

void TFormObjectInspector::UndockHelp()
{
    if (!HelpUndockable || !FHelp->Docked())
        return;
    // Measured while the pane is still in its holder, so that the floating window opens where the
    // pane was.
    const QRect place(FHelpHolder->mapToGlobal(QPoint(0, 0)), FHelpHolder->size());
    // setParent hides the widget, so show() has to follow.
    FHelp->setParent(nullptr, Qt::Tool);
    FHelp->setGeometry(place);
    FHelp->show();
    FHelp->raise();
    FHelp->SetDocked(false);
    FHelpArea->hide();
}

void TFormObjectInspector::DockHelp()
{
    // addWidget appends, so the status line is taken out first and added after the pane; otherwise
    // the help would end up below it.
    FHelpHolder->layout()->removeWidget(FStatus);
    FHelp->setParent(FHelpHolder, Qt::Widget);
    FHelpHolder->layout()->addWidget(FHelp);
    FHelpHolder->layout()->addWidget(FStatus);
    FHelp->show();
    FHelp->SetDocked(true);
    FHelpArea->show();
}

// Docks a floating pane that touches the inspector and marks a pane that has left it as undocked.
// Docked tells the caller when the state was changed here.
void TFormObjectInspector::HelpHover(TFormWebHelp *Pane, bool &Docked)
{
    const QRect window(mapToGlobal(QPoint(0, 0)), size());
    // For a floating pane the frame counts too, so an overlap of its title bar is enough.
    const QRect pane = Pane->isWindow() ? Pane->frameGeometry() : QRect(Pane->mapToGlobal(QPoint(0, 0)), Pane->size());
    if (window.intersects(pane)) {
        if (!Pane->Docked() && FHelp == Pane && FHelp->isWindow()) {
            DockHelp();
            // The header and the grid together get half of the height. With 480 and a header of 41
            // the grid gets 199, and the help gets the remaining 240 of the splitter's 439.
            const int grids = height() / 2 - HeaderHeight();
            FHelpSplitter->setSizes({grids, FHelpSplitter->height() - grids});
            Docked = true;
        }
        return;
    }
    Pane->SetDocked(false);
    Docked = false;
    FHelpArea->hide();
    if (OnHelpDock) {
        int flag = 0;
        OnHelpDock(Pane, flag);
    }
}

// ---- Window events ----

bool TFormObjectInspector::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the event here, so the watched widget does not get the press.
    if (watched == FStatus && event->type() == QEvent::MouseButtonPress) {
        QGuiApplication::clipboard()->setText(FStatus->text());
        return true;
    }
    if (watched == FHelpBar && event->type() == QEvent::MouseButtonPress) {
        UndockHelp();
        return true;
    }
    // The wheel scrolls the rows, also over an open editor, which it never changes by itself.
    if (event->type() == QEvent::Wheel && watched != FGrid->viewport() && watched->isWidgetType()
        && FGrid->viewport()->isAncestorOf(static_cast<QWidget *>(watched))) {
        // The condition leaves out the viewport, which carries this filter too; the event sent to
        // it would otherwise come back here without end.
        QCoreApplication::sendEvent(FGrid->viewport(), event);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The window sees the keys before its editors.
    auto *key = static_cast<QKeyEvent *>(event);
    // RowKeys goes first: KeyDown ignores modifiers and would take Alt+Down, which opens the row's
    // editor window, as a step to the next row.
    if (RowKeys(watched, *key) || KeyDown(*key))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Makes Up and Down change the row from any editor, and Space open or close the enumeration list.
bool TFormObjectInspector::KeyDown(const QKeyEvent &Event)
{
    const int key = Event.key();
    const bool inEnumList = FEnumEditor->hasFocus();
    if (key == Qt::Key_Space && inEnumList) {
        FEnumEditor->ToggleList();
        return true;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // A dropped list needs the arrows to move among its own entries.
    if (inEnumList && FEnumEditor->Dropped())
        return false;
    if (inEnumList)
        FGrid->setFocus();
    if (key == Qt::Key_Up)
        PreviousRow();
    else
        NextRow();
    return true;
}

bool TFormObjectInspector::RowKeys(QObject *Watched, QKeyEvent &Event)
{
    const int key = Event.key();
    // Enter on the keypad carries this modifier; without it the key compares equal to the main
    // one.
    const Qt::KeyboardModifiers modifiers = Event.modifiers() & ~Qt::KeypadModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The row's editor window ("..."), from its value or from the rows.
    if (FOpen && FButton->isVisibleTo(FGrid->viewport())
        && ((enter && modifiers == Qt::ControlModifier) || (key == Qt::Key_Down && modifiers == Qt::AltModifier))) {
        FButton->click();
        return true;
    }
    // The first and the last row, from the rows or with Ctrl from an editor.
    if ((key == Qt::Key_Home || key == Qt::Key_End)
        && (modifiers == Qt::ControlModifier || (Watched == FGrid && FGrid->hasFocus() && modifiers == Qt::NoModifier))) {
        // The key is used up even when there are no rows. Without Ctrl, Home and End in an editor
        // do not come here and move its text cursor.
        if (FModel->rowCount() > 0)
            SelectRow(key == Qt::Key_Home ? 0 : FModel->rowCount() - 1);
        return true;
    }
    // The rest are the rows' own keys: not those an editor left unused on their way up.
    if (Watched != FGrid || !FGrid->hasFocus())
        return false;
    TPropBase *object = FModel->Object();
    const QString name = FModel->PropertyName(CurrentRow());
    if (!object || name.isEmpty())
        return false;
    const bool checkBox = EditorKindOf(*object, name) == ekCheckBox;
    if ((key == Qt::Key_F2 || key == Qt::Key_Space || enter) && modifiers == Qt::NoModifier && checkBox) {
        // A check box row has no editor, so these keys toggle it directly. For a read-only one the
        // beep is all that happens, since ClickValueCell refuses it by itself.
        if (object->IsReadOnly(name))
            Beep();
        ClickValueCell(CurrentRow());
        return true;
    }
    if ((key == Qt::Key_F2 || enter) && modifiers == Qt::NoModifier) {
        if (!FocusOpenEditor())
            Beep();
        return true;
    }
    // Typing on a row starts editing its value with what was typed.
    const QString typed = Event.text();
    // Only a single printable character, with Shift at most, starts an edit; combinations such as
    // Ctrl+C go on to the grid.
    if (typed.size() != 1 || !typed.at(0).isPrint() || (modifiers & ~Qt::ShiftModifier) || checkBox)
        return false;
    // The key goes to the widget that has the focus and not to FOpen, because in the coder and
    // address frames that is a field inside.
    QWidget *editor = FocusOpenEditor() ? QApplication::focusWidget() : nullptr;
    if (!editor || editor == FGrid) {
        Beep();
        return true;
    }
    // The copy passes through eventFilter again, now aimed at the editor. A Space typed on an
    // enumeration row therefore reaches KeyDown and toggles the list.
    QKeyEvent again(QEvent::KeyPress, key, Event.modifiers(), typed);
    QApplication::sendEvent(editor, &again);
    return true;
}

// Opens the current row's editor if none is open and moves the focus into it. The result is the
// focus actually reached, so it is false in a window that is not active, even though an editor is
// open.
bool TFormObjectInspector::FocusOpenEditor()
{
    TPropBase *object = FModel->Object();
    const QString name = FModel->PropertyName(CurrentRow());
    if (!object || name.isEmpty() || object->IsReadOnly(name))
        return false;
    if (!FOpen)
        OpenRowEditor(CurrentRow());
    if (!FOpen)
        return false;
    QWidget *target = FOpen == FCoderFrame ? FCoderFrame->Field(1) : FOpen == FIPFrame ? FIPFrame->Field(1) : FOpen;
    target->setFocus(Qt::OtherFocusReason);
    return target->hasFocus();
}

void TFormObjectInspector::AnnounceObject()
{
    // The selector's text changed under it: assistive tools hear the object now shown.
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent change(FHeaderList, FHeaderList->currentText());
    QAccessible::updateAccessibility(&change);
}

void TFormObjectInspector::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event comes on gaining as well as on losing activation, and only the loss is handled. A
    // focused name editor is committed directly, past the CommitOnExit test that CommitEditors
    // applies.
    if (event->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    // Leaving the window commits what is being typed.
    if (QApplication::focusWidget() == FNameEditor)
        FNameEditor->Commit();
    else
        CommitEditors();
}

void TFormObjectInspector::keyPressEvent(QKeyEvent *event)
{
    // What an editor or the grid leaves of Return ends here: in a window that hosts the inspector
    // it would press a button. Escape that no editor took back anything with goes on: it closes a
    // window that hosts the inspector.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TFormObjectInspector::closeEvent(QCloseEvent *event)
{
    // The inspector lives as long as its host; the user cannot close it.
    event->ignore();
}

void TFormObjectInspector::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (FHelp->Docked() && FHelp->isWindow())
        DockHelp();
    // This also brings back a floating pane that hideEvent has hidden.
    FHelp->show();
}

void TFormObjectInspector::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A floating pane is a window of its own and would stay on the screen without its inspector.
    if (!FHelp->Docked())
        FHelp->hide();
}

void TFormObjectInspector::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Inside a maximised main window the inspector stays within its parent.
    QWidget *host = parentWidget();
    if (isWindow() || !host || !host->window()->isMaximized())
        return;
    // In a host 1000 wide, an inspector of 260 may stand from 0 to 740. If it is wider than the
    // host, the inner qMax makes the limit 0 and it stays at the left edge. The move below raises
    // another moveEvent, which finds the place in range and stops.
    const int left = qBound(0, x(), qMax(0, host->width() - width()));
    const int top = qBound(0, y(), qMax(0, host->height() - height()));
    if (left != x() || top != y())
        move(left, top);
}

void TFormObjectInspector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceEditor();
}

// The function returned may be kept longer than the inspector: the QPointer becomes null when the
// inspector is destroyed, and a call then does nothing.
std::function<void(const QString &Url)> HelpPaneOf(TFormObjectInspector &Inspector)
{
    return [inspector = QPointer<TFormObjectInspector>(&Inspector)](const QString &Url) {
        if (inspector)
            inspector->ShowHelpTopic(Url);
    };
}

} // namespace qorv

#include "moc_FormObjectInspector.cpp"
