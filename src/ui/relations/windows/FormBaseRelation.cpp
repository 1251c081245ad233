/*
 * Builds and drives the common window of the relation editors: source lists of devices on the
 * left, the current relation with its member lists on the right, and a drop-down list of
 * relations. The TRelationModel holds the rows, selections and current relation; the window copies
 * them into Qt items and hands user actions back to it. A typical action pushes the list's
 * selection to the model, lets the model change the panel, then calls RefreshLists. After
 * construction, PrepareEditor must run to fill the lists, and SetKeeping supplies what done stores
 * on closing.
 */
#include "ui/relations/windows/FormBaseRelation.h"
#include "properties/EditObserver.h"
#include "ui/windows/PanelHistory.h"

#include "diagnostics/windows/ListViewHelpers.h"
#include "foundation/Common.h"
#include "foundation/controls/FormPlacement.h"
#include "foundation/controls/HelpKey.h"
#include "ui/windows/FormEvNotificationMultiSelect.h"
#include "ui/windows/HelpViewer.h"
#include "ui/Prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace qorv {

namespace {

// Ties an item to its data whatever order the list is sorted in. In the four member lists it holds
// the zero-based index into FModel.Rows; in the relation list it holds the one-based relation
// number, so the relation at index 2 carries 3.
constexpr int RowRole = Qt::UserRole + 1;

QColor ListColour(bool Enabled)
{
    return Enabled ? QColor(Qt::white) : QColor(192, 192, 192);
}

// Changes only the Base role, the background behind the rows. RefreshLists calls it together with
// setEnabled, so a destination list that can't be used also looks grey.
void Colour(QWidget *List, bool Enabled)
{
    QPalette palette = List->palette();
    palette.setColor(QPalette::Base, ListColour(Enabled));
    List->setPalette(palette);
}

} // namespace

// Draws the icon in code, so no image resources are needed. The shape tells the kind: a triangle
// for the drop-down state, a dot for membership marks, a rounded square for the rest. For example
// rpDetector gives a red square and rpHasMembers a green dot. A picture without a colour gives an
// empty icon, which clears the one an item had before.
QIcon RelationIcon(int Picture)
{
    static const QHash<int, QColor> colours = {
        {rpCollapsed, QColor(90, 90, 90)},  {rpExpanded, QColor(90, 90, 90)},  {rpDetector, QColor(200, 40, 40)},
        {rpModule, QColor(40, 120, 200)},   {rpEvent, QColor(230, 160, 0)},   {rpNAC, QColor(140, 60, 180)},
        {rpZone, QColor(40, 160, 80)},      {rpHasMembers, QColor(0, 128, 0)}, {rpHoldsSelected, QColor(255, 0, 0)},
        {rpCorrelation, QColor(0, 90, 160)}};
    // Keep this test ahead of the drawing: a new picture constant needs an entry in the table or
    // it shows nothing.
    if (!colours.contains(Picture))
        return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colours.value(Picture));
    painter.setPen(Qt::NoPen);
    if (Picture == rpCollapsed || Picture == rpExpanded) {
        // The triangle points down while the list is closed and up while it is open.
        // ShowRelationList swaps the two.
        const QPolygon down({QPoint(3, 5), QPoint(13, 5), QPoint(8, 11)});
        const QPolygon up({QPoint(3, 11), QPoint(13, 11), QPoint(8, 5)});
        painter.drawPolygon(Picture == rpCollapsed ? down : up);
    } else if (Picture == rpHasMembers || Picture == rpHoldsSelected) {
        painter.drawEllipse(QRect(3, 3, 10, 10));
    } else {
        painter.drawRoundedRect(QRect(2, 2, 12, 12), 3, 3);
    }
    return QIcon(pixmap);
}

// ---- TRelationListView ----

TRelationListView::TRelationListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
}

// Decides for all three drag events, so the cursor shown during the drag and the result of the
// drop can't disagree. Without an AcceptsDrop callback every drag is refused. The source is null
// for a drag from another application, and the callback set in BuildRight matches no list for it.
bool TRelationListView::Accept(QDropEvent *event)
{
    const bool accepted = AcceptsDrop && AcceptsDrop(event->source());
    if (accepted) {
        // It has to be a copy: after a move, Qt's item view removes the dragged rows from the
        // source list by itself, and the list would no longer match the model's rows.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    return accepted;
}

void TRelationListView::dragEnterEvent(QDragEnterEvent *event)
{
    Accept(event);
}

void TRelationListView::dragMoveEvent(QDragMoveEvent *event)
{
    Accept(event);
}

// The base class is not called, so Qt inserts no items of its own. The dropped data is not read
// either; the drop only announces itself, and the window then adds whatever is selected in the
// source list.
void TRelationListView::dropEvent(QDropEvent *event)
{
    if (Accept(event)) {
        // The source list's drag ends first; the add runs from the event loop.
        QObject *source = event->source();
        QMetaObject::invokeMethod(this, [this, source] { emit Dropped(source); }, Qt::QueuedConnection);
    }
}

// Delete is taken only when something is connected to DeleteKeyPressed, which BuildRight does for
// the destination lists. Otherwise the key goes on to the tree widget like any other.
void TRelationListView::keyPressEvent(QKeyEvent *event)
{
    const bool followed = isSignalConnected(QMetaMethod::fromSignal(&TRelationListView::DeleteKeyPressed));
    if (event->key() == Qt::Key_Delete && followed) {
        emit DeleteKeyPressed();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// Once HintOf is set, tooltips are handled here completely: true is returned even for an empty
// hint or a spot without an item, so Qt's own item tooltip does not appear. Hints separate their
// lines with carriage returns, which become line feeds for QToolTip.
bool TRelationListView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && HintOf) {
        auto *help = static_cast<QHelpEvent *>(event);
        QTreeWidgetItem *item = itemAt(help->pos());
        const QString hint = item ? HintOf(item) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString(hint).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

void TRelationListView::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    // A QTreeWidget starts with one column, and a resize can come before BuildRight sets the
    // header labels; column 1 does not exist until then.
    if (columnCount() > 1)
        StretchListColumn(1, 100, this);
}

// ---- TFormBaseRelation ----

TFormBaseRelation::TFormBaseRelation(std::unique_ptr<TRelationModel> Model, QWidget *parent)
    : QDialog(parent), FOwnedModel(std::move(Model)), FModel(*FOwnedModel)
{
    // FModel is a reference to the object FOwnedModel owns, so Model must not be null and
    // FOwnedModel must be initialised first.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1100, 720);
    auto *outer = new QVBoxLayout(this);

    FVertical = new QSplitter(Qt::Vertical, this);
    FVertical->setObjectName(QStringLiteral("splBottom"));
    FSplitter = new QSplitter(Qt::Horizontal, FVertical);
    FSplitter->setObjectName(QStringLiteral("Splitter"));
    FSplitter->setStyleSheet(QStringLiteral("QSplitter::handle:horizontal { background: black; }"));
    FSplitter->setHandleWidth(3);
    FSplitter->setChildrenCollapsible(false);
    FLeft = new QWidget(FSplitter);
    FRight = new QWidget(FSplitter);
    // BuildLeft has to come first: BuildRight connects the add and remove buttons and sets up the
    // source lists that BuildLeft creates.
    BuildLeft();
    BuildRight();
    FBottomHost = new QWidget(FVertical);
    FBottomHost->hide();
    outer->addWidget(FVertical, 1);

    auto *bar = new QHBoxLayout;
    FMultiSelect = new QPushButton(TranslateText(QStringLiteral("&Multi-Select Event Notifications")), this);
    FHelp = new QPushButton(TranslateText(QStringLiteral("&Help")), this);
    FClose = new QPushButton(TranslateText(QStringLiteral("&Close")), this);
    bar->addWidget(FMultiSelect);
    bar->addStretch(1);
    bar->addWidget(FHelp);
    bar->addWidget(FClose);
    outer->addLayout(bar);
    connect(FClose, &QPushButton::clicked, this, &QDialog::accept);
    // FHelpContext is read at the click, not here, so the value SetKeeping stores later is the one
    // used. The same holds for FMultiSelectKind below.
    connect(FHelp, &QPushButton::clicked, this, [this] { Guarded([this] { OpenHelpContext(FHelpContext); }); });
    BindHelpKey(*FHelp);
    connect(FMultiSelect, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // The model counts relations from 1 and the dialog from 0, so relation 3 is passed as
            // 2. After a normal close RelationSelected runs as if the relation had just been
            // chosen, because the dialog may have changed what it shows.
            const int index = FModel.CurrentRelation() - 1;
            if (ShowEvNotificationMultiSelect(FModel.Panel(), FMultiSelectKind, index, FModel.User(),
                                              [this](const QString &Address) { emit HelpRequested(Address); }, this)
                == TFormEvNotificationMultiSelect::Closed)
                RelationSelected();
        });
    });

    // Lets the window repaint during long work in the model. User input stays excluded, or a click
    // could start a second change in the middle of the first.
    FModel.OnProcessEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // An application-wide filter is needed because a click on either main panel has to close the
    // relation list, and the panels have no filter of their own. It is installed after the widgets
    // exist, as eventFilter dereferences them.
    qApp->installEventFilter(this);
    // Ctrl+Z here undoes the panel's last step, this window's changes among them; the window then
    // reads the panel again, keeping the relation it shows.
    AddPanelUndoKeys(*this);
    if (TPanelHistory *history = TPanelHistory::Instance())
        connect(history, &TPanelHistory::Restored, this, [this] {
            Guarded([this] {
                // Taken before PrepareEditor, which prepares the model afresh and may change its
                // current relation.
                const int current = FModel.CurrentRelation();
                PrepareEditor();
                if (current >= 1)
                    SelectRelation(current);
            });
        });
}

// Both hooks are undone while the window is still whole: the child widgets and the model are
// destroyed only after this body, and events sent in that time must not reach eventFilter.
TFormBaseRelation::~TFormBaseRelation()
{
    qApp->removeEventFilter(this);
    FModel.OnProcessEvents = nullptr;
}

void TFormBaseRelation::BuildLeft()
{
    auto *layout = new QVBoxLayout(FLeft);
    FTitle = new QLabel(FLeft);
    QFont bold = FTitle->font();
    bold.setBold(true);
    FTitle->setFont(bold);
    layout->addWidget(FTitle);
    auto *reporting = new QHBoxLayout;
    reporting->addWidget(new QLabel(TranslateText(QStringLiteral("Panel reporting:")), FLeft));
    reporting->addSpacing(10);
    FReporting = new QLabel(FLeft);
    reporting->addWidget(FReporting);
    reporting->addStretch(1);
    layout->addLayout(reporting);
    FHint = new QLabel(FLeft);
    layout->addWidget(FHint);

    // Builds one half of the left side, and runs once for inputs and once for outputs. The panel
    // and filter list come back through the reference parameters; the other widgets go straight
    // into their members.
    auto makeSide = [this](bool inputs, QWidget *&panel, QList<QCheckBox *> &filters,
                           const QList<std::pair<QString, QString>> &names) {
        panel = new QWidget(FLeft);
        auto *side = new QVBoxLayout(panel);
        side->setContentsMargins(0, 0, 0, 0);
        auto *title = new QLabel(TranslateText(inputs ? QStringLiteral("Inputs") : QStringLiteral("Outputs")), panel);
        if (inputs)
            FInputsTitle = title;
        side->addWidget(title);
        auto *row = new QHBoxLayout;
        for (const auto &[name, hint] : names) {
            auto *box = new QCheckBox(TranslateText(name), panel);
            // The untranslated name is the key that Filter searches for. Using the translated text
            // here would make the lookup fail in other languages.
            box->setObjectName(name);
            box->setToolTip(TranslateText(hint));
            box->setChecked(true);
            // The clicked signal comes from the user only, not from setChecked, so setting a box
            // in code does not refill the lists.
            connect(box, &QCheckBox::clicked, this, [this, inputs] { FilterClicked(inputs); });
            filters.append(box);
            row->addWidget(box);
        }
        auto *selectAll = new QCheckBox(TranslateText(QStringLiteral("Select All")), panel);
        selectAll->hide();
        // Index 0 is the inputs' box and 1 the outputs'; FilterClicked relies on the same order.
        FSelectAll[inputs ? 0 : 1] = selectAll;
        row->addWidget(selectAll);
        row->addStretch(1);
        side->addLayout(row);
        const TRelationList which = inputs ? TRelationList::SourceInputs : TRelationList::SourceOutputs;
        auto *list = new TRelationListView(panel);
        list->setObjectName(inputs ? QStringLiteral("lvSourceInputs") : QStringLiteral("lvSourceOutputs"));
        list->setAccessibleName(TranslateText(inputs ? QStringLiteral("Available inputs") : QStringLiteral("Available outputs")));
        list->setDragEnabled(true);
        list->setDragDropMode(QAbstractItemView::DragOnly);
        list->setDefaultDropAction(Qt::CopyAction);
        FLists[int(which)] = list;
        side->addWidget(list, 1);
        auto *buttons = new QHBoxLayout;
        auto *add = new QPushButton(TranslateText(inputs ? QStringLiteral("&Add Input") : QStringLiteral("Add &Output")), panel);
        auto *remove =
            new QPushButton(TranslateText(inputs ? QStringLiteral("&Remove Input") : QStringLiteral("Remo&ve Output")), panel);
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        side->addLayout(buttons);
        (inputs ? FAddInput : FAddOutput) = add;
        (inputs ? FRemoveInput : FRemoveOutput) = remove;
        connect(selectAll, &QCheckBox::clicked, this, [this, which](bool on) {
            FModel.SelectAll(which, on);
            // Forces ShowList to build the items again even if the model's revision has not moved.
            FShownRevision[int(which)] = -1;
            ShowList(which);
            List(which)->setFocus();
        });
    };
    makeSide(true, FInputsPanel, FInputFilters,
             {{QStringLiteral("Detector"), QStringLiteral("Show Detectors")},
              {QStringLiteral("Module"), QStringLiteral("Show Modules")},
              {QStringLiteral("Event"), QStringLiteral("Show Events")},
              {QStringLiteral("Zone"), QStringLiteral("Show Zones")}});
    layout->addWidget(FInputsPanel, 1);
    makeSide(false, FOutputsPanel, FOutputFilters,
             {{QStringLiteral("Module"), QStringLiteral("Show Modules")},
              {QStringLiteral("NAC"), QStringLiteral("Show NACs")},
              {QStringLiteral("Relay / Sounders"), QStringLiteral("Show NACs")}});
    layout->addWidget(FOutputsPanel, 1);
}

// Builds the right side, then finishes all four member lists in one loop, since only here do both
// source and destination lists exist.
void TFormBaseRelation::BuildRight()
{
    auto *layout = new QVBoxLayout(FRight);
    FRelationTitle = new QLabel(FRight);
    QFont bold = FRelationTitle->font();
    bold.setBold(true);
    FRelationTitle->setFont(bold);
    layout->addWidget(FRelationTitle);

    auto *barRow = new QHBoxLayout;
    FBar = new QTreeWidget(FRight);
    FBar->setObjectName(QStringLiteral("lvCurrentRelation"));
    FBar->setAccessibleName(TranslateText(QStringLiteral("Current")));
    FBar->setColumnCount(2);
    FBar->setHeaderHidden(true);
    FBar->setRootIsDecorated(false);
    FBar->setColumnWidth(0, 80);
    FBar->setColumnWidth(1, 268);
    // The bar is a tree with exactly one row, sized to show just that: 370 wide for columns of 80
    // and 268, and one text line plus 12 high. The name editor and the drop-down list use the same
    // measures, so change them together.
    FBar->setFixedSize(370, FBar->fontMetrics().height() + 12);
    FBar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FBar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FBar->addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString()}));
    // The viewport, not the tree itself, receives the mouse events of an item view, so the
    // double-click that starts a rename is caught there.
    FBar->viewport()->installEventFilter(this);
    barRow->addWidget(FBar);
    FDropDown = new QToolButton(FRight);
    FDropDown->setObjectName(QStringLiteral("btnDropDown"));
    FDropDown->setAccessibleName(TranslateText(QStringLiteral("Show the list")));
    FDropDown->setIcon(RelationIcon(rpCollapsed));
    FDropDown->setCheckable(true);
    connect(FDropDown, &QToolButton::clicked, this, [this](bool on) { ShowRelationList(on); });
    barRow->addWidget(FDropDown);
    barRow->addStretch(1);
    layout->addLayout(barRow);
    FPropertyHost = new QWidget(FRight);
    layout->addWidget(FPropertyHost);

    // The drop-down list of relations lies over the member lists, directly under the bar.
    FRelationList = new QTreeWidget(FRight);
    FRelationList->setObjectName(QStringLiteral("lvRelations"));
    FRelationList->setAccessibleName(TranslateText(QStringLiteral("List")));
    FRelationList->setRootIsDecorated(false);
    FRelationList->setColumnCount(2);
    FRelationList->setColumnWidth(0, 80);
    FRelationList->setColumnWidth(1, 268);
    FRelationList->setFixedWidth(370);
    FRelationList->hide();
    FRelationList->installEventFilter(this);
    FRelationList->header()->setSectionsClickable(true);
    // Only the number column sorts. The direction is kept because SelectRelationRow has to turn a
    // visible row back into a relation number.
    connect(FRelationList->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == 0)
            FAscending = SortListViewByColumn(0, FRelationList);
    });
    // The visibility and focus tests leave out changes of the current item made by code, such as
    // refilling the list, which must not choose a relation. Clearing the list reports a null item,
    // which is ignored too.
    connect(FRelationList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // Moving through the open list with the keys chooses as it goes.
        if (item && FRelationList->isVisible() && FRelationList->hasFocus())
            Guarded([this, item] { SelectRelationRow(FRelationList->indexOfTopLevelItem(item)); });
    });
    connect(FRelationList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        Guarded([this, item] {
            SelectRelationRow(FRelationList->indexOfTopLevelItem(item));
            ShowRelationList(false);
        });
    });

    // A child of the bar, laid over its second column: x 83 is the 80 of the first column plus a
    // margin of 3, and the width is the column's 268 less 6. It stays hidden except during a
    // rename.
    FNameEditor = new QLineEdit(FBar);
    FNameEditor->setObjectName(QStringLiteral("edtRelationName"));
    FNameEditor->setAccessibleName(TranslateText(QStringLiteral("Name")));
    FNameEditor->setMaxLength(40);
    // The pattern's upper limit of 40 matches setMaxLength above; raise one and the other still
    // holds the name back.
    FNameEditor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 #*,]{0,40}")), FNameEditor));
    FNameEditor->setGeometry(83, 3, 268 - 6, FBar->height() - 6);
    FNameEditor->hide();
    FNameEditor->installEventFilter(this);
    connect(FNameEditor, &QLineEdit::returnPressed, this, [this] { CommitRename(); });

    auto makeDest = [this](bool inputs) {
        auto *panel = new QWidget(FRight);
        auto *side = new QVBoxLayout(panel);
        side->setContentsMargins(0, 0, 0, 0);
        auto *title = new QLabel(TranslateText(inputs ? QStringLiteral("Inputs") : QStringLiteral("Outputs")), panel);
        if (inputs)
            FDestInputsTitle = title;
        side->addWidget(title);
        const TRelationList which = inputs ? TRelationList::DestInputs : TRelationList::DestOutputs;
        const TRelationList source = inputs ? TRelationList::SourceInputs : TRelationList::SourceOutputs;
        auto *list = new TRelationListView(panel);
        list->setObjectName(inputs ? QStringLiteral("lvDestinationInputs") : QStringLiteral("lvDestinationOutputs"));
        list->setAccessibleName(TranslateText(inputs ? QStringLiteral("Inputs") : QStringLiteral("Outputs")));
        list->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DropOnly);
        // The list asks the window at each drag event, so a change of the editing right takes
        // effect at once.
        list->AcceptsDrop = [this, which](QObject *from) { return AcceptsDrag(from, which); };
        // The dropped source object is not used: AcceptsDrag has let through only the matching
        // source list, so the side is known already.
        connect(list, &TRelationListView::Dropped, this, [this, source] { DropFrom(source); });
        connect(list, &TRelationListView::DeleteKeyPressed, this, [this, which] { DeletePressed(which); });
        FLists[int(which)] = list;
        side->addWidget(list, 1);
        return panel;
    };
    layout->addWidget(makeDest(true), 1);
    FDestOutputsPanel = makeDest(false);
    layout->addWidget(FDestOutputsPanel, 1);

    for (TRelationList which : {TRelationList::SourceInputs, TRelationList::SourceOutputs, TRelationList::DestInputs,
                                TRelationList::DestOutputs}) {
        TRelationListView *list = FLists[int(which)];
        list->setHeaderLabels(RelationListColumns());
        const QList<int> widths = RelationListColumnWidths();
        for (int c = 0; c < widths.size(); ++c)
            list->setColumnWidth(c, widths.at(c));
        list->HintOf = [this, which](QTreeWidgetItem *item) {
            const int row = item->data(0, RowRole).toInt();
            // The row index may be out of range if the model's rows have changed since the items
            // were made; the hint is then empty and no tooltip shows.
            const auto &rows = FModel.Rows(which);
            return row >= 0 && row < int(rows.size()) ? rows[size_t(row)].Hint() : QString();
        };
        // Sorting moves items only; RowRole still leads each one to its model row. Column 1 does
        // not sort.
        connect(list->header(), &QHeaderView::sectionClicked, list, [list](int column) {
            if (column != 1)
                SortListViewByColumn(column, list);
        });
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this, which] { SelectionChanged(which); });
        // Only the source lists add on a double-click. In a destination list it does nothing here,
        // and removal needs the button or the Delete key.
        if (which == TRelationList::SourceInputs || which == TRelationList::SourceOutputs)
            connect(list, &QTreeWidget::itemDoubleClicked, this, [this, which] { DoubleClicked(which); });
    }
    connect(FAddInput, &QPushButton::clicked, this, [this] {
        AddSelectedItems(TRelationList::SourceInputs);
        List(TRelationList::SourceInputs)->setFocus();
    });
    connect(FAddOutput, &QPushButton::clicked, this, [this] {
        AddSelectedItems(TRelationList::SourceOutputs);
        List(TRelationList::SourceOutputs)->setFocus();
    });
    connect(FRemoveInput, &QPushButton::clicked, this, [this] {
        RemoveSelectedItems(TRelationList::DestInputs);
        List(TRelationList::DestInputs)->setFocus();
    });
    connect(FRemoveOutput, &QPushButton::clicked, this, [this] {
        RemoveSelectedItems(TRelationList::DestOutputs);
        List(TRelationList::DestOutputs)->setFocus();
    });
}

// Both sides have a box named "Module", so the side is needed too. The result is null for an
// unknown name, and the callers use it unchecked: their names must be spelled exactly as in
// BuildLeft.
QCheckBox *TFormBaseRelation::Filter(const QString &Name, bool Inputs) const
{
    for (QCheckBox *box : Inputs ? FInputFilters : FOutputFilters) {
        if (box->objectName() == Name)
            return box;
    }
    return nullptr;
}

void TFormBaseRelation::Guarded(const std::function<void()> &Work)
{
    // Whatever the user's action changes in the panel is one step, named by the editor.
    NamePanelStep(Tx("Edit ") + windowTitle());
    guarded(QString(), Work);
}

// Like Guarded but with a wait cursor and without naming the step, so a caller can give the step
// its own name first. Override cursors stack in Qt, so each set needs its one restore.
void TFormBaseRelation::Busy(const std::function<void()> &Work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded(QString(), Work);
    QApplication::restoreOverrideCursor();
}

// Reads the whole panel into the window; it runs before first use and again after an undo. The
// filter boxes are set after FModel.PrepareEditor, so they show the state it leaves. Choosing a
// relation is left to the caller.
void TFormBaseRelation::PrepareEditor()
{
    SetReadOnly(!FModel.MayEdit());
    FModel.PrepareEditor();
    FReporting->setText(FModel.PanelReportingText());
    // Set silently, so that preparing the boxes does not count as a change by the user.
    const auto sync = [](QCheckBox *box, bool checked, bool visible) {
        SetCheckedSilently(box, checked);
        box->setVisible(visible);
    };
    sync(Filter(QStringLiteral("Zone"), true), FModel.Filters.Zone, FModel.ZoneFilterVisible);
    sync(Filter(QStringLiteral("Event"), true), FModel.Filters.Event, FModel.EventFilterVisible);
    FAscending = true;
    RefreshLists();
}

// Disables the buttons only. Double-click, Delete and drag have no button to disable, so their
// handlers ask MayEdit themselves. The lists get no edit triggers in either mode, since a cell is
// never typed into directly.
void TFormBaseRelation::SetReadOnly(bool ReadOnly)
{
    FReadOnly = ReadOnly;
    for (QPushButton *button : {FAddInput, FRemoveInput, FAddOutput, FRemoveOutput, FMultiSelect})
        button->setEnabled(!ReadOnly);
    for (TRelationListView *list : FLists)
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QStringList TFormBaseRelation::RelationColumns(int Index) const
{
    const TRelationEntry &entry = FModel.Relations()[size_t(Index)];
    return {entry.Number, entry.Description};
}

void TFormBaseRelation::FillItem(QTreeWidgetItem *Item, const TRelationRow &Row) const
{
    const QStringList columns = Row.Columns();
    for (int c = 0; c < columns.size(); ++c)
        Item->setText(c, columns.at(c));
    Item->setIcon(0, RelationIcon(Row.Picture));
}

// Brings one list in line with the model. Items are rebuilt only when the revision differs from
// the one last shown; otherwise they stay, with their order and scroll position. The selection is
// always set from the model, so one the user has made but PushSelection has not yet passed on is
// replaced.
void TFormBaseRelation::ShowList(TRelationList Which)
{
    TRelationListView *list = FLists[int(Which)];
    // Without the blocker, each setSelected below would raise itemSelectionChanged and run
    // SelectionChanged in the middle of the update.
    const QSignalBlocker blocker(list);
    const auto &rows = FModel.Rows(Which);
    if (FShownRevision[int(Which)] != FModel.Revision(Which)) {
        FShownRevision[int(Which)] = FModel.Revision(Which);
        list->clear();
        QList<QTreeWidgetItem *> items;
        for (int r = 0; r < int(rows.size()); ++r) {
            auto *item = new QTreeWidgetItem;
            FillItem(item, rows[size_t(r)]);
            item->setData(0, RowRole, r);
            items.append(item);
        }
        list->addTopLevelItems(items);
    }
    const QList<int> &selected = FModel.Selection(Which);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        item->setSelected(selected.contains(item->data(0, RowRole).toInt()));
    }
    list->viewport()->update();
}

// The reverse of the selection part of ShowList. It must run before the model adds or removes,
// because the model works on its own stored selection. Model rows are sent, not positions: in a
// sorted list the top item may carry row 7, and 7 is what goes in.
void TFormBaseRelation::PushSelection(TRelationList Which)
{
    TRelationListView *list = FLists[int(Which)];
    QList<int> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            rows.append(list->topLevelItem(i)->data(0, RowRole).toInt());
    }
    FModel.SetSelection(Which, rows);
}

// Updates the drop-down list and the bar without touching the member lists. The list is rebuilt
// only when the number of relations changes; otherwise just description and icon are renewed,
// which keeps its order and current item.
void TFormBaseRelation::UpdateRelationPictures()
{
    const auto &relations = FModel.Relations();
    if (int(relations.size()) != FRelationList->topLevelItemCount()) {
        FRelationList->clear();
        for (int i = 0; i < int(relations.size()); ++i) {
            auto *item = new QTreeWidgetItem(RelationColumns(i));
            item->setData(0, RowRole, i + 1);
            FRelationList->addTopLevelItem(item);
        }
    }
    for (int i = 0; i < FRelationList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = FRelationList->topLevelItem(i);
        // The stored number is one-based: an item carrying 1 shows relations[0].
        const int index = item->data(0, RowRole).toInt() - 1;
        item->setText(1, RelationColumns(index).value(1));
        item->setIcon(0, RelationIcon(relations[size_t(index)].Picture));
    }
    QTreeWidgetItem *bar = FBar->topLevelItem(0);
    const int current = FModel.CurrentRelation();
    // With no relation chosen, or a number beyond the list, the bar's text is blank. Its icon
    // still comes from the model in both cases.
    if (current >= 1 && current <= int(relations.size())) {
        const QStringList columns = RelationColumns(current - 1);
        bar->setText(0, columns.value(0));
        bar->setText(1, columns.value(1));
    } else {
        bar->setText(0, QString());
        bar->setText(1, QString());
    }
    bar->setIcon(0, RelationIcon(FModel.BarPicture()));
}

// Call this after anything that changes the model's rows. Lists with an unchanged revision are not
// rebuilt, so calling it once too often costs little.
void TFormBaseRelation::RefreshLists()
{
    for (TRelationList which : {TRelationList::SourceInputs, TRelationList::SourceOutputs, TRelationList::DestInputs,
                                TRelationList::DestOutputs})
        ShowList(which);
    const bool enabled = FModel.DestinationEnabled();
    for (TRelationList which : {TRelationList::DestInputs, TRelationList::DestOutputs}) {
        List(which)->setEnabled(enabled);
        Colour(List(which), enabled);
    }
    UpdateRelationPictures();
}

// Makes relation n, counted from 1, the current one. The model changes first, then the derived
// editor's RelationSelected runs, and the lists are drawn last so that they show the result of
// both.
void TFormBaseRelation::SelectRelation(int n)
{
    Guarded([&] {
        FModel.SelectRelation(n);
        RelationSelected();
        RefreshLists();
        for (int i = 0; i < FRelationList->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = FRelationList->topLevelItem(i);
            // Marking the row is only for show; the blocker keeps the list from reporting it as a
            // choice.
            const QSignalBlocker blocker(FRelationList);
            item->setSelected(item->data(0, RowRole).toInt() == n);
        }
    });
}

// Takes a position in the list as displayed, which after sorting need not be the relation's
// number. A row outside the list, such as the -1 for an item not found, is ignored.
void TFormBaseRelation::SelectRelationRow(int Row)
{
    if (Row < 0 || Row >= FRelationList->topLevelItemCount())
        return;
    SelectRelation(FModel.RelationOfRow(Row, FAscending));
}

// The list is in no layout, so it is placed by hand in FRight's coordinates. It ends 8 pixels
// above the panel's bottom: with a panel 600 high and the bar ending at 60 it gets 532. It is
// never lower than 120, even if the panel then cuts it off.
void TFormBaseRelation::PlaceRelationList()
{
    const QPoint under = FBar->mapTo(FRight, QPoint(0, FBar->height()));
    FRelationList->setGeometry(under.x(), under.y(), 370, qMax(120, FRight->height() - under.y() - 8));
}

void TFormBaseRelation::ShowRelationList(bool Show)
{
    // setChecked does not emit clicked, so this doesn't call back into ShowRelationList when the
    // list is closed by other means than the button.
    FDropDown->setChecked(Show);
    FDropDown->setIcon(RelationIcon(Show ? rpExpanded : rpCollapsed));
    if (Show) {
        PlaceRelationList();
        FRelationList->show();
        // The member lists are siblings in the same panel; raising puts the list on top of them.
        FRelationList->raise();
        FRelationList->setFocus();
        if (QTreeWidgetItem *item = FRelationList->currentItem())
            FRelationList->scrollToItem(item);
    } else {
        FRelationList->hide();
        FBar->setFocus();
    }
}

// A destination takes drags only from the source list of its own side, so inputs can't land among
// the outputs. A null or foreign source equals neither list.
bool TFormBaseRelation::AcceptsDrag(QObject *Source, TRelationList Destination) const
{
    if (FReadOnly || !FModel.MayEdit())
        return false;
    const TRelationList expected =
        Destination == TRelationList::DestInputs ? TRelationList::SourceInputs : TRelationList::SourceOutputs;
    return Source == FLists[int(expected)];
}

void TFormBaseRelation::DropFrom(TRelationList Source)
{
    if (FModel.MayEdit())
        AddSelectedItems(Source);
}

// Falls back to the window title while the list has no current row.
QString TFormBaseRelation::RelationCaption() const
{
    const QTreeWidgetItem *item = FRelationList->currentItem();
    return item ? item->text(0) : windowTitle();
}

// The one path for the button, double-click and drop. The selection is pushed before the model
// reads it, and MembersChanged lets the derived editor react before the lists are drawn again.
// Busy is used because Guarded would overwrite the step name set here.
void TFormBaseRelation::AddSelectedItems(TRelationList Source)
{
    // Named by what the user did to which relation ("Add to User Key 2"), whatever values it set.
    NamePanelStep(Tx("Add to ") + RelationCaption());
    Busy([&] {
        PushSelection(Source);
        FModel.AddSelectedItems(Source);
    });
    MembersChanged();
    RefreshLists();
}

// Mirrors AddSelectedItems, with the selection taken from the destination list.
void TFormBaseRelation::RemoveSelectedItems(TRelationList Destination)
{
    NamePanelStep(Tx("Remove from ") + RelationCaption());
    Busy([&] {
        PushSelection(Destination);
        FModel.RemoveSelectedItems(Destination);
    });
    MembersChanged();
    RefreshLists();
}

void TFormBaseRelation::DoubleClicked(TRelationList Source)
{
    if (FModel.MayEdit())
        AddSelectedItems(Source);
}

void TFormBaseRelation::DeletePressed(TRelationList Destination)
{
    if (FModel.MayEdit())
        RemoveSelectedItems(Destination);
}

// Copies the boxes of one side into the model's filters and refills that side only: for inputs the
// call is FillSourceLists(true, false). Hidden boxes are read as well, which is why PrepareEditor
// sets their state even when it doesn't show them.
void TFormBaseRelation::FilterClicked(bool Inputs)
{
    auto checked = [this, Inputs](const QString &name) { return Filter(name, Inputs)->isChecked(); };
    TRelationFilters &filters = FModel.Filters;
    if (Inputs) {
        filters.Detector = checked(QStringLiteral("Detector"));
        filters.Module = checked(QStringLiteral("Module"));
        filters.Event = checked(QStringLiteral("Event"));
        filters.Zone = checked(QStringLiteral("Zone"));
    } else {
        filters.OutputModule = checked(QStringLiteral("Module"));
        filters.NAC = checked(QStringLiteral("NAC"));
        filters.RelaySounders = checked(QStringLiteral("Relay / Sounders"));
    }
    Busy([&] { FModel.FillSourceLists(Inputs, !Inputs); });
    // The refilled list has other rows, so an earlier Select All no longer describes it.
    SetCheckedSilently(FSelectAll[Inputs ? 0 : 1], false);
    RefreshLists();
}

// Marks the relations that hold the selected member. With several rows selected only the current
// one counts; if that one is not selected, the name is empty. Only the pictures are refreshed,
// because RefreshLists would put the model's stored selection over the one just made.
void TFormBaseRelation::SelectionChanged(TRelationList Which)
{
    QTreeWidgetItem *item = FLists[int(Which)]->currentItem();
    QString name;
    if (item && item->isSelected()) {
        const int row = item->data(0, RowRole).toInt();
        const auto &rows = FModel.Rows(Which);
        if (row >= 0 && row < int(rows.size()))
            name = rows[size_t(row)].MemberName;
    }
    FModel.MarkRelationsOf(name);
    UpdateRelationPictures();
}

// Starts from the description shown in the bar. Nothing happens without a current relation or the
// right to edit.
void TFormBaseRelation::BeginRename()
{
    if (FModel.CurrentRelation() < 1 || !FModel.MayEdit())
        return;
    FNameEditor->setText(FBar->topLevelItem(0)->text(1));
    FNameEditor->show();
    FNameEditor->setFocus();
    FNameEditor->selectAll();
}

void TFormBaseRelation::CommitRename()
{
    // One rename can bring several calls: Return commits, and hiding the field then makes it lose
    // the focus, which commits again. Only the first call finds the field visible.
    if (!FNameEditor->isVisible())
        return;
    const QString text = FNameEditor->text();
    // Hidden first: the message box below takes the focus, which must not commit a second time.
    FNameEditor->hide();
    Guarded([&] {
        // If the model refuses the name, the bar is left as it was and keeps the old one.
        if (FModel.RenameRelation(text))
            UpdateRelationPictures();
    });
    FBar->setFocus();
}

// Hiding comes first, so the loss of focus that follows finds the field invisible and CommitRename
// does nothing.
void TFormBaseRelation::CancelRename()
{
    FNameEditor->hide();
    FBar->setFocus();
}

void TFormBaseRelation::RouteHelp(TFormEventNotification &Notifications)
{
    connect(&Notifications, &TFormEventNotification::HelpRequested, this, &TFormBaseRelation::HelpRequested);
}

// Tells the window which settings to keep and restore. A negative MultiSelectKind means the editor
// has no multi-selection, and its button is hidden.
void TFormBaseRelation::SetKeeping(TLastRelation Which, int HelpContext, int MultiSelectKind)
{
    FLastRelation = Which;
    FHelpContext = HelpContext;
    FMultiSelectKind = MultiSelectKind;
    FMultiSelect->setVisible(MultiSelectKind >= 0);
    RestoreFormPlacement(this, pfAll);
}

// Close button, Escape and the title bar's close all end here, so nothing else needs to save. The
// placement is stored before QDialog::done hides the window, and Closing gives the derived editor
// its last chance to act while the model is still in use.
void TFormBaseRelation::done(int Result)
{
    SaveFormPlacement(this, pfAll);
    WriteLastRelation(FLastRelation, FModel.CurrentRelation());
    Guarded([this] { Closing(); });
    QDialog::done(Result);
}

// Called for the whole application, and a second time for the bar, the name editor and the
// relation list, which also have this filter installed directly. The actions must therefore bear
// repeating: once the first pass has hidden a widget, the visibility tests stop the second.
bool TFormBaseRelation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FBar->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        BeginRename();
        return true;
    }
    if (watched == FNameEditor) {
        // Escape is consumed here, as QDialog would otherwise take it as a wish to close the
        // window.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            CancelRename();
            return true;
        }
        // Leaving the field by Tab or a click elsewhere saves the name. The event is passed on,
        // since the line edit needs it as well.
        if (event->type() == QEvent::FocusOut)
            CommitRename();
    }
    if (watched == FRelationList) {
        // Losing the focus closes the list; the drop-down button takes no focus, so its click toggles.
        if (event->type() == QEvent::FocusOut && FRelationList->isVisible())
            ShowRelationList(false);
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                if (key != Qt::Key_Escape && FRelationList->currentItem())
                    SelectRelationRow(FRelationList->indexOfTopLevelItem(FRelationList->currentItem()));
                ShowRelationList(false);
                return true;
            }
        }
    }
    // A click on either main panel closes the relation list.
    if (event->type() == QEvent::MouseButtonPress && FRelationList->isVisible() && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if ((widget == FLeft || widget == FRight) && widget->window() == this)
            ShowRelationList(false);
    }
    return QDialog::eventFilter(watched, event);
}

// The list is in no layout, so while open it has to be moved and sized along with the window.
void TFormBaseRelation::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (FRelationList->isVisible())
        PlaceRelationList();
}

} // namespace qorv

#include "moc_FormBaseRelation.cpp"
