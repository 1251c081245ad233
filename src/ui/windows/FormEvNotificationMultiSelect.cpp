/*
 * A dialog that pairs a list of sources with an embedded notification grid. A change of the list's
 * selection is passed item by item to TMultiSelectModel, which works on the grid's own table
 * model; Apply and Close have that model apply the values. Before the selection or the sources
 * change, HideEditors closes the open cell editor, since closing is what commits its value.
 */
#include "ui/windows/FormEvNotificationMultiSelect.h"
#include "foundation/PanelWindowHold.h"
#include "properties/EditObserver.h"
#include "ui/windows/PanelHistory.h"

#include "foundation/Common.h"
#include "foundation/controls/HelpKey.h"
#include "foundation/controls/WindowGeometry.h"
#include "panels/TovraPanel.h"
#include "properties/helppane/FormWebHelp.h"
#include "ui/MultiSelectModel.h"
#include "ui/windows/FormEventNotification.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qorv {

// FNotifications takes FPanel as its parent in the initialiser list, so FPanel has to stay
// declared before it in the class.
TFormEvNotificationMultiSelect::TFormEvNotificationMultiSelect(TTovraPanel &Panel, int Kind, const IProjectUser *User,
                                                               QWidget *parent)
    : QDialog(parent), FRelations(new QTreeWidget(this)), FPanel(new QWidget(this)),
      FNotifications(new TFormEventNotification(User, FPanel)),
      FClose(new QPushButton(TranslateText(QStringLiteral("&Close")), this)),
      FApply(new QPushButton(TranslateText(QStringLiteral("&Apply")), this))
{
    setObjectName(QStringLiteral("FormEvNotificationMultiSelect"));
    FRelations->setObjectName(QStringLiteral("lvRelations"));
    FPanel->setObjectName(QStringLiteral("pnlEventNotifications"));
    FClose->setObjectName(QStringLiteral("btnClose"));
    FApply->setObjectName(QStringLiteral("btnSave"));
    FNotifications->EmbedInto(FPanel);
    // Made only now because it needs the grid's table model. As a member it is destroyed before
    // the child widgets are, so that table model outlives it.
    FModel = std::make_unique<TMultiSelectModel>(Panel, Kind, FNotifications->Model(), User);
    setWindowTitle(FModel->Caption());

    FRelations->setColumnCount(2);
    FRelations->setHeaderLabels({TranslateText(QStringLiteral("ID")), TranslateText(QStringLiteral("Description"))});
    FRelations->setRootIsDecorated(false);
    FRelations->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FRelations->setSelectionBehavior(QAbstractItemView::SelectRows);
    FRelations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FRelations->header()->setStretchLastSection(true);
    FillList();

    const bool writable = FModel->MayApply();
    FApply->setEnabled(writable);
    FPanel->setEnabled(writable);
    FApply->setDefault(true);
    // With the focus on an auto-default button, Return would press that button; this way Return on
    // Close still goes to Apply.
    FClose->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FApply);
    buttons->addWidget(FClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FRelations, 1);
    layout->addWidget(FPanel, 1);
    layout->addLayout(buttons);
    resize(680, 520);
    CentreOn(*this, nullptr);

    BindHelpKey(*this, [] { TFormWebHelp::ShowFullHelp(QStringLiteral("Help_topics/Event_Notifications.htm")); });
    connect(FRelations, &QTreeWidget::itemSelectionChanged, this, &TFormEvNotificationMultiSelect::SelectionChanged);
    connect(FApply, &QPushButton::clicked, this, &TFormEvNotificationMultiSelect::ApplyNow);
    connect(FClose, &QPushButton::clicked, this, [this] {
        ApplyNow();
        done(Closed);
    });
    // Ctrl+Z takes back an Apply (or an earlier change to the panel); the merged rows are read
    // again from the sources.
    AddPanelUndoKeys(*this);
    // Without a history there is nothing to listen to, and the window works without reading again.
    if (TPanelHistory *history = TPanelHistory::Instance())
        connect(history, &TPanelHistory::Restored, this, [this] { ReadSelectionAgain(); });
}

// Clearing the selection and setting it again sends both changes through SelectionChanged, so the
// model drops the sources and then takes them anew. Calling SelectionChanged directly would do
// nothing, as list and model already agree. The selected items are noted first because
// clearSelection() loses them.
void TFormEvNotificationMultiSelect::ReadSelectionAgain()
{
    FNotifications->HideEditors();
    const QList<QTreeWidgetItem *> selected = FRelations->selectedItems();
    FRelations->clearSelection();
    for (QTreeWidgetItem *item : selected)
        item->setSelected(true);
}

TFormEvNotificationMultiSelect::~TFormEvNotificationMultiSelect()
{
    // An open editor writes its value while the merged rows it is bound to exist; the model then
    // clears the grid before they go.
    FNotifications->HideEditors();
}

// Rows are added in the order of the model's items, so a row number in the list is also the index
// in the model. SelectIndex and SelectionChanged rely on this; sorting the list would break it.
void TFormEvNotificationMultiSelect::FillList()
{
    for (const TMultiSelectModel::TItem &item : FModel->Items())
        new QTreeWidgetItem(FRelations, {item.ID, item.Description});
    FRelations->resizeColumnToContents(0);
}

// An index outside the list, -1 included, finds no item and leaves the selection as it is.
void TFormEvNotificationMultiSelect::SelectIndex(int Index)
{
    if (QTreeWidgetItem *item = FRelations->topLevelItem(Index)) {
        FRelations->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        FRelations->scrollToItem(item);
    }
}

// Brings the model in line with the list by comparing the two row by row. An error ends the run
// after the message; differences still open are found again at the next change of selection,
// because the comparison is with the model's own state.
void TFormEvNotificationMultiSelect::SelectionChanged()
{
    try {
        // One change per item, as the list reports them: deselections first, then selections in
        // list order.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < FRelations->topLevelItemCount(); ++i) {
                const bool selected = FRelations->topLevelItem(i)->isSelected();
                // Pass 0 lets through rows to deselect, pass 1 rows to select. With rows 0 and 1
                // selected and a plain click on row 3, pass 0 takes out 0 and 1, then pass 1 adds
                // 3.
                if (selected != FModel->IsSelected(i) && selected == (pass == 1)) {
                    FNotifications->HideEditors();
                    FModel->SelectItem(i, selected);
                }
            }
    } catch (const std::exception &error) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
    }
}

void TFormEvNotificationMultiSelect::ApplyNow()
{
    try {
        // The value still being typed is committed first, so that Apply takes it along.
        FNotifications->HideEditors();
        NamePanelStep(windowTitle());
        FModel->Apply();
    } catch (const std::exception &error) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
    }
}

// QDialog comes here for Escape and the title bar. Its own version would end with 0, which is
// neither of this window's two results. Unlike Close, this way out does not call ApplyNow.
void TFormEvNotificationMultiSelect::reject()
{
    done(Cancelled);
}

int ShowEvNotificationMultiSelect(TTovraPanel &Panel, int Kind, int Index, const IProjectUser *User,
                                  const std::function<void(const QString &Address)> &OnHelp, QWidget *Parent)
{
    // Declared before the hold, so the hold is released while the window still exists.
    TFormEvNotificationMultiSelect window(Panel, Kind, User, Parent);
    // The window edits the panel's rows: it holds the open panels.
    const TPanelWindowHold hold(window);
    // An empty function is left unconnected, since calling it would throw std::bad_function_call.
    if (OnHelp)
        QObject::connect(window.Notifications(), &TFormEventNotification::HelpRequested, &window, OnHelp);
    if (Index != -1)
        window.SelectIndex(Index);
    return window.exec();
}

} // namespace qorv

#include "moc_FormEvNotificationMultiSelect.cpp"
