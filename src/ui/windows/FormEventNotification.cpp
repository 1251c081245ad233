/*
 * A widget around a table view whose cells are edited in place. When the model reports its columns
 * built, the widths are shared out and a column gets the delegate for its kind of editor.
 * Selecting a cell asks the model, whose answer decides whether an editor opens. Clearing or
 * loading rows first closes the open editor, so its value goes to the rows it was opened for. The
 * same widget serves as a tool window or, after EmbedInto, as a child filling its host; sizing,
 * Escape and loss of activation depend on which it is.
 */
#include "ui/windows/FormEventNotification.h"

#include "foundation/Common.h"
#include "foundation/controls/FocusChain.h"
#include "properties/inspector/PropTextEditors.h"
#include "ui/NotificationGeometry.h"
#include "ui/windows/NotificationDelegates.h"

#include <QEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QVBoxLayout>

namespace qorv {

namespace G = NotificationGeometry;

TFormEventNotification::TFormEventNotification(const IProjectUser *User, QWidget *parent)
    : QWidget(parent, parent ? Qt::Widget
                             : Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FModel(new TNotificationTableModel(User, this)), FGrid(new TNotificationGrid(this))
{
    setObjectName(QStringLiteral("FormEventNotification"));
    setWindowTitle(TranslateText(QStringLiteral("Event Notification")));
    resize(G::InitialClientSize);
    FGrid->setObjectName(QStringLiteral("sgEventNotification"));
    FGrid->setModel(FModel);
    FGrid->verticalHeader()->hide();
    FGrid->verticalHeader()->setMinimumSectionSize(G::DefaultRowHeight);
    FGrid->verticalHeader()->setDefaultSectionSize(G::DefaultRowHeight);
    FGrid->horizontalHeader()->setFixedHeight(G::DefaultRowHeight);
    FGrid->horizontalHeader()->setSectionsClickable(false);
    FGrid->horizontalHeader()->setHighlightSections(false);
    FGrid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: silver; }"));
    // No scroll bars: BuildColumns shares the width among the columns, and LoadEventNotifications
    // fits the height of a separate window to the number of rows.
    FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid->setShowGrid(true);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The view starts no editor by itself; SelectCell calls edit() once the model has agreed.
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setTabKeyNavigation(false);
    FGrid->setAccessibleName(TranslateText(QStringLiteral("Event Notification")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGrid);

    FCellDelegate = new TNotificationCellDelegate(*FModel, this);
    FGrid->setItemDelegate(FCellDelegate);
    // Two delegates with the same hex editor, because the choice is made by column: one refuses
    // the Z, the other allows it. OnCreate sets this on the editor handed to it.
    auto *hex = new TTextEditorDelegate<TPropHexEditor>(*FModel, this);
    hex->OnCreate = [](TPropHexEditor *Editor) { Editor->SetAllowZ(false); };
    auto *hexWithZ = new TTextEditorDelegate<TPropHexEditor>(*FModel, this);
    hexWithZ->OnCreate = [](TPropHexEditor *Editor) { Editor->SetAllowZ(true); };
    auto *string = new TTextEditorDelegate<TPropStringEditor>(*FModel, this);
    string->OnCreate = [](TPropStringEditor *Editor) { Editor->setReadOnly(false); };
    auto *integer = new TTextEditorDelegate<TPropIntegerEditor>(*FModel, this);
    auto *cid = new TTextEditorDelegate<TPropCIDEditor>(*FModel, this);
    auto *ipAccounts = new TIPAccountsDelegate(*FModel, this);
    // The map only points to the delegates; they belong to this widget as their parent. A kind of
    // editor without an entry is left to FCellDelegate.
    FDelegates = {
        {TNotificationEditor::String, string},
        {TNotificationEditor::Integer, integer},
        {TNotificationEditor::Enumeration, new TEnumDelegate(*FModel, this)},
        {TNotificationEditor::Hex, hex},
        {TNotificationEditor::HexWithZ, hexWithZ},
        {TNotificationEditor::ContactID, cid},
        {TNotificationEditor::Coder, new TCoderDelegate(*FModel, this)},
        {TNotificationEditor::IPAccounts, ipAccounts},
    };

    connect(FModel, &TNotificationTableModel::HelpRequested, this, &TFormEventNotification::HelpRequested);
    connect(FModel, &TNotificationTableModel::ColumnsBuilt, this, &TFormEventNotification::BuildColumns);
    // setModel() creates the selection model, so this has to come after it; a later setModel()
    // would leave the connection on the old one.
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &Current) { SelectCell(Current); });
    // A click on the cell that is already current selects it again (the IP-accounts frame opens
    // only on a selection).
    connect(FGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex &Index) {
        // A click that moves the current cell also arrives here, after currentChanged has already
        // selected the cell. If that opened an editor, the cell must not be selected a second
        // time.
        if (!FGrid->IsEditing())
            SelectCell(Index);
    });
}

TFormEventNotification::~TFormEventNotification()
{
    // An open editor closes through its delegate while the model it reports to still exists.
    HideEditors();
    // Left to the parent's clean-up, the model, which was made first, could go before the view
    // that uses it.
    delete FGrid;
}

int TFormEventNotification::GridWidth() const
{
    // The grid fills the window, whose width is known before the layout has run.
    return FEmbedded ? FGrid->width() : width();
}

void TFormEventNotification::EmbedInto(QWidget *Host)
{
    // From here on the layout decides the size: loading no longer resizes the widget, and
    // GridWidth takes the width of the grid.
    FEmbedded = true;
    setParent(Host, Qt::Widget);
    auto *layout = Host->layout() ? Host->layout() : new QVBoxLayout(Host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    // setParent() hides a widget, so it has to be shown again.
    show();
}

// The change also reaches SelectCell through currentChanged, with an invalid index that it
// ignores, so no new editor opens.
void TFormEventNotification::HideEditors()
{
    // Moving the current cell away closes the open editor, which commits it.
    FGrid->setCurrentIndex(QModelIndex());
}

void TFormEventNotification::ClearEventNotifications()
{
    HideEditors();
    FModel->ClearEventNotifications();
}

void TFormEventNotification::LoadEventNotifications(const TRows &Rows)
{
    // Closed before the model gets the new rows: the editor's value belongs to the old ones.
    HideEditors();
    FModel->LoadEventNotifications(Rows);
    FGrid->setEnabled(FModel->MayEdit());
    // Only a separate window follows the number of rows; an empty list leaves its height as it
    // was.
    if (!FEmbedded && !Rows.isEmpty())
        resize(width(), G::ClientHeight(int(Rows.size())));
}

void TFormEventNotification::BuildColumns()
{
    const int count = FModel->columnCount();
    const int width = G::DefaultColumnWidth(GridWidth(), count);
    FGrid->horizontalHeader()->setDefaultSectionSize(width);
    // The first column has a width of its own, so the sections are set one by one after the
    // default.
    for (int column = 0; column < count; ++column)
        FGrid->horizontalHeader()->resizeSection(column, column == 0 ? G::FirstColumnWidth(GridWidth(), count) : width);
    UseDelegates();
}

// A null delegate is set on purpose where the map has no entry: it removes the one the column had
// for earlier rows, and the grid's general delegate takes over.
void TFormEventNotification::UseDelegates()
{
    for (int column = 0; column < FModel->columnCount(); ++column) {
        const auto found = FDelegates.find(FModel->EditorOf(column));
        FGrid->setItemDelegateForColumn(column, found == FDelegates.end() ? nullptr : found->second);
    }
}

// The base class would answer these two hints by opening the editor of the next or previous cell,
// so it is given NoHint and merely closes this one. It may hand the focus back to the grid while
// doing so, which is why FocusBeyond comes after it.
void TNotificationGrid::closeEditor(QWidget *Editor, QAbstractItemDelegate::EndEditHint Hint)
{
    const bool leave = Hint == QAbstractItemDelegate::EditNextItem || Hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(Editor, leave ? QAbstractItemDelegate::NoHint : Hint);
    if (leave)
        FocusBeyond(*this, Hint == QAbstractItemDelegate::EditNextItem);
}

// Reached both by a move of the current cell and by a click. The model hears of a valid cell even
// if it then answers that no editor is to open.
void TFormEventNotification::SelectCell(const QModelIndex &Index)
{
    try {
        if (Index.isValid() && FModel->SelectCell(Index))
            FGrid->edit(Index);
    } catch (const std::exception &) {
        // A row whose owner refused to be read opens no editor.
    }
}

void TFormEventNotification::keyPressEvent(QKeyEvent *event)
{
    // As a window of its own, Escape closes it as every tool window, and the window it stands over
    // (the list it shows the rows of) has the keyboard again.
    if (isWindow() && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        HideEditors();
        HideAndGiveBackKeyboard(*this);
        return;
    }
    // Embedded, Escape comes here too and is passed on to the host, so a dialog around the grid
    // can still be closed by it.
    QWidget::keyPressEvent(event);
}

void TFormEventNotification::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (isWindow() || !parentWidget())
        return;
    const QPoint place = G::KeptInside(geometry(), parentWidget()->size());
    // move() brings another move event; the comparison ends the chain once the place lies within
    // the parent.
    if (place != pos())
        move(place);
}

void TFormEventNotification::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A separate window commits the open editor when the user turns to another window. Embedded,
    // the widget gets the same event from its host's window, but the editor stays open.
    if (event->type() == QEvent::ActivationChange && isWindow() && !isActiveWindow())
        HideEditors();
}

void ShowEventNotifications(TFormEventNotification &Window, const TFormEventNotification::TRows &Rows,
                            TReleaseNotice &RowsGo, const QString &Caption, bool SingleInspectorSelection,
                            const QRect &Client, int StatusBarTop)
{
    // The rows are the panel's objects: the window lets go of them before the panel is freed.
    RowsGo.Hold(&Window, [&Window] {
        Window.ClearEventNotifications();
        Window.hide();
    });
    // Empties the window before the new rows come; otherwise the load alone replaces what was
    // shown.
    if (SingleInspectorSelection)
        Window.ClearEventNotifications();
    Window.LoadEventNotifications(Rows);
    Window.SetHelpTopicPrefix(Caption);
    // Placed after loading, since the load may change the height from which the top edge is worked
    // out.
    Window.move(NotificationGeometry::PlaceAboveStatusBar(Client, StatusBarTop, Window.height()));
    Window.show();
    Window.raise();
}

} // namespace qorv

#include "moc_FormEventNotification.cpp"
