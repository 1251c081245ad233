/*
 * Presents the status changes held by the TPanelStatus singleton as a sortable five-column list in
 * a dialog. The constructor only builds the widgets; the rows are read on the first show and are
 * not reread when the same instance is shown again. Clearing empties the singleton's history as
 * well as the list, so it affects whatever else reads that history.
 */
#include "diagnostics/windows/FormLoopStatusHistory.h"

#include "diagnostics/PanelStatus.h"
#include "diagnostics/windows/ListViewHelpers.h"
#include "diagnostics/windows/LoopStatusRules.h"
#include "diagnostics/windows/StatusIcons.h"
#include "foundation/Common.h"
#include "foundation/Mnemonics.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qorv {

TFormLoopStatus_History::TFormLoopStatus_History(const QString &PanelName, QWidget *parent)
    : QDialog(parent), FList(new QTreeWidget(this)), FClear(new QPushButton(WithMnemonics({Tx("Clear")}).first(), this))
{
    setWindowTitle(PanelName.isEmpty() ? QStringLiteral("LoopStatus History")
                                       : QStringLiteral("LoopStatus History for ") + PanelName);
    setMinimumSize(640, 480);
    FList->setAccessibleName(QStringLiteral("LoopStatus History"));
    FList->setRootIsDecorated(false);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    FList->setFont(bold);
    FList->setHeaderLabels({QStringLiteral("Type"), QStringLiteral("Loop"), QStringLiteral("Description"),
                            TimeColumnCaption(true), QStringLiteral("Status")});
    // One width per header label, in the same order; a new column needs an entry here and a higher
    // loop bound.
    const int widths[] = {85, 75, 240, 250, 80};
    for (int i = 0; i < 5; ++i)
        FList->setColumnWidth(i, widths[i]);
    FList->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    // QHeaderView emits sectionClicked only while its sections are clickable, so sorting depends
    // on this.
    FList->header()->setSectionsClickable(true);
    connect(FList->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortListViewByColumn(column, FList); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(FClear, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FClear, &QPushButton::clicked, this, [this] {
        // Qt does not support exceptions leaving a slot, so a failure ends here as a message box.
        try {
            Clear();
        } catch (const std::exception &e) {
            QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
        }
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FList);
    layout->addWidget(buttons);
}

void TFormLoopStatus_History::Fill()
{
    // Rows are collected before the list is cleared, so if that throws, the old rows stay visible.
    std::vector<TStatusChangeRow> rows;
    TPanelStatus::Instance().FillChangeList(rows);
    FList->clear();
    QList<QTreeWidgetItem *> items;
    for (const TStatusChangeRow &row : rows) {
        // Caption fills column 0 and SubItems the columns after it, so their order must match the
        // header labels.
        auto *item = new QTreeWidgetItem(QStringList{row.Caption} + row.SubItems);
        item->setIcon(0, StatusIcon(row.ImageIndex));
        items.append(item);
    }
    FList->addTopLevelItems(items);
}

void TFormLoopStatus_History::Clear()
{
    // History goes first: if this throws, the list still shows its rows.
    TPanelStatus::Instance().ClearHistory();
    FList->clear();
}

void TFormLoopStatus_History::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (FFilled)
        return;
    // Set before filling, so a failed fill is reported once and not retried on the next show.
    FFilled = true;
    try {
        Fill();
    } catch (const std::exception &e) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
    }
}

void TFormLoopStatus_History::resizeEvent(QResizeEvent *Event)
{
    QDialog::resizeEvent(Event);
    // Column 2 is Description, counted from zero.
    StretchListColumn(2, 100, FList);
}

} // namespace qorv

#include "moc_FormLoopStatusHistory.cpp"
