/*
 * Reduces the common relation window to an editor for two user keys, with correlations on the left
 * and the chosen key's items on the right. Choosing a key or a function changes the model first,
 * and ShowKey then redraws the window from it. An item's option is edited in one combo box laid
 * over the Option cell of the selected row. FOptionRow remembers that row and is -1 while no
 * choice is open, so code that changes the rows or the layout hides the box first.
 */
#include "ui/relations/windows/FormUserKeys.h"

#include "foundation/Common.h"
#include "ui/relations/windows/RelationWindowSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorv {

namespace {

// ItemSelected reads the index of the model row from this role in column 0. Whatever fills the
// role has to use the same number, since a missing value reads as 0, which is the first row.
constexpr int KeyRowRole = Qt::UserRole + 1;

// Captions are passed untranslated. Widths may be shorter than Captions, in which case the
// remaining columns keep their width.
void SetListColumns(QTreeWidget *List, const QStringList &Captions, const QList<int> &Widths)
{
    List->setColumnCount(int(Captions.size()));
    QStringList translated;
    for (const QString &caption : Captions)
        translated.append(TranslateText(caption));
    List->setHeaderLabels(translated);
    for (int c = 0; c < Widths.size(); ++c)
        List->setColumnWidth(c, Widths.at(c));
}

} // namespace

// The base builds the complete two-sided window. The constructor hides what user keys do not need,
// then replaces some of the base's handlers with ones that first ask the model whether the action
// is allowed.
TFormUserKeys::TFormUserKeys(TTovraPanel &Panel, const IProjectUser *User, QWidget *parent)
    : TFormBaseRelation(std::make_unique<TUserKeyRelationModel>(Panel, User), parent),
      FKeyModel(static_cast<TUserKeyRelationModel &>(Model()))
{
    setObjectName(QStringLiteral("FormUserKeys"));
    setWindowTitle(TranslateText(QStringLiteral("User Keys")));
    FTitle->setText(TranslateText(QStringLiteral("Available inputs")));
    FHint->setText(TranslateText(
        QStringLiteral("Drag available Correlations to the selected user key, or select them and choose Add Input")));
    FInputsTitle->setText(TranslateText(QStringLiteral("Correlations")));
    FRelationTitle->setText(TranslateText(QStringLiteral("User key")));
    FDestInputsTitle->setText(TranslateText(QStringLiteral("Items")));
    for (const QString &name : {QStringLiteral("Detector"), QStringLiteral("Module"), QStringLiteral("Event"), QStringLiteral("Zone")})
        Filter(name, true)->hide();
    // The caption is found by its translated text, so this literal has to match the one the label
    // was made from.
    for (QLabel *label : FLeft->findChildren<QLabel *>()) {
        if (label->text() == TranslateText(QStringLiteral("Panel reporting:")) || label == ReportingLabel())
            label->hide();
    }
    Bar()->hide();
    DropDownButton()->hide();
    FOutputsPanel->hide();
    FDestOutputsPanel->hide();
    SetListColumns(List(TRelationList::SourceInputs), {QStringLiteral("Number"), QStringLiteral("Description")}, {80, 220});
    SetListColumns(List(TRelationList::DestInputs),
                   {QStringLiteral("Number"), QStringLiteral("Description"), QStringLiteral("Option")}, {80, 220, 130});

    auto *keys = new QHBoxLayout(FPropertyHost);
    keys->setContentsMargins(0, 0, 0, 0);
    FKey1 = new QToolButton(FPropertyHost);
    FKey2 = new QToolButton(FPropertyHost);
    for (QToolButton *button : {FKey1, FKey2}) {
        // The number gives the texts 01 and 02 and the object names sbC1 and sbC2, and is captured
        // by value for the click handler.
        const int key = button == FKey1 ? 1 : 2;
        button->setText(QStringLiteral("0%1").arg(key));
        button->setObjectName(QStringLiteral("sbC%1").arg(key));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setToolTip(TranslateText(QStringLiteral("Select a User Key")));
        connect(button, &QToolButton::clicked, this, [this, key] { KeyClicked(key); });
        keys->addWidget(button);
    }
    keys->addSpacing(12);
    keys->addWidget(new QLabel(TranslateText(QStringLiteral("Function:")), FPropertyHost));
    FFunction = new QComboBox(FPropertyHost);
    FFunction->setObjectName(QStringLiteral("cbxUserKeyFunction"));
    // The position in the box is used as the ordinal of TUserKeyFunction, both in FunctionChosen
    // and in ShowKey, so the captions must stand in the order of that enumeration.
    for (const QString &caption : TUserKeyRelationModel::FunctionCaptions())
        FFunction->addItem(TranslateText(caption));
    keys->addWidget(FFunction);
    keys->addStretch(1);
    connect(FFunction, &QComboBox::activated, this, [this](int index) { FunctionChosen(index); });

    // As a child of the viewport, the box shares its coordinates with visualItemRect, which
    // ItemSelected uses to place it.
    FOption = new QComboBox(List(TRelationList::DestInputs)->viewport());
    FOption->setObjectName(QStringLiteral("cbxKeyOption"));
    FOption->hide();
    connect(FOption, &QComboBox::activated, this, [this](int) { OptionChosen(FOption->currentText()); });
    connect(List(TRelationList::DestInputs), &QTreeWidget::itemSelectionChanged, this, [this] { ItemSelected(); });
    // This signal reports focus changes in the whole application. The connection is kept so that
    // the destructor can cut it.
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget *, QWidget *Now) { FocusMoved(Now); });
    // The list's own handlers ask the key's function first.
    List(TRelationList::DestInputs)->AcceptsDrop = [this](QObject *from) {
        return AcceptsDrag(from, TRelationList::DestInputs) && FKeyModel.MayDrop();
    };
    // The earlier connection to this window has to go first, or a Delete key would also run the
    // handler that does not ask MayDelete.
    disconnect(List(TRelationList::DestInputs), &TRelationListView::DeleteKeyPressed, this, nullptr);
    connect(List(TRelationList::DestInputs), &TRelationListView::DeleteKeyPressed, this, [this] {
        if (FKeyModel.MayDelete())
            DeletePressed(TRelationList::DestInputs);
    });
    // This cuts all connections of the button, whoever receives them, so a handler that should
    // survive has to be connected after this line.
    disconnect(AddButton(true), nullptr, nullptr, nullptr);
    connect(AddButton(true), &QPushButton::clicked, this, [this] {
        if (FKeyModel.MayAddByButton())
            AddSelectedItems(TRelationList::SourceInputs);
        List(TRelationList::SourceInputs)->setFocus();
    });
    disconnect(List(TRelationList::SourceInputs), &QTreeWidget::itemDoubleClicked, nullptr, nullptr);
    connect(List(TRelationList::SourceInputs), &QTreeWidget::itemDoubleClicked, this, [this] {
        if (FKeyModel.MayAddByButton())
            DoubleClicked(TRelationList::SourceInputs);
    });
    SetKeeping(TLastRelation::UserKey, 3, -1);
}

TFormUserKeys::~TFormUserKeys()
{
    // The controls hand their focus on while they go, after this part of the window has gone.
    disconnect(FFocusWatch);
}

// The base version is not called, because the model prepares itself from the remembered key.
// SetReadOnly comes first since ShowKey reads FReadOnly.
void TFormUserKeys::PrepareEditor()
{
    SetReadOnly(!FKeyModel.MayEdit());
    FKeyModel.PrepareEditor(ReadLastRelation(TLastRelation::UserKey));
    FOption->clear();
    // The translated caption is shown and the untranslated one is stored as item data, which is
    // the form the model takes and findData searches.
    for (const QString &caption : TUserKeyRelationModel::OptionCaptions())
        FOption->addItem(TranslateText(caption), caption);
    ShowKey();
}

void TFormUserKeys::SetReadOnly(bool ReadOnly)
{
    TFormBaseRelation::SetReadOnly(ReadOnly);
    FReadOnly = ReadOnly;
    FFunction->setEnabled(!ReadOnly);
}

// Serves both lists. The available list has only two columns, so the option text in column 2 does
// not appear there.
void TFormUserKeys::FillItem(QTreeWidgetItem *Item, const TRelationRow &Row) const
{
    Item->setText(0, Row.Group);
    Item->setText(1, Row.Description);
    Item->setText(2, TranslateText(Row.Option));
    Item->setIcon(0, RelationIcon(Row.Picture));
}

void TFormUserKeys::ShowKey()
{
    HideOptionSelector();
    const int key = FKeyModel.CurrentRelation();
    // Qt refuses to uncheck the checked button of an exclusive pair. Going from key 1 to key 2,
    // the first line therefore has no effect, and checking FKey2 is what releases FKey1.
    FKey1->setChecked(key == 1);
    FKey2->setChecked(key == 2);
    FFunction->setCurrentIndex(Ord(FKeyModel.FunctionChoice()));
    QTreeWidget *items = List(TRelationList::DestInputs);
    // A width of 0 from the model means that the key's function has no options, and the column is
    // hidden.
    items->setColumnWidth(2, FKeyModel.OptionWidth());
    items->setColumnHidden(2, FKeyModel.OptionWidth() == 0);
    const bool editable = FKeyModel.ListsEditable();
    FInputsPanel->setEnabled(editable && !FReadOnly);
    QPalette palette = items->palette();
    // The grey background marks a list that cannot be edited. The list itself is kept enabled
    // below, so its items can still be scrolled and read.
    palette.setColor(QPalette::Base, editable ? QColor(Qt::white) : QColor(192, 192, 192));
    items->setPalette(palette);
    RefreshLists();
    items->setEnabled(true);
}

void TFormUserKeys::RelationSelected()
{
    ShowKey();
}

void TFormUserKeys::MembersChanged()
{
    // Rows may have moved, and a kept index could then write an option to the wrong item.
    HideOptionSelector();
}

void TFormUserKeys::KeyClicked(int Key)
{
    Guarded([&] { FKeyModel.SelectRelation(Key); });
    // A click checks the button before the model has agreed. Redrawing sets the buttons to the key
    // that is current in the model.
    ShowKey();
}

void TFormUserKeys::FunctionChosen(int Index)
{
    HideOptionSelector();
    Busy([&] { FKeyModel.SetKeyFunction(TUserKeyFunction(Index)); });
    ShowKey();
}

void TFormUserKeys::HideOptionSelector()
{
    FOption->hide();
    FOptionRow = -1;
}

void TFormUserKeys::FocusMoved(QWidget *Now)
{
    // The selector is a child of the Items list, its drop-down list a child of the selector: focus
    // anywhere below the list stays with the row, and so does the focus of a window the user left
    // for another program (no widget has it then).
    if (FOptionRow < 0 || !Now)
        return;
    for (QWidget *widget = Now; widget; widget = widget->parentWidget())
        if (widget == List(TRelationList::DestInputs))
            return;
    HideOptionSelector();
}

void TFormUserKeys::ItemSelected()
{
    QTreeWidget *items = List(TRelationList::DestInputs);
    QTreeWidgetItem *item = items->currentItem();
    // The current item of a tree can be unselected, so both states are checked.
    if (!item || !item->isSelected() || FKeyModel.FunctionChoice() != TUserKeyFunction::ufDisable)
        return;
    const int row = item->data(0, KeyRowRole).toInt();
    if (!FKeyModel.MayChooseOption(row) || FReadOnly)
        return;
    // Has to be set before OptionChosen can be called below, as that returns at once while the row
    // is negative.
    FOptionRow = row;
    const QRect cell = items->visualItemRect(item);
    // With column widths of 80 and 220 the box starts at x = 300. A cell at top 40 with height 20
    // gives a box from 38 that is 24 high.
    FOption->setGeometry(items->columnWidth(0) + items->columnWidth(1), cell.top() - 2, items->columnWidth(2),
                         cell.height() + 4);
    const QString option = FKeyModel.Rows(TRelationList::DestInputs)[size_t(row)].Option;
    // An item whose option is not in the box has no index. The box's current entry is then written
    // to the item, so selecting such a row already changes the model.
    const int index = FOption->findData(option);
    if (index >= 0)
        FOption->setCurrentIndex(index);
    else
        OptionChosen(FOption->currentData().toString());
    FOption->show();
    FOption->raise();
}

void TFormUserKeys::OptionChosen(const QString &Option)
{
    if (FOptionRow < 0)
        return;
    // The index is copied because a write that leads to HideOptionSelector would reset FOptionRow
    // before the text is updated.
    const int row = FOptionRow;
    // ItemSelected passes an untranslated caption, while the box's signal passes the displayed
    // text. A translation that is not found as item data falls back to the data of the current
    // entry, so the model receives the untranslated form.
    const QString option = FOption->findData(Option) >= 0 ? Option : FOption->currentData().toString();
    Guarded([&] { FKeyModel.SetItemOption(row, option); });
    if (QTreeWidgetItem *item = List(TRelationList::DestInputs)->topLevelItem(row))
        item->setText(2, TranslateText(FKeyModel.Rows(TRelationList::DestInputs)[size_t(row)].Option));
}

void TFormUserKeys::resizeEvent(QResizeEvent *event)
{
    TFormBaseRelation::resizeEvent(event);
    // The box was placed in fixed pixels for the old layout, so it is closed instead of moved.
    HideOptionSelector();
}

void TFormUserKeys::Closing()
{
    FKeyModel.Close();
}

void ShowUserKeyEditor(TTovraPanel &Panel, const IProjectUser *User, QWidget *Parent)
{
    // No help handler is passed, as this window has no notification grid.
    ShowRelationEditor<TFormUserKeys>(Panel, User, Parent);
}

} // namespace qorv

#include "moc_FormUserKeys.cpp"
